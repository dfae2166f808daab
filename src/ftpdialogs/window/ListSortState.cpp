/*
 * Keeps the sort column in the low byte of state_ and one ascending bit per column above it, read
 * by Compare.
 */
#include "ftpdialogs/window/ListSortState.h"

namespace glx::ftp {
namespace {

template <typename T>
int Order(T a, T b) {
  return a < b ? -1 : (b < a ? 1 : 0);
}

}  // namespace

void ListSortState::ColumnClick(int column) {
  // Example: bits 0x700 and a click on column 1 give bits 0x500 and state 0x501, sorting by date
  // descending; a second click restores ascending.
  direction_bits_ ^= 0x100 << column;
  state_ = direction_bits_ | column;
}

int ListSortState::Compare(const FtpItemData& a, std::string_view captionA, const FtpItemData& b,
                           std::string_view captionB) const {
  int result = 0;
  switch (Column()) {
    case 1: result = Order(a.Modified, b.Modified); break;
    case 2: result = Order(a.Size, b.Size); break;
    default: result = CompareFoldersFirst(a, captionA, b, captionB); break;
  }
  // The direction is read from state_, which carries the direction bits as of the last click.
  const bool ascending = (state_ & (0x100 << Column())) != 0;
  return ascending ? result : -result;
}

}  // namespace glx::ftp
