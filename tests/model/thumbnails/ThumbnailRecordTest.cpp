/*
 * Pins the byte layout of a thumbnail record: width and height as little-endian 32-bit values,
 * width * height * 3 bytes of RGB, then an optional key tail ending in a zero byte.
 * DecodeThumbnailRecord must refuse any record whose sizes do not fit the bytes it has.
 */
#include "model/thumbnails/ThumbnailRecord.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/ByteOrder.h"

namespace glx {
namespace {

using namespace std::string_literals;

// The 8-byte size prefix that every record starts with.
std::string Sizes(int32_t width, int32_t height) {
  return RecordWriter().I32(width).I32(height).Take();
}

TEST(ThumbnailRecord, PinsTheLayout) {
  const std::string rgb = "\x01\x02\x03\x04\x05\x06"s;
  const std::string bytes = EncodeThumbnailRecord(2, 1, rgb, "a.jpg");
  EXPECT_EQ(bytes, "\x02\0\0\0\x01\0\0\0\x01\x02\x03\x04\x05\x06" "a.jpg\0"s);

  auto record = DecodeThumbnailRecord(bytes);
  ASSERT_TRUE(record);
  EXPECT_EQ(record->width, 2u);
  EXPECT_EQ(record->height, 1u);
  EXPECT_EQ(record->pixels, rgb);
  // The key tail is the key with its zero byte, as ThumbnailKeyTail builds it.
  EXPECT_EQ(record->keyTail, ThumbnailKeyTail("a.jpg"));
}

TEST(ThumbnailRecord, ARecordWithoutKeyHasAnEmptyTail) {
  const std::string bytes = Sizes(1, 1) + "rgb";  // the record views into it
  auto record = DecodeThumbnailRecord(bytes);
  ASSERT_TRUE(record);
  EXPECT_EQ(record->pixels, "rgb");
  EXPECT_TRUE(record->keyTail.empty());
}

// Each of these records is refused. The cases are: a size prefix cut short, a width or height of
// zero or below, too few pixel bytes, a product of the sizes that overflows or exceeds any decoded
// image, and a tail with no zero byte.
TEST(ThumbnailRecord, RefusesRecordsThatDoNotHoldTheirPixels) {
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"sizes cut short", Sizes(1, 1).substr(0, 7)},
      {"zero width", Sizes(0, 1) + "k\0"s},
      {"negative height", Sizes(1, -1) + "rgb"},
      {"pixels one byte short", Sizes(2, 1) + "rgbrg"},
      {"width times height overflows", Sizes(0x7FFFFFFF, 0x7FFFFFFF) + "rgb"},
      {"larger than any decoded image", Sizes(0x10000, 0x10000) + "rgb"},
      {"tail without its zero", Sizes(1, 1) + "rgb" + "key"},
  };
  for (const auto& c : cases) EXPECT_FALSE(DecodeThumbnailRecord(c.bytes)) << c.name;
}

}  // namespace
}  // namespace glx
