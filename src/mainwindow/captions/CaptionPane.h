#pragma once
// CaptionPane: the caption pane `pnlText` below the image pane: the caption
// and annotation editors with their labels and the formatting bar, kept
// bound to the editor that has the focus. It reports what the main window
// acts on: a key that typed a character (the project is modified), Tab in
// the annotation and PageUp/PageDown in either editor (another node).

#include "controls/RichEdit.h"
#include "controls/RichEditPanel.h"

class QLabel;
class QMenu;
class QToolButton;

namespace glx {

class TTRteToolBar;
class YwRichEdit;

class CaptionPane : public YwRichEditPanel {
  Q_OBJECT

 public:
  static constexpr int kMinimumHeight = 211;

  explicit CaptionPane(QWidget* parent = nullptr);

  YwRichEdit& Caption() const { return *rteCaption_; }
  YwRichEdit& Annotation() const { return *rteAnnotation_; }
  TTRteToolBar& FormatBar() const { return *tbFormat_; }
  QLabel& AnnotationLabel() const { return *lblAnnotation_; }
  // The button that floats and docks the pane.
  QToolButton& FloatButton() const { return *btnFloat_; }
  // The caption label is enabled while the caption is the user's own.
  bool CaptionEditable() const;
  // editable: the caption may be typed; hasData: a node is current.
  void SetEditState(bool hasData, bool editable);
  // Both editors empty and unmodified; closed gives them the window colour.
  void ClearEditors(bool closed);
  // After a move to another node: the caption editor, or the annotation
  // when the caption is read-only, focused with the caret at its end.
  void FocusFirstEditable();
  void SetWordWrap(YwRichEdit& editor, bool wrap);

 Q_SIGNALS:
  void CharacterTyped();
  void NextNodeFromAnnotation();
  // +1 PageDown, -1 PageUp.
  void StepNode(int direction);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void OnRteFocusIn(YwRichEdit& editor);
  void ShowFormatMenu(YwRichEdit& editor, const QPoint& at);

  QLabel* lblImageCaption_;
  YwRichEdit* rteCaption_;
  QLabel* lblAnnotation_;
  YwRichEdit* rteAnnotation_;
  TTRteToolBar* tbFormat_;
  QToolButton* btnFloat_;
  QMenu* pumRteFormat_;
};

}  // namespace glx
