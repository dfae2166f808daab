/*
 * Maps the single root and the platform's drive types onto the item kinds the FTP dialog's local
 * list shows.
 */
#include "ftp/local/Volumes.h"

#include "platform/io/DriveType.h"

namespace glx::ftp {

std::vector<std::string> ListLogicalDrives() { return {"/"}; }

std::optional<FtpItemKind> GetDriveKind(const std::string& root) {
  switch (GetDriveType(root)) {
    case DriveType::Fixed:
    // A RAM disk is shown as a fixed drive.
    case DriveType::RamDisk: return FtpItemKind::FixedDrive;
    case DriveType::CdRom: return FtpItemKind::CdRomDrive;
    case DriveType::Remote: return FtpItemKind::NetworkDrive;
    case DriveType::Removable: return FtpItemKind::RemovableDrive;
    default: return std::nullopt;
  }
}

}  // namespace glx::ftp
