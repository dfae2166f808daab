#pragma once
// YwRichEditPanel: holds the rich-text editors of a pane and turns the
// caret and selection changes of its current editor into two reports for
// the rich-text tool bar, each sent only when something changed.

#include <QMetaObject>
#include <QPointer>
#include <QWidget>
#include <vector>

namespace glx {

class YwRichEdit;

class YwRichEditPanel : public QWidget {
  Q_OBJECT

 public:
  explicit YwRichEditPanel(QWidget* parent = nullptr);

  // The editor whose events are reported; nullptr reports nothing. Leaving
  // an editor undoes only what the panel did to it: what a subclass or an
  // owner connected to the same editor stays.
  void SetEditor(YwRichEdit* editor);
  YwRichEdit* Editor() const { return editor_; }

 Q_SIGNALS:
  // The caret moved by a key or a click: whether the character at it is
  // link text. Forwarded look changes carry no editor.
  void LinkState(bool insideLink, YwRichEdit* editor);
  // The selection changed (or the editor was cleared: length 0).
  void EditSelChange(int length, YwRichEdit* editor);

 private:
  class CaretWatch;

  void OnSelectionChanged();
  void OnCaretMoved();

  QPointer<YwRichEdit> editor_;
  std::vector<QMetaObject::Connection> connections_;  // to editor_
  // The panel's own event filter on editor_ and its viewport: a subclass
  // that filters the editors itself keeps its filter when the editor goes.
  CaretWatch* caret_watch_;
  int last_caret_ = 0;
  int last_start_ = -1;
  int last_end_ = -1;
};

}  // namespace glx
