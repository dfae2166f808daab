/*
 * Tests SpellChecker against a shown YwRichEdit filled with RTF, using a test dictionary and a
 * user dictionary file in the private home. Each Check opens the dictionary, runs one pass that
 * shows the spelling window modally for each word it questions, then closes the dictionary.
 * SpellAnswers queues one button press per question and records the word asked, so the asked list
 * shows which words a choice skipped. Message boxes go to a RecordingMessageHost.
 */
#include "dialogs/text/SpellChecker.h"

#include <gtest/gtest.h>

#include <QListWidget>
#include <QTextCursor>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "FakeModalRunner.h"
#include "PrivateHome.h"
#include "Screenshot.h"
#include "SpellAnswers.h"
#include "controls/RichEdit.h"
#include "model/message/Message.h"
#include "platform/io/SystemError.h"
#include "support/FileBytes.h"
#include "support/RecordingMessageHost.h"

namespace glx {
namespace {

using Strings = std::vector<std::string>;

std::string Rtf(const std::string& body) {
  // A minimal RTF document with one Arial font at 20 half-points, that is 10 point, closing the
  // paragraph after body.
  return "{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial;}}\\f0\\fs20 " + body + "\\par}";
}
std::string Link(const std::string& text, const std::string& target) {
  // Wraps text and target in protected runs carrying hidden (\v) markers, which the editor reads
  // back as a link.
  return "\\protect\\v ~@^-0~\\v0 " + text + "\\v ~@^-1~" + target + "~@^-2~\\v0\\protect0 ";
}

class SpellCheckerTest : public ::testing::Test {
 protected:
  SpellCheckerTest() { editor.show(); }

  std::string UserDictionary() const { return home.Path("config/Glimmerax/userdct.txt"); }
  void Load(const std::string& body) { editor.SetBuffer(Rtf(body)); }
  std::string Text() const { return editor.toPlainText().toStdString(); }
  std::string ReadUserDictionary() const {
    return test::ReadFileBytes(UserDictionary());
  }
  // One whole check of the editor.
  bool Check(SpellCheckMode mode = SpellCheckMode::FromStart) {
    EXPECT_TRUE(checker.OpenDictionary());
    checker.SetSpellCheckMode(mode);
    // True when any word in the editor was changed.
    const bool changed = checker.SpellCheck(editor);
    checker.CloseDictionary();
    return changed;
  }

