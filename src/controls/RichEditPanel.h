#pragma once
// YwRichEditPanel: holds the rich-text editors of a pane and turns the
// caret and selection changes of its current editor into two reports for
// the rich-text tool bar, each sent only when something changed.

#include <QPointer>
#include <QWidget>

namespace glx {

class YwRichEdit;

class YwRichEditPanel : public QWidget {
  Q_OBJECT

 public:
  explicit YwRichEditPanel(QWidget* parent = nullptr);

  // The editor whose events are reported; nullptr reports nothing.
  void SetEditor(YwRichEdit* editor);
  YwRichEdit* Editor() const { return editor_; }

 Q_SIGNALS:
  // The caret moved by a key or a click: whether the character at it is
  // link text. Forwarded look changes carry no editor.
  void LinkState(bool insideLink, YwRichEdit* editor);
  // The selection changed (or the editor was cleared: length 0).
  void EditSelChange(int length, YwRichEdit* editor);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void OnSelectionChanged();
  void OnCaretMoved();

  QPointer<YwRichEdit> editor_;
  int last_caret_ = 0;
  int last_start_ = -1;
  int last_end_ = -1;
};

}  // namespace glx
