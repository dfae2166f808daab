/*
 * Edits one page font in a dialog that works on a copy. SetFont stores the caller's font pointer,
 * copies it into work_font_ and sets link mode and fixed face. FillControls shows work_font_ in
 * the controls. Each later control change runs OnFontChange, which reads every control back into
 * work_font_ and repaints the sample. ready_ keeps OnFontChange from rewriting work_font_ while
 * FillControls is still setting the controls. OnOK takes any pending typed size and copies
 * work_font_ into the caller's font; Cancel copies nothing.
 */
#include "dialogs/text/FontDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <vector>

#include "controls/ColourChooser.h"
#include "dialogs/NamedButton.h"
#include "model/settings/ConfigRecords.h"
#include "model/system/desktop/Fonts.h"

namespace glx {

namespace {
// FontSizeText and the key filter both use this limit, so a typed size never has more than three
// digits.
constexpr int kMaxSizeDigits = 3;
const PlacementSpec kFontPlacement{cfg::kFontPos, PlacementFields::Position, PlacementFields::Position,
                                   SettingsFailure::Silent};
}  // namespace

// Traced examples: " 012a5 " trims to "012a5", the leading '0' is dropped, 'a' is skipped, and the
// result is "125pt". "12345" keeps only "123pt". "000" and "" both give "10pt".
std::string FontSizeText(const QString& box) {
  std::string digits;
  for (QChar c : box.trimmed()) {
    // isDigit also accepts digits of other scripts; the test for values above 127 keeps only ASCII
    // 0 to 9, so the cast to char below always yields a digit character.
    if (!c.isDigit() || c.unicode() > 127) continue;
    if (digits.empty() && c == u'0') continue;
    if (digits.size() < kMaxSizeDigits) digits += static_cast<char>(c.unicode());
  }
  return digits.empty() ? std::string("10pt") : digits + "pt";
}

// Paints straight from the dialog's private fields at paint time, so any change to work_font_ or
// the background is shown only after pSample_->update().
class TdlgFont::SampleView : public QWidget {
 public:
  explicit SampleView(TdlgFont& dialog) : dialog_(dialog) {
    setObjectName(QStringLiteral("pSample"));
    setMinimumSize(260, 60);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    PaintFontSample(painter, rect(), dialog_.work_font_, dialog_.background_, dialog_.sample_text_,
                    dialog_.link_mode_);
  }

