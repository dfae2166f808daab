#include "ftp/listing/FtpItemData.h"

#include <algorithm>
#include <string>

#include "model/system/files/PathText.h"

namespace glx::ftp {
namespace {

constexpr size_t kModeStringLength = 10;
constexpr size_t kMaxPermissionDigits = 3;

// The rights of one class (owner, group or others) from its three
// characters of a lower-cased mode string.
int ClassRights(std::string_view rwx) {
  return (rwx[0] == 'r' ? 4 : 0) + (rwx[1] == 'w' ? 2 : 0) + (rwx[2] == 'x' ? 1 : 0);
}

}  // namespace

FtpItemData::FtpItemData(bool isFolder, int64_t size, std::string_view permissions, double modified)
    : Size(size), Modified(modified), Kind(isFolder ? FtpItemKind::Folder : FtpItemKind::File) {
  SetPermissions(permissions);
}

void FtpItemData::SetPermissions(std::string_view text) {
  std::string lower = LowerAtoZ(text);
  if (!lower.empty() && lower.size() <= kMaxPermissionDigits) {
    permissions_ = lower;
  } else if (lower.size() == kModeStringLength) {
    int mode = ClassRights(lower.substr(1, 3)) * 100 + ClassRights(lower.substr(4, 3)) * 10 +
               ClassRights(lower.substr(7, 3));
    permissions_ = std::to_string(mode);
  }
}

int CompareFoldersFirst(const FtpItemData& a, std::string_view captionA, const FtpItemData& b,
                        std::string_view captionB) {
  bool aFolder = a.Kind == FtpItemKind::Folder;
  bool bFolder = b.Kind == FtpItemKind::Folder;
  if (aFolder != bFolder) return aFolder ? -1 : 1;
  // Compared in place: a sort of a large listing makes millions of
  // comparisons, and a lower-cased copy of each name costs an allocation.
  const auto lower = [](char c) { return static_cast<unsigned char>(LowerAtoZ(c)); };
  const auto differ = std::mismatch(captionA.begin(), captionA.end(), captionB.begin(), captionB.end(),
                                    [&](char x, char y) { return lower(x) == lower(y); });
  if (differ.first != captionA.end() && differ.second != captionB.end())
    return lower(*differ.first) < lower(*differ.second) ? -1 : 1;
  return captionA.size() < captionB.size() ? -1 : (captionA.size() > captionB.size() ? 1 : 0);
}

}  // namespace glx::ftp
