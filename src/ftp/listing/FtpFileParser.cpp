/*
 * Helpers shared by the listing parsers: a splitter on blanks that keeps each field's offset so
 * callers can slice the raw line, a month-name lookup, and a decimal reader that refuses values
 * above its limit.
 */
#include "ftp/listing/FtpFileParser.h"

#include <array>

#include "platform/AsciiCase.h"

namespace glx::ftp {
namespace {

// Compared as unsigned, so bytes of 128 and above, as in UTF-8 names, stay inside fields.
bool IsSeparator(char c) { return static_cast<unsigned char>(c) <= ' '; }

}  // namespace

std::vector<ListingField> FTPFileParser::Split(std::string_view line) {
  std::vector<ListingField> fields;
  size_t at = 0;
  while (at < line.size()) {
    while (at < line.size() && IsSeparator(line[at])) ++at;
    size_t start = at;
    while (at < line.size() && !IsSeparator(line[at])) ++at;
    if (at > start) fields.push_back({line.substr(start, at - start), start});
  }
  return fields;
}

int FTPFileParser::MonthNumber(std::string_view text) {
  static constexpr std::array<std::string_view, 12> kMonths = {
      "jan", "feb", "mar", "apr", "may", "jun", "jul", "aug", "sep", "oct", "nov", "dec"};
  for (size_t i = 0; i < kMonths.size(); ++i)
    if (EqualIgnoringAtoZ(text, kMonths[i])) return static_cast<int>(i) + 1;
  return 0;
}

std::optional<int64_t> FTPFileParser::ParseNumber(std::string_view text, int64_t max) {
  if (text.empty()) return std::nullopt;
  int64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    int digit = c - '0';
    // Checks value * 10 + digit <= max without computing it: with max 99, value 10 and digit 0, 10
    // > 9, so "100" is refused.
    if (value > (max - digit) / 10) return std::nullopt;
    value = value * 10 + digit;
  }
  return value;
}

}  // namespace glx::ftp
