#pragma once
// TTHtmlColorPicker: one colour as a web colour text. A swatch shows the
// colour, an edit box holds "#RRGGBB" and a "..." button opens the colour
// dialog. Typed text is taken up when the field loses the focus or on
// Enter. There is no change event: owners read GetColor.

#include <QFrame>
#include <optional>

#include "gui/pictures/Colours.h"

class QLineEdit;
class QToolButton;

namespace glx {

// The rules of the colour text, apart from the widget.
namespace colourtext {

// "#RRGGBB", red first, upper case.
QString Format(WinColour colour);

// What a typed character does, given the caret position and the text.
enum class Key {
  Apply,          // Enter: take up the text
  Pass,           // control keys: pass, the text is not marked modified
  Accept,         // "#" at the start: pass, not marked modified
  AcceptModified, // a hexadecimal digit: pass and mark the text modified
  Drop,
};
Key Classify(QChar key, int caret, const QString& text);

// The colour of a modified text: a leading "#" dropped, "0" appended to six
// characters, read as red, green and blue pairs (characters beyond the
// sixth ignored); nothing when a pair does not convert.
std::optional<WinColour> Parse(const QString& text);

}  // namespace colourtext

class TTHtmlColorPicker : public QFrame {
 public:
  static constexpr WinColour kConversionFailedColour = 0xFFFFFF;
  static constexpr WinColour kDisabledSwatch = syscolour::kButtonFace;

  explicit TTHtmlColorPicker(QWidget* parent = nullptr);

  WinColour GetColor() const { return colour_; }
  // Rewrites the text and the swatch; raises nothing.
  void SetColor(WinColour colour);
  void SetEnabled(bool enabled);

  // Takes up the text as the field does when it loses the focus.
  void FrameExit();
  void btnHtmlColorClick();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void ShowSwatch();
  void FocusChanged(QWidget* old, QWidget* now);

  QToolButton* button_;
  QLineEdit* edit_;
  QFrame* swatch_;
  bool modified_ = false;
  WinColour colour_ = 0;
};

}  // namespace glx
