/*
 * Finds widgets by object name among the visible top-level windows and the active modal dialog,
 * and drives them with synthetic input through Qt Test. The lookups return null at once rather
 * than waiting, so a step's ready check can poll them. Click, ClickItem and Drag send mouse events
 * at computed points, and TypeInto selects all before typing.
 */
#include "Ui.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QRadioButton>
#include <QMouseEvent>
#include <QTreeWidget>
#include <QTest>

namespace glx::scenario {

// Gives the first visible match in topLevelWidgets() order; a hidden window of that name is
// skipped.
QWidget* Window(const char* name) {
  for (QWidget* window : QApplication::topLevelWidgets())
    if (window->isVisible() && window->objectName() == QLatin1String(name)) return window;
  return nullptr;
}

// Only the window must show; the action is returned even when it is disabled or hidden.
QAction* Command(const char* window, const char* name) {
  QWidget* top = Window(window);
  return top ? top->findChild<QAction*>(QString::fromLatin1(name)) : nullptr;
}

QWidget* ActiveDialog(const char* name) {
  QWidget* modal = QApplication::activeModalWidget();
  return modal && modal->isVisible() && modal->objectName() == QLatin1String(name) ? modal : nullptr;
}

QWidget* DialogWith(const char* child) {
  QWidget* modal = QApplication::activeModalWidget();
  return modal && modal->isVisible() && modal->findChild<QWidget*>(QString::fromLatin1(child)) ? modal
                                                                                               : nullptr;
}

QMessageBox* Box() {
  auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
  return box && box->isVisible() ? box : nullptr;
}

// The text is read before the click, which may close the box; when the box has no such button
// nothing is clicked.
std::string Answer(QMessageBox& box, QMessageBox::StandardButton button) {
  const std::string text = box.text().toStdString();
  if (QAbstractButton* chosen = box.button(button)) Click(*chosen);
  return text;
}

void Click(QWidget& widget) {
  // A click that arrives before its window is on the screen can be lost,
  // which leaves a dialog waiting for an answer the driver thinks it gave.
  (void)QTest::qWaitForWindowExposed(widget.window(), 5000);
  // A check box or radio button takes clicks on its mark and text only,
  // which a wide one does not reach to its middle.
  const bool marked = qobject_cast<QCheckBox*>(&widget) || qobject_cast<QRadioButton*>(&widget);
  // For a check box 300 by 20 the click lands at (8, 10) instead of the centre (150, 10).
  QTest::mouseClick(&widget, Qt::LeftButton, Qt::NoModifier,
                    marked ? QPoint(8, widget.height() / 2) : widget.rect().center());
}

void ClickItem(QAbstractItemView& view, const QModelIndex& index) {
  view.scrollTo(index);
  // Near the item's left end: a wide item may reach past the view's edge.
  const QRect item = view.visualRect(index);
  // A 200-pixel item is clicked 12 pixels in; a 10-pixel one at 5.
  const QPoint at(item.left() + std::min(item.width() / 2, 12), item.center().y());
  QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

void ClickTreeItem(QWidget& treeWidget, const QString& text, const QString& parent) {
  // The cast needs a QTreeWidget. The first match in the iterator's depth-first order is clicked;
  // with no match nothing is clicked.
  auto& tree = static_cast<QTreeWidget&>(treeWidget);
  for (QTreeWidgetItemIterator it(&tree); *it; ++it) {
    QTreeWidgetItem* item = *it;
    if (item->text(0) != text) continue;
    if (!parent.isEmpty() && (!item->parent() || item->parent()->text(0) != parent)) continue;
    ClickItem(tree, tree.indexFromItem(item));
    return;
  }
}

// The press goes to widget, but the moves and the release go straight to target. Points pass
// through target's window, so widget must lie in that window; the moves stop halfway and at point.
void Drag(QWidget& widget, QWidget& target, QPoint point) {
  const QPoint grip = widget.rect().center();
  QTest::mousePress(&widget, Qt::LeftButton, Qt::NoModifier, grip);
  const QPoint from = widget.mapTo(target.window(), grip);
  const QPoint to = target.mapTo(target.window(), point);
  for (QPoint at : {from + (to - from) / 2, to}) {
    const QPoint local = target.mapFrom(target.window(), at);
    QMouseEvent move(QEvent::MouseMove, local, target.mapToGlobal(local), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&target, &move);
  }
  QMouseEvent up(QEvent::MouseButtonRelease, point, target.mapToGlobal(point), Qt::LeftButton,
                 Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(&target, &up);
}

void TypeInto(QWidget& edit, const QString& text) {
  edit.setFocus();
  QTest::keyClick(&edit, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(&edit, text);
}

}  // namespace glx::scenario
