/*
 * Forwards the caret and selection changes of one rich-text editor at a time as LinkState and
 * EditSelChange reports. SetEditor drops the panel's connections and event filters from the
 * previous editor before attaching to the new one. CaretWatch catches key releases and left-button
 * releases on the editor and its viewport, and calls OnCaretMoved. Each handler remembers the last
 * position it reported and stays silent when nothing changed.
 */
#include "controls/RichEditPanel.h"

#include <QEvent>
#include <QMouseEvent>
#include <QTextCursor>

#include "controls/RichEdit.h"

namespace glx {

// Reports the caret moved by a key or a left click; never blocks the event.
class YwRichEditPanel::CaretWatch : public QObject {
 public:
  explicit CaretWatch(YwRichEditPanel& panel) : QObject(&panel), panel_(panel) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyRelease ||
        (event->type() == QEvent::MouseButtonRelease &&
         static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)) {
      panel_.OnCaretMoved();
    }
    // Handing the event to the base filter, which does not consume it, lets the editor still
    // handle every key and click.
    return QObject::eventFilter(watched, event);
  }

 private:
  YwRichEditPanel& panel_;
};

YwRichEditPanel::YwRichEditPanel(QWidget* parent) : QWidget(parent), caret_watch_(new CaretWatch(*this)) {}

void YwRichEditPanel::SetEditor(YwRichEdit* editor) {
  if (editor_ == editor) return;
  for (const QMetaObject::Connection& connection : connections_) disconnect(connection);
  connections_.clear();
  if (editor_) {
    editor_->removeEventFilter(caret_watch_);
    editor_->viewport()->removeEventFilter(caret_watch_);
  }
  editor_ = editor;
  if (editor == nullptr) return;
  connections_ = {
      connect(editor, &QTextEdit::selectionChanged, this, &YwRichEditPanel::OnSelectionChanged),
      connect(editor, &QTextEdit::cursorPositionChanged, this, &YwRichEditPanel::OnSelectionChanged),
      connect(editor, &YwRichEdit::Cleared, this, [this] { Q_EMIT EditSelChange(0, editor_); }),
      connect(editor, &YwRichEdit::LinkLookChanged, this, [this](bool on) { Q_EMIT LinkState(on, nullptr); }),
  };
  // Key and mouse releases reach the editor and, for clicks, its viewport.
  editor->installEventFilter(caret_watch_);
  editor->viewport()->installEventFilter(caret_watch_);
}

void YwRichEditPanel::OnCaretMoved() {
  if (!editor_) return;
  const int caret = editor_->textCursor().selectionStart();
  // Because last_caret_ starts at 0, a first caret report at position 0 is not sent.
  if (caret == last_caret_) return;
  last_caret_ = caret;
  Q_EMIT LinkState(editor_->GetSelectionLink(true) != 0, editor_);
}

void YwRichEditPanel::OnSelectionChanged() {
  if (!editor_) return;
  const QTextCursor cursor = editor_->textCursor();
  const int start = cursor.selectionStart();
  const int end = cursor.selectionEnd();
  // One change can raise both selectionChanged and cursorPositionChanged, so this check sends a
  // single report. With last_start_ starting at -1, the first change is always reported.
  if (start == last_start_ && end == last_end_) return;
  last_start_ = start;
  last_end_ = end;
  Q_EMIT EditSelChange(end - start, editor_);
}

}  // namespace glx
