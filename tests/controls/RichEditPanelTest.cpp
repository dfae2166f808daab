/*
 * Checks that the panel reports selection changes and the caret's link state only for the editor
 * given to SetEditor. It also checks that moving to another editor removes only the panel's own
 * filter and connections. The fixture loads a caption with one link. ReleaseKeyAt places the caret
 * and sends a key release, which is what link-state reports follow.
 */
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
  // panel_ is declared before editor_, so it already exists when the editor is parented to it; the
  // panel then deletes the editor with itself.
  RichEditPanelTest() : editor_(new YwRichEdit(&panel_)) {
    panel_.show();
    editor_->SetBuffer(test::Stored("see " + test::StoredLink("link", "a.htm") + " end\\par"));
  }

  void ReleaseKeyAt(int caret) {
    test::SetSelection(*editor_, caret, caret);
    // Only the release is sent; the tests expect the link report to follow it.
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
  // Without SetEditor nothing is wired, so neither the selection, the key release nor the clear
  // below may be reported.
  ReleaseKeyAt(5);
  editor_->Clear();
  EXPECT_EQ(selections.count(), 0);
  EXPECT_EQ(links.count(), 0);
}

TEST_F(RichEditPanelTest, ReportsTheCaretsLinkStateOncePerPosition) {
  panel_.SetEditor(editor_);
  QSignalSpy links(&panel_, &YwRichEditPanel::LinkState);
  // In "see link end" the link spans 4 to 8. Caret 5 is inside it, and the repeated 5 gives no
  // second report. Caret 9 lies in " end".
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
  // The selection from 1 to 3 covers two characters.
  EXPECT_EQ(selections[0][0].toInt(), 2);
  test::SetSelection(*editor_, 0, 0);
  editor_->Clear();
  // Clearing may report more than once, so only the last report is checked: length 0, with the
  // editor.
  ASSERT_GE(selections.count(), 3);
  EXPECT_EQ(selections.back()[0].toInt(), 0);
  EXPECT_EQ(selections.back()[1].value<YwRichEdit*>(), editor_);
}

// A pane that filters and connects its editors itself, as the caption
// pane does, on the same object as the panel.
class WatchingPanel : public YwRichEditPanel {
 public:
  // Filter and connection are put on the pane object itself, the same object the panel base wires.
  // This lets the test tell whether leaving an editor removes too much.
  void Watch(YwRichEdit& editor) {
    editor.installEventFilter(this);
    connect(&editor, &YwRichEdit::TextModified, this, [this] { ++modified; });
  }
  int keys = 0;
  int modified = 0;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress) ++keys;
    // Passing the event on keeps the panel's own filtering working.
    return YwRichEditPanel::eventFilter(watched, event);
  }
};

TEST_F(RichEditPanelTest, LeavingAnEditorUndoesOnlyThePanelsOwnWiring) {
  WatchingPanel pane;
  auto* left = new YwRichEdit(&pane);
  auto* current = new YwRichEdit(&pane);
  for (YwRichEdit* editor : {left, current}) {
    editor->setPlainText("some words");
    pane.Watch(*editor);
  }
  pane.SetEditor(left);
  pane.SetEditor(current);

  // What the pane made on the editor left behind stays.
  QTest::keyClick(left, Qt::Key_End);
  Q_EMIT left->TextModified();
  // The key press still reached the pane's filter and the signal its lambda after the switch away
  // from left.
  EXPECT_EQ(pane.keys, 1);
  EXPECT_EQ(pane.modified, 1);

  // What the panel made on it is gone; the current editor reports.
  QSignalSpy selections(&pane, &YwRichEditPanel::EditSelChange);
  QSignalSpy links(&pane, &YwRichEditPanel::LinkState);
  test::SetSelection(*left, 1, 3);
  QTest::keyRelease(left, Qt::Key_Right);
  EXPECT_EQ(selections.count(), 0);
  EXPECT_EQ(links.count(), 0);
  test::SetSelection(*current, 1, 3);
  QTest::keyRelease(current, Qt::Key_Right);
  ASSERT_EQ(selections.count(), 1);
  EXPECT_EQ(selections[0][1].value<YwRichEdit*>(), current);
  EXPECT_EQ(links.count(), 1);
}

}  // namespace
}  // namespace glx
