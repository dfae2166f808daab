#pragma once
// FTPFileFactory: one remote directory listing, as lines, into its entries.
// The profile's server type picks the parser; a listing that plainly comes
// from a UNIX server (its first line begins like a UNIX entry) is read as
// one whatever the type, and the first line that does not fit swaps UNIX
// and Windows once and reads that line again. A second misfit ends the
// parse. A factory serves one listing: make it, parse, drop it.

#include <string>
#include <vector>

#include "ftp/listing/DateTimeValue.h"
#include "ftp/listing/FtpFile.h"
#include "ftp/listing/UnixFileParser.h"
#include "ftp/listing/VMSFileParser.h"
#include "ftp/listing/WindowsFileParser.h"

namespace glx::ftp {

class FTPFileFactory {
 public:
  explicit FTPFileFactory(FtpSystemType type, DateTimeClock now = LocalNow);
  FTPFileFactory(const FTPFileFactory&) = delete;
  FTPFileFactory& operator=(const FTPFileFactory&) = delete;

  // Windows and VMS select their parsers (VMS entries may span lines);
  // anything else selects UNIX.
  void SetSystemType(FtpSystemType type);
  // UNIX becomes Windows and Windows UNIX; VMS stays. Entries are single
  // lines from then on.
  void SwapParser();

  // The entries of the listing's lines, in order; lines that are no entry
  // are skipped. Throws FtPFileException "Failed to parse line '...' ()"
  // with the line that still did not fit after the swap.
  std::vector<FTPFile> ParseList(const std::vector<std::string>& lines);

 private:
  UnixFileParser unix_;
  WindowsFileParser windows_;
  VMSFileParser vms_;
  FTPFileParser* current_ = &unix_;
  bool multiLine_ = false;
  bool swapAllowed_ = true;
};

}  // namespace glx::ftp
