/*
 * Tests WidgetControl, the wrapper EnableControls and MoveCaretToEnd act on. Enabling a group box
 * reaches each control inside, through nested panels. A spin box counts as a single control with
 * no children, and moving the caret changes only a line edit.
 */
#include "gui/services/WidgetControl.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTextEdit>
#include <QVBoxLayout>

namespace glx {
namespace {

TEST(WidgetControl, EnablingAGroupReachesEveryControlInside) {
  QGroupBox group;
  auto* layout = new QVBoxLayout(&group);
  auto* edit = new QLineEdit;
  auto* panel = new QWidget;
  auto* inner = new QVBoxLayout(panel);
  auto* spin = new QSpinBox;
  auto* combo = new QComboBox;
  inner->addWidget(spin);
  inner->addWidget(combo);
  layout->addWidget(edit);
  layout->addWidget(panel);

  WidgetControl control(&group);
  // Disabling clears each widget's own enabled flag, not only the group's, and the check after
  // group.setEnabled relies on that.
  EnableControls(control, false);
  for (QWidget* widget : std::initializer_list<QWidget*>{&group, edit, panel, spin, combo})
    EXPECT_FALSE(widget->isEnabled()) << widget->metaObject()->className();
  // Each was disabled explicitly, so enabling the group alone would not do.
  group.setEnabled(true);
  // Qt re-enables a child along with its parent only when the child was not disabled explicitly,
  // so the spin box stays off.
  EXPECT_FALSE(spin->isEnabled());
  EnableControls(control, true);
  for (QWidget* widget : std::initializer_list<QWidget*>{&group, edit, panel, spin, combo})
    EXPECT_TRUE(widget->isEnabled()) << widget->metaObject()->className();
  // A spin box is one control: its inner editor is left to it.
  EXPECT_FALSE(WidgetControl(spin).IsContainer());
  EXPECT_TRUE(WidgetControl(spin).Children().empty());
}

TEST(WidgetControl, CaretGoesToTheEndOfALineEditOnly) {
  QLineEdit edit(QStringLiteral("caption"));
  edit.setCursorPosition(0);
  WidgetControl line(&edit);
  MoveCaretToEnd(line);
  // "caption" has seven characters, so the end of the line is position 7.
  EXPECT_EQ(edit.cursorPosition(), 7);

  QTextEdit text(QStringLiteral("several words"));
  WidgetControl other(&text);
  EXPECT_FALSE(other.IsLineEdit());
  // Whatever position QTextEdit starts with, the check only needs it unchanged.
  const int before = text.textCursor().position();
  MoveCaretToEnd(other);
  EXPECT_EQ(text.textCursor().position(), before);
}

}  // namespace
}  // namespace glx
