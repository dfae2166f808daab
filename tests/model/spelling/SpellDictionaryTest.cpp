/*
 * Exercises SpellDictionary and SpellSession against the en_TEST fixture dictionary. Each test
 * gets its own user dictionary path under a fresh scratch folder. Open() loads the fixture
 * together with that user file. The tests cover which spellings count as known and how suggestions
 * are ranked and limited. They check that added words land in the user file and load again on the
 * next opening, and that failed writes still keep the word for the session. Finally they check
 * that opening refuses missing or non-UTF-8 dictionaries, and how a session turns the user's
 * answers into verdicts on later words.
 */
#include "model/spelling/SpellDictionary.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "model/spelling/SpellSession.h"
#include "support/FileBytes.h"
#include "support/ScratchFolder.h"

namespace glx {
namespace fs = std::filesystem;
namespace {

// The dictionary's base path without an extension; the refusal test copies kBase + ".dic" beside a
// hand-written ".aff", so Open evidently finds both files from this one base.
const std::string kBase = GLX_SPELLING_FIXTURES "/en_TEST";

class SpellDictionaryTest : public ::testing::Test {
 protected:
  // The fixture creates no config folder, yet the first add test expects this file to be written,
  // so adding a word must work while the folder is still missing.
  std::string UserPath() const { return root_ + "/config/Glimmerax/userdct.txt"; }
  SpellDictionary Open() const {
    std::optional<SpellDictionary> dictionary = SpellDictionary::Open(kBase, UserPath());
    // EXPECT rather than ASSERT, because gtest's fatal assertions can only be used in functions
    // that return void.
    EXPECT_TRUE(dictionary.has_value());
    return std::move(*dictionary);
  }

