#include "controls/ListView.h"

#include <QCoreApplication>
#include <QLineEdit>

namespace glx {

QEvent::Type ListViewNotice::EventType() {
  static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
  return type;
}

YwListView::YwListView(QWidget* parent) : QTreeWidget(parent) {
  setRootIsDecorated(false);
  setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
}

void YwListView::rowsInserted(const QModelIndex& parent, int start, int end) {
  QTreeWidget::rowsInserted(parent, start, end);
  if (!label_edit_) return;
  for (int row = start; row <= end; ++row)
    if (QTreeWidgetItem* item = itemFromIndex(model()->index(row, 0, parent)))
      item->setFlags(item->flags() | Qt::ItemIsEditable);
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
  if (!QTreeWidget::edit(index, trigger, event)) return false;
  QTreeWidgetItem* item = itemFromIndex(index);
  if (was_editing || index.column() != 0 || item == nullptr) return true;
  // The report goes out once the editor is open, as the user starts typing.
  if (!Report(ListViewNotice::Kind::BeginLabelEdit, {item, item->text(0)}).accept) {
    if (QWidget* editor = indexWidget(index))
      QTreeWidget::closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
    return false;
  }
  editing_ = item;
  committed_ = false;
  return true;
}

void YwListView::commitData(QWidget* editor) {
  auto* line = qobject_cast<QLineEdit*>(editor);
  if (editing_ == nullptr || line == nullptr) {
    QTreeWidget::commitData(editor);
    return;
  }
  committed_ = true;
  const LabelEdit answer = Report(ListViewNotice::Kind::EndLabelEdit, {editing_, line->text()});
  if (answer.accept) editing_->setText(0, answer.text);
}

void YwListView::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
  if (editing_ != nullptr && !committed_) {
    LabelEdit cancelled{editing_, QString()};
    cancelled.cancelled = true;
    Report(ListViewNotice::Kind::EndLabelEdit, cancelled);
  }
  editing_ = nullptr;
  QTreeWidget::closeEditor(editor, hint);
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
