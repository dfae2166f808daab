/*
 * Builds the data behind each list item, turning a listing's permission text into octal digits,
 * and orders items with folders first.
 */
#include "ftp/listing/FtpItemData.h"

#include <algorithm>
#include <string>

#include "model/system/files/PathText.h"
#include "platform/AsciiCase.h"

namespace glx::ftp {
namespace {

constexpr size_t kModeStringLength = 10;
constexpr size_t kMaxPermissionDigits = 3;

// The rights of one class (owner, group or others) from its three
// characters of a lower-cased mode string.
int ClassRights(std::string_view rwx) {
  // Only these exact letters count, after lower-casing: "r-x" gives 4 + 0 + 1 = 5.
  return (rwx[0] == 'r' ? 4 : 0) + (rwx[1] == 'w' ? 2 : 0) + (rwx[2] == 'x' ? 1 : 0);
}

}  // namespace

FtpItemData::FtpItemData(bool isFolder, int64_t size, std::string_view permissions, double modified)
    : Size(size), Modified(modified), Kind(isFolder ? FtpItemKind::Folder : FtpItemKind::File) {
  SetPermissions(permissions);
}

void FtpItemData::SetPermissions(std::string_view text) {
  std::string lower = LowerAtoZ(text);
  // Short text is kept as it is, with no check that it is digits.
  if (!lower.empty() && lower.size() <= kMaxPermissionDigits) {
    permissions_ = lower;
  } else if (lower.size() == kModeStringLength) {
    // The first character, the entry's type, is skipped; the three classes start at positions 1, 4
    // and 7.
    int mode = ClassRights(lower.substr(1, 3)) * 100 + ClassRights(lower.substr(4, 3)) * 10 +
               ClassRights(lower.substr(7, 3));
    permissions_ = std::to_string(mode);
  }
}

int CompareFoldersFirst(const FtpItemData& a, std::string_view captionA, const FtpItemData& b,
                        std::string_view captionB) {
  bool aFolder = a.Kind == FtpItemKind::Folder;
  bool bFolder = b.Kind == FtpItemKind::Folder;
  // Only the Folder kind comes first; links and drives sort among the files by caption.
  if (aFolder != bFolder) return aFolder ? -1 : 1;
  return CompareIgnoringAtoZ(captionA, captionB);
}

}  // namespace glx::ftp
