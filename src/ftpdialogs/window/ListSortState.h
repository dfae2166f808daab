#pragma once
// The sort order of one of the FTP dialog's lists: a column (0 name, 1
// date, 2 size) and a direction bit per column (0x100 name, 0x200 date,
// 0x400 size; set means ascending). A header click flips the column's bit
// in the list's own direction bits and sorts by that column.

#include <string_view>

#include "ftp/listing/FtpItemData.h"

namespace glx::ftp {

class ListSortState {
 public:
  static constexpr int kInitialState = 0x700;

  // directionBits: where the list's header clicks start from.
  explicit ListSortState(int directionBits) : direction_bits_(directionBits) {}

  void ColumnClick(int column);
  int State() const { return state_; }
  int Column() const { return state_ & 0xFF; }

  // Negative, 0 or positive as a sorts before, with or after b: folders
  // first by name, dates, or sizes, turned round when the column's bit is
  // clear.
  int Compare(const FtpItemData& a, std::string_view captionA, const FtpItemData& b,
              std::string_view captionB) const;

 private:
  int state_ = kInitialState;
  int direction_bits_;
};

}  // namespace glx::ftp
