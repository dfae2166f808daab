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
// The message box that shows; null when none.
QMessageBox* Box();
// Clicks the box's button; what the box said.
std::string Answer(QMessageBox& box, QMessageBox::StandardButton button);

void Click(QWidget& widget);
// Clicks the item of the view at index (its row made visible first).
void ClickItem(QAbstractItemView& view, const QModelIndex& index);
// Replaces the text of a line edit as the user does: all selected, typed over.
void TypeInto(QWidget& edit, const QString& text);

}  // namespace glx::scenario
