#pragma once
// Entries of the VMS directory listing; a long name may push the rest of an
// entry onto the next line, which the factory then joins to it.
//   DATA.DIR;1      1/3     31-JAN-2005 10:15:00  [GROUP,OWNER]  (RWE,RWE,RE,E)
// Name with version, used/allocated blocks, date and time, [group,owner],
// (system,owner,group,world rights). The "Directory ..." header and the
// "Total of ..." line are no entries.

#include <optional>
#include <string_view>

#include "ftp/listing/FtpFileParser.h"

namespace glx::ftp {

class VMSFileParser : public FTPFileParser {
 public:
  std::optional<FTPFile> Parse(std::string_view line) override;

  // "dd-MMM-yyyy" and "hh:mm[:ss[.cc]]" (24-hour, month in capitals, a day
  // of one digit allowed, seconds ignored); 0 when they do not read.
  static double ParseDateTime(std::string_view date, std::string_view time);
};

}  // namespace glx::ftp
