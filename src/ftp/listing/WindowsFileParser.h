#pragma once
// Lines of the Windows (IIS, MS-DOS style) listing: date, time, "<DIR>" or
// the size, then the name.
//   02-10-05  10:15AM       <DIR>          pub
//   02-10-2005  22:15              1048576 a b.txt
// The date is month-day-year; a two-digit year below 70 lies in the 2000s.
// A date or time that does not read gives date 0, and a size that is no
// number gives 0: only a line of fewer than three fields fails.

#include <optional>
#include <string_view>

#include "ftp/listing/FtpFileParser.h"

namespace glx::ftp {

class WindowsFileParser : public FTPFileParser {
 public:
  static constexpr std::string_view kDirectoryMarker = "<DIR>";

  std::optional<FTPFile> Parse(std::string_view line) override;
};

}  // namespace glx::ftp
