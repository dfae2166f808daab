#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <QTextCursor>
#include <string>

#include "HeldInput.h"
#include "PrivateHome.h"
#include "RichEditFixture.h"
#include "controls/RichEdit.h"
#include "model/richtext/RtToHtml.h"
#include "support/RecordingMessageHost.h"

namespace glx {
namespace {

class HyperlinkOperationsTest : public ::testing::Test {
 protected:
  HyperlinkOperationsTest() {
    editor_.show();
    // "abc " then the link "def" (4 to 7), then " ghi".
    editor_.SetBuffer(test::Stored("abc " + test::StoredLink("def", "d.htm") + " ghi\\par"));
  }

  test::PrivateHome home_;
  test::RecordingMessageHost boxes_;
  YwRichEdit editor_;
};

// Both ends of the selection are tested: a selection that ends right
// before a link is refused as one that starts right after it.
TEST_F(HyperlinkOperationsTest, InsertRefusesSelectionsThatCannotHoldALink) {
  const struct {
    int start, end;
    const char* message;
  } kCases[] = {
      {0, 2, kLinkAtFirstChar},
      {1, 4, kLinkTouchesLink},   // ends before the link
      {7, 9, kLinkTouchesLink},   // starts after it
      {5, 6, kLinkInLink},
      {2, 6, kLinkInLink},        // part of it
      {0, 11, kLinkAtFirstChar},  // the last message found wins
  };
  QSignalSpy modified(&editor_, &YwRichEdit::TextModified);
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.message + std::to_string(c.start));
    test::SetSelection(editor_, c.start, c.end);
    const size_t boxes = boxes_.Boxes().size();
    EXPECT_FALSE(editor_.InsertLink("new.htm"));
    ASSERT_EQ(boxes_.Boxes().size(), boxes + 1);
    EXPECT_EQ(boxes_.Boxes().back().text, c.message);
    EXPECT_EQ(test::LinkCount(test::DocumentOf(editor_)), 1);
  }
  test::SetSelection(editor_, 2, 2);
  EXPECT_FALSE(editor_.InsertLink("new.htm"));  // nothing selected: nothing said
  EXPECT_EQ(boxes_.Boxes().size(), std::size(kCases));
  EXPECT_EQ(modified.count(), 0);
}

TEST_F(HyperlinkOperationsTest, InsertTurnsTheSelectionIntoOneLink) {
  editor_.SetBuffer(test::Stored("x one\\tab after tab\\par second\\par"));
  QSignalSpy modified(&editor_, &YwRichEdit::TextModified);
  test::SetSelection(editor_, 2, 22);  // "one<tab>after tab" to "second"
  ASSERT_TRUE(editor_.InsertLink("both.htm"));
  const RtDocument document = test::DocumentOf(editor_);
  EXPECT_EQ(VisibleText(document), "x oneafter tab|second|");  // the tab is dropped
  EXPECT_EQ(test::LinkText(document, 1), "oneafter tab|second");
  EXPECT_EQ(modified.count(), 1);
  EXPECT_FALSE(editor_.textCursor().hasSelection());
  EXPECT_EQ(editor_.textCursor().position(), 21);  // after the link
  const std::string html = RtToHtml().Convert(editor_.GetBuffer(), {"Arial", 10, 0, false, false, false});
  EXPECT_NE(html.find("HREF=\"both.htm\">oneafter tab<P>second</A>"), std::string::npos) << html;
}

