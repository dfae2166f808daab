/*
 * Keeps ten history strings with the newest at index 0, and TShortList adds a current text and the
 * history's record form. Add cuts the text, looks for an entry equal to it ignoring A to Z case,
 * then shifts the entries down one place and writes the text first.
 */
#include "ftp/profiles/FtpMru.h"

#include <algorithm>

#include "platform/AsciiCase.h"

namespace glx::ftp {
namespace {

constexpr size_t kReservedBytes = 4;

}  // namespace

void TFtpMru::Add(std::string_view text) {
  std::string_view entry = CutUtf8(text, kMaxEntryLength);
  auto same = std::find_if(entries_.begin(), entries_.end(),
                           [&](const std::string& e) { return EqualIgnoringAtoZ(e, entry); });
  // A match that is already first returns early and keeps its stored case: adding "Pub" over a
  // first "pub" leaves "pub".
  if (same == entries_.begin()) return;
  // Dropping the equal entry leaves a free place at the end, which the
  // shift below then takes, so the history never holds the text twice.
  if (same != entries_.end()) {
    std::move(same + 1, entries_.end(), same);
    entries_.back().clear();
  }
  // With a match at index 3, entries 4-9 move to 3-8 and entry 9 is cleared. This shift then moves
  // 0-8 to 1-9, so only that cleared slot is lost. Without a match, entry 9 falls out.
  std::move_backward(entries_.begin(), entries_.end() - 1, entries_.end());
  entries_.front() = std::string(entry);
}

std::string TFtpMru::Get(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= kEntries) return {};
  return entries_[static_cast<size_t>(index)];
}

void TFtpMru::Clear() {
  for (std::string& entry : entries_) entry.clear();
}

void TShortList::SetCurrent(std::string_view text) { current_ = std::string(CutUtf8(text, kMaxCurrentLength)); }

void TShortList::Encode(RecordWriter& out) const {
  out.Zeros(kReservedBytes);
  // 4 reserved bytes + 10 × 256 + 256 for the current text = 2820 bytes, which is kRecordSize.
  for (const std::string& entry : entries_) out.Text(kEntrySize, entry);
  out.Text(kEntrySize, current_);
}

void TShortList::Decode(RecordReader& in) {
  in.Skip(kReservedBytes);
  for (std::string& entry : entries_) entry = in.Text(kEntrySize);
  current_ = in.Text(kEntrySize);
}

}  // namespace glx::ftp
