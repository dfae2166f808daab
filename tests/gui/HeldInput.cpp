/*
 * Releases whatever Qt records as held after QTest input. Each recorded mouse button and modifier
 * is released on a throwaway widget and named in the returned list, in the tables' order.
 * DoubleClick pairs QTest's double click with this release.
 */
#include "HeldInput.h"

#include <QGuiApplication>
#include <QTest>
#include <QWidget>

namespace glx::test {

std::vector<std::string> LetGoOfInput() {
  static const struct {
    Qt::MouseButton button;
    const char* name;
  } kButtons[] = {{Qt::LeftButton, "left"}, {Qt::RightButton, "right"}, {Qt::MiddleButton, "middle"}};
  static const struct {
    Qt::KeyboardModifier modifier;
    Qt::Key key;
    const char* name;
  } kModifiers[] = {{Qt::ShiftModifier, Qt::Key_Shift, "Shift"},
                    {Qt::ControlModifier, Qt::Key_Control, "Ctrl"},
                    {Qt::AltModifier, Qt::Key_Alt, "Alt"},
                    {Qt::MetaModifier, Qt::Key_Meta, "Meta"}};
  std::vector<std::string> held;
  QWidget sink;
  const Qt::MouseButtons pressed = QGuiApplication::mouseButtons();
  for (const auto& b : kButtons) {
    // Only what Qt records as held is released, so an empty record returns an empty list.
    if (!pressed.testFlag(b.button)) continue;
    held.push_back(std::string(b.name) + " mouse button held");
    QTest::mouseRelease(&sink, b.button);
  }
  const Qt::KeyboardModifiers modifiers = QGuiApplication::keyboardModifiers();
  for (const auto& m : kModifiers) {
    if (!modifiers.testFlag(m.modifier)) continue;
    held.push_back(std::string(m.name) + " held");
    QTest::keyRelease(&sink, m.key);
  }
  return held;
}

void DoubleClick(QWidget* widget, QPoint pos) {
  QTest::mouseDClick(widget, Qt::LeftButton, Qt::NoModifier, pos);
  // Going through LetGoOfInput also frees any modifier the record still holds, not only the left
  // button.
  LetGoOfInput();
}

}  // namespace glx::test
