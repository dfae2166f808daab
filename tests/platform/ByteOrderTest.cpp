#include "platform/ByteOrder.h"

#include <gtest/gtest.h>

namespace glx {
namespace {

TEST(ByteOrder, WritesLeastSignificantByteFirst) {
  RecordWriter w;
  w.U8(0x01).U16(0x0302).U32(0x07060504).I32(-1);
  EXPECT_EQ(w.Data(), std::string("\x01\x02\x03\x04\x05\x06\x07\xFF\xFF\xFF\xFF", 11));
}

TEST(ByteOrder, RoundTripsSpecialValues) {
  for (uint32_t v : {0u, 1u, 0x7Fu, 0x80u, 0xFFu, 0x100u, 0xFFFFu, 0x10000u, 0x7FFFFFFFu,
                     0x80000000u, 0xFFFFFFFFu}) {
    unsigned char b[4];
    PutU32(b, v);
    EXPECT_EQ(GetU32(b), v);
  }
}

TEST(ByteOrder, TextFieldIsCutOnCharacterBoundaryAndZeroPadded) {
  // "é" is two bytes; a 4-byte field holds 3 bytes of text, so "aé" fits
  // and "abé" must drop the whole "é" rather than half of it.
  RecordWriter w;
  w.Text(4, "a\xC3\xA9").Text(4, "ab\xC3\xA9").Text(3, "");
  EXPECT_EQ(w.Data(), std::string("a\xC3\xA9\0ab\0\0\0\0\0", 11));
  RecordReader r(w.Data());
  EXPECT_EQ(r.Text(4), "a\xC3\xA9");
  EXPECT_EQ(r.Text(4), "ab");
}

TEST(ByteOrder, ReaderPastEndGivesZerosAndFlagsOverrun) {
  const unsigned char bytes[] = {1, 2, 3};
  RecordReader r(bytes, sizeof bytes);
  EXPECT_EQ(r.U16(), 0x0201);
  EXPECT_FALSE(r.Overrun());
  EXPECT_EQ(r.U32(), 0u);
  EXPECT_TRUE(r.Overrun());
  EXPECT_EQ(r.Remaining(), 0u);
}

}  // namespace
}  // namespace glx
