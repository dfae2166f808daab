#pragma once

#include <cstdint>
#include <string>

namespace glx::ftp {

// The server family a listing comes from; the host profile stores the number.
enum class FtpSystemType : int32_t { AutoDetect = 0, Unix = 1, Windows = 2, Vms = 3 };

// One entry of a remote directory listing. Names are the server's bytes,
// passed back to it unchanged; they are never used as local paths unchecked.
struct FTPFile {
  bool link = false;
  int32_t linkCount = 1;
  std::string permissions;
  bool directory = false;
  int64_t size = 0;  // 64-bit: servers list files over 2 GiB
  std::string name;
  std::string linkedName;
  std::string owner;
  std::string group;
  double date = 0;  // day number and fraction since 1899-12-30; 0 when the line gives none
  std::string raw;
  FtpSystemType type = FtpSystemType::Unix;
};

}  // namespace glx::ftp
