#pragma once
// Where remembered FTP passwords are kept: the desktop's keyring, never the
// profile file. The FTP dialogs install an adapter over the desktop's
// secret service; tests use a fake. Accounts are named by ProfileAccount.

#include <optional>
#include <string>

namespace glx::ftp {

class IPasswordKeyring {
 public:
  virtual ~IPasswordKeyring() = default;
  // Keeps password for account, replacing any; false when no keyring took it.
  virtual bool StorePassword(const std::string& account, const std::string& password) = 0;
  // The password kept for account; nothing when there is none or no keyring
  // answered.
  virtual std::optional<std::string> LoadPassword(const std::string& account) = 0;
  // Forgets account's password; false when no keyring answered.
  virtual bool RemovePassword(const std::string& account) = 0;
};

}  // namespace glx::ftp
