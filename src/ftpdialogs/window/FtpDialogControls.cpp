/*
 * Builds the FTP dialog's widgets on a QDialog, then sizes, places and saves its layout. Build
 * must run first: it creates every control the struct points to, each parented to the form or to
 * one of its children. After it, FitMinimumSize sets the least size that PlaceForm clamps to.
 * PlaceForm sets the place before the window exists, and RestoreSplitters sets the pane sizes once
 * the form has its width. SaveLayout writes the same values back into FtpDialogState, using the
 * splitter part indexes that RestoreSplitters reads.
 */
#include "ftpdialogs/window/FtpDialogControls.h"

#include <QDialog>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

#include "ftp/profiles/FtpDialogRecords.h"
#include "ftpdialogs/window/AnimatedSplitter.h"
#include "ftpdialogs/window/FtpLogPanel.h"
#include "gui/Placement.h"

namespace glx::ftp {

namespace {

// Floor for the form's minimum: FitMinimumSize keeps whichever is larger, this or the layout's
// need, in each dimension.
constexpr int kMinWidth = 475;
constexpr int kMinHeight = 350;
// Height of a first opening with no saved state; PlaceForm raises it to the minimum height if that
// is larger.
constexpr int kDefaultHeight = 500;

// Sets the part at index of a two-part splitter to size and the other part
// to the rest, never below the least size given. The sizes fill the
// splitter exactly, its handle left out: it shares out any difference by
// their weights, which took a few pixels from the log and a twentieth of
// the local view at each opening.
void KeepPart(QSplitter& splitter, int index, int size, int least) {
  const int length = splitter.orientation() == Qt::Horizontal ? splitter.width() : splitter.height();
  // Example: a splitter 500 high with a 14-pixel handle and size 110 leaves 376 for the other
  // part. At 200 high, 200-14-110 is 76, so least (120) is used instead.
  const int rest = std::max(length - splitter.handleWidth() - size, least);
  splitter.setSizes(index == 0 ? QList<int>{size, rest} : QList<int>{rest, size});
}

}  // namespace

void FtpDialogControls::Build(QDialog& form, const std::function<void(QSplitter& views)>& addViews,
                              std::function<void()> saveLog) {
  form.setSizeGripEnabled(true);
  auto* root = new QVBoxLayout(&form);
  root->setContentsMargins(6, 6, 6, 0);
  auto* gbxFtp = new QGroupBox("File Transfer", &form);
  gbxFtp->setObjectName("gbxFtp");
  // Stretch 1 gives all spare height to the group box; the status bar keeps its own height.
  root->addWidget(gbxFtp, 1);
  FtpStatusBar = new QStatusBar(&form);
  FtpStatusBar->setObjectName("FtpStatusBar");
  // The form's own size grip is on, so this one is turned off to leave a single grip.
  FtpStatusBar->setSizeGripEnabled(false);
  root->addWidget(FtpStatusBar);

  auto* frame = new QVBoxLayout(gbxFtp);
  auto* top = new QHBoxLayout;
  frame->addLayout(top);
  ebxProfile = new QLineEdit(gbxFtp);
  ebxProfile->setObjectName("ebxProfile");
  ebxProfile->setReadOnly(true);
  ebxProfile->setToolTip("Remote host profile");
  ebxProfile->setMinimumWidth(90);
  top->addWidget(ebxProfile, 1);
  // Each call appends to the same row, so the call order below is the left-to-right order of the
  // controls. With auto-default off, Enter in the dialog presses none of these buttons.
  auto makeButton = [&](const char* name, const char* caption, const char* hint) {
    auto* button = new QPushButton(caption, gbxFtp);
    button->setObjectName(name);
    button->setToolTip(hint);
    button->setAutoDefault(false);
    top->addWidget(button);
    return button;
  };
  btnProfile = makeButton("btnProfile", "...", "Remote host profiles dialog");
  btnProfile->setStatusTip("Create, edit or select a remote host profile");
  // Caps the button at the width of four dots plus 16 pixels, so it stays narrow beside the
  // profile line.
  btnProfile->setMaximumWidth(btnProfile->fontMetrics().horizontalAdvance("....") + 16);
  btnConnect = makeButton("btnConnect", "Connect", "Connect to remote host");
  auto makeRadio = [&](const char* name, const char* caption, const char* hint) {
    auto* radio = new QRadioButton(caption, gbxFtp);
    radio->setObjectName(name);
    radio->setToolTip(hint);
    top->addWidget(radio);
    return radio;
  };
  rdoAuto = makeRadio("rdoAuto", "Auto", "Auto detect file type");
  rdoBinary = makeRadio("rdoBinary", "Binary", "Binary files");
  rdoAscii = makeRadio("rdoAscii", "ASCII", "ASCII text files");
  // The three radios share gbxFtp as parent, so Qt keeps them mutually exclusive; Auto starts
  // checked.
  rdoAuto->setChecked(true);
  pumAsciiList = new QMenu(&form);
  pumAsciiList->setObjectName("pumAsciiList");
  pumAsciiList->addAction("Edit ASCII type list")->setObjectName("pumEditAsciiList");
  // A right-click on a radio then emits customContextMenuRequested for the dialog to handle. This
  // code builds pumAsciiList but never shows it.
  for (QRadioButton* radio : {rdoAuto, rdoBinary, rdoAscii}) radio->setContextMenuPolicy(Qt::CustomContextMenu);
  top->addStretch();
  btnHelp = makeButton("btnHelp", "Help", "Get help for this dialog");
  btnClose = makeButton("btnClose", "Close", "Close FTP client");

  // The splitter stacks the list pair above the log. Non-collapsible children mean neither part
  // can be dragged to nothing.
  spltHorizontal = new AnimatedSplitter(Qt::Vertical, gbxFtp);
  spltHorizontal->setObjectName("spltHorizontal");
  spltHorizontal->setHandleWidth(14);
  spltHorizontal->setChildrenCollapsible(false);
  frame->addWidget(spltHorizontal, 1);
  spltVertical = new QSplitter(Qt::Horizontal, spltHorizontal);
  spltVertical->setObjectName("spltVertical");
  spltVertical->setChildrenCollapsible(false);
  // The same 120 is the least size that RestoreSplitters leaves for the lists.
  spltVertical->setMinimumHeight(120);
  addViews(*spltVertical);
  log = new FtpLogPanel(spltHorizontal, &form, std::move(saveLog));
  // These explicit adds fix the lists at index 0 and the log at index 1, the indexes
  // RestoreSplitters and SaveLayout use.
  spltHorizontal->addWidget(spltVertical);
  spltHorizontal->addWidget(log);

  IdleTimer = new QTimer(&form);
  IdleTimer->setObjectName("IdleTimer");
  IdleTimer->setInterval(1000);
  ProgressTimer = new QTimer(&form);
  ProgressTimer->setObjectName("ProgressTimer");
  // StartOperation and EndOperation in the lists code start and stop ProgressTimer; this code does
  // not start IdleTimer.
  ProgressTimer->setInterval(200);
}

void FtpDialogControls::FitMinimumSize(QDialog& form) const {
  // The button shows "Disconnect" while connected: it is as wide as that
  // from the start, so the row need not grow when the session opens.
  const QString caption = btnConnect->text();
  btnConnect->setText("Disconnect");
  btnConnect->setMinimumWidth(btnConnect->sizeHint().width());
  btnConnect->setText(caption);
  // Each dimension is raised separately: a layout minimum of 520x300 becomes 520x350.
  form.setMinimumSize(form.layout()->minimumSize().expandedTo(QSize(kMinWidth, kMinHeight)));
}

void FtpDialogControls::PlaceForm(QDialog& form, const FtpDialogState* saved) const {
  if (saved != nullptr) {
    // A saved place off the top or left edge is pulled back to 0. A saved size below the minimum
    // is raised, so a saved width of 300 becomes 475.
    PlaceBeforeShowing(form, QPoint(std::max(saved->Left, 0), std::max(saved->Top, 0)),
                       QSize(std::max(saved->Width, form.minimumWidth()), std::max(saved->Height, form.minimumHeight())));
    return;
  }
  form.resize(std::max(form.sizeHint().width(), form.minimumWidth()), std::max(kDefaultHeight, form.minimumHeight()));
  // Centre of the available area minus the form's own centre gives its top-left corner. Without a
  // primary screen, the form keeps its size but gets no place.
  if (QScreen* screen = QGuiApplication::primaryScreen())
    PlaceBeforeShowing(form, screen->availableGeometry().center() - form.rect().center());
}

void FtpDialogControls::RestoreSplitters(const QDialog& form, const FtpDialogState* saved) const {
  if (saved != nullptr) {
    // Least 1 keeps the remote list from being pushed to nothing when the saved local width fills
    // the splitter.
    KeepPart(*spltVertical, 0, saved->LocalViewWidth, 1);
    KeepPart(*spltHorizontal, 1, saved->LogPanelHeight, 120);
    return;
  }
  // Equal halves, taken from the form's width rather than the splitter's own.
  spltVertical->setSizes({form.width() / 2, form.width() / 2});
  // The lists are what the dialog is for: most of the height is theirs,
  // the log below them shows its last few lines.
  spltHorizontal->setSizes({300, 110});
}

void FtpDialogControls::SaveLayout(const QDialog& form, FtpDialogState& state) const {
  state.Left = form.x();
  state.Top = form.y();
  state.Height = form.height();
  state.Width = form.width();
  // QList::value returns 0 for a missing index. The indexes match those in RestoreSplitters, so a
  // save followed by a restore gives back the same parts.
  state.LocalViewWidth = spltVertical->sizes().value(0);
  state.LogPanelHeight = spltHorizontal->sizes().value(1);
}

}  // namespace glx::ftp
