/*
 * Edits one colour as "#RRGGBB" text. The colourtext functions format, vet and parse the text; the
 * picker's event filter sorts each key in the edit, and a typed hexadecimal digit marks the text
 * modified. When the focus leaves the frame, or on Enter, FrameExit parses a modified text into
 * the colour. SetColor rewrites the text and the swatch and clears the modified mark, so only
 * typing afterwards changes the colour again.
 */
#include "controls/HtmlColorPicker.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>

#include "controls/ColourChooser.h"

namespace glx {
namespace colourtext {

namespace {
// Six hexadecimal digits, and seven characters with the leading "#".
constexpr int kDigits = 6;
constexpr int kMaxLength = 7;

bool IsHexDigit(QChar key) {
  const char16_t c = key.unicode();
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}
}  // namespace

QString Format(WinColour colour) {
  // The low byte is red and moves to the top: 0x00336699 becomes 0x996633 and is shown as
  // "#996633".
  const WinColour rgb = ((colour & 0xFF) << 16) | (colour & 0xFF00) | ((colour >> 16) & 0xFF);
  return QStringLiteral("#%1").arg(rgb, kDigits, 16, QChar(u'0')).toUpper();
}

Key Classify(QChar key, int caret, const QString& text) {
  if (key == u'\r') return Key::Apply;
  // Backspace's character falls here, so erasing does not mark the text modified.
  if (key.unicode() < 32) return Key::Pass;
  const bool hasHash = text.contains(u'#');
  // A "#" is taken only at the start and only when the text holds none yet.
  if (key == u'#') return caret == 0 && !hasHash ? Key::Accept : Key::Drop;
  // Without a "#", a digit typed at position 6 is dropped; with one, the edit's maximum length of
  // seven holds the text.
  if (IsHexDigit(key)) return !hasHash && caret == kMaxLength - 1 ? Key::Drop : Key::AcceptModified;
  return Key::Drop;
}

std::optional<WinColour> Parse(const QString& text) {
  QString digits = text.startsWith(u'#') ? text.mid(1) : text;
  while (digits.size() < kDigits) digits.append(u'0');
  WinColour colour = 0;
  for (int pair = 0; pair < 3; ++pair) {
    const QString part = digits.mid(pair * 2, 2);
    // A pair holding any other character, such as "1 " or "G0", gives no colour.
    if (!IsHexDigit(part[0]) || !IsHexDigit(part[1])) return std::nullopt;
    // Red goes to the low byte, the inverse of Format: "#FF8000" gives 0x0080FF.
    colour |= part.toUInt(nullptr, 16) << (8 * pair);
  }
  return colour;
}

}  // namespace colourtext

TTHtmlColorPicker::TTHtmlColorPicker(QWidget* parent)
    : QFrame(parent), button_(new QToolButton(this)), edit_(new QLineEdit(this)), swatch_(new QFrame(this)) {
  setFocusPolicy(Qt::TabFocus);
  // Tabbing into the picker puts the focus in the edit.
  setFocusProxy(edit_);
  swatch_->setObjectName(QStringLiteral("pnlSampleColor"));
  swatch_->setFrameShape(QFrame::Panel);
  swatch_->setFrameShadow(QFrame::Sunken);
  swatch_->setFixedWidth(21);
  swatch_->setAutoFillBackground(true);
  edit_->setObjectName(QStringLiteral("ebxHtmlColor"));
  edit_->setMaxLength(colourtext::kMaxLength);
  // A narrow form must not cut the colour text to its last digits.
  edit_->setMinimumWidth(edit_->fontMetrics().horizontalAdvance(QStringLiteral("#DDDDDD")) + 12);
  // The picker sees the edit's key presses before the edit does.
  edit_->installEventFilter(this);
  // The edit shows its letters in upper case, pasted ones too.
  connect(edit_, &QLineEdit::textEdited, this, [this](const QString& text) {
    // setText does not emit textEdited, so the rewrite does not run this handler again.
    if (text == text.toUpper()) return;
    const int caret = edit_->cursorPosition();
    edit_->setText(text.toUpper());
    edit_->setCursorPosition(caret);
  });
  button_->setObjectName(QStringLiteral("btnHtmlColor"));
  button_->setText(QStringLiteral("..."));
  button_->setFixedWidth(21);
  connect(button_, &QToolButton::clicked, this, &TTHtmlColorPicker::btnHtmlColorClick);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(1);
  layout->addWidget(swatch_);
  layout->addWidget(edit_, 1);
  layout->addWidget(button_);
  // The focus may leave for any widget in the application, so every focus change is watched.
  connect(qApp, &QApplication::focusChanged, this, &TTHtmlColorPicker::FocusChanged);
  resize(98, 24);
  SetColor(0);
}

void TTHtmlColorPicker::SetColor(WinColour colour) {
  colour_ = colour;
  edit_->setText(colourtext::Format(colour));
  ShowSwatch();
  // Cleared last, so a FrameExit straight after a SetColor takes nothing up.
  modified_ = false;
}

void TTHtmlColorPicker::SetEnabled(bool enabled) {
  setEnabled(enabled);
  button_->setEnabled(enabled);
  edit_->setEnabled(enabled);
  ShowSwatch();
}

void TTHtmlColorPicker::ShowSwatch() {
  QPalette swatch = swatch_->palette();
  // While disabled the swatch shows kDisabledSwatch; colour_ is kept.
  swatch.setColor(QPalette::Window, ToQColor(isEnabled() ? colour_ : kDisabledSwatch));
  swatch_->setPalette(swatch);
}

void TTHtmlColorPicker::changeEvent(QEvent* event) {
  // This also covers enabling through a parent, not only SetEnabled.
  if (event->type() == QEvent::EnabledChange) ShowSwatch();
  QFrame::changeEvent(event);
}

void TTHtmlColorPicker::FrameExit() {
  // An empty text keeps the colour.
  const QString text = edit_->text();
  // An unmodified text is not parsed, so a colour set by SetColor or by the dialog stays exact.
  if (text.isEmpty() || !modified_) return;
  // Text that does not parse sets kConversionFailedColour: "#XZ" becomes "#FFFFFF".
  SetColor(colourtext::Parse(text).value_or(kConversionFailedColour));
}

void TTHtmlColorPicker::FocusChanged(QWidget* old, QWidget* now) {
  // Only a move from inside the frame to outside, or to no widget, takes up the text; moving
  // between the edit and the button does not.
  if (old != nullptr && isAncestorOf(old) && (now == nullptr || !isAncestorOf(now))) FrameExit();
}

bool TTHtmlColorPicker::eventFilter(QObject* watched, QEvent* event) {
  if (watched != edit_ || event->type() != QEvent::KeyPress) return QFrame::eventFilter(watched, event);
  const auto* key = static_cast<QKeyEvent*>(event);
  if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
    FrameExit();
    return true;
  }
  const QString typed = key->text();
  // Keys with no character, or with several, go to the edit unchanged.
  if (typed.size() != 1) return false;  // keys without a character: arrows, Delete
  switch (colourtext::Classify(typed[0], edit_->cursorPosition(), edit_->text())) {
    case colourtext::Key::Apply:
      FrameExit();
      return true;
    case colourtext::Key::Pass:
    case colourtext::Key::Accept:
      return false;
    case colourtext::Key::AcceptModified:
      modified_ = true;
      // The key is consumed and its character inserted here in upper case instead.
      edit_->insert(typed.toUpper());
      return true;
    case colourtext::Key::Drop:
      return true;
  }
  return false;
}

void TTHtmlColorPicker::btnHtmlColorClick() {
  // A cancelled dialog gives nothing and keeps the colour.
  if (const std::optional<WinColour> chosen = ChooseColour(this, colour_)) SetColor(*chosen);
}

}  // namespace glx
