/*
 * Checks that JoinCommaText and SplitCommaText round-trip each list, quoting items that hold a
 * space, comma or quote, doubling inner quotes and quoting empty items.
 */
#include "model/settings/CommaText.h"

#include <gtest/gtest.h>

namespace glx {
namespace {

TEST(CommaText, QuotesWhatNeedsItAndReadsItBack) {
  const struct {
    std::vector<std::string> items;
    std::string text;
  } cases[] = {
      {{}, ""},
      {{"IMG_", "DSC"}, "IMG_,DSC"},
      {{"My Trip_", "a,b", "say \"hi\"", ""}, "\"My Trip_\",\"a,b\",\"say \"\"hi\"\"\",\"\""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(JoinCommaText(c.items), c.text);
    EXPECT_EQ(SplitCommaText(c.text), c.items) << c.text;
  }
}

TEST(CommaText, UnquotedBlanksSplitAsWell) {
  // Outside quotes, spaces split items and are dropped, a trailing comma adds one empty item, and
  // an unclosed quote still yields its text.
  EXPECT_EQ(SplitCommaText(" a b ,c,"), (std::vector<std::string>{"a", "b", "c", ""}));
  EXPECT_EQ(SplitCommaText("\"open"), (std::vector<std::string>{"open"}));
}

}  // namespace
}  // namespace glx
