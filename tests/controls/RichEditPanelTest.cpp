#include "controls/RichEditPanel.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include "PrivateHome.h"
#include "RichEditFixture.h"
#include "controls/RichEdit.h"
#include "support/RecordingMessageHost.h"

namespace glx {
namespace {

class RichEditPanelTest : public ::testing::Test {
 protected:
  RichEditPanelTest() : editor_(new YwRichEdit(&panel_)) {
    panel_.show();
    editor_->SetBuffer(test::Stored("see " + test::StoredLink("link", "a.htm") + " end\\par"));
  }

  void ReleaseKeyAt(int caret) {
    test::SetSelection(*editor_, caret, caret);
    QTest::keyRelease(editor_, Qt::Key_Right);
  }

  test::PrivateHome home_;
  test::RecordingMessageHost boxes_;
  YwRichEditPanel panel_;
  YwRichEdit* editor_;
};

TEST_F(RichEditPanelTest, ReportsNothingWithoutAnEditor) {
  QSignalSpy selections(&panel_, &YwRichEditPanel::EditSelChange);
  QSignalSpy links(&panel_, &YwRichEditPanel::LinkState);
  test::SetSelection(*editor_, 1, 3);
  ReleaseKeyAt(5);
  editor_->Clear();
  EXPECT_EQ(selections.count(), 0);
  EXPECT_EQ(links.count(), 0);
}

TEST_F(RichEditPanelTest, ReportsTheCaretsLinkStateOncePerPosition) {
  panel_.SetEditor(editor_);
  QSignalSpy links(&panel_, &YwRichEditPanel::LinkState);
  ReleaseKeyAt(5);
  ReleaseKeyAt(5);
  ReleaseKeyAt(9);
  ASSERT_EQ(links.count(), 2);
  EXPECT_TRUE(links[0][0].toBool());
  EXPECT_EQ(links[0][1].value<YwRichEdit*>(), editor_);
  EXPECT_FALSE(links[1][0].toBool());
}

TEST_F(RichEditPanelTest, ReportsSelectionChangesOnceAndClearingAlways) {
  panel_.SetEditor(editor_);
  QSignalSpy selections(&panel_, &YwRichEditPanel::EditSelChange);
  test::SetSelection(*editor_, 1, 3);
  test::SetSelection(*editor_, 1, 3);
  test::SetSelection(*editor_, 3, 1);  // the same characters, the other way round
  ASSERT_EQ(selections.count(), 1);
  EXPECT_EQ(selections[0][0].toInt(), 2);
  test::SetSelection(*editor_, 0, 0);
  editor_->Clear();
  ASSERT_GE(selections.count(), 3);
  EXPECT_EQ(selections.back()[0].toInt(), 0);
  EXPECT_EQ(selections.back()[1].value<YwRichEdit*>(), editor_);
}

}  // namespace
}  // namespace glx