 private:
  TdlgFont& dialog_;
};

TdlgFont::TdlgFont(QWidget* parent)
    : GDialog(parent, kFontPlacement, 0),
      gbxFont_(new QGroupBox),
      lblTypeface_(new QLabel(QStringLiteral("Typeface"))),
      cboTypeface_(new QComboBox),
      cboSize_(new QComboBox),
      ckbBold_(NamedCheckBox("ckbBold", "Bold")),
      ckbItalic_(NamedCheckBox("ckbItalic", "Italic")),
      ckbUnderline_(NamedCheckBox("ckbUnderline", "Underline")),
      pSample_(new SampleView(*this)),
      btnColor_(NamedButton("btnColor", "Color")),
      btnVisited_(NamedButton("btnVisited", "Visited")),
      btnActive_(NamedButton("btnActive", "Active")),
      btnHover_(NamedButton("btnHover", "Hover")) {
  // Fixed-size dialog with a title and a close button only.
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
  gbxFont_->setObjectName(QStringLiteral("gbxFont"));
  cboTypeface_->setObjectName(QStringLiteral("cboTypeface"));
  cboSize_->setObjectName(QStringLiteral("cboSize"));
  cboSize_->setEditable(true);
  // Typed sizes are never added to the size list.
  cboSize_->setInsertPolicy(QComboBox::NoInsert);
  // Keys and focus on the size box's edit go through eventFilter, which limits what can be typed.
  cboSize_->lineEdit()->installEventFilter(this);
  auto* sizeLabel = new QLabel(QStringLiteral("Size"));

  auto* grid = new QGridLayout(gbxFont_);
  grid->addWidget(lblTypeface_, 0, 0);
  grid->addWidget(sizeLabel, 0, 1);
  grid->addWidget(cboTypeface_, 1, 0);
  grid->addWidget(cboSize_, 1, 1);
  auto* styles = new QHBoxLayout;
  styles->addWidget(ckbBold_);
  styles->addWidget(ckbItalic_);
  styles->addWidget(ckbUnderline_);
  styles->addStretch();
  grid->addLayout(styles, 2, 0, 1, 2);
  grid->addWidget(pSample_, 3, 0, 1, 2);
  auto* colours = new QHBoxLayout;
  for (QPushButton* button : {btnColor_, btnVisited_, btnActive_, btnHover_}) colours->addWidget(button);
  colours->addStretch();
  grid->addLayout(colours, 4, 0, 1, 2);
  grid->setColumnStretch(0, 1);

  auto* ok = NamedButton("btnOK", "OK");
  ok->setDefault(true);
  auto* cancel = NamedButton("btnCancel", "Cancel");
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(gbxFont_);
  layout->addLayout(buttons);

  // The three link colour buttons stay hidden until SetFont is called with kLinkMode.
  for (QPushButton* link : {btnVisited_, btnActive_, btnHover_}) link->hide();
  connect(ok, &QPushButton::clicked, this, &TdlgFont::OnOK);
  connect(cancel, &QPushButton::clicked, this, &GDialog::reject);
  // activated fires only for the user's choice, not for setCurrentIndex in FillControls. Return
  // takes a typed size without choosing from the list.
  connect(cboTypeface_, &QComboBox::activated, this, &TdlgFont::OnFontChange);
  connect(cboSize_, &QComboBox::activated, this, &TdlgFont::OnFontChange);
  connect(cboSize_->lineEdit(), &QLineEdit::returnPressed, this, &TdlgFont::OnFontChange);
  for (QCheckBox* box : {ckbBold_, ckbItalic_, ckbUnderline_})
    connect(box, &QCheckBox::toggled, this, &TdlgFont::OnFontChange);
  connect(btnColor_, &QPushButton::clicked, this, [this] { OnBtnColor(&CHtmlFont::Colour); });
  connect(btnVisited_, &QPushButton::clicked, this, [this] { OnBtnColor(&CHtmlFont::VisitedColour); });
  connect(btnActive_, &QPushButton::clicked, this, [this] { OnBtnColor(&CHtmlFont::ActiveColour); });
  connect(btnHover_, &QPushButton::clicked, this, [this] { OnBtnColor(&CHtmlFont::HoverColour); });
  // Filled once here, so the lists are ready before any FillControls selects from them.
  FillLists();
}

void TdlgFont::FillLists() {
  std::vector<std::string> faces;
  FillFontNameList(faces);
  for (const std::string& face : faces) cboTypeface_->addItem(QString::fromStdString(face));
  // Keeps the typeface list in alphabetical order whatever order FillFontNameList gives.
  cboTypeface_->model()->sort(0);
  std::vector<std::string> sizes;
  FillFontSizeList(sizes);
  for (const std::string& size : sizes) cboSize_->addItem(QString::fromStdString(size));
}

void TdlgFont::SetFont(CHtmlFont& font, const FontSampleBackground& background, const QString& caption,
                       const QString& sampleText, int flags) {
  // Only the pointer is kept, so the caller's font must still exist when OK is pressed.
  target_font_ = &font;
  work_font_ = font;
  background_ = background;
  // Bit 1 is kLinkMode and bit 2 is kFixedFace; they can be combined.
  link_mode_ = (flags & kLinkMode) != 0;
  const bool fixedFace = (flags & kFixedFace) != 0;
  lblTypeface_->setEnabled(!fixedFace);
  cboTypeface_->setEnabled(!fixedFace);
  for (QPushButton* link : {btnVisited_, btnActive_, btnHover_}) link->setVisible(link_mode_);
  btnColor_->setText(link_mode_ ? QStringLiteral("Link") : QStringLiteral("Color"));
  setWindowTitle(caption);
  sample_text_ = sampleText;
}

void TdlgFont::SelectFace(const std::string& face) {
  const QString name = QString::fromStdString(face);
  // Matches the face name exactly, including case.
  int at = cboTypeface_->findText(name, Qt::MatchFixedString | Qt::MatchCaseSensitive);
  // A face this system does not offer is listed all the same, so changing
  // only other attributes keeps it.
  if (at < 0 && !name.isEmpty()) {
    cboTypeface_->addItem(name);
    cboTypeface_->model()->sort(0);
    at = cboTypeface_->findText(name, Qt::MatchFixedString | Qt::MatchCaseSensitive);
  }
  // An empty face with no listed match leaves at as -1, so no item is current.
  cboTypeface_->setCurrentIndex(at);
}

void TdlgFont::FillControls() {
  ready_ = false;
  SelectFace(work_font_.Face);
  const QString size = QString::fromStdString(work_font_.Size);
  // MatchFixedString without MatchCaseSensitive ignores case, so a stored "12PT" still selects a
  // listed "12pt". A size not in the list shows as the plain number SamplePointSize gives.
  const int listed = cboSize_->findText(size, Qt::MatchFixedString);
  if (listed >= 0)
    cboSize_->setCurrentIndex(listed);
  else
    cboSize_->setEditText(QString::number(SamplePointSize(work_font_.Size)));
  ckbBold_->setChecked(work_font_.Bold);
  ckbItalic_->setChecked(work_font_.Italic);
  ckbUnderline_->setChecked(work_font_.Underline);
  pSample_->update();
  // Each setChecked above fires toggled into OnFontChange, which returns at once until ready_ is
  // set here.
  ready_ = true;
}

void TdlgFont::OnFontChange() {
  if (!ready_) return;
  // With a fixed face the face is never taken from the combo, so the font keeps the face it came
  // with.
  if (cboTypeface_->isEnabled()) work_font_.SetFace(cboTypeface_->currentText().toStdString());
  // The size is always rebuilt from the box text, for example "14" becomes "14pt" and an empty box
  // becomes "10pt".
  work_font_.SetSize(FontSizeText(cboSize_->currentText()));
  work_font_.Bold = ckbBold_->isChecked();
  work_font_.Italic = ckbItalic_->isChecked();
  work_font_.Underline = ckbUnderline_->isChecked();
  pSample_->update();
}

bool TdlgFont::eventFilter(QObject* watched, QEvent* event) {
  QLineEdit* edit = cboSize_->lineEdit();
  // A size typed earlier is taken up when the box is entered again.
  if (watched == edit && event->type() == QEvent::FocusIn) OnFontChange();
  if (watched == edit && event->type() == QEvent::KeyPress) {
    const QString typed = static_cast<QKeyEvent*>(event)->text();
    // Digits and control keys pass; letters and punctuation are dropped.
    // At most three characters are typed; a listed size shows in full.
    if (typed.size() == 1 && typed[0].unicode() >= 32) {
      if (!(typed[0] >= u'0' && typed[0] <= u'9')) return true;
      // Counts the characters that remain once the selection is replaced. For example, "12" with
      // nothing selected leaves 2, so a third digit is allowed. "123" with nothing selected leaves
      // 3, so the key is dropped. "123" fully selected leaves 0, so typing is allowed.
      if (edit->text().size() - edit->selectedText().size() >= kMaxSizeDigits) return true;
    }
  }
  return GDialog::eventFilter(watched, event);
}

// The member pointer picks which of the four colours to change. Work_font_ and the sample change
// only when ChooseColour returns a colour.
void TdlgFont::OnBtnColor(WinColour CHtmlFont::*colour) {
  if (const std::optional<WinColour> chosen = ChooseColour(this, work_font_.*colour)) {
    work_font_.*colour = *chosen;
    pSample_->update();
  }
}

void TdlgFont::OnOK() {
  // A size typed without pressing Return is taken before the font is copied.
  OnFontChange();
  // Without an earlier SetFont there is no target, and OK only closes the dialog.
  if (target_font_ != nullptr) *target_font_ = work_font_;
  done(kResultOk);
}

}  // namespace glx
