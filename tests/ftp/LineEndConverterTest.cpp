#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ftp/protocol/LineEndConverter.h"

namespace glx::ftp {
namespace {

using Direction = LineEndConverter::Direction;

// Converts the blocks in order, as a transfer hands them over.
std::string ConvertBlocks(Direction direction, const std::vector<std::string>& blocks) {
  LineEndConverter converter(direction);
  std::string out;
  for (const auto& block : blocks) converter.Convert(block, out);
  converter.Finish(out);
  return out;
}

TEST(LineEndConverter, ConvertsLineEndsBothWaysAcrossBlockEdges) {
  struct Case {
    Direction direction;
    std::vector<std::string> blocks;
    std::string expected;
  };
  const Case cases[] = {
      {Direction::ToNetwork, {"a\nb\n"}, "a\r\nb\r\n"},
      {Direction::ToNetwork, {"a\r\nb"}, "a\r\nb"},      // already CR LF: left alone
      {Direction::ToNetwork, {"a\r", "\nb"}, "a\r\nb"},  // the pair split between blocks
      {Direction::ToNetwork, {"\n\n"}, "\r\n\r\n"},
      {Direction::ToNetwork, {"no line end"}, "no line end"},
      {Direction::ToLocal, {"a\r\nb\r\n"}, "a\nb\n"},
      {Direction::ToLocal, {"a\r", "\nb"}, "a\nb"},  // the pair split between blocks
      {Direction::ToLocal, {"a\rb"}, "a\rb"},        // a lone CR is data
      {Direction::ToLocal, {"a\n"}, "a\n"},          // a bare LF is accepted
      {Direction::ToLocal, {"end\r"}, "end\r"},      // a final CR is not lost
      {Direction::ToLocal, {"\r", "\r", "\n"}, "\r\n"},
      {Direction::ToLocal, {std::string("\0\r\n", 3)}, std::string("\0\n", 2)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ConvertBlocks(c.direction, c.blocks), c.expected)
        << (c.direction == Direction::ToNetwork ? "to network: " : "to local: ")
        << testing::PrintToString(c.blocks);
  }
}

}  // namespace
}  // namespace glx::ftp
