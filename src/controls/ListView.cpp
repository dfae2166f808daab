#include "controls/ListView.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <utility>

namespace glx {

QEvent::Type ListViewNotice::EventType() {
  static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
  return type;
}

YwListView::YwListView(QWidget* parent) : QTreeWidget(parent) {
  setRootIsDecorated(false);
  // Every row is one line of text: the view lays out a long list without
  // measuring each row.
  setUniformRowHeights(true);
  setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
}

LabelEdit YwListView::Report(ListViewNotice::Kind kind, LabelEdit edit) {
  if (parentWidget() != nullptr) {
    ListViewNotice notice(kind, edit);
    QCoreApplication::sendEvent(parentWidget(), &notice);
  }
  return edit;
}

bool YwListView::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
  const bool was_editing = state() == QAbstractItemView::EditingState;
  QTreeWidgetItem* item = itemFromIndex(index);
  // An item becomes editable as an edit of it is asked for: marking every
  // row as it is added costs the whole list's length per row.
  if (label_edit_ && item != nullptr && !item->flags().testFlag(Qt::ItemIsEditable))
    item->setFlags(item->flags() | Qt::ItemIsEditable);
  if (!QTreeWidget::edit(index, trigger, event)) return false;
  if (was_editing || index.column() != 0 || item == nullptr) return true;
  QWidget* editor = indexWidget(index);
  // The report goes out once the editor is open, as the user starts typing.
  if (!Report(ListViewNotice::Kind::BeginLabelEdit, {item, item->text(0)}).accept) {
    if (editor != nullptr) QTreeWidget::closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
    return false;
  }
  editing_ = index;
  editor_ = editor;
  committed_.reset();
  return true;
}

void YwListView::commitData(QWidget* editor) {
  if (editor == nullptr || editor != editor_) {
    QTreeWidget::commitData(editor);
    return;
  }
  // The text waits for the editor to close; only then is the end reported.
  if (auto* line = qobject_cast<QLineEdit*>(editor)) committed_ = line->text();
}

void YwListView::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
  if (editor == nullptr || editor != editor_) {
    QTreeWidget::closeEditor(editor, hint);
    return;
  }
  editor_ = nullptr;
  // Moving on to the next row's editor would begin an edit before this one
  // has been reported as ended.
  if (hint == QAbstractItemDelegate::EditNextItem || hint == QAbstractItemDelegate::EditPreviousItem)
    hint = QAbstractItemDelegate::NoHint;
  QTreeWidget::closeEditor(editor, hint);
  EndLabelEdit();
}

void YwListView::EndLabelEdit() {
  const QPersistentModelIndex index = std::exchange(editing_, QPersistentModelIndex());
  const std::optional<QString> text = std::exchange(committed_, std::nullopt);
  QTreeWidgetItem* item = itemFromIndex(index);
  if (item == nullptr) return;  // the row went while its editor was open
  LabelEdit edit{item, text.value_or(QString())};
  edit.cancelled = !text.has_value();
  const LabelEdit answer = Report(ListViewNotice::Kind::EndLabelEdit, edit);
  if (answer.cancelled || !answer.accept) return;
  // The row is looked up again: the handler may have refilled the list.
  if (QTreeWidgetItem* still = itemFromIndex(index)) still->setText(0, answer.text);
}

bool YwListViewPanel::event(QEvent* event) {
  if (event->type() == ListViewNotice::EventType()) {
    const auto* notice = static_cast<ListViewNotice*>(event);
    if (notice->NoticeKind() == ListViewNotice::Kind::BeginLabelEdit)
      Q_EMIT lvBeginEdit(notice->Edit());
    else
      Q_EMIT lvEndEdit(notice->Edit());
  }
  return QFrame::event(event);
}

}  // namespace glx
