/*
 * Routes each listing entry to one of three owned parsers through current_, which SetSystemType,
 * SwapParser and the first-line check in ParseList move. multiLine_ follows that choice, so only
 * VMS joins lines. ParseList walks the lines with an index it can rewind, so after a swap the
 * failing entry is parsed again by the other parser.
 */
#include "ftp/listing/FtpFileFactory.h"

#include <string_view>

#include "platform/Blanks.h"

namespace glx::ftp {

FTPFileFactory::FTPFileFactory(FtpSystemType type, DateTimeClock now) : unix_(now) { SetSystemType(type); }

void FTPFileFactory::SetSystemType(FtpSystemType type) {
  multiLine_ = false;
  switch (type) {
    case FtpSystemType::Windows: current_ = &windows_; break;
    case FtpSystemType::Vms:
      current_ = &vms_;
      multiLine_ = true;
      break;
    default: current_ = &unix_; break;
  }
}

void FTPFileFactory::SwapParser() {
  multiLine_ = false;
  if (current_ == &unix_)
    current_ = &windows_;
  else if (current_ == &windows_)
    current_ = &unix_;
}

std::vector<FTPFile> FTPFileFactory::ParseList(const std::vector<std::string>& lines) {
  std::vector<FTPFile> entries;
  bool typeChecked = false;
  size_t next = 0;
  while (next < lines.size()) {
    size_t first = next++;
    std::string_view line = TrimBlanks(lines[first]);
    if (line.empty()) continue;
    if (!typeChecked) {
      typeChecked = true;
      // Only the first non-blank line is checked; a later line that looks like UNIX under Windows
      // is left to the swap.
      if (current_ != &unix_ && UnixFileParser::IsUnix(line)) {
        current_ = &unix_;
        multiLine_ = false;
      }
    }
    std::string entry(line);
    // A VMS entry goes on until the next line with a version number.
    while (multiLine_ && next < lines.size()) {
      std::string_view more = TrimBlanks(lines[next]);
      if (more.find(';') != std::string_view::npos) break;
      if (!more.empty()) entry.append(" ").append(more);
      ++next;
    }
    try {
      if (auto file = current_->Parse(entry)) entries.push_back(std::move(*file));
    } catch (const FtPFileException&) {
      if (!swapAllowed_) throw FtPFileException("Failed to parse line '" + std::string(line) + "' ()");
      swapAllowed_ = false;
      SwapParser();
      // swapAllowed_ is a member, so the one swap is spent for the factory's whole life; rewinding
      // next to first re-reads the whole entry, joined lines included.
      next = first;
    }
  }
  return entries;
}

}  // namespace glx::ftp
