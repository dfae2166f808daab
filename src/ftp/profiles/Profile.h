#pragma once
// TProfile: one host profile, as the profile file stores it (14124 bytes,
// little-endian):
//   0      32  profile name, zero-terminated (at most 31 bytes); its key
//   32     128 host address
//   160    32  user id
//   192    32  password: always written as zeros (remembered passwords
//              live in the desktop keyring); files of earlier versions may
//              hold one, which Decode reads so that it can be moved there
//   224    4   remember password, i32 0 or 1
//   228    4   selected, i32 0 or 1: the profile last shown by the profiles
//              dialog
//   232    8   port as text, empty meaning 21
//   240    4   server type, i32 (FtpSystemType)
//   244    4   time offset of the server in minutes, i32
//   248    4   anonymous login, i32 0 or 1
//   252    32  password of the anonymous login (by custom an e-mail address)
//   284    2820 x 4  histories: local folders, remote folders, local
//                    filters, remote filters (TShortList)
//   11564  512 notes
//   12076  4   maximum idle time, i32
//   12080  2044 reserved, zero
// Texts are cut on a UTF-8 boundary to leave room for their zero.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "ftp/listing/FtpFile.h"
#include "ftp/profiles/FtpMru.h"

namespace glx::ftp {

class TProfile {
 public:
  static constexpr size_t kRecordSize = 14124;
  static constexpr size_t kNameSize = 32;
  // The notes field, its zero included.
  static constexpr size_t kNotesSize = 512;

  // A profile of that name with every other value at its default: remember
  // password on, empty texts and histories, server type Auto Detect.
  explicit TProfile(std::string_view name = {});

  // Back to the defaults under a new name. The histories lose their
  // entries but keep their current texts.
  void Reset(std::string_view name);
  // At most 31 bytes of name, cut on a UTF-8 boundary.
  void SetName(std::string_view name);
  const std::string& GetName() const { return name_; }

  std::string Encode() const;  // kRecordSize bytes
  // Takes every field from a kRecordSize-byte record; false, changing
  // nothing, for a record of any other length.
  bool Decode(std::string_view record);

  std::string Host;
  std::string UserId;
  std::string Password;  // in memory only
  // In memory only: no keyring answered when this profile was read, so a
  // password it remembers is not in Password and must not be forgotten
  // for being empty.
  bool PasswordUnread = false;
  bool RememberPassword = true;
  bool Selected = false;
  std::string Port;
  FtpSystemType ServerType = FtpSystemType::AutoDetect;
  int32_t TimeOffsetMinutes = 0;
  bool Anonymous = false;
  std::string AnonymousPassword;
  TShortList LocalFolders;
  TShortList RemoteFolders;
  TShortList LocalFilters;
  TShortList RemoteFilters;
  std::string Notes;
  int32_t MaxIdleTime = 0;

 private:
  std::string name_;
};

}  // namespace glx::ftp
