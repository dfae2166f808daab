#include "model/imaging/pixels/Resample.h"

#include <gtest/gtest.h>

namespace glx {
namespace {

uint64_t Fnv1a(const std::vector<uint8_t>& bytes) {
  uint64_t hash = 1469598103934665603ull;
  for (uint8_t byte : bytes) hash = (hash ^ byte) * 1099511628211ull;
  return hash;
}

// Every display image and thumbnail of every exhibit ever built comes from
// this shrink: a faster one must give the same bytes. The hashes were taken
// from the first, plainest form of the averaging, on pseudo-random pixels
// for every layout, for camera-size reductions and for the edge shapes (a
// side that loses one pixel, a side that becomes 1, a wide ratio).
TEST(ShrinkPicture, GivesTheBytesItAlwaysGave) {
  const struct {
    uint32_t bits, width, height, toWidth, toHeight;
    uint64_t hash;
  } kCases[] = {
      {24, 1000, 750, 590, 443, 0x91a7ab86e894cb1aull},
      {24, 1000, 750, 95, 71, 0xc67ba94e72d489faull},
      {24, 301, 7, 300, 2, 0x498014586758f864ull},
      {8, 640, 480, 13, 479, 0x1f4852727e48e931ull},
      {16, 97, 61, 31, 60, 0x0a9aac684e229479ull},
      {32, 255, 255, 64, 1, 0xebcdd8f2a67d99bcull},
      {24, 5, 3, 1, 1, 0x90196e4ce80441a2ull},
      {24, 1600, 1200, 797, 599, 0xbf39d9b62c7bcd7aull},
  };
  for (const auto& c : kCases) {
    Picture picture;
    ASSERT_TRUE(picture.Allocate(c.width, c.height, c.bits));
    uint32_t state = 12345;
    for (uint8_t& value : picture.pixels) {
      state = state * 1103515245u + 12345u;
      value = uint8_t(state >> 16);
    }
    Picture shrunk;
    ASSERT_TRUE(ShrinkPicture(picture, shrunk, c.toWidth, c.toHeight));
    EXPECT_EQ(shrunk.pixels.size(), size_t{c.toWidth} * c.toHeight * c.bits / 8);
    EXPECT_EQ(Fnv1a(shrunk.pixels), c.hash)
        << c.bits << " bits " << c.width << "x" << c.height << " to " << c.toWidth << "x" << c.toHeight;
  }
}

}  // namespace
}  // namespace glx
