#pragma once
// The ten-entry histories of a host profile (folders and filters the user
// went to, most recent first), and the record a history keeps inside the
// profile:
//   0     4 bytes reserved (the slot of a pointer in earlier writers'
//         memory; any value, ignored on read, written 0)
//   4     ten entries of 256 bytes, zero-terminated, entry 0 the most
//         recent, empty entries all zero
//   2564  256 bytes: the current text, the entry shown when the profile
//         was saved

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/ByteOrder.h"

namespace glx::ftp {

class TFtpMru {
 public:
  static constexpr size_t kEntries = 10;
  static constexpr size_t kEntrySize = 256;
  // An entry keeps at most this many bytes (cut on a UTF-8 boundary).
  static constexpr size_t kMaxEntryLength = 254;

  // Puts text first. A text already there (ignoring the case of A to Z)
  // moves up instead of appearing twice, except that one already first
  // keeps its own letter case; a new text pushes the oldest out.
  void Add(std::string_view text);
  // The entry for index 0 to 9; empty for any other index.
  std::string Get(int index) const;
  void Clear();
  // Takes the other history's entries.
  void Assign(const TFtpMru& other) { entries_ = other.entries_; }

 protected:
  std::array<std::string, kEntries> entries_;
};

class TShortList : public TFtpMru {
 public:
  static constexpr size_t kRecordSize = 2820;
  static constexpr size_t kMaxCurrentLength = 255;

  const std::string& GetCurrent() const { return current_; }
  void SetCurrent(std::string_view text);

  void Encode(RecordWriter& out) const;  // kRecordSize bytes
  void Decode(RecordReader& in);

 private:
  std::string current_;
};

}  // namespace glx::ftp
