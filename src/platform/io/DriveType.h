#pragma once
#include <string>

namespace glx {

// The kinds of drive the system distinguishes, with Win32's numbering so
// stored values and comparisons carry over.
enum class DriveType : int {
  Unknown = 0,
  NoRootDir = 1,
  Removable = 2,
  Fixed = 3,
  Remote = 4,
  CdRom = 5,
  RamDisk = 6,
};

// The kind of drive that holds path (or its nearest existing parent), from
// statfs: an iso9660 or udf file system, or a read-only mount, counts as a
// CD-ROM; network file systems are Remote; tmpfs/ramfs are RamDisk. A path
// with no existing parent at all is NoRootDir.
DriveType GetDriveType(const std::string& path);

}  // namespace glx
