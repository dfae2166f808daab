/*
 * Classifies the drive under a path. It walks up to the nearest path that statfs accepts, then
 * matches that file system's type against known magic numbers. Failing a match, a read-only mount
 * counts as a CD-ROM, and anything else is Fixed.
 */
#include "platform/io/DriveType.h"

#include <sys/statfs.h>
#include <sys/statvfs.h>

namespace glx {
namespace {

// Magic numbers from statfs(2); the headers that define them are not
// available everywhere, so they are listed here.
constexpr long kIso9660 = 0x9660;
constexpr long kUdf = 0x15013346;
constexpr long kNfs = 0x6969;
constexpr long kSmb = 0x517B;
constexpr long kCifs = 0xFF534D42;
constexpr long kSmb2 = 0xFE534D42;
constexpr long kFuse = 0x65735546;
constexpr long kTmpfs = 0x01021994;
constexpr long kRamfs = 0x858458F6;

std::string ExistingAncestor(std::string path) {
  struct statfs probe {};
  while (!path.empty()) {
    if (statfs(path.c_str(), &probe) == 0) return path;
    // Walks up one component at a time: "/a/b/c" tries "/a/b", then "/a", then "/"; a relative
    // name with no slash left gives empty.
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return std::string();
    path = slash == 0 ? std::string("/") : path.substr(0, slash);
    if (path == "/") return statfs("/", &probe) == 0 ? path : std::string();
  }
  return path;
}

}  // namespace

DriveType GetDriveType(const std::string& path) {
  std::string at = ExistingAncestor(path.empty() ? std::string("/") : path);
  if (at.empty()) return DriveType::NoRootDir;
  struct statfs fs {};
  if (statfs(at.c_str(), &fs) != 0) return DriveType::Unknown;
  long type = static_cast<long>(fs.f_type);
  if (type == kIso9660 || type == kUdf) return DriveType::CdRom;
  if (type == kNfs || type == kSmb || type == kCifs || type == kSmb2) return DriveType::Remote;
  if (type == kTmpfs || type == kRamfs) return DriveType::RamDisk;
  struct statvfs vfs {};
  // Any other read-only mount counts as a CD-ROM, but a FUSE mount stays Fixed even when
  // read-only.
  if (statvfs(at.c_str(), &vfs) == 0 && (vfs.f_flag & ST_RDONLY) && type != kFuse)
    return DriveType::CdRom;
  return DriveType::Fixed;
}

}  // namespace glx
