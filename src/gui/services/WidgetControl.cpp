/*
 * Adapts a QWidget to the core's IControl through a QPointer, so a destroyed widget reads as null;
 * the text calls act only on line edits and do nothing on any other widget.
 */
#include "gui/services/WidgetControl.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTabWidget>

namespace glx {
namespace {
QLineEdit* AsLineEdit(QWidget* widget) { return qobject_cast<QLineEdit*>(widget); }
}  // namespace

bool WidgetControl::IsLineEdit() const { return AsLineEdit(widget_) != nullptr; }

size_t WidgetControl::TextLength() const {
  QLineEdit* edit = AsLineEdit(widget_);
  return edit != nullptr ? static_cast<size_t>(edit->text().size()) : 0;
}

void WidgetControl::SetSelectionStart(size_t position) {
  if (QLineEdit* edit = AsLineEdit(widget_)) edit->setCursorPosition(static_cast<int>(position));
}

void WidgetControl::SetEnabled(bool enabled) {
  if (widget_) widget_->setEnabled(enabled);
}

bool WidgetControl::IsContainer() const {
  if (!widget_) return false;
  const QMetaObject* type = widget_->metaObject();
  // The exact type checks for QWidget and QFrame keep their subclasses, such as labels, out, while
  // group, tab and stacked widgets count with their subclasses.
  return qobject_cast<QGroupBox*>(widget_) != nullptr || qobject_cast<QTabWidget*>(widget_) != nullptr ||
         qobject_cast<QStackedWidget*>(widget_) != nullptr || type == &QWidget::staticMetaObject ||
         type == &QFrame::staticMetaObject;
}

std::vector<IControl*> WidgetControl::Children() const {
  // Clearing destroys the wrappers the last call returned, so its pointers dangle from here on.
  children_.clear();
  std::vector<IControl*> result;
  if (!IsContainer()) return result;
  for (QWidget* child : widget_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (child->isWindow()) continue;
    children_.push_back(std::make_unique<WidgetControl>(child));
    result.push_back(children_.back().get());
  }
  return result;
}

}  // namespace glx
