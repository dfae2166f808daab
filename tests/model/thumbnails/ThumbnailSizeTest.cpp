/*
 * Checks that FitThumbnailSize scales the longer side to the limit and the shorter side in
 * proportion, enlarging small images. A side that scales below one pixel becomes 0, as does every
 * side of an image with a zero side.
 */
#include "model/thumbnails/ThumbnailSize.h"

#include <gtest/gtest.h>

namespace glx {
namespace {

TEST(ThumbnailSize, TheLongerSideTakesTheLimit) {
  struct Case {
    ImageSize size;
    ImageSize fitted;
  };
  for (const Case& c : std::vector<Case>{{{4000, 3000}, {100, 75}},
                                         {{3000, 4000}, {75, 100}},
                                         {{50, 50}, {100, 100}},  // the shrink will not enlarge it
                                         {{1000, 1}, {100, 0}},
                                         {{0, 10}, {0, 0}}})
    EXPECT_EQ(FitThumbnailSize(c.size, 100), c.fitted) << c.size.width << "x" << c.size.height;
}

}  // namespace
}  // namespace glx
