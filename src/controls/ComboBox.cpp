/*
 * A combo box whose items the user adds, renames and deletes, through a context menu or the Insert
 * and Delete keys, by typing into a line edit laid over the box. FilterEdit reports Enter as
 * endEdit and Escape as abortEdit, and losing focus gives one or the other by its abort flag.
 * YwComboBox checks the text on endEdit, inserts or replaces the item, then hides the editor.
 * Items at or below reserved_ndx_ cannot be renamed or deleted.
 */
#include "controls/ComboBox.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>

namespace glx {

FilterEdit::FilterEdit(QWidget* parent) : QLineEdit(parent) {}

void FilterEdit::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // Marked as ended so that a later loss of focus reports nothing more.
      ended_ = true;
      Q_EMIT endEdit(text());
      return;
    case Qt::Key_Escape:
      Q_EMIT abortEdit();
      return;
    default:
      QLineEdit::keyPressEvent(event);
  }
}

void FilterEdit::focusOutEvent(QFocusEvent* event) {
  // After Enter, or while the editor is hidden, losing focus reports nothing; otherwise a click
  // elsewhere cancels or commits the text by abort_on_kill_focus_.
  if (!ended_ && isVisible()) {
    if (abort_on_kill_focus_) {
      Q_EMIT abortEdit();
    } else {
      ended_ = true;
      Q_EMIT endEdit(text());
    }
  }
  QLineEdit::focusOutEvent(event);
}

YwComboBox::YwComboBox(QWidget* parent)
    : QComboBox(parent), popup_(new QMenu(this)), editor_(new FilterEdit(this)) {
  setEditable(false);
  add_ = popup_->addAction(QStringLiteral("Add"), this, &YwComboBox::NewItem);
  edit_ = popup_->addAction(QStringLiteral("Edit"), this, &YwComboBox::EditItem);
  delete_ = popup_->addAction(QStringLiteral("Delete"), this, &YwComboBox::OnDeleteItem);
  connect(popup_, &QMenu::aboutToShow, this, &YwComboBox::OnPopupMenu);
  editor_->hide();
  connect(editor_, &FilterEdit::endEdit, this, [this] { OnEditEnd(); });
  connect(editor_, &FilterEdit::abortEdit, this, &YwComboBox::HideEditor);
}

bool YwComboBox::Editing() const { return editor_->isVisible(); }

void YwComboBox::BeginEdit() {
  FocusIn(this);
  NewItem();
}

void YwComboBox::NewItem() {
  // An edit in progress is left alone, so a second Insert or Add does not wipe its text.
  if (Editing()) return;
  add_mode_ = true;
  ShowEditor(QString());
}

void YwComboBox::EditItem() {
  if (Editing()) return;
  add_mode_ = false;
  ShowEditor(itemText(currentIndex()));
}

void YwComboBox::ShowEditor(const QString& text) {
  editor_->setGeometry(rect());
  editor_->SetAbortOnKillFocus(abort_on_kill_focus_);
  // A maximum of zero or less leaves QLineEdit's usual limit of 32767.
  editor_->setMaxLength(max_length_ > 0 ? max_length_ : 32767);
  editor_->Rearm();
  editor_->setText(text);
  editor_->show();
  FocusIn(editor_);
  Q_EMIT beginEdit();
}

void YwComboBox::HideEditor() {
  if (!Editing()) return;
  // An edit ended by a click elsewhere leaves the focus where the user put it.
  const bool focused = editor_->hasFocus();
  editor_->clear();
  editor_->hide();
  if (focused) FocusIn(this);
  Q_EMIT endEdit();
}

void YwComboBox::FocusIn(QWidget* control) {
  // Focus moves only to a widget that is shown, enabled and accepts focus; otherwise it stays
  // where it is.
  if (control->isVisible() && control->isEnabled() && control->focusPolicy() != Qt::NoFocus)
    control->setFocus();
}

bool YwComboBox::Holds(const QString& text) const {
  // Case is ignored, so "Red" counts as a duplicate of "red".
  for (int i = 0; i < count(); ++i)
    if (itemText(i).compare(text, Qt::CaseInsensitive) == 0) return true;
  return false;
}

void YwComboBox::OnEditEnd() {
  if (!Editing()) return;
  const QString text = editor_->text();
  // Committing empty text cancels the edit rather than adding an empty item.
  if (text.isEmpty()) {
    HideEditor();
    return;
  }
  if (!duplicates_allowed_ && Holds(text)) {
    Q_EMIT duplicate(text);
    // The editor stays open on a duplicate so the user can correct the text.
    editor_->Rearm();
    FocusIn(editor_);
    return;
  }
  if (add_mode_) {
    int at = count();
    // New items go just after the reserved ones: with reserved_ndx_ 1 and five items, at index 2;
    // never past the end.
    if (add_at_top_) at = std::min(reserved_ndx_ + 1, count());
    insertItem(at, text);
    setCurrentIndex(at);
    Q_EMIT addItem(text);
  } else {
    const int at = currentIndex();
    const QString old = itemText(at);
    // Removing and inserting at the same index keeps the item's place while changeItem carries the
    // old and the new text.
    removeItem(at);
    insertItem(at, text);
    setCurrentIndex(at);
    Q_EMIT changeItem(old, text);
  }
  HideEditor();
}

void YwComboBox::OnDeleteItem() {
  const int at = currentIndex();
  // A reserved item or an empty selection (index -1) is never deleted.
  if (at <= reserved_ndx_ || at < 0) return;
  const QString text = itemText(at);
  removeItem(at);
  // The selection moves to the item that took the deleted one's place, or to the new last item.
  setCurrentIndex(std::min(at, count() - 1));
  update();
  Q_EMIT delItem(text);
}

void YwComboBox::OnPopupMenu() {
  add_->setEnabled(!Editing());
  // Same test as OnDeleteItem, so the menu never offers what the delete would refuse.
  const bool editable = currentIndex() > reserved_ndx_;
  edit_->setEnabled(editable);
  delete_->setEnabled(editable);
}

void YwComboBox::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return;  // Enter does nothing in the closed combo box
    case Qt::Key_Insert:
      NewItem();
      return;
    case Qt::Key_Delete:
      OnDeleteItem();
      return;
    default:
      QComboBox::keyPressEvent(event);
  }
}

void YwComboBox::contextMenuEvent(QContextMenuEvent* event) { popup_->popup(event->globalPos()); }

void YwComboBox::resizeEvent(QResizeEvent* event) {
  QComboBox::resizeEvent(event);
  // The editor always covers the whole box, even mid-edit.
  editor_->setGeometry(rect());
}

}  // namespace glx
