#pragma once
// The drives the FTP dialog's local list offers. The file system has one
// root, so there is one drive: "/".

#include <optional>
#include <string>
#include <vector>

#include "ftp/listing/FtpItemData.h"

namespace glx::ftp {

// The roots of every drive, each with its trailing "/".
std::vector<std::string> ListLogicalDrives();

// The list item kind of the drive that holds root; nothing for a kind the
// lists do not show (no such path, unknown file system).
std::optional<FtpItemKind> GetDriveKind(const std::string& root);

}  // namespace glx::ftp
