/*
 * Implements the fixed text fields and the sequential record writer and reader; the writer appends
 * little-endian bytes to its string, and the reader hands out bounds-checked pointers through
 * Take.
 */
#include "platform/ByteOrder.h"

#include <algorithm>

namespace glx {

std::string_view CutUtf8(std::string_view text, size_t max) {
  if (text.size() <= max) return text;
  size_t end = max;
  // Step back over continuation bytes so the cut lands before a lead byte.
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  // For example, "aé" (61 C3 A9) cut to 2: byte 2 is A9, a continuation byte, so the cut falls at
  // 1 and gives "a".
  return text.substr(0, end);
}

void PutText(unsigned char* p, size_t size, std::string_view text) {
  // The whole field is zeroed first and at most size - 1 bytes are copied, so the padding and a
  // terminating zero are always there.
  std::memset(p, 0, size);
  if (size == 0) return;
  std::string_view cut = CutUtf8(text, size - 1);
  std::memcpy(p, cut.data(), cut.size());
}

std::string GetText(const unsigned char* p, size_t size) {
  const unsigned char* end = std::find(p, p + size, 0);
  return std::string(reinterpret_cast<const char*>(p), static_cast<size_t>(end - p));
}

RecordWriter& RecordWriter::U16(uint16_t v) {
  unsigned char b[2];
  PutU16(b, v);
  bytes_.append(reinterpret_cast<char*>(b), 2);
  return *this;
}

RecordWriter& RecordWriter::U32(uint32_t v) {
  unsigned char b[4];
  PutU32(b, v);
  bytes_.append(reinterpret_cast<char*>(b), 4);
  return *this;
}

RecordWriter& RecordWriter::Text(size_t size, std::string_view text) {
  size_t at = bytes_.size();
  bytes_.append(size, '\0');
  PutText(reinterpret_cast<unsigned char*>(bytes_.data() + at), size, text);
  return *this;
}

const unsigned char* RecordReader::Take(size_t count) {
  if (count > Remaining()) {
    // After an overrun the position jumps to the end, so every later read also fails and yields
    // zeros or an empty text.
    overrun_ = true;
    pos_ = size_;
    return nullptr;
  }
  const unsigned char* at = p_ + pos_;
  pos_ += count;
  return at;
}

uint8_t RecordReader::U8() {
  const unsigned char* p = Take(1);
  return p ? p[0] : 0;
}

uint16_t RecordReader::U16() {
  const unsigned char* p = Take(2);
  return p ? GetU16(p) : 0;
}

uint32_t RecordReader::U32() {
  const unsigned char* p = Take(4);
  return p ? GetU32(p) : 0;
}

std::string RecordReader::Text(size_t size) {
  const unsigned char* p = Take(size);
  return p ? GetText(p, size) : std::string();
}

void RecordReader::Skip(size_t count) { Take(count); }

}  // namespace glx
