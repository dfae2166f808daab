/*
 * Checks MulDiv against Win32's rounding: 20*1/3 is 6.67 and gives 7, halves round away from zero
 * (5/2 gives 3, -7/2 gives -4), and a zero divisor or a result past int32 gives -1.
 */
#include "platform/MulDiv.h"

#include <gtest/gtest.h>

#include <climits>

namespace glx {
namespace {

TEST(MulDiv, MatchesWin32Rounding) {
  struct Case { int32_t a, b, c, expected; };
  const Case cases[] = {
      {10, 1, 3, 3},           {20, 1, 3, 7},          {5, 1, 2, 3},
      {-5, 1, 2, -3},          {5, -1, 2, -3},         {-5, -1, -2, -3},
      {3000, 600, 3000, 600},  {2000, 100, 3000, 67},  {0, 100, 7, 0},
      {1, 1, 0, -1},           {INT_MAX, 2, 1, -1},    {INT_MIN, 1, 1, INT_MIN},
      {INT_MAX, INT_MAX, INT_MAX, INT_MAX},            {-7, 1, 2, -4},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.expected) << c.a << "*" << c.b << "/" << c.c;
}

}  // namespace
}  // namespace glx
