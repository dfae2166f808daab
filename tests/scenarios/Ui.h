#pragma once
// Finding the program's windows, controls and commands by their names, and
// using them as a person does: clicks, keys and typed text through Qt Test.
// Everything here runs inside the program (see ScenarioDriver.h).

#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QString>
#include <QWidget>

class QAbstractItemView;
class QModelIndex;

namespace glx::scenario {

// The visible top-level window of that name; null when none shows.
QWidget* Window(const char* name);
// The visible widget of that name and type inside the window; null when none.
template <typename T = QWidget>
T* Control(const char* window, const char* name) {
  QWidget* top = Window(window);
  T* found = top ? top->findChild<T*>(QString::fromLatin1(name)) : nullptr;
  return found && found->isVisible() ? found : nullptr;
}
// The window's command of that name.
QAction* Command(const char* window, const char* name);
// The modal dialog of that name when it is the one active; null otherwise.
QWidget* ActiveDialog(const char* name);
// The active modal dialog when it holds a child of that name; null otherwise.
QWidget* DialogWith(const char* child);
// The child of that name and type in the active modal dialog: the one
// that shows when several share the name.
template <typename T = QWidget>
T* InDialog(const char* name) {
  QWidget* modal = QApplication::activeModalWidget();
  if (!modal) return nullptr;
  const QList<T*> found = modal->findChildren<T*>(QString::fromLatin1(name));
  for (T* child : found)
    if (child->isVisible()) return child;
  return found.isEmpty() ? nullptr : found.front();
}
// The message box that shows; null when none.
QMessageBox* Box();
// Clicks the box's button; what the box said.
std::string Answer(QMessageBox& box, QMessageBox::StandardButton button);

void Click(QWidget& widget);
// Clicks the item of the view at index (its row made visible first).
void ClickItem(QAbstractItemView& view, const QModelIndex& index);
// Selects the node of a tree widget whose text and parent's text are given
// (parent empty: any), as the user clicks it.
void ClickTreeItem(QWidget& treeWidget, const QString& text, const QString& parent = {});
// Drags widget by its centre to point of the target widget with the mouse
// held, as a person moves a thumbnail.
void Drag(QWidget& widget, QWidget& target, QPoint point);
// Replaces the text of a line edit as the user does: all selected, typed over.
void TypeInto(QWidget& edit, const QString& text);

}  // namespace glx::scenario
