/*
 * Encodes and decodes the fixed header at the front of a keyed data file, maps key types to index
 * entry sizes, and reads a header straight from a path. Encode writes each field at its fixed
 * offset over a zeroed block, so the reserved areas and padding always come out zero, and Decode
 * reads the same offsets back. ReadKdfFileHeader opens the file for reading only, reads exactly
 * one header's worth from offset 0 and turns a short read into an exception.
 */
#include "model/kdf/KdfHeader.h"

#include <cstring>

#include "model/kdf/KdfException.h"
#include "model/kdf/KdfFile.h"
#include "platform/ByteOrder.h"

namespace glx {
namespace {

// Byte offsets of the fields inside the header; the ranges not named here are left zero by Encode
// and skipped by Decode.
constexpr size_t kFileTypeOffset = 44;
constexpr size_t kKeyTypeOffset = 76;
constexpr size_t kEntrySizeOffset = 80;
constexpr size_t kCapacityOffset = 84;
constexpr size_t kCountOffset = 88;
constexpr size_t kLargestOffset = 92;
constexpr size_t kFlagsOffset = 96;

}  // namespace

void t_KdfHeader::Init() {
  FileType.fill(0);
  KeyType = 0;
  EntrySize = 0;
  Capacity = 0;
  Count = 0;
  LargestRecord = 0;
  Flags = 0;
}

std::string t_KdfHeader::GetFileTypeText() const {
  return GetText(reinterpret_cast<const unsigned char*>(FileType.data()), FileType.size());
}

void t_KdfHeader::SetFileTypeText(std::string_view text) {
  PutText(reinterpret_cast<unsigned char*>(FileType.data()), FileType.size(), text);
}

void t_KdfHeader::Encode(unsigned char* out) const {
  std::memset(out, 0, kKdfHeaderSize);
  std::memcpy(out + kFileTypeOffset, FileType.data(), FileType.size());
  PutI16(out + kKeyTypeOffset, KeyType);
  PutU32(out + kEntrySizeOffset, EntrySize);
  PutU32(out + kCapacityOffset, Capacity);
  PutU32(out + kCountOffset, Count);
  PutU32(out + kLargestOffset, LargestRecord);
  PutU32(out + kFlagsOffset, Flags);
}

t_KdfHeader t_KdfHeader::Decode(const unsigned char* in) {
  t_KdfHeader header;
  std::memcpy(header.FileType.data(), in + kFileTypeOffset, header.FileType.size());
  header.KeyType = GetI16(in + kKeyTypeOffset);
  header.EntrySize = GetU32(in + kEntrySizeOffset);
  header.Capacity = GetU32(in + kCapacityOffset);
  header.Count = GetU32(in + kCountOffset);
  header.LargestRecord = GetU32(in + kLargestOffset);
  header.Flags = GetU32(in + kFlagsOffset);
  return header;
}

uint32_t KdfKeySize(int keyType) {
  // Indexed by key type; slot 0 is never returned because the range check turns 0 away.
  static constexpr uint32_t kKeySizes[] = {0, 4, 4, 8, 16, 32, 64, 128, 256, 384, 512};
  if (keyType < 1 || keyType > kKdfMaxKeyType) return 0;
  return kKeySizes[keyType];
}

// Example: key type 5 gives 32 + 8 = 40 bytes; key type 0 or 11 gives 0.
uint32_t KdfEntrySize(int keyType) {
  uint32_t keySize = KdfKeySize(keyType);
  // Each entry is the key, then the record's offset and length.
  return keySize == 0 ? 0 : keySize + 8;
}

bool ReadKdfFileHeader(const std::string& path, t_KdfHeader& header) {
  header.Init();
  // Share bits 0 means this reader forbids writers, so a file that an owner holds open for writing
  // is refused and this returns false.
  KdfHandle file = KdfCreateFile(path, kKdfRead, 0, kOpenExisting);
  if (!file.Valid()) return false;
  unsigned char bytes[kKdfHeaderSize];
  // Clearing the kept error first tells a short read at the end of the file, which keeps no error,
  // apart from a failed read.
  KdfKeepError(0);
  size_t got = KdfReadAt(file.Fd(), 0, bytes, sizeof bytes);
  if (got == sizeof bytes) {
    header = t_KdfHeader::Decode(bytes);
    return true;
  }
  // A short read with an error kept throws that system error; without one, the file is shorter
  // than a header.
  if (KdfKeptError() != 0) ThrowKdfSystemError(KdfKeptError(), path);
  ThrowKdfCode(kKdfUnknownError, path);
}

bool GetKdfFileType(const std::string& path, std::array<char, kKdfFileTypeSize>& fileType) {
  t_KdfHeader header;
  if (!ReadKdfFileHeader(path, header)) return false;
  fileType = header.FileType;
  return true;
}

}  // namespace glx