  test::ScratchFolder scratch_{"glx-spelling"};
  // Declared after scratch_ so that scratch_ is already built when its path is read here; swapping
  // the two members would read an unconstructed folder.
  const std::string root_ = scratch_.path();
};

TEST_F(SpellDictionaryTest, KnowsWordsInTheirUsualCapitalsDigitsAndApostrophes) {
  const SpellDictionary dictionary = Open();
  const struct {
    const char* word;
    bool known;
  } cases[] = {
      {"sunset", true},  {"Sunset", true},  {"SUNSET", true},   {"don't", true},
      {"don’t", true},   {"2024", true},    {"sunsett", false}, {"sUnset", false},
      {"beach1", false}, {"Teh", false},
  };
  // Accepted forms are all lower case, a leading capital and all capitals, so "sUnset" fails. A
  // curly apostrophe counts like a straight one. A plain number is known, but digits inside a word
  // are not.
  for (const auto& c : cases) EXPECT_EQ(dictionary.IsKnown(c.word), c.known) << c.word;
}

TEST_F(SpellDictionaryTest, SuggestsTheNearWordFirstAndKeepsToTheLimit) {
  const SpellDictionary dictionary = Open();
  // "quikc" is "quick" with its last two letters swapped, so "quick" must rank first. The second
  // call checks that the limit of 1 caps the list even for a short, common stem.
  const std::vector<std::string> suggestions = dictionary.Suggest("quikc", 10);
  ASSERT_FALSE(suggestions.empty());
  EXPECT_EQ(suggestions.front(), "quick");
  EXPECT_LE(dictionary.Suggest("at", 1).size(), 1u);
}

TEST_F(SpellDictionaryTest, AddedWordsReachTheUserDictionaryAndTheNextOpening) {
  {
    SpellDictionary dictionary = Open();
    EXPECT_TRUE(dictionary.AddToUserDictionary("Glimmerax"));
    EXPECT_TRUE(dictionary.AddToUserDictionary("fjord"));
    EXPECT_TRUE(dictionary.IsKnown("Glimmerax"));
  }
  // The inner scope ends the first dictionary before the file is read; each added word is written
  // as one line ending in a newline.
  EXPECT_EQ(test::ReadFileBytes(UserPath()), "Glimmerax\nfjord\n");
  // Appends a word with leading spaces, a CRLF ending and a blank line. Reopening must still know
  // "crlf", so loading trims whitespace and skips empty lines.
  std::ofstream(UserPath(), std::ios::app) << "  crlf\r\n\n";
  const SpellDictionary reopened = Open();
  for (const char* word : {"Glimmerax", "fjord", "crlf"}) EXPECT_TRUE(reopened.IsKnown(word)) << word;
}

TEST_F(SpellDictionaryTest, AnAddedWordStartsALineOfItsOwn) {
  const struct {
    const char* before;  // the user dictionary as edited by hand
    const char* after;
  } cases[] = {
      {"", "fjord\n"},
      {"Yarrowmead", "Yarrowmead\nfjord\n"},
      {"Yarrowmead\n", "Yarrowmead\nfjord\n"},
      {"Yarrowmead\r\n", "Yarrowmead\r\nfjord\n"},
  };
  for (const auto& c : cases) {
    fs::create_directories(fs::path(UserPath()).parent_path());
    // Binary mode writes each case's bytes exactly, including the CRLF case.
    std::ofstream(UserPath(), std::ios::binary) << c.before;
    EXPECT_TRUE(Open().AddToUserDictionary("fjord"));
    // A file without a final newline gets one before the new word. An existing CRLF ending stays
    // as it was, and the new word ends in a bare LF.
    EXPECT_EQ(test::ReadFileBytes(UserPath()), c.after) << c.before;
    const SpellDictionary reopened = Open();
    EXPECT_TRUE(reopened.IsKnown("fjord")) << c.before;
    // The empty case has no earlier word to look for.
    if (*c.before != '\0') {
      EXPECT_TRUE(reopened.IsKnown("Yarrowmead")) << c.before;
    }
  }
}

TEST_F(SpellDictionaryTest, AnUnwritableUserDictionaryKeepsTheWordForTheSession) {
  // A folder at the file's path makes the append fail with EISDIR. The word must still be known in
  // memory for the rest of the session.
  fs::create_directories(UserPath());  // a folder where the file belongs
  SpellDictionary dictionary = Open();
  EXPECT_FALSE(dictionary.AddToUserDictionary("fjord"));
  EXPECT_EQ(errno, EISDIR);
  EXPECT_TRUE(dictionary.IsKnown("fjord"));
}

TEST_F(SpellDictionaryTest, RefusesMissingAndNonUtf8Dictionaries) {
  // A base with no files behind it yields no dictionary.
  EXPECT_FALSE(SpellDictionary::Open(root_ + "/none", UserPath()).has_value());
  fs::copy_file(kBase + ".dic", root_ + "/latin.dic");
  std::ofstream(root_ + "/latin.aff") << "SET ISO8859-1\n";
  // The real word list paired with an affix file that declares ISO8859-1 is still refused, so only
  // UTF-8 dictionaries open.
  EXPECT_FALSE(SpellDictionary::Open(root_ + "/latin", UserPath()).has_value());
}

TEST_F(SpellDictionaryTest, TheSessionRemembersAnswersThatHoldForLaterCopies) {
  SpellSession session(Open());
  using Kind = SpellVerdict::Kind;
  // A known word is accepted at once; each unknown word is put to the user.
  EXPECT_EQ(session.Judge("beach").kind, Kind::Accept);
  for (const char* word : {"bech", "teh", "fjord", "sunsett"}) EXPECT_EQ(session.Judge(word).kind, Kind::Ask);
  session.Remember(SpellAction::Change, "bech", "beach");
  session.Remember(SpellAction::Ignore, "sunsett", "");
  session.Remember(SpellAction::ChangeAll, "teh", "the");
  session.Remember(SpellAction::IgnoreAll, "Fjord", "");
  // Change and Ignore answer only the occurrence at hand, so the same word is asked about again.
  EXPECT_EQ(session.Judge("bech").kind, Kind::Ask);
  EXPECT_EQ(session.Judge("sunsett").kind, Kind::Ask);
  // ChangeAll makes every later "teh" a Replace that carries the chosen replacement.
  EXPECT_EQ(session.Judge("teh").kind, Kind::Replace);
  EXPECT_EQ(session.Judge("teh").replacement, "the");
  // IgnoreAll was given "Fjord", so only that exact spelling is accepted from now on.
  EXPECT_EQ(session.Judge("Fjord").kind, Kind::Accept);
  EXPECT_EQ(session.Judge("fjord").kind, Kind::Ask);  // ignoring holds for the exact word
  EXPECT_TRUE(session.Remember(SpellAction::Add, "fjord", ""));
  EXPECT_EQ(session.Judge("fjord").kind, Kind::Accept);
  // Add both accepts the word and appends it to the user dictionary file.
  EXPECT_EQ(test::ReadFileBytes(UserPath()), "fjord\n");
}

}  // namespace
}  // namespace glx
