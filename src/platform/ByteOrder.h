#pragma once
// Raw records on disk are little-endian: every fixed-width number is stored
// least-significant byte first, whatever the host. Records are always
// serialised field by field through these helpers, never by copying a struct.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace glx {

inline void PutU16(unsigned char* p, uint16_t v) {
  p[0] = static_cast<unsigned char>(v);
  p[1] = static_cast<unsigned char>(v >> 8);
}

inline void PutU32(unsigned char* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}

inline void PutI32(unsigned char* p, int32_t v) { PutU32(p, static_cast<uint32_t>(v)); }
inline void PutI16(unsigned char* p, int16_t v) { PutU16(p, static_cast<uint16_t>(v)); }

inline uint16_t GetU16(const unsigned char* p) {
  return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

inline uint32_t GetU32(const unsigned char* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

inline int32_t GetI32(const unsigned char* p) { return static_cast<int32_t>(GetU32(p)); }
inline int16_t GetI16(const unsigned char* p) { return static_cast<int16_t>(GetU16(p)); }

// A fixed text field: the text cut to at most size - 1 bytes on a UTF-8
// character boundary, then zero-padded to the full field.
void PutText(unsigned char* p, size_t size, std::string_view text);

// Reads a fixed text field up to its first zero (or its end when it has none).
std::string GetText(const unsigned char* p, size_t size);

// Cuts text to at most max bytes without splitting a UTF-8 sequence.
std::string_view CutUtf8(std::string_view text, size_t max);

// Appends fields to a growing record, little-endian, for writers that build
// a record of known layout one field after another.
class RecordWriter {
 public:
  explicit RecordWriter(size_t reserve = 0) { bytes_.reserve(reserve); }
  RecordWriter& U8(uint8_t v) { bytes_.push_back(static_cast<char>(v)); return *this; }
  RecordWriter& U16(uint16_t v);
  RecordWriter& U32(uint32_t v);
  RecordWriter& I32(int32_t v) { return U32(static_cast<uint32_t>(v)); }
  RecordWriter& Text(size_t size, std::string_view text);
  RecordWriter& Zeros(size_t count) { bytes_.append(count, '\0'); return *this; }
  RecordWriter& Bytes(std::string_view raw) { bytes_.append(raw); return *this; }
  const std::string& Data() const { return bytes_; }
  std::string Take() { return std::move(bytes_); }

 private:
  std::string bytes_;
};

// Reads fields in order from a record; reading past the end yields zeros and
// marks the reader as overrun, so a short record never reads out of bounds.
class RecordReader {
 public:
  RecordReader(const void* data, size_t size)
      : p_(static_cast<const unsigned char*>(data)), size_(size) {}
  explicit RecordReader(std::string_view bytes) : RecordReader(bytes.data(), bytes.size()) {}
  uint8_t U8();
  uint16_t U16();
  uint32_t U32();
  int32_t I32() { return static_cast<int32_t>(U32()); }
  std::string Text(size_t size);
  void Skip(size_t count);
  size_t Offset() const { return pos_; }
  size_t Remaining() const { return pos_ < size_ ? size_ - pos_ : 0; }
  bool Overrun() const { return overrun_; }

 private:
  const unsigned char* Take(size_t count);
  const unsigned char* p_;
  size_t size_;
  size_t pos_ = 0;
  bool overrun_ = false;
};

}  // namespace glx
