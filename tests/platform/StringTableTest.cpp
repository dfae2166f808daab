/*
 * Checks that LoadStr returns a text by its number with leading line feeds and blanks kept, that
 * two numbers can share one text, and that an unknown number such as 0, -1 or 2505 gives an empty
 * string.
 */
#include "platform/StringTable.h"

#include <gtest/gtest.h>

namespace glx {
namespace {

TEST(StringTable, FindsTextsByNumberAndNothingForUnknownNumbers) {
  struct Case {
    int32_t id;
    std::string_view text;
  };
  const Case cases[] = {
      {520, "Glimmerax"},
      {506, "Glimmerax"},
      {502, "Untitled"},
      {523, "\nis an incompatible Glimmerax project file version, is not a Glimmerax file or is corrupted."},
      {535, " Saving Project ..."},
      {517, "OK"},
      {2500, "Building Exhibit"},
      {2511, "Updating image view ..."},
      {0, ""},
      {-1, ""},
      {2505, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(LoadStr(c.id), c.text) << c.id;
}

}  // namespace
}  // namespace glx
