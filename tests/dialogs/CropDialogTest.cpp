/*
 * Tests the crop values model and the crop dialog built on it. CropValues keeps left, right and
 * width coupled, and top, bottom and height coupled, inside the image size. The dialog tests hand
 * TdlgCrop a callback through FakeModalRunner, which runs it in place of the modal loop. Each
 * callback edits spin boxes found by object name, clicks a button and returns the dialog's result.
 * RecalledCrop holds a crop that outlives any one dialog, so the fixture empties it before each
 * test.
 */
#include "dialogs/files/CropDialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include "FakeModalRunner.h"
#include "PrivateHome.h"
#include "Screenshot.h"
#include "model/project/tree/NodeData.h"

namespace glx {
namespace {

TEST(CropValuesTest, ValuesAreCoupled) {
  CropValues values;
  values.SetImageSize(40000, 300);  // wider than 16-bit values hold
  // The corners are given the wrong way round, and Open is expected to order them so that Left <
  // Right and Top < Bottom. After that the width is 39000 - 1000 = 38000.
  values.Open({39000, 200, 1000, 100});  // swapped
  EXPECT_EQ(values.Rect(), (CropRect{1000, 100, 39000, 200}));
  EXPECT_EQ(values.Width(), 38000);
  values.SetRight(39500);
  EXPECT_EQ(values.Width(), 38500);
  // From left 1000, a width of 39500 would end at 40500, past the image width of 40000. So right
  // stops at 40000 and left becomes 40000 - 39500 = 500.
  values.SetWidth(39500);  // beyond the right edge: left pulled back
  EXPECT_EQ(values.Rect().Left, 500);
  EXPECT_EQ(values.Rect().Right, 40000);
  values.SetTop(50);
  EXPECT_EQ(values.Height(), 150);
  // From top 50, a height of 280 would end at 330, past 300. So bottom stops at 300 and top
  // becomes 300 - 280 = 20.
  values.SetHeight(280);
  EXPECT_EQ(values.Rect().Top, 20);
  EXPECT_EQ(values.Rect().Bottom, 300);
}

class CropDialogTest : public ::testing::Test {
 protected:
  // A width of 40000 makes every test go through values beyond the 16-bit range that the
  // standalone CropValues test checks.
  CropDialogTest() : node(nullptr) {
    node.Width = 40000;
    node.Height = 300;
    // RecalledCrop returns a reference to a store that persists across dialogs. Emptying it keeps
    // one test's recalled crop out of the next.
    RecalledCrop() = {};
  }
  // Returns null when no spin box has that object name, because that is what findChild does.
  static QSpinBox* Spin(TdlgCrop& dialog, const char* name) {
    return dialog.findChild<QSpinBox*>(QString::fromLatin1(name));
  }

  test::PrivateHome home;
  test::FakeModalRunner runner;
  CNodeData node;
};

// The width box starts at 35000 - 100 = 34900. Asking for 39950 from left 100 would pass 40000, so
// left drops to 50. With the recall box ticked, OK both writes the crop to the node and copies it
// to the recalled store.
TEST_F(CropDialogTest, OkWritesTheCropAndKeepsItForRecallWhenTicked) {
  node.Crop = {100, 10, 35000, 200};
  TdlgCrop dialog;
  dialog.SetImage(&node);
  runner.Queue([&](QDialog& d) {
    EXPECT_EQ(Spin(dialog, "spnWidth")->value(), 34900);
    Spin(dialog, "spnWidth")->setValue(39950);
    EXPECT_EQ(Spin(dialog, "spnLeft")->value(), 50);
    EXPECT_EQ(Spin(dialog, "spnRight")->value(), 40000);
    dialog.findChild<QCheckBox*>(QStringLiteral("ckbRecall"))->setChecked(true);
    test::SaveScreenshot(d, QStringLiteral("crop_dialog"));
    dialog.findChild<QPushButton*>(QStringLiteral("bntOk"))->click();
    return d.result();
  });
  // A click on OK inside the callback makes RunModal report 1.
  EXPECT_EQ(RunModal(dialog), 1);
  EXPECT_EQ(node.Crop, (CropRect{50, 10, 40000, 200}));
  EXPECT_EQ(RecalledCrop(), node.Crop);
}

// Clear zeroes all six boxes, and OK then stores an empty crop. Because recall was not ticked, the
// store keeps {1, 2, 3, 4}. A dialog opened later on the now-empty crop shows that recalled rect:
// right 3, height 4 - 2 = 2.
TEST_F(CropDialogTest, ClearThenOkStoresAnEmptyCropWhichOpensWithTheRecalledOne) {
  node.Crop = {10, 10, 20, 20};
  RecalledCrop() = {1, 2, 3, 4};
  {
    TdlgCrop dialog;
    dialog.SetImage(&node);
    runner.Queue([&](QDialog& d) {
      dialog.findChild<QPushButton*>(QStringLiteral("btnClear"))->click();
      for (const char* name : {"spnLeft", "spnTop", "spnRight", "spnBottom", "spnWidth", "spnHeight"})
        EXPECT_EQ(Spin(dialog, name)->value(), 0) << name;
      dialog.findChild<QPushButton*>(QStringLiteral("bntOk"))->click();
      return d.result();
    });
    RunModal(dialog);
  }
  EXPECT_EQ(node.Crop, CropRect{});
  EXPECT_EQ(RecalledCrop(), (CropRect{1, 2, 3, 4}));  // not ticked: unchanged
  // The second dialog is only shown, not run, so its boxes can be read straight after SetImage.
  TdlgCrop dialog;
  dialog.SetImage(&node);
  dialog.show();
  EXPECT_EQ(Spin(dialog, "spnRight")->value(), 3);
  EXPECT_EQ(Spin(dialog, "spnHeight")->value(), 2);
}

TEST_F(CropDialogTest, OnlyDigitsAreTypedAndBackspaceDeletes) {
  TdlgCrop dialog;
  dialog.SetImage(&node);
  dialog.show();
  QSpinBox* left = Spin(dialog, "spnLeft");
  QLineEdit* edit = dialog.findChild<QLineEdit*>(QStringLiteral("ebxLeft"));
  ASSERT_NE(edit, nullptr);
  left->setFocus();
  // The whole text is selected so the typed digits replace it rather than add to it.
  edit->selectAll();
  // The x and the minus sign are expected to be refused, leaving only the digits.
  QTest::keyClicks(left, QStringLiteral("1x2-"));
  EXPECT_EQ(edit->text(), "12");
  QTest::keyClick(left, Qt::Key_Backspace);
  EXPECT_EQ(edit->text(), "1");
}

// The edit to the left box happens before reject. The node's crop must still be unchanged, and
// RunModal reports 2 for the cancel path.
TEST_F(CropDialogTest, CancelLeavesTheImageUntouched) {
  node.Crop = {5, 6, 7, 8};
  TdlgCrop dialog;
  dialog.SetImage(&node);
  runner.Queue([&](QDialog& d) {
    Spin(dialog, "spnLeft")->setValue(1);
    d.reject();
    return d.result();
  });
  EXPECT_EQ(RunModal(dialog), 2);
  EXPECT_EQ(node.Crop, (CropRect{5, 6, 7, 8}));
}

}  // namespace
}  // namespace glx
