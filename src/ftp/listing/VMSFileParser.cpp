/*
 * Reads one line of a VMS directory listing into an FTPFile. Parse splits the line into fields and
 * lets IsNoEntry drop headers, totals and short lines. It then takes the name from field 0, the
 * size from field 1 and the date from fields 2 and 3 through ParseDateTime, and reads fields 4 and
 * 5 only when they are bracketed. A date or size that does not read becomes 0; only a first field
 * without ';' throws.
 */
#include "ftp/listing/VMSFileParser.h"

#include <string>
#include <vector>

#include "ftp/listing/DateTimeValue.h"
#include "ftp/listing/ServerTypes.h"
#include "platform/AsciiCase.h"

namespace glx::ftp {
namespace {

constexpr size_t kMinimumFields = 4;
constexpr std::string_view kDirectorySuffix = ".DIR";
// Three characters per month, "xx" filling the place of month 0.
constexpr std::string_view kMonths = "xxJANFEBMARAPRMAYJUNJULAUGSEPOCTNOVDEC";

bool IsNoEntry(const std::vector<ListingField>& fields) {
  if (fields.size() >= 2 && EqualIgnoringAtoZ(fields[0].text, "Directory")) return true;
  return fields.size() < kMinimumFields || EqualIgnoringAtoZ(fields[0].text, "Total");
}

bool Enclosed(std::string_view text, char open, char close) {
  return text.size() >= 2 && text.front() == open && text.back() == close;
}

void SetGroupAndOwner(FTPFile& file, std::string_view field) {
  size_t comma = field.find(',');
  if (comma == std::string_view::npos) {
    file.group = file.owner = std::string(field);
    return;
  }
  // For "[G,O]" the comma is at 2, so group is substr(1,1) "G" and owner substr(3,1) "O", both
  // brackets dropped; without a comma both get the whole field, brackets included.
  file.group = std::string(field.substr(1, comma - 1));
  file.owner = std::string(field.substr(comma + 1, field.size() - comma - 2));
}

}  // namespace

double VMSFileParser::ParseDateTime(std::string_view date, std::string_view time) {
  size_t dash = date.find('-');
  // The second dash must sit exactly three letters after the first: in "31-JAN-2005" the dash is
  // at 2, the second at 6, and the year starts at 7.
  if (dash == std::string_view::npos || dash + 5 > date.size() || date[dash + 4] != '-') return 0;
  // Counted from 1, a month's place divided by 3 is its number.
  size_t place = kMonths.find(date.substr(dash + 1, 3)) + 1;
  auto day = ParseNumber(date.substr(0, dash), 99);
  auto year = ParseNumber(date.substr(dash + 5), 9999);
  // A month that is not found gives npos + 1 = 0, and a match across two months, such as "NFE" at
  // 4 (place 5), fails place % 3.
  if (place == 0 || place % 3 != 0 || !day || !year) return 0;
  size_t colon = time.find(':');
  if (colon == std::string_view::npos) return 0;
  auto hour = ParseNumber(time.substr(0, colon), 99);
  // Only two characters after the colon are read, so "10:15:00" gives minute 15 and the seconds
  // are never looked at.
  auto minute = ParseNumber(time.substr(colon + 1, 2), 99);
  if (!hour || !minute) return 0;
  // A date that EncodeDateTime refuses also ends as 0.
  return EncodeDateTime(static_cast<int>(*year), static_cast<int>(place / 3), static_cast<int>(*day),
                        static_cast<int>(*hour), static_cast<int>(*minute))
      .value_or(0);
}

std::optional<FTPFile> VMSFileParser::Parse(std::string_view line) {
  std::vector<ListingField> fields = Split(line);
  if (fields.empty() || IsNoEntry(fields)) return std::nullopt;

  std::string_view nameAndVersion = fields[0].text;
  // The last ';' is taken, so only what follows it counts as the version.
  size_t semicolon = nameAndVersion.rfind(';');
  if (semicolon == std::string_view::npos)
    throw FtPFileException("File version number not found in name '" + std::string(nameAndVersion) + "'");
  FTPFile file;
  file.type = FtpSystemType::Vms;
  file.raw = std::string(line);
  std::string_view name = nameAndVersion.substr(0, semicolon);
  // Matched regardless of case: "DATA.DIR;1" becomes the directory "DATA".
  if (name.size() >= kDirectorySuffix.size() &&
      EqualIgnoringAtoZ(name.substr(name.size() - kDirectorySuffix.size()), kDirectorySuffix)) {
    file.directory = true;
    name.remove_suffix(kDirectorySuffix.size());
  }
  file.name = std::string(name);

  // The used blocks; a file's size is known only to within its last block.
  const int64_t block = SizeBlockOf(FtpSystemType::Vms);
  // Without a '/', the whole field is taken as the used blocks.
  std::string_view blocks = fields[1].text.substr(0, fields[1].text.find('/'));
  // Bounding the count by INT64_MAX / block keeps the product within int64_t; a count that does
  // not read gives size 0.
  file.size = ParseNumber(blocks, INT64_MAX / block).value_or(0) * block;
  file.date = ParseDateTime(fields[2].text, fields[3].text);
  if (fields.size() > 4 && Enclosed(fields[4].text, '[', ']')) SetGroupAndOwner(file, fields[4].text);
  if (fields.size() > 5 && Enclosed(fields[5].text, '(', ')') && fields[5].text.size() > 2)
    file.permissions = std::string(fields[5].text.substr(1, fields[5].text.size() - 3));
  return file;
}

}  // namespace glx::ftp
