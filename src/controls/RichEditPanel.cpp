#include "controls/RichEditPanel.h"

#include <QEvent>
#include <QMouseEvent>
#include <QTextCursor>

#include "controls/RichEdit.h"

namespace glx {

YwRichEditPanel::YwRichEditPanel(QWidget* parent) : QWidget(parent) {}

void YwRichEditPanel::SetEditor(YwRichEdit* editor) {
  if (editor_ == editor) return;
  if (editor_) {
    editor_->disconnect(this);
    editor_->removeEventFilter(this);
    editor_->viewport()->removeEventFilter(this);
  }
  editor_ = editor;
  if (editor == nullptr) return;
  connect(editor, &QTextEdit::selectionChanged, this, &YwRichEditPanel::OnSelectionChanged);
  connect(editor, &QTextEdit::cursorPositionChanged, this, &YwRichEditPanel::OnSelectionChanged);
  connect(editor, &YwRichEdit::Cleared, this, [this] { Q_EMIT EditSelChange(0, editor_); });
  connect(editor, &YwRichEdit::LinkLookChanged, this, [this](bool on) { Q_EMIT LinkState(on, nullptr); });
  // Key and mouse releases reach the editor and, for clicks, its viewport.
  editor->installEventFilter(this);
  editor->viewport()->installEventFilter(this);
}

bool YwRichEditPanel::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyRelease ||
      (event->type() == QEvent::MouseButtonRelease &&
       static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)) {
    OnCaretMoved();
  }
  return QWidget::eventFilter(watched, event);
}

void YwRichEditPanel::OnCaretMoved() {
  if (!editor_) return;
  const int caret = editor_->textCursor().selectionStart();
  if (caret == last_caret_) return;
  last_caret_ = caret;
  Q_EMIT LinkState(editor_->GetSelectionLink(true) != 0, editor_);
}

void YwRichEditPanel::OnSelectionChanged() {
  if (!editor_) return;
  const QTextCursor cursor = editor_->textCursor();
  const int start = cursor.selectionStart();
  const int end = cursor.selectionEnd();
  if (start == last_start_ && end == last_end_) return;
  last_start_ = start;
  last_end_ = end;
  Q_EMIT EditSelChange(end - start, editor_);
}

}  // namespace glx
