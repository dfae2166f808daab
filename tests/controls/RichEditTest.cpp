/*
 * Exercises the rich edit control through Qt key events. It covers loading stored RTF and writing
 * it back so the page converter gives the same HTML, and keeping link text from edits. It also
 * covers applying and reading character formats, clearing, undo history, and text too deep to
 * load. Each test gets a fresh shown editor, a private home and a message-box recorder. Refused
 * edits are detected through the boxes that recorder collects.
 */
#include "controls/RichEdit.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <QTextCursor>
#include <string>
#include <string_view>

#include "HeldInput.h"
#include "PrivateHome.h"
#include "RichEditFixture.h"
#include "model/richtext/RtToHtml.h"
#include "model/richtext/RtfReader.h"
#include "support/RecordingMessageHost.h"

namespace glx {
namespace {

// The default style handed to the converter: face, 10 points, black and three false flags, the
// same for both sides of each comparison.
const RtTextStyle kArial10{"Arial", 10, 0x000000, false, false, false};

class RichEditTest : public ::testing::Test {
 protected:
  RichEditTest() { editor_.show(); }

  test::PrivateHome home_;
  test::RecordingMessageHost boxes_;
  YwRichEdit editor_;
};

// The editor's RTF converts to the page exactly as the stored form did:
// formatting, escapes, paragraphs and links survive the trip through the
// QTextDocument, and hidden text stays out of sight.
TEST_F(RichEditTest, ItsRtfGivesThePagesTheStoredFormsHtml) {
  const std::string kStored[] = {
      test::Stored("See \\b bold\\b0 , \\i slanted\\i0 , \\ul under\\ulnone , \\cf3 red\\cf1 , \\fs28 big\\fs20  and " +
                   test::StoredLink("this link", "notes.htm") + ".\\par"),
      test::Stored("caf\\'e9 \\'80 \\u946?eta \\u-10179?\\u-8704?\\par"),
      test::Stored("first\\par second\\line after a break\\tab tab\\par"),
      test::Stored("see " + test::StoredLink("first\\par second", "x.htm") + " end\\par"),
      test::Stored("one " + test::StoredLink("a", "a.htm") + " and " + test::StoredLink("b", "b.htm") + "\\par"),
      test::Stored("a\\v secret\\v0  \\protect b\\protect0\\par"),
  };
  const RtToHtml converter;
  for (const std::string& stored : kStored) {
    SCOPED_TRACE(stored);
    editor_.SetBuffer(stored);
    // Reading the buffer back after the load compares the editor's own RTF, not the stored string.
    const std::string written = editor_.GetBuffer();
    // Only the HTML and the plain text must match, not the RTF bytes.
    EXPECT_EQ(converter.Convert(written, kArial10), converter.Convert(stored, kArial10)) << written;
    EXPECT_EQ(converter.GetPlainText(written), converter.GetPlainText(stored));
  }
}

// The control of older versions split the link's markers with switches; the
// editor keeps the link, and writes it in the form the page converter reads.
TEST_F(RichEditTest, LoadsTheOldControlsLinkIntact) {
  // The link's marker pieces are broken by \lang and \f switches. The target holds an escaped
  // backslash, which the expected HTML shows as a forward slash.
  const std::string stored =
      "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}"
      "{\\f1\\fnil\\fcharset0 Tahoma;}}\r\n{\\colortbl ;\\red0\\green0\\blue0;\\red0\\green0\\blue255;}\r\n"
      "{\\*\\generator Riched20 5.50.99.2050;}\\viewkind4\\uc1\\pard\\sa300\\cf1\\lang1033\\f0\\fs20 Our trip to "
      "\\protect\\v ~@^-\\lang1031 0~\\v0\\cf2\\ul the lake\\cf1\\ulnone\\v ~@^-1~\\f1 lake\\\\index.htm\\f0 "
      "~@^\\lang1033 -2~\\protect0\\v0 .\\par\r\n}\r\n";
  editor_.SetBuffer(stored);
  EXPECT_EQ(editor_.GetPlainText(), "Our trip to the lake.");
  // The only link reads back with id 1.
  EXPECT_EQ(test::LinkText(test::DocumentOf(editor_), 1), "the lake");
  const RtToHtml converter;
  EXPECT_EQ(converter.Convert(editor_.GetBuffer(), kArial10),
            "Our trip to <A STYLE=\"text-decoration : underline; color : #0000FF; \"  HREF=\"lake/index.htm\">the "
            "lake</A>.");
  EXPECT_EQ(converter.GetPlainText(editor_.GetBuffer()), converter.GetPlainText(stored));
}

TEST_F(RichEditTest, BufferEdges) {
  EXPECT_EQ(editor_.GetBuffer(), "");  // an empty editor gives no buffer
  editor_.SetBuffer(test::Stored("kept\\par"));
  // An empty buffer leaves the previous text in place.
  editor_.SetBuffer("");
  EXPECT_EQ(editor_.GetPlainText(), "kept");
  editor_.SetBuffer("plain words");  // not RTF: shown as it is
  EXPECT_EQ(editor_.GetPlainText(), "plain words");
}

TEST_F(RichEditTest, LinkTextRefusesEditsButNotItsEdges) {
  const struct {
    const char* what;
    int caret;
    int key;  // 0: type "x"
    bool refused;
  } kCases[] = {
      {"typing inside", 6, 0, true},
      {"backspace at its end", 8, Qt::Key_Backspace, true},
      {"delete at its start", 4, Qt::Key_Delete, true},
      {"enter inside", 5, Qt::Key_Return, true},
      {"typing at its end", 8, 0, false},
      {"typing at its start", 4, 0, false},
      {"delete before it", 3, Qt::Key_Backspace, false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    // Reloaded each round so every case starts from the same text.
    editor_.SetBuffer(test::Stored("see " + test::StoredLink("link", "a.htm") + " end\\par"));
    test::SetSelection(editor_, c.caret, c.caret);
    // Counting from before the key means each refused case must add exactly one box.
    const size_t boxes = boxes_.Boxes().size();
    if (c.key == 0) {
      QTest::keyClicks(&editor_, QStringLiteral("x"));
    } else {
      QTest::keyClick(&editor_, static_cast<Qt::Key>(c.key));
    }
    const RtDocument document = test::DocumentOf(editor_);
    EXPECT_EQ(test::LinkText(document, 1), "link");
    if (c.refused) {
      ASSERT_EQ(boxes_.Boxes().size(), boxes + 1);
      EXPECT_EQ(boxes_.Boxes().back().text, kLinkProtectedText);
      EXPECT_EQ(boxes_.Boxes().back().caption, "Glimmerax");
      EXPECT_EQ(editor_.GetPlainText(), "see link end");
    } else {
      EXPECT_EQ(boxes_.Boxes().size(), boxes);
      EXPECT_NE(editor_.GetPlainText(), "see link end");
    }
  }
  // What was typed at the edges is plain text without the link look.
  editor_.SetBuffer(test::Stored("see " + test::StoredLink("link", "a.htm") + " end\\par"));
  // Typing at 8 before 4 keeps position 4 valid for the second insertion. The link then sits
  // between "a " and "s".
  test::SetSelection(editor_, 8, 8);
  QTest::keyClicks(&editor_, QStringLiteral("s"));
  test::SetSelection(editor_, 4, 4);
  QTest::keyClicks(&editor_, QStringLiteral("a "));
  const RtDocument document = test::DocumentOf(editor_);
  EXPECT_EQ(VisibleText(document), "see a links end|");
  EXPECT_EQ(test::LinkText(document, 1), "link");
  // Only runs outside the link are checked. Text typed at its edges must not carry its underline.
  for (const RtRun& run : document.paragraphs[0].runs) {
    if (run.format.link.id == 0) {
      EXPECT_FALSE(run.format.underline) << run.text;
    }
  }
}

TEST_F(RichEditTest, CharacterFormatsMayChangeAcrossALink) {
  editor_.SetBuffer(test::Stored("see " + test::StoredLink("link", "a.htm") + " end\\par"));
  // Positions 2 to 10 reach from inside "see" over the whole link into " end".
  test::SetSelection(editor_, 2, 10);
  QTextCharFormat bold;
  bold.setFontWeight(QFont::Bold);
  editor_.MergeSelectionFormat(bold);
  // Unlike typing, formatting over link text asks nothing.
  EXPECT_TRUE(boxes_.Boxes().empty());
  const RtDocument document = test::DocumentOf(editor_);
  EXPECT_EQ(test::LinkText(document, 1), "link");
  for (const RtRun& run : document.paragraphs[0].runs) {
    if (run.format.link.id != 0) {
      EXPECT_TRUE(run.format.bold);
      EXPECT_EQ(run.format.link.target, "a.htm");
    }
  }
  // The converted HTML must still hold the anchor with its target and text.
  const std::string html = RtToHtml().Convert(editor_.GetBuffer(), kArial10);
  EXPECT_NE(html.find("HREF=\"a.htm\">link</A>"), std::string::npos) << html;
}

TEST_F(RichEditTest, SelectAllAndBackspaceLeaveTheDefaultsForWhatIsTypedNext) {
  // The defaults differ from the loaded text in face, size and colour, so the typed run shows
  // which set it took. PointSize 14 comes back as 28 half points.
  YwTextAttributes defaults;
  defaults.Face = "Courier New";
  defaults.PointSize = 14;
  defaults.Colour = 0x0000FF;
  editor_.UpdateDefaults(defaults);
  editor_.SetBuffer(test::Stored("\\b\\i\\f1\\fs40 loud text\\par"));
  editor_.selectAll();
  // Backspace over everything drops the loaded bold, italic, \f1 and 20-point size (\fs40 is in
  // half points). What is typed next takes the defaults.
  QTest::keyClick(&editor_, Qt::Key_Backspace);
  QTest::keyClicks(&editor_, QStringLiteral("new"));
  const RtDocument document = test::DocumentOf(editor_);
  ASSERT_EQ(document.paragraphs.size(), 1U);
  ASSERT_EQ(document.paragraphs[0].runs.size(), 1U);
  const RtCharFormat& format = document.paragraphs[0].runs[0].format;
  EXPECT_EQ(document.paragraphs[0].runs[0].text, "new");
  EXPECT_EQ(format.face, "Courier New");
  EXPECT_EQ(format.halfPoints, 28);
  EXPECT_EQ(format.colour, 0x0000FFU);
  EXPECT_FALSE(format.bold);
  EXPECT_FALSE(format.italic);
}

TEST_F(RichEditTest, ShiftDeleteClearsOnlyWhenConfirmed) {
  QSignalSpy cleared(&editor_, &YwRichEdit::Cleared);
  editor_.SetBuffer(test::Stored("see " + test::StoredLink("link", "a.htm") + " end\\par"));
  test::SetSelection(editor_, 0, 0);
  // The recorder answers No to the next question, so the first Shift+Delete must leave the text.
  boxes_.Answer(MsgBox::kIdNo);
  QTest::keyClick(&editor_, Qt::Key_Delete, Qt::ShiftModifier);
  EXPECT_EQ(editor_.GetPlainText(), "see link end");
  ASSERT_EQ(boxes_.Boxes().size(), 1U);
  EXPECT_EQ(boxes_.Boxes()[0].text, kClearQuestion);
  EXPECT_EQ(boxes_.Boxes()[0].style & MsgBox::kButtonMask, MsgBox::kYesNo);

  boxes_.Answer(MsgBox::kIdYes);
  QTest::keyClick(&editor_, Qt::Key_Delete, Qt::ShiftModifier);
  test::LetGoOfInput();
  EXPECT_EQ(editor_.GetPlainText(), "");
  EXPECT_EQ(cleared.count(), 1);
  EXPECT_TRUE(editor_.document()->isModified()) << "the empty text is stored";
}

TEST_F(RichEditTest, SpaceAfterParagraphsIsTwentyPixels) {
  QTest::keyClicks(&editor_, QStringLiteral("a"));
  QTest::keyClick(&editor_, Qt::Key_Return);
  QTest::keyClicks(&editor_, QStringLiteral("b"));
  const RtDocument document = test::DocumentOf(editor_);
  ASSERT_EQ(document.paragraphs.size(), 2U);
  // 300 twips is 15 points, which is 20 pixels at 96 per inch.
  EXPECT_EQ(document.paragraphs[0].spaceAfter, 300);
  EXPECT_EQ(document.paragraphs[1].spaceAfter, 300);
}

TEST_F(RichEditTest, SelectionStyleIsTriState) {
  editor_.SetBuffer(test::Stored("\\b bold\\b0  plain\\par"));
  const struct {
    int start, end, bold;
  } kCases[] = {{0, 4, 1}, {5, 10, 0}, {2, 7, -1}};
  for (const auto& c : kCases) {
    test::SetSelection(editor_, c.start, c.end);
    EXPECT_EQ(editor_.GetSelectionStyle(TextStyle::Bold), c.bold) << c.start;
  }
}

// An erase or a typed key over a selection holding link text is refused
// before anything changes: the selection defaults of an erase-all included.
TEST_F(RichEditTest, ARefusedEditLeavesTextAndFormatsAsTheyWere) {
  YwTextAttributes defaults;
  defaults.Face = "Courier New";
  defaults.PointSize = 14;
  // The defaults are set so that an erase-all resetting the formats before the refusal would show
  // in the buffer.
  editor_.UpdateDefaults(defaults);
  const std::string stored =
      test::Stored("\\b\\cf3\\f1\\fs40 loud " + test::StoredLink("link", "a.htm") + " text\\par");
  const struct {
    const char* what;
    int key;  // 0: type "x"
  } kCases[] = {{"backspace", Qt::Key_Backspace}, {"delete", Qt::Key_Delete}, {"typing", 0}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    editor_.SetBuffer(stored);
    // Compared with the editor's own written form, not the stored string.
    const std::string before = editor_.GetBuffer();
    editor_.selectAll();
    const size_t boxes = boxes_.Boxes().size();
    if (c.key == 0) {
      QTest::keyClicks(&editor_, QStringLiteral("x"));
    } else {
      QTest::keyClick(&editor_, static_cast<Qt::Key>(c.key));
    }
    ASSERT_EQ(boxes_.Boxes().size(), boxes + 1);
    EXPECT_EQ(boxes_.Boxes().back().text, kLinkProtectedText);
    EXPECT_EQ(editor_.GetBuffer(), before);
  }
}

TEST_F(RichEditTest, StyleKeysToggleTheSelectionsStyle) {
  QSignalSpy modified(&editor_, &YwRichEdit::TextModified);
  const struct {
    Qt::Key key;
    TextStyle style;
  } kCases[] = {{Qt::Key_B, TextStyle::Bold}, {Qt::Key_I, TextStyle::Italic}, {Qt::Key_U, TextStyle::Underline}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(static_cast<int>(c.style));
    editor_.SetBuffer(test::Stored("plain words\\par"));
    test::SetSelection(editor_, 0, 5);
    QTest::keyClick(&editor_, c.key, Qt::ControlModifier);
    EXPECT_EQ(editor_.GetSelectionStyle(c.style), 1);
    test::SetSelection(editor_, 0, 11);  // mixed: all of it takes the style
    QTest::keyClick(&editor_, c.key, Qt::ControlModifier);
    EXPECT_EQ(editor_.GetSelectionStyle(c.style), 1);
    QTest::keyClick(&editor_, c.key, Qt::ControlModifier);
    EXPECT_EQ(editor_.GetSelectionStyle(c.style), 0);
    EXPECT_EQ(editor_.GetPlainText(), "plain words");
  }
  // Three toggles per style over three styles give 3 × 3 = 9; the loads add none.
  EXPECT_EQ(modified.count(), 9);
  editor_.setReadOnly(true);
  test::SetSelection(editor_, 0, 5);
  QTest::keyClick(&editor_, Qt::Key_B, Qt::ControlModifier);
  // A read-only editor ignores Ctrl+B.
  EXPECT_EQ(editor_.GetSelectionStyle(TextStyle::Bold), 0);
  QTest::keyClick(&editor_, Qt::Key_End);  // Control no longer counts as held
}

// Loading is no edit: there is nothing to undo afterwards.
TEST_F(RichEditTest, LoadingStartsAFreshHistory) {
  QTest::keyClicks(&editor_, QStringLiteral("typed"));
  ASSERT_TRUE(editor_.document()->isUndoAvailable());
  editor_.SetBuffer(test::Stored("loaded\\par"));
  editor_.SetParaFormat();  // as the project does after a load
  EXPECT_FALSE(editor_.document()->isUndoAvailable());
  QTest::keyClicks(&editor_, QStringLiteral("x"));
  // After typing, Clear also leaves nothing to undo.
  editor_.Clear();
  EXPECT_FALSE(editor_.document()->isUndoAvailable());
}

// A stored text nested deeper than the reader takes is kept as stored: the
// editor shows a notice, takes no keys and hands the text back unchanged.
TEST_F(RichEditTest, AnUnloadableTextIsShownReadOnlyAndHandedBackUnchanged) {
  // The opening braces exceed the reader's limit by four. One extra closing brace ends the \rtf1
  // group, so the braces balance.
  const std::string deep = "{\\rtf1" + std::string(kMaxRtfGroupDepth + 4, '{') + "deep" +
                           std::string(kMaxRtfGroupDepth + 5, '}');
  editor_.SetBuffer(deep);
  EXPECT_TRUE(editor_.HoldsUnloadableText());
  EXPECT_TRUE(editor_.isReadOnly());
  EXPECT_EQ(editor_.GetPlainText(), kUnloadableText);
  editor_.selectAll();
  QTest::keyClicks(&editor_, QStringLiteral("typed"));
  // Neither typing nor Shift+Delete reaches the text, and Shift+Delete asks no question.
  QTest::keyClick(&editor_, Qt::Key_Delete, Qt::ShiftModifier);
  test::LetGoOfInput();
  EXPECT_TRUE(boxes_.Boxes().empty());
  EXPECT_FALSE(editor_.document()->isModified());
  // The buffer is handed back byte for byte.
  EXPECT_EQ(editor_.GetBuffer(), deep);
  // The next text loads as any other, into an editor that takes keys again.
  editor_.SetBuffer(test::Stored("next\\par"));
  EXPECT_FALSE(editor_.isReadOnly());
  EXPECT_EQ(editor_.GetPlainText(), "next");
}

}  // namespace
}  // namespace glx
