/*
 * Provides two dialogs and two helpers. TfrmAbout lays out its controls in the constructor and
 * fills them in FillControls; its event filter turns mouse releases on the picture and the link
 * label into actions, while the License button opens a file beside the program through the shell.
 * Clicking the picture runs TfrmShowJpeg modally, which sizes itself to the large picture and
 * closes on any click. LicensePath builds the licence file's path and FitPicture computes the
 * scaled picture box.
 */
#include "dialogs/AboutBox.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "gui/pictures/ImageBridge.h"
#include "gui/pictures/PictureCatalogue.h"
#include "gui/services/ModalRunner.h"
#include "model/system/Version.h"
#include "model/system/desktop/Shell.h"
#include "platform/ProgramContext.h"

namespace glx {

namespace {
constexpr const char* kProductName = "Glimmerax";
const PlacementSpec kCentred{};
}  // namespace

// Trailing slashes are dropped first, so "/opt/app/" and "/opt/app" both give
// "/opt/app/Glimmerax_License.htm".
std::string LicensePath(const std::string& programFolder) {
  std::string folder = programFolder;
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder + "/" + kLicenseFileName;
}

// An empty picture gets the whole area. The longer side fills the area and the other is scaled
// with rounding, in 64 bits so the product cannot overflow: 200x100 in 92x102 gives 92x46, and
// 100x200 gives (102*100+100)/200 = 51, so 51x102.
QSize FitPicture(QSize picture, QSize area) {
  if (picture.isEmpty()) return area;
  if (picture.height() <= picture.width())
    return {area.width(), static_cast<int>((int64_t{area.width()} * picture.height() + picture.width() / 2) /
                                           picture.width())};
  return {static_cast<int>((int64_t{area.height()} * picture.width() + picture.height() / 2) / picture.height()),
          area.height()};
}

TfrmShowJpeg::TfrmShowJpeg(QWidget* parent) : GDialog(parent, kCentred, 0), imgJpeg_(new QLabel) {
  setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setWindowTitle(QStringLiteral(" "));
  imgJpeg_->setObjectName(QStringLiteral("imgJpeg"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(imgJpeg_);
  // The label lets mouse events pass through, so a click lands on the dialog and its
  // mouseReleaseEvent closes it.
  imgJpeg_->installEventFilter(this);
  imgJpeg_->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TfrmShowJpeg::FillControls() {
  const CJpeg picture(picture::kPictureWindowJpeg);
  imgJpeg_->setPixmap(QPixmap::fromImage(picture.Image()));
  setFixedSize(picture.Image().size());
}

void TfrmShowJpeg::mouseReleaseEvent(QMouseEvent* event) {
  GDialog::mouseReleaseEvent(event);
  accept();
}

TfrmAbout::TfrmAbout(QWidget* parent)
    : GDialog(parent, kCentred, 0), imgAbout_(new QLabel), lblAbout_(new QLabel), lblLink_(new QLabel) {
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
  imgAbout_->setObjectName(QStringLiteral("imgAbout"));
  // Scaled contents stretch the pixmap to the label's size, which FillControls replaces with the
  // fitted picture box.
  imgAbout_->setScaledContents(true);
  imgAbout_->setFixedSize(kPictureArea);
  imgAbout_->setCursor(Qt::PointingHandCursor);
  imgAbout_->installEventFilter(this);
  lblAbout_->setObjectName(QStringLiteral("lblAbout"));
  lblAbout_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  lblAbout_->setWordWrap(true);
  lblLink_->setObjectName(QStringLiteral("lblLink"));
  QFont underlined = lblLink_->font();
  underlined.setUnderline(true);
  lblLink_->setFont(underlined);
  lblLink_->setCursor(Qt::PointingHandCursor);
  lblLink_->installEventFilter(this);
  auto* license = new QPushButton(QStringLiteral("License"));
  license->setObjectName(QStringLiteral("Button1"));
  QFont small = license->font();
  // The License button uses 85% of its usual font size and is never the default, leaving Enter to
  // OK.
  small.setPointSizeF(small.pointSizeF() * 0.85);
  license->setFont(small);
  license->setAutoDefault(false);
  auto* ok = new QPushButton(QStringLiteral("OK"));
  ok->setObjectName(QStringLiteral("btnOk"));
  ok->setDefault(true);

  auto* text = new QVBoxLayout;
  text->addWidget(lblAbout_, 1);
  text->addWidget(lblLink_);
  auto* top = new QHBoxLayout;
  auto* picture = new QVBoxLayout;
  picture->addWidget(imgAbout_);
  picture->addStretch();
  top->addLayout(picture);
  top->addSpacing(12);
  top->addLayout(text, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(license);
  buttons->addStretch();
  buttons->addWidget(ok);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top, 1);
  layout->addLayout(buttons);
  // A fixed size, so the dialog cannot grow with the text or the picture.
  setFixedSize(358, 163);
  connect(license, &QPushButton::clicked, this, &TfrmAbout::OnBtnLicense);
  connect(ok, &QPushButton::clicked, this, &GDialog::accept);
}

void TfrmAbout::FillControls() {
  setWindowTitle(QStringLiteral("About %1").arg(QLatin1String(kProductName)));
  const CJpeg small(picture::kAboutJpeg);
  imgAbout_->setFixedSize(FitPicture(small.Image().size(), kPictureArea));
  imgAbout_->setPixmap(QPixmap::fromImage(small.Image()));
  lblAbout_->setText(QStringLiteral("%1\nVersion %2  \n\n%3")
                         .arg(QLatin1String(kProductName), QString::fromStdString(GetVersionText()),
                              QString::fromUtf8(kCopyrightLine)));
  lblLink_->setText(QStringLiteral("Check for Updates"));
}

bool TfrmAbout::eventFilter(QObject* watched, QEvent* event) {
  // Only mouse releases on the two watched labels are consumed; every other event goes on to
  // GDialog.
  if (event->type() == QEvent::MouseButtonRelease) {
    if (watched == imgAbout_) {
      ShowPictureWindow();
      return true;
    }
    if (watched == lblLink_) {
      lblLinkClick();
      return true;
    }
  }
  return GDialog::eventFilter(watched, event);
}

void TfrmAbout::ShowPictureWindow() {
  // The picture window lives on the stack for the length of RunModal.
  TfrmShowJpeg window(this);
  window.setWindowTitle(QLatin1String(kProductName));
  RunModal(window);
}

void TfrmAbout::OnBtnLicense() { ShellOpenFile(LicensePath(ProgramContext::ProgramFolder())); }

void TfrmAbout::lblLinkClick() { ShellOpen(GLX_UPDATE_PAGE_ADDRESS); }

}  // namespace glx
