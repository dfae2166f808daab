/*
 * Tests the converter from a text table to the message file and its generated header. Each message
 * number carries a text's offset and the room it may fill: 0x500002 places "Hi" at offset 2 with
 * room for 5 bytes. Tables whose texts overrun that room, collide, or are malformed must raise
 * TableError.
 */
#include "MessageTable.h"

#include <gtest/gtest.h>

namespace glx::msgfile {
namespace {

using namespace std::string_literals;

TEST(MessageTable, LaysEachTextAtItsOffsetWithZerosBetween) {
  // The table mixes comment and blank lines, a CRLF ending, a decimal number and an indented
  // quoted line that continues the text before it.
  auto entries = ParseMessageTable(
      "# comment\n"
      "\n"
      "0x500002 Short \"Hi\"\r\n"
      "8388616 Split \"x\\n\"\n"  // 0x800008
      "   \"\\\"y\\\"\\t\\\\\"\n");
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[1].text, "x\n\"y\"\t\\");
  // The file ends with the last text's room, padded.
  EXPECT_EQ(LayOutMessageFile(entries), "\0\0Hi\0\0\0\0x\n\"y\"\t\\\0"s);

  // The header names each entry with a k prefix, gives its number in hex, and comments it with its
  // text escaped again.
  std::string header = WriteMessageIds(entries, "table.txt");
  EXPECT_NE(header.find("inline constexpr MessageNumber kShort = 0x500002;"), std::string::npos);
  EXPECT_NE(header.find("inline constexpr MessageNumber kSplit = 0x800008;"), std::string::npos);
  EXPECT_NE(header.find("// \"x\\n\\\"y\\\"\\t\\\\\""), std::string::npos) << header;
}

TEST(MessageTable, RefusesTablesThatDoNotFitTheirNumbers) {
  struct Case {
    const char* table;
    const char* fault;
  } cases[] = {
      {"0x300000 A \"four\"\n", "is 4 bytes long; its number leaves room for 3"},
      {"0x000000 A \"x\"\n", "leaves room for 0"},
      {"0x300000 A \"abc\"\n0x300002 B \"x\"\n", "overlap"},
      {"0x300000 A \"abc\"\n0x300003 A \"x\"\n", "name A is used twice"},
      {"0x300000 A \"abc\"\n0x300000 B \"x\"\n", "number of B is used twice"},
      {"0x300000 A \"\"\n", "empty"},
      {"0xZZ A \"x\"\n", "line 1: a message number"},
      {"0x300000 1A \"x\"\n", "a name"},
      {"0x300000 A \"x\n", "no closing quote"},
      {"0x300000 A \"x\" y\n", "nothing may follow"},
      {"0x300000 A \"\\q\"\n", "unknown escape"},
      {"\"x\"\n", "continued text"},
  };
  // Layout runs after parsing, so faults found only while placing texts (overlaps, overrun room)
  // are caught as well.
  for (const Case& c : cases) {
    try {
      LayOutMessageFile(ParseMessageTable(c.table));
      // Reached only when no TableError was thrown.
      ADD_FAILURE() << "accepted: " << c.table;
    } catch (const TableError& e) {
      EXPECT_NE(std::string(e.what()).find(c.fault), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace glx::msgfile
