/*
 * Exercises the message-file API. OpenMessageFile gives a reference-counted handle per path,
 * GetMessageString and ReadMessageString fetch a text by a MessageNumber made from offset and
 * length, and FormatMessageString fills in %n inserts. Each test builds a file from (offset, text)
 * pieces with MessageFileFixture; OpenFixture opens it and closes the handle on destruction. Get
 * and Format turn a null result into "<null>" so that results compare as strings.
 */
#include "model/message/MessageFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <vector>

#include "MessageFixture.h"

namespace glx {
namespace {

using test::MessageFileFixture;

// Opens a fixture and drops the reference at the end of the test.
class OpenFixture {
 public:
  // file_ is declared before handle_, so the file exists before OpenMessageFile runs.
  explicit OpenFixture(const std::vector<std::pair<size_t, std::string>>& pieces)
      : file_(pieces), handle_(OpenMessageFile(file_.Path())) {}
  ~OpenFixture() { CloseMessageFile(handle_); }
  MessageFileHandle Handle() const { return handle_; }
  const std::string& Path() const { return file_.Path(); }

 private:
  MessageFileFixture file_;
  MessageFileHandle handle_;
};

std::string Upper(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
  return text;
}

// The 512-byte buffer returns at most 511 characters plus the zero.
std::string Get(MessageFileHandle handle, MessageNumber number) {
  std::array<char, 512> buffer;
  const char* text = GetMessageString(handle, number, buffer);
  return text ? std::string(text) : std::string("<null>");
}

TEST(MessageFile, ReadsEachTextWithinItsLength) {
  const std::string long_text(600, 'x');
  OpenFixture file({{0, "HelloWorld"}, {20, "Padded"}, {40, long_text}});
  ASSERT_NE(file.Handle(), kNoMessageFile);

  // "Padded" at 20 ends at 26, so offset 30 lies in the zero padding and gives null; length 600 in
  // a 512-byte buffer returns 511 characters.
  struct Case {
    const char* what;
    MessageNumber number;
    std::string expected;
  } cases[] = {
      {"cut at its length", MakeMessageNumber(0, 5), "Hello"},
      {"from its offset", MakeMessageNumber(5, 5), "World"},
      {"zero padding ends it", MakeMessageNumber(20, 12), "Padded"},
      {"longer than the buffer", MakeMessageNumber(40, 600), std::string(511, 'x')},
      {"length 0", MakeMessageNumber(0, 0), "<null>"},
      {"starts in the padding", MakeMessageNumber(30, 5), "<null>"},
      {"beyond the end of file", MakeMessageNumber(5000, 10), "<null>"},
  };
  for (const Case& c : cases) EXPECT_EQ(Get(file.Handle(), c.number), c.expected) << c.what;
}

TEST(MessageFile, ReadLeavesTheBufferZeroWhenNothingIsRead) {
  OpenFixture file({{0, "Text"}});
  std::array<char, 8> buffer;
  // A null handle, a handle value that was never issued and a real handle read past the end must
  // all return null and leave the buffer zeroed.
  for (MessageFileHandle handle : {kNoMessageFile, MessageFileHandle{200}, file.Handle()}) {
    buffer.fill('#');
    EXPECT_EQ(ReadMessageString(handle, MakeMessageNumber(100, 4), buffer), nullptr);
    EXPECT_TRUE(std::all_of(buffer.begin(), buffer.end(), [](char c) { return c == '\0'; }));
  }
  // A raw read fills the whole buffer: the terminating zero is GetMessageString's.
  buffer.fill('#');
  // A 4-byte span is filled with exactly the four letters and no zero, so the fifth byte keeps
  // '#'.
  ASSERT_NE(ReadMessageString(file.Handle(), MakeMessageNumber(0, 4), std::span(buffer).first(4)), nullptr);
  EXPECT_EQ(std::string(buffer.data(), 5), "Text#");
}

// Open entries are matched without regard to case, so the upper-case path returns the same handle
// and raises its count; two closes are needed to release it.
TEST(MessageFile, SamePathInAnyCaseSharesOneCountedEntry) {
  MessageFileFixture file({{0, "Text"}});
  MessageFileHandle first = OpenMessageFile(file.Path());
  ASSERT_NE(first, kNoMessageFile);
  EXPECT_EQ(OpenMessageFile(Upper(file.Path())), first);

  CloseMessageFile(first);
  EXPECT_EQ(Get(first, MakeMessageNumber(0, 4)), "Text") << "one reference is left";
  CloseMessageFile(first);
  EXPECT_EQ(Get(first, MakeMessageNumber(0, 4)), "<null>") << "closed with the last reference";
  // The upper-case path only matched the open entry; it names no file on disk.
  EXPECT_EQ(OpenMessageFile(Upper(file.Path())), kNoMessageFile);
}

TEST(MessageFile, DistinctFilesGetDistinctHandles) {
  OpenFixture a({{0, "A"}});
  OpenFixture b({{0, "B"}});
  ASSERT_NE(a.Handle(), b.Handle());
  EXPECT_EQ(Get(a.Handle(), MakeMessageNumber(0, 1)), "A");
  EXPECT_EQ(Get(b.Handle(), MakeMessageNumber(0, 1)), "B");
}

TEST(MessageFile, RefusesWhatCannotBeOpened) {
  MessageFileFixture file({{0, "Text"}});
  EXPECT_EQ(OpenMessageFile(""), kNoMessageFile);
  EXPECT_EQ(OpenMessageFile(file.Folder() + "/missing.cst"), kNoMessageFile);
  EXPECT_EQ(OpenMessageFile(file.Folder()), kNoMessageFile) << "a folder";
  CloseMessageFile(kNoMessageFile);  // ignored
}

// Same shape as Get: a 512-byte buffer, with null shown as "<null>".
std::string Format(MessageFileHandle handle, MessageNumber number, std::vector<std::string_view> inserts) {
  std::array<char, 512> buffer;
  const char* text = FormatMessageString(handle, number, buffer, inserts);
  return text ? std::string(text) : std::string("<null>");
}

// %n takes the nth insert counting from 1; a missing insert, %0 or a non-digit stays literal, %%
// becomes %, and an empty insert vanishes. An insert that would exceed the 511 usable characters
// leaves the placeholder: 1 + 510 + 1 = 512 is refused, while 1 + 509 + 1 = 511 fits.
TEST(MessageFile, FormatReplacesInsertsAndPercentPairs) {
  const std::string too_long(510, 'y');
  struct Case {
    std::string text;
    std::vector<std::string_view> inserts;
    std::string expected;
  } cases[] = {
      {"Open %1 now", {"x"}, "Open x now"},
      {"Open %1 now", {}, "Open %1 now"},
      {"%2 and %1", {"a", "b"}, "b and a"},
      {"%3 of two", {"a", "b"}, "%3 of two"},
      {"100%% sure", {}, "100% sure"},
      {"%%1 stays", {"x"}, "%1 stays"},
      {"%0 %x 5%", {"x"}, "%0 %x 5%"},
      {"%1", {"%1"}, "%1"},
      {"%1 done", {"5%%"}, "5% done"},
      {"[%1%2]", {"", "b"}, "[b]"},
      {"x%1!", {too_long}, "x%1!"},
      {"x%1!", {std::string_view(too_long).substr(0, 509)}, "x" + too_long.substr(0, 509) + "!"},
  };
  for (const Case& c : cases) {
    OpenFixture file({{0, c.text}});
    EXPECT_EQ(Format(file.Handle(), MakeMessageNumber(0, c.text.size()), c.inserts), c.expected)
        << c.text;
  }
}

// Each expansion leaves a new %1 that is expanded again, adding one 'a' per round, until the
// 511-character limit: 509 'a's plus a final unexpanded "%1".
TEST(MessageFile, InsertCarryingAPlaceholderExpandsUntilTheBufferIsFull) {
  OpenFixture file({{0, "%1"}});
  EXPECT_EQ(Format(file.Handle(), MakeMessageNumber(0, 2), {"a%1"}), std::string(509, 'a') + "%1");
}

}  // namespace
}  // namespace glx
