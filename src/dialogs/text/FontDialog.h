#pragma once
// TdlgFont: edits one page font (face, size, styles, text colour and, for
// the link font, the colours of visited, active and hover links) over a
// sample painted on the page's own background. OK writes the caller's
// font; Cancel leaves it untouched.

#include <QString>
#include <string>

#include "controls/FontSample.h"
#include "gui/Dialog.h"
#include "model/project/properties/HtmlFont.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace glx {

// The size text of what the size box holds: its digits in order (zeros
// before the first other digit dropped, at most three kept) and "pt";
// "10pt" when no digit is left.
std::string FontSizeText(const QString& box);

class TdlgFont : public GDialog {
 public:
  enum Flag { kLinkMode = 1, kFixedFace = 2 };

  explicit TdlgFont(QWidget* parent = nullptr);

  // The font to edit, the page background the sample is painted on, the
  // caption, the sample text and the flags (kLinkMode, kFixedFace).
  void SetFont(CHtmlFont& font, const FontSampleBackground& background, const QString& caption,
               const QString& sampleText, int flags);

  const CHtmlFont& WorkFont() const { return work_font_; }

 protected:
  void FillControls() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  class SampleView;

  void FillLists();
  void OnFontChange();
  void OnBtnColor(WinColour CHtmlFont::*colour);
  void OnOK();
  void SelectFace(const std::string& face);

  CHtmlFont* target_font_ = nullptr;
  CHtmlFont work_font_;
  FontSampleBackground background_;
  QString sample_text_ = QStringLiteral("Sample");
  bool link_mode_ = false;
  bool ready_ = false;

  QGroupBox* gbxFont_;
  QLabel* lblTypeface_;
  QComboBox* cboTypeface_;
  QComboBox* cboSize_;
  QCheckBox* ckbBold_;
  QCheckBox* ckbItalic_;
  QCheckBox* ckbUnderline_;
  SampleView* pSample_;
  QPushButton* btnColor_;
  QPushButton* btnVisited_;
  QPushButton* btnActive_;
  QPushButton* btnHover_;
};

}  // namespace glx
