/*
 * Tests the inline editing of YwComboBox. Items up to the reserved index cannot be edited or
 * deleted, new items go at the end or just after the reserved ones, duplicates are refused without
 * regard to case, a delete moves the selection, and Escape, empty text and focus loss close the
 * editor. Combo fills and shows a box; Type sets the editor's text and presses Return to commit
 * it. Results are read from the items and from signal spies on the box's signals.
 */
#include "controls/ComboBox.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <memory>

namespace glx {
namespace {

struct Combo {
  // The reserved index defaults to 0, which protects the first item; -1 protects none.
  explicit Combo(const QStringList& items, int selected, int reserved = 0) {
    box.addItems(items);
    box.setCurrentIndex(selected);
    box.WriteReservedNdx(reserved);
    box.show();
  }
  QStringList Items() const {
    QStringList items;
    for (int i = 0; i < box.count(); ++i) items << box.itemText(i);
    return items;
  }
  void Type(const QString& text) {
    box.Editor()->setText(text);
    QTest::keyClick(box.Editor(), Qt::Key_Return);
  }
  YwComboBox box;
};

// A selected item at or below the reserved index is protected: with reserved 1, selecting index 1
// disables Edit and Delete, while index 2 enables them. The Delete key follows the same rule, so
// the count drops to 2 only when the item is editable.
TEST(ComboBoxTest, ReservedItemsCannotBeEditedOrDeleted) {
  const struct {
    int reserved;
    int selected;
    bool editable;
  } kCases[] = {{0, 0, false}, {0, 1, true}, {-1, 0, true}, {1, 1, false}, {1, 2, true}};
  for (const auto& test : kCases) {
    Combo combo({"a", "b", "c"}, test.selected, test.reserved);
    combo.box.OnPopupMenu();
    const QList<QAction*> actions = combo.box.PopupMenu()->actions();
    ASSERT_EQ(actions.size(), 3);
    EXPECT_EQ(actions[0]->text(), "Add");
    EXPECT_EQ(actions[1]->text(), "Edit");
    EXPECT_EQ(actions[2]->text(), "Delete");
    EXPECT_TRUE(actions[0]->isEnabled());
    EXPECT_EQ(actions[1]->isEnabled(), test.editable) << test.reserved << "/" << test.selected;
    EXPECT_EQ(actions[2]->isEnabled(), test.editable) << test.reserved << "/" << test.selected;
    // The Delete key acts like the menu's Delete, so the item count shows whether the delete was
    // allowed.
    QTest::keyClick(&combo.box, Qt::Key_Delete);
    EXPECT_EQ(combo.box.count(), test.editable ? 2 : 3) << test.reserved << "/" << test.selected;
  }
}

// With atTop off the new item is appended. With it on, the item goes just after the reserved
// index: reserved 0 gives index 1, -1 gives index 0, and 5, past the two items, appends. The new
// item is then selected.
TEST(ComboBoxTest, AddedItemsGoAfterTheReservedOnesOrAtTheEnd) {
  const struct {
    bool atTop;
    int reserved;
    QStringList after;
    int selected;
  } kCases[] = {
      {false, 0, {"a", "b", "new"}, 2},
      {true, 0, {"a", "new", "b"}, 1},
      {true, -1, {"new", "a", "b"}, 0},
      {true, 5, {"a", "b", "new"}, 2},  // beyond the item count: appended
  };
  for (const auto& test : kCases) {
    Combo combo({"a", "b"}, 0, test.reserved);
    combo.box.WriteAddAtTop(test.atTop);
    // The spy is attached before Insert, so the one addItem it counts comes from this commit and
    // carries the typed text.
    QSignalSpy added(&combo.box, &YwComboBox::addItem);
    QTest::keyClick(&combo.box, Qt::Key_Insert);
    ASSERT_TRUE(combo.box.Editing());
    combo.Type(QStringLiteral("new"));
    EXPECT_EQ(combo.Items(), test.after);
    EXPECT_EQ(combo.box.currentIndex(), test.selected);
    EXPECT_FALSE(combo.box.Editing());
    ASSERT_EQ(added.count(), 1);
    EXPECT_EQ(added[0][0].toString(), "new");
  }
}

// With "fixed" protected and "ABC" selected, both adding "abc" and changing "ABC" to its own text
// in capitals are refused as duplicates. A refusal leaves the editor open for another try, and
// allowing duplicates lets "abc" in.
TEST(ComboBoxTest, DuplicatesAreRefusedIgnoringCaseAndTheEditorStaysOpen) {
  const struct {
    bool change;  // "Edit" the selected item instead of adding
    QString text;
    bool allowed;
    bool refused;
  } kCases[] = {
      {false, "abc", false, true},
      {false, "abc", true, false},
      {true, "ABC", false, true},  // an item changed to its own text
      {true, "xyz", false, false},
  };
  for (const auto& test : kCases) {
    Combo combo({"fixed", "ABC"}, 1);
    combo.box.WriteDupesAllowed(test.allowed);
    QSignalSpy duplicate(&combo.box, &YwComboBox::duplicate);
    QSignalSpy changed(&combo.box, &YwComboBox::changeItem);
    if (test.change)
      combo.box.EditItem();
    else
      combo.box.NewItem();
    combo.Type(test.text);
    EXPECT_EQ(duplicate.count(), test.refused ? 1 : 0) << test.text.toStdString();
    EXPECT_EQ(combo.box.Editing(), test.refused);
    if (test.change && !test.refused) {
      EXPECT_EQ(combo.Items(), QStringList({"fixed", "xyz"}));
      ASSERT_EQ(changed.count(), 1);
      // changeItem carries the old text first and the new text second.
      EXPECT_EQ(changed[0][0].toString(), "ABC");
      EXPECT_EQ(changed[0][1].toString(), "xyz");
    }
  }
}

// After a delete the same index stays selected, so the next item moves into it. Deleting the last
// item selects the one before it, and emptying the box leaves -1. Nothing is reserved here, so
// every case may delete.
TEST(ComboBoxTest, DeletingMovesTheSelection) {
  const struct {
    QStringList items;
    int selected;
    QStringList after;
    int selectedAfter;
  } kCases[] = {
      {{"a", "b", "c"}, 1, {"a", "c"}, 1},
      {{"a", "b", "c"}, 2, {"a", "b"}, 1},  // the last item: the one before it
      {{"only"}, 0, {}, -1},
  };
  for (const auto& test : kCases) {
    Combo combo(test.items, test.selected, -1);
    QSignalSpy deleted(&combo.box, &YwComboBox::delItem);
    combo.box.OnDeleteItem();
    EXPECT_EQ(combo.Items(), test.after);
    EXPECT_EQ(combo.box.currentIndex(), test.selectedAfter);
    ASSERT_EQ(deleted.count(), 1);
    // delItem carries the text of the item that was deleted, taken here from the list before the
    // delete.
    EXPECT_EQ(deleted[0][0].toString(), test.items[test.selected]);
  }
}

// Return on an emptied editor and Escape on changed text both close the edit without changing any
// item, and each edit reports one beginEdit and one endEdit.
TEST(ComboBoxTest, EmptyTextAndEscapeCloseTheEditorWithoutChanges) {
  for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
    Combo combo({"a", "b"}, 1);
    QSignalSpy ended(&combo.box, &YwComboBox::endEdit);
    QSignalSpy began(&combo.box, &YwComboBox::beginEdit);
    combo.box.EditItem();
    if (key == Qt::Key_Return) combo.box.Editor()->clear();
    else combo.box.Editor()->setText(QStringLiteral("changed"));
    QTest::keyClick(combo.box.Editor(), key);
    EXPECT_EQ(combo.Items(), QStringList({"a", "b"}));
    EXPECT_FALSE(combo.box.Editing());
    EXPECT_EQ(began.count(), 1);
    EXPECT_EQ(ended.count(), 1);
  }
}

// Each text is typed into a new item and then left by moving the focus. Losing the focus closes
// the editor either way: without abort both items are added, and with abort neither is.
TEST(ComboBoxTest, FocusLossEndsOrAbortsEveryEdit) {
  for (const bool abort : {false, true}) {
    QWidget window;
    auto* box = new YwComboBox(&window);
    auto* other = new QLineEdit(&window);
    box->move(0, 30);
    box->WriteReservedNdx(-1);
    box->WriteKillFocusAbort(abort);
    window.show();
    // The window must be active so that the focus move reaches the combo's editor as a focus loss.
    QApplication::setActiveWindow(&window);
    for (const QString& text : {QStringLiteral("one"), QStringLiteral("two")}) {
      box->NewItem();
      box->Editor()->setText(text);
      other->setFocus();
      EXPECT_FALSE(box->Editing()) << text.toStdString();
    }
    EXPECT_EQ(box->count(), abort ? 0 : 2);
  }
}

// Return on a combo that is not editing neither opens the editor nor changes the items.
TEST(ComboBoxTest, EnterInTheClosedComboDoesNothing) {
  Combo combo({"a", "b"}, 1);
  QTest::keyClick(&combo.box, Qt::Key_Return);
  EXPECT_FALSE(combo.box.Editing());
  EXPECT_EQ(combo.box.count(), 2);
}

}  // namespace
}  // namespace glx
