#pragma once
// The 356-byte header at the front of every keyed data file, the key-type
// table, and reading a file's header without opening it as a data file.
//
// Header layout (little-endian):
//   0  u32      reserved, 0
//   4  32 bytes reserved signature slot, zeros
//   36 8 bytes  reserved, zeros
//   44 32 bytes file type text, zero-terminated and zero-padded
//   76 i16      key type
//   78 2 bytes  padding, zeros
//   80 u32      index entry size (key size + 8)
//   84 u32      index capacity in entries
//   88 u32      entries in use
//   92 u32      largest record length
//   96 u32      flags (bit 0: a record was written)
//   100 256 bytes reserved, zeros

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace glx {

constexpr size_t kKdfHeaderSize = 356;
constexpr size_t kKdfFileTypeSize = 32;
constexpr int kKdfMaxKeyType = 10;

struct t_KdfHeader {
  t_KdfHeader() { Init(); }
  // Zeroes every field.
  void Init();

  std::string GetFileTypeText() const;
  // Cut to 31 bytes on a character boundary, zero-padded.
  void SetFileTypeText(std::string_view text);

  void Encode(unsigned char* out) const;                 // kKdfHeaderSize bytes
  static t_KdfHeader Decode(const unsigned char* in);    // kKdfHeaderSize bytes

  std::array<char, kKdfFileTypeSize> FileType;  // the raw field as stored
  int16_t KeyType;
  uint32_t EntrySize;
  uint32_t Capacity;
  uint32_t Count;
  uint32_t LargestRecord;
  uint32_t Flags;
};

// Key type 1 is a u32 number; 2 to 10 are strings of fixed field sizes.
// Both are 0 for a key type outside 1 to 10.
uint32_t KdfKeySize(int keyType);
uint32_t KdfEntrySize(int keyType);

// Reads the first 356 bytes of path into header (reset first). False for an
// empty path or a file that cannot be opened (read access, not shared,
// existing only). Throws CKdfException when the read fails (the system
// error) or the file is shorter than a header (code 1).
bool ReadKdfFileHeader(const std::string& path, t_KdfHeader& header);

// The whole 32-byte file-type field of path's header; false when the header
// could not be read. Throws as ReadKdfFileHeader.
bool GetKdfFileType(const std::string& path, std::array<char, kKdfFileTypeSize>& fileType);

}  // namespace glx
