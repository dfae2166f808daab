#pragma once
// The program-wide table of open message files. A message number is the
// position of its text in the file, not an index:
//   bits 0..19   byte offset of the text
//   bits 20..31  length of the text in bytes
// so a lookup is one read. Texts are plain 8-bit text and need not be
// zero-terminated; a text shorter than its length is padded with zeros.
//
// Files are shared by path (compared ignoring ASCII case) and counted by
// reference. Every function is safe to call from any thread.

#include <cstdint>
#include <span>
#include <string_view>

namespace glx {

using MessageNumber = uint32_t;
using MessageFileHandle = uint8_t;

// The handle of no file; handles of open files are 0 to 254.
constexpr MessageFileHandle kNoMessageFile = 255;

constexpr uint32_t MessageOffset(MessageNumber number) { return number & 0xFFFFF; }
constexpr uint32_t MessageLength(MessageNumber number) { return number >> 20; }
constexpr MessageNumber MakeMessageNumber(uint32_t offset, uint32_t length) {
  return length << 20 | offset;
}

// Takes a reference on the file at path, opening it when no entry has that
// path yet. kNoMessageFile for an empty path, a file that cannot be opened,
// or a full table.
MessageFileHandle OpenMessageFile(std::string_view path);

// Drops a reference; the last one closes the file. Unknown handles are ignored.
void CloseMessageFile(MessageFileHandle handle);

// Zero-fills buffer, then reads min(length, buffer size) bytes of the text.
// Returns buffer.data() when the first byte read is not zero, else nullptr.
const char* ReadMessageString(MessageFileHandle handle, MessageNumber number,
                              std::span<char> buffer);

// ReadMessageString, then terminates the text at its length (at the last
// byte of the buffer when the text does not fit).
const char* GetMessageString(MessageFileHandle handle, MessageNumber number,
                             std::span<char> buffer);

// GetMessageString with %1..%9 replaced by inserts[0..8] and "%%" made one
// "%". A placeholder without an insert, or whose insert would not fit in the
// buffer with its terminating zero, stays as it is. The scan resumes one
// character into each replacement, so placeholders inside an insert are
// expanded too (bounded by the buffer size).
const char* FormatMessageString(MessageFileHandle handle, MessageNumber number,
                                std::span<char> buffer,
                                std::span<const std::string_view> inserts);

}  // namespace glx
