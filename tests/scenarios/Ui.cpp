#include "Ui.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QTest>

namespace glx::scenario {

QWidget* Window(const char* name) {
  for (QWidget* window : QApplication::topLevelWidgets())
    if (window->isVisible() && window->objectName() == QLatin1String(name)) return window;
  return nullptr;
}

QAction* Command(const char* window, const char* name) {
  QWidget* top = Window(window);
  return top ? top->findChild<QAction*>(QString::fromLatin1(name)) : nullptr;
}

QWidget* ActiveDialog(const char* name) {
  QWidget* modal = QApplication::activeModalWidget();
  return modal && modal->isVisible() && modal->objectName() == QLatin1String(name) ? modal : nullptr;
}

QMessageBox* Box() {
  auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
  return box && box->isVisible() ? box : nullptr;
}

std::string Answer(QMessageBox& box, QMessageBox::StandardButton button) {
  const std::string text = box.text().toStdString();
  if (QAbstractButton* chosen = box.button(button)) Click(*chosen);
  return text;
}

void Click(QWidget& widget) { QTest::mouseClick(&widget, Qt::LeftButton); }

void ClickItem(QAbstractItemView& view, const QModelIndex& index) {
  view.scrollTo(index);
  QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, view.visualRect(index).center());
}

void TypeInto(QWidget& edit, const QString& text) {
  edit.setFocus();
  QTest::keyClick(&edit, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(&edit, text);
}

}  // namespace glx::scenario