  test::PrivateHome home;
  test::RecordingMessageHost boxes;
  test::FakeModalRunner runner;
  test::SpellAnswers answers{runner};
  YwRichEdit editor;
  // The user dictionary path lies inside the private home.
  SpellChecker checker{nullptr, GLX_SPELLING_FIXTURES "/en_TEST", UserDictionary()};
};

TEST_F(SpellCheckerTest, ChangeAndChangeAllCorrectInPlaceKeepingTheFormat) {
  Load("The \\b quikc\\b0  brown fox jumps over teh lazy dog at teh beach");
  // The first answer is queued inline so it can inspect the window before pressing Change with the
  // first suggestion.
  runner.Queue([this](QDialog& dialog) {
    auto* suggestions = dialog.findChild<QListWidget*>(QStringLiteral("lbxSuggestions"));
    EXPECT_GE(suggestions->count(), 1);
    EXPECT_LE(suggestions->count(), 10);
    EXPECT_EQ(suggestions->item(0)->text(), "quick");
    EXPECT_EQ(editor.textCursor().selectedText(), "quikc");  // the word stands selected in the editor
    test::SaveScreenshot(dialog, QStringLiteral("spell_dialog"));
    dialog.findChild<QPushButton*>(QStringLiteral("btnChange"))->click();
    return dialog.result();
  });
  // Change All with the typed replacement corrects both copies of teh, so the window asks about
  // teh only once.
  answers.Press("btnChangeAll", "the");
  EXPECT_TRUE(Check());
  EXPECT_EQ(answers.asked, Strings({"teh"}));
  EXPECT_EQ(Text(), "The quick brown fox jumps over the lazy dog at the beach");
  EXPECT_EQ(checker.Result(), SpellResult::Changed);
  QTextCursor quick(editor.document());
  // Position 5 lies inside quick, which still carries the bold of the word it replaced.
  quick.setPosition(5);
  EXPECT_EQ(quick.charFormat().fontWeight(), QFont::Bold);
  EXPECT_EQ(runner.Runs().size(), 2u);
  EXPECT_EQ(runner.Runs()[0].title, "Glimmerax Spell Check");
}

TEST_F(SpellCheckerTest, IgnoreAllSkipsLaterCopiesAndAddWritesTheUserDictionaryOnceConfirmed) {
  Load("fjord sunsett fjord sunsett glimmerax glimmerax");
  // Ignore All on the first fjord skips the second. Ignore on sunsett covers one copy only, so
  // sunsett is asked twice.
  answers.Press("btnIgnoreAll");
  answers.Press("btnIgnore");
  answers.Press("btnIgnore");
  runner.Queue([this](QDialog& dialog) {
    answers.asked.push_back(dialog.findChild<QLineEdit*>(QStringLiteral("ebxWord"))->text().toStdString());
    auto* add = dialog.findChild<QPushButton*>(QStringLiteral("btnAdd"));
    // No to the confirmation leaves the word unadded and the window open. Yes then adds it, and
    // the second glimmerax is not asked.
    boxes.Answer(MsgBox::kIdNo);
    add->click();
    EXPECT_TRUE(dialog.isVisible());  // not confirmed: still asking
    boxes.Answer(MsgBox::kIdYes);
    add->click();
    return dialog.result();
  });
  EXPECT_FALSE(Check());
  EXPECT_EQ(answers.asked, Strings({"fjord", "sunsett", "sunsett", "glimmerax"}));
  // Nothing in the text changed, so the check returns false and the result is None.
  EXPECT_EQ(checker.Result(), SpellResult::None);
  EXPECT_EQ(ReadUserDictionary(), "glimmerax\n");
  ASSERT_EQ(boxes.Boxes().size(), 2u);
  EXPECT_EQ(boxes.Boxes()[0].text, "Add \"glimmerax\" to the user dictionary?");

  answers.asked.clear();
  Load("glimmerax fjord");  // added for good, ignored for one check only
  answers.Press("btnIgnore");
  EXPECT_FALSE(Check());
  EXPECT_EQ(answers.asked, Strings({"fjord"}));
}

TEST_F(SpellCheckerTest, AnAddThatCannotBeWrittenSaysWhyAndHoldsForTheCheck) {
  std::filesystem::create_directories(UserDictionary());  // a folder where the file belongs
  Load("glimmerax glimmerax");
  boxes.Answer(MsgBox::kIdYes);
  answers.Press("btnAdd");
  EXPECT_FALSE(Check());
  EXPECT_EQ(answers.asked, Strings({"glimmerax"}));
  // The second box explains the failure with the system's text for EISDIR and says the word is
  // accepted until the check ends. That is why the second copy is not asked.
  ASSERT_EQ(boxes.Boxes().size(), 2u);
  EXPECT_EQ(boxes.Boxes()[1].text, "\"glimmerax\" could not be added to the user dictionary " + UserDictionary() +
                                       "\n" + FormatSystemError(EISDIR) + "\nIt is accepted until this check ends.");
}

TEST_F(SpellCheckerTest, CancelLeavesTheRestAndReportsIt) {
  Load("teh quikc wrnog");
  answers.Press("btnChange", "the");
  answers.Press("btnCancel");
  // The change made before Cancel still counts, so the check returns true with result Cancelled,
  // and wrnog is never asked.
  EXPECT_TRUE(Check());
  EXPECT_EQ(Text(), "the quikc wrnog");
  EXPECT_EQ(checker.Result(), SpellResult::Cancelled);
  EXPECT_EQ(answers.asked, Strings({"teh", "quikc"}));
}

TEST_F(SpellCheckerTest, LinkTextIsNeverCheckedAndKeepsItsLink) {
  Load("teh " + Link("wrnog", "http://example.org/") + " quikc");
  answers.Press("btnChange", "the");
  answers.Press("btnChange", "quick");
  EXPECT_TRUE(Check());
  // wrnog inside the link is skipped.
  EXPECT_EQ(answers.asked, Strings({"teh", "quikc"}));
  EXPECT_EQ(Text(), "the wrnog quick");
  QTextCursor caret(editor.document());
  // Position 5 falls inside the link text after the two corrections, and the link target survived
  // the edits around it.
  caret.setPosition(5);
  editor.setTextCursor(caret);
  EXPECT_EQ(editor.LinkTarget(), "http://example.org/");
}

TEST_F(SpellCheckerTest, SelectionModeChecksTheSelectedWordsOnly) {
  Load("teh quikc wrnog");
  QTextCursor selection(editor.document());
  selection.setPosition(4);
  // Selects characters 4 to 9, which is exactly quikc.
  selection.setPosition(9, QTextCursor::KeepAnchor);
  editor.setTextCursor(selection);
  answers.Press("btnChange", "quick");
  EXPECT_TRUE(Check(SpellCheckMode::Selection));
  EXPECT_EQ(answers.asked, Strings({"quikc"}));
  EXPECT_EQ(Text(), "teh quick wrnog");

  answers.asked.clear();
  editor.moveCursor(QTextCursor::End);  // nothing selected: the whole text
  answers.Press("btnIgnore");
  answers.Press("btnIgnore");
  Check(SpellCheckMode::Selection);
  // quikc was already corrected, so the whole-text check asks only teh and wrnog.
  EXPECT_EQ(answers.asked, Strings({"teh", "wrnog"}));
}

TEST_F(SpellCheckerTest, WithoutADictionaryTheCheckSaysSoEachTimeAndChecksNothing) {
  SpellChecker missing(nullptr, home.Path("none/en_US"), UserDictionary());
  Load("teh");
  // Each attempt shows one box saying no dictionary was found, and SpellCheck opens no spelling
  // window.
  for (int attempt = 0; attempt < 2; ++attempt) {
    EXPECT_FALSE(missing.OpenDictionary());
    EXPECT_FALSE(missing.SpellCheck(editor));
  }
  ASSERT_EQ(boxes.Boxes().size(), 2u);
  EXPECT_NE(boxes.Boxes()[0].text.find("No English dictionary"), std::string::npos);
  EXPECT_TRUE(runner.Runs().empty());
}

}  // namespace
}  // namespace glx
