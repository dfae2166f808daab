#include "platform/StringTable.h"

#include <gtest/gtest.h>

namespace glx {
namespace {

TEST(StringTable, FindsTextsByNumberAndNothingForUnknownNumbers) {
  EXPECT_EQ(LoadStr(520), "Glimmerax");
  EXPECT_EQ(LoadStr(0), "");
  EXPECT_EQ(LoadStr(-1), "");
}

}  // namespace
}  // namespace glx
