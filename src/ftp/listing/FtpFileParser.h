#pragma once
// The base of the directory-listing parsers: a parser turns one listing
// entry (a trimmed line; a VMS entry may join several lines) into an
// FTPFile, or into nothing for lines that are no entry (totals, headers).
// A line that does not fit the parser's form throws FtPFileException, which
// the factory takes as a sign to try the other parser.
//
// Listing lines come from the server and are taken as untrusted bytes:
// every field is checked before use and names are kept exactly as listed.

#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ftp/listing/FtpFile.h"

namespace glx::ftp {

class FtPFileException : public std::exception {
 public:
  explicit FtPFileException(std::string message) : message_(std::move(message)) {}
  const char* what() const noexcept override { return message_.c_str(); }
  const std::string& Message() const { return message_; }

 private:
  std::string message_;
};

// One field of a listing line and where it starts in the line.
struct ListingField {
  std::string_view text;
  size_t offset = 0;
  size_t End() const { return offset + text.size(); }
};

class FTPFileParser {
 public:
  virtual ~FTPFileParser() = default;
  // The entry a listing entry describes; nothing when it is no entry.
  // Throws FtPFileException when it does not fit this parser's form.
  virtual std::optional<FTPFile> Parse(std::string_view line) = 0;

  // The runs of characters above code 32 (blanks, tabs and control
  // characters separate fields); empty fields do not occur.
  static std::vector<ListingField> Split(std::string_view line);
  // "jan" to "dec", any letter case, as 1 to 12; 0 for anything else.
  static int MonthNumber(std::string_view text);
  // A text of decimal digits only, within max; nothing otherwise.
  static std::optional<int64_t> ParseNumber(std::string_view text, int64_t max = INT64_MAX);
  static bool StartsWithDigit(std::string_view text) { return !text.empty() && text[0] >= '0' && text[0] <= '9'; }
};

}  // namespace glx::ftp
