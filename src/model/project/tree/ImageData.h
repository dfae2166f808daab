#pragma once
// The records stored raw for the nodes of a project's tree.
//
// TImageData, the IMAGE_DATA record, 580 bytes:
//   0 reserved(4) | 4 KindTag char[32], no terminator | 36 Rotation i32 |
//   40 SortIndex i32 | 44 Crop left, top, right, bottom i32 | 60 Excluded u8 |
//   61 zeros(3) | 64 Reserved i32 | 68 SourcePath char[256] | 324 ReservedText char[256]
// t_FolderData, the FOLDER_DATA record, 12 bytes:
//   0 reserved(4) | 4 SortIndex i32 | 8 Excluded u8 | 9 zeros(3)
// t_SectionData, one 92-byte entry of a SECTION_DATA record:
//   0 Count i32 | 4 SectionName char[64] | 68 SortIndex i32 | 72 Crop i32 x4 |
//   88 Excluded u8 | 89 zeros(3)

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/imaging/pixels/ImageGeometry.h"

namespace glx {

class TImageData {
 public:
  static constexpr size_t kRawSize = 580;
  static constexpr size_t kPathField = 256;
  // Marks a record as image settings; every record of this kind carries it
  // at bytes 4 to 35, which is how image records are told from the others.
  static constexpr std::string_view kKindTag = "B48FBEA438104ABE9AF4905E4AAFF363";

  TImageData() = default;
  virtual ~TImageData() = default;
  TImageData(const TImageData&) = default;
  TImageData& operator=(const TImageData&) = default;

  void Assign(const TImageData& other) { *this = other; }
  // Back to the constructor's values.
  void Reset() { *this = TImageData(); }
  // After a raw read: a rotation other than 0, 1, 2 and "not rotated"
  // becomes "not rotated".
  void Repair();
  // Keep at most 255 bytes, cut on a character boundary.
  void SetSourcePath(std::string_view path);
  void SetReservedText(std::string_view text);
  const std::string& GetSourcePath() const { return SourcePath; }
  const std::string& GetReservedText() const { return ReservedText; }

  // The raw record, tag written.
  std::string Encode() const;
  // Takes the fields of a raw record (the tag is not checked); false (and no
  // change) when shorter than kRawSize. Readers call Repair after it.
  bool Decode(std::string_view raw);
  // True when raw is a whole record carrying the kind tag.
  static bool IsImageRecord(std::string_view raw);

  int32_t Rotation = kNotRotated;
  int32_t SortIndex = 0;
  CropRect Crop;
  bool Excluded = false;
  int32_t Reserved = 0;  // stored and copied, no other use

 private:
  std::string SourcePath;
  std::string ReservedText;  // stored and copied, no other use
};

struct t_FolderData {
  static constexpr size_t kRawSize = 12;

  std::string Encode() const;
  bool Decode(std::string_view raw);

  int32_t SortIndex = 0;
  bool Excluded = false;
};

struct t_SectionData {
  static constexpr size_t kRawSize = 92;
  static constexpr size_t kNameField = 64;

  // The record of an image's sections: every entry's Count is set to the
  // number of entries.
  static std::string EncodeAll(std::vector<t_SectionData> sections);
  // The entries of a record, as many as the first entry's Count says; none
  // when the record is shorter than that.
  static std::vector<t_SectionData> DecodeAll(std::string_view raw);

  std::string Encode() const;
  bool Decode(std::string_view raw);

  int32_t Count = 0;
  std::string SectionName;  // at most 63 bytes are stored
  int32_t SortIndex = 0;
  CropRect Crop;
  bool Excluded = false;
};

}  // namespace glx
