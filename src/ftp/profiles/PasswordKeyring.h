#pragma once
// Where remembered FTP passwords are kept: the desktop's keyring, never the
// profile file. The FTP dialogs install an adapter over the desktop's
// secret service; tests use a fake. Accounts are named by ProfileAccount.

#include <optional>
#include <string>
#include <string_view>

#include "platform/AsciiCase.h"

namespace glx::ftp {

// The account of a profile's password: its name with the case its key
// ignores folded away, so that "Web" and "WEB" share their password.
inline std::string ProfileAccount(std::string_view profileName) { return LowerAtoZ(profileName); }

// What a keyring said when asked for a password.
struct KeyringRead {
  // A keyring answered, with a password or with none; a keyring that is
  // locked, missing or silent does not.
  bool answered = false;
  std::optional<std::string> password;
};

class IPasswordKeyring {
 public:
  virtual ~IPasswordKeyring() = default;
  // Keeps password for account, replacing any; false when no keyring took it.
  virtual bool StorePassword(const std::string& account, const std::string& password) = 0;
  // The password kept for account, if a keyring answered and holds one.
  virtual KeyringRead LoadPassword(const std::string& account) = 0;
  // Forgets account's password; false when no keyring answered.
  virtual bool RemovePassword(const std::string& account) = 0;
};

}  // namespace glx::ftp
