/*
 * Pins the byte layout of the stored image, folder and section records: each test builds a record
 * field by field, compares Encode with golden bytes spelled out in layout order, and decodes those
 * bytes back. Alongside that it checks the kind-tag test, the repair of stored rotations, Assign
 * and Reset, and that records of the wrong length decode to nothing.
 */
#include <gtest/gtest.h>

#include "GoldenBytes.h"
#include "model/project/tree/ImageData.h"

namespace glx {
namespace {

using test::Field;
using test::Hex;
using test::Zeros;

TEST(ImageData, RawRecordIsPinned) {
  TImageData data;
  data.Rotation = kRotateCounterClockwise;
  data.SortIndex = 7;
  data.Crop = {10, 20, 310, -1};
  data.Excluded = true;
  data.Reserved = 0x01020304;
  data.SetSourcePath("/photos/Trips/a.JPG");
  data.SetReservedText("kept");
  // Worked layout: 4 zero bytes, the 32-character kind tag, then little-endian int32s for rotation
  // 2, sort index 7 and the crop 10, 20, 310 (0x136) and -1. Next come the excluded byte with 3
  // padding bytes, the reserved word 0x01020304 stored as 04030201, and two 256-byte text fields:
  // 4 + 32 + 24 + 8 + 512 = 580.
  const std::string expected = Zeros(4) + "B48FBEA438104ABE9AF4905E4AAFF363" +
                               Hex("02000000 07000000 0A000000 14000000 36010000 FFFFFFFF") +
                               Hex("01 000000 04030201") + Field("/photos/Trips/a.JPG", 256) +
                               Field("kept", 256);
  ASSERT_EQ(expected.size(), TImageData::kRawSize);
  ASSERT_EQ(data.Encode(), expected);
  EXPECT_TRUE(TImageData::IsImageRecord(expected));

  TImageData back;
  ASSERT_TRUE(back.Decode(expected));
  EXPECT_EQ(back.Encode(), expected);
  // 579 bytes is one short of kRawSize, so Decode must refuse rather than read a partial record.
  EXPECT_FALSE(back.Decode(expected.substr(0, 579)));
}

TEST(ImageData, NewRecordAndTagCheck) {
  const std::string fresh = TImageData().Encode();
  // After the tag, 4 bytes for the first field plus 540 zero bytes give the full 580 of a new
  // record.
  EXPECT_EQ(fresh, Zeros(4) + std::string(TImageData::kKindTag) + Hex("FFFFFF7F") + Zeros(540));
  std::string other = fresh;
  other[4] = 'C';
  EXPECT_FALSE(TImageData::IsImageRecord(other));
  // One byte more than kRawSize also fails, so the check needs the exact length and not only the
  // tag.
  EXPECT_FALSE(TImageData::IsImageRecord(fresh + '\0'));
}

TEST(ImageData, RepairKeepsOnlyKnownRotations) {
  const struct {
    int32_t stored, repaired;
  } cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, kNotRotated}, {7, kNotRotated},
               {-1, kNotRotated}, {kNotRotated, kNotRotated}};
  for (const auto& c : cases) {
    TImageData data;
    data.Rotation = c.stored;
    data.Repair();
    EXPECT_EQ(data.Rotation, c.repaired) << c.stored;
  }
}

TEST(ImageData, AssignAndResetCoverEveryStoredField) {
  TImageData data;
  data.Rotation = 1;
  data.SortIndex = 3;
  data.Crop = {1, 2, 3, 4};
  data.Excluded = true;
  data.Reserved = 9;
  data.SetSourcePath(std::string(300, 's'));
  data.SetReservedText(std::string(300, 'r'));
  // A 300-character text is cut to 255, one byte under its 256-byte field.
  EXPECT_EQ(data.GetSourcePath().size(), 255u);
  EXPECT_EQ(data.GetReservedText().size(), 255u);
  TImageData copy;
  copy.Assign(data);
  EXPECT_EQ(copy.Encode(), data.Encode());
  copy.Reset();
  EXPECT_EQ(copy.Encode(), TImageData().Encode());
}

TEST(FolderData, RawRecordIsPinned) {
  t_FolderData folder;
  folder.SortIndex = -2;
  folder.Excluded = true;
  const std::string expected = Zeros(4) + Hex("FEFFFFFF 01 000000");
  ASSERT_EQ(folder.Encode(), expected);
  t_FolderData back;
  ASSERT_TRUE(back.Decode(expected));
  EXPECT_EQ(back.SortIndex, -2);
  EXPECT_TRUE(back.Excluded);
  EXPECT_FALSE(back.Decode(expected.substr(0, 11)));
}

TEST(SectionData, RecordOfThreeSectionsIsPinned) {
  std::vector<t_SectionData> sections(3);
  sections[0].SectionName = "Detail";
  sections[0].Crop = {1, 2, 3, 4};
  sections[1].SectionName = std::string(70, 'n');
  sections[1].SortIndex = 5;
  sections[2].SectionName = "Sky";
  sections[2].Excluded = true;
  const std::string raw = t_SectionData::EncodeAll(sections);
  ASSERT_EQ(raw.size(), 276u);
  // Each of the three entries takes 92 bytes and starts with the count 3 again: 4 for the count,
  // 64 for the name, 4 for the sort index, 16 for the crop and 4 for the flag, so 3 * 92 = 276.
  EXPECT_EQ(raw.substr(0, 92), Hex("03000000") + Field("Detail", 64) +
                                   Hex("00000000 01000000 02000000 03000000 04000000 00 000000"));
  // The 70-character name is stored as 63 characters plus a terminating zero.
  EXPECT_EQ(raw.substr(92, 72), Hex("03000000") + std::string(63, 'n') + '\0' + Hex("05000000"));
  // 184 is where the third entry starts, and 4 + 64 + 4 + 16 = 88 puts this at its excluded flag.
  EXPECT_EQ(raw.substr(184 + 88, 4), Hex("01 000000"));

  const auto back = t_SectionData::DecodeAll(raw);
  ASSERT_EQ(back.size(), 3u);
  EXPECT_EQ(back[1].SectionName, std::string(63, 'n'));
  EXPECT_EQ(back[0].Crop, (CropRect{1, 2, 3, 4}));
  EXPECT_TRUE(back[2].Excluded);
  // A record shorter than its count says, or with no entries, gives none.
  EXPECT_TRUE(t_SectionData::DecodeAll(raw.substr(0, 275)).empty());
  EXPECT_TRUE(t_SectionData::DecodeAll(raw.substr(0, 91)).empty());
  // A count of FFFFFFFF before a single entry's worth of bytes also yields no sections.
  EXPECT_TRUE(t_SectionData::DecodeAll(Hex("FFFFFFFF") + Zeros(88)).empty());
}

}  // namespace
}  // namespace glx