// What is typed right after inserting a link is plain text, and one undo
// takes the whole link back: neither the text nor the page keeps any of it.
TEST_F(HyperlinkOperationsTest, TypingAfterAnInsertIsPlainAndOneUndoTakesTheLinkBack) {
  const auto html = [this] { return RtToHtml().Convert(editor_.GetBuffer(), {"Arial", 10, 0, false, false, false}); };
  const RtDocument before = test::DocumentOf(editor_);
  test::SetSelection(editor_, 9, 11);  // "hi"
  ASSERT_TRUE(editor_.InsertLink("g.htm"));
  QTest::keyClick(&editor_, Qt::Key_X);
  RtDocument document = test::DocumentOf(editor_);
  EXPECT_EQ(VisibleText(document), "abc def ghix|");
  EXPECT_EQ(test::LinkText(document, 2), "hi");
  EXPECT_EQ(document.paragraphs[0].runs.back().format.link.id, 0u) << "the x is plain";
  EXPECT_FALSE(document.paragraphs[0].runs.back().format.underline);
  EXPECT_TRUE(boxes_.Boxes().empty());

  QTest::keyClick(&editor_, Qt::Key_Z, Qt::ControlModifier);  // the x
  QTest::keyClick(&editor_, Qt::Key_Z, Qt::ControlModifier);  // the link
  test::LetGoOfInput();
  EXPECT_EQ(test::DocumentOf(editor_), before);
  EXPECT_EQ(html().find("g.htm"), std::string::npos) << html();
  EXPECT_TRUE(boxes_.Boxes().empty());
}

TEST_F(HyperlinkOperationsTest, TargetIsReadAndChangedAtTheCaret) {
  test::SetSelection(editor_, 5, 5);
  EXPECT_EQ(editor_.LinkTarget(), "d.htm");
  editor_.ChangeLink("e.htm");
  const RtDocument document = test::DocumentOf(editor_);
  EXPECT_EQ(test::LinkText(document, 1), "def");
  EXPECT_EQ(document.paragraphs[0].runs[1].format.link.target, "e.htm");
  test::SetSelection(editor_, 1, 1);
  EXPECT_EQ(editor_.LinkTarget(), "");
  editor_.ChangeLink("f.htm");  // away from a link: nothing
  EXPECT_EQ(test::DocumentOf(editor_), document);
}

// The caret stays where it was in visible characters: the editor holds no
// start marker for it to move over.
TEST_F(HyperlinkOperationsTest, RemoveLeavesPlainTextAndTheCaretInPlace) {
  QSignalSpy modified(&editor_, &YwRichEdit::TextModified);
  test::SetSelection(editor_, 6, 6);
  editor_.RemoveLink();
  const RtDocument document = test::DocumentOf(editor_);
  EXPECT_EQ(test::LinkCount(document), 0);
  EXPECT_EQ(VisibleText(document), "abc def ghi|");
  for (const RtRun& run : document.paragraphs[0].runs) EXPECT_FALSE(run.format.underline);
  EXPECT_EQ(editor_.textCursor().position(), 6);
  EXPECT_EQ(modified.count(), 1);
  editor_.RemoveLink();  // away from a link it still reports
  EXPECT_EQ(modified.count(), 2);
}

TEST_F(HyperlinkOperationsTest, LinkStateAnswersForTheSelection) {
  const struct {
    int start, end;
    TLinkState state;
  } kCases[] = {
      {5, 5, {1, 5, 0, 0}},  // the caret inside
      {4, 7, {1, 4, 3, 0}},
      {2, 6, {-1, 2, 4, 0}},
      {1, 3, {0, 1, 2, 0}},
      {8, 10, {0, 8, 2, 0}},
      {1, 4, {0, 1, 3, 1}},
      {7, 7, {0, 7, 0, 1}},  // the caret right after it
  };
  for (const auto& c : kCases) {
    test::SetSelection(editor_, c.start, c.end);
    const TLinkState state = editor_.GetLinkState();
    EXPECT_EQ(state.protectedState, c.state.protectedState) << c.start << "-" << c.end;
    EXPECT_EQ(state.selStart, c.state.selStart);
    EXPECT_EQ(state.selLength, c.state.selLength);
    EXPECT_EQ(state.touchesLink, c.state.touchesLink) << c.start << "-" << c.end;
  }
}

}  // namespace
}  // namespace glx
