#pragma once
// The data behind every item of the FTP dialog's two lists: what the item
// is, its size, date and permissions. Both lists sort folders first.

#include <cstdint>
#include <string>
#include <string_view>

#include "ftp/listing/FtpFile.h"

namespace glx::ftp {

// Stored in list items by number; the gaps are kinds the lists never show.
enum class FtpItemKind : int32_t {
  File = 0,
  Folder = 1,
  RemoteLink = 4,
  FixedDrive = 5,  // fixed disks and RAM disks alike
  CdRomDrive = 6,
  NetworkDrive = 7,
  RemovableDrive = 8,
};

class FtpItemData {
 public:
  // Size 0, date-time 0, no permissions.
  explicit FtpItemData(FtpItemKind kind) : Kind(kind) {}
  // A file or folder of a listing; permissions as SetPermissions reads them.
  FtpItemData(bool isFolder, int64_t size, std::string_view permissions, double modified);

  // Up to three octal digits; empty when the listing gave none.
  const std::string& GetPermissions() const { return permissions_; }
  // Lower-cases text; one to three characters are kept as they are, a
  // ten-character UNIX mode string ("drwxr-xr-x") becomes its digits
  // ("755"; an owner with no rights gives two digits: "----r--r--" is
  // "44"). Any other length leaves the permissions unchanged.
  void SetPermissions(std::string_view text);

  int64_t Size = 0;  // bytes; 0 for folders and drives
  double Modified = 0;  // date-time value (DateTimeValue.h)
  FtpItemKind Kind = FtpItemKind::File;
  // The listing family a remote entry came from, which says whether Size
  // is exact or counts blocks (ServerTypes.h).
  FtpSystemType ListedBy = FtpSystemType::Unix;

 private:
  std::string permissions_;
};

// Orders list items: folders before everything else, then by caption with
// the letters A to Z compared without regard to case. Negative, 0 or
// positive as a comes before, with or after b.
int CompareFoldersFirst(const FtpItemData& a, std::string_view captionA, const FtpItemData& b,
                        std::string_view captionB);

}  // namespace glx::ftp
