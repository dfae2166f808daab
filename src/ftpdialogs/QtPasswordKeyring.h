#pragma once
// Remembered FTP passwords in the desktop's keyring (Secret Service or
// KWallet) through QtKeychain. Each call waits for the keyring's answer in
// a local event loop; a keyring that does not answer counts as none.

#include <string>

#include "ftp/profiles/PasswordKeyring.h"

namespace glx::ftp {

class QtPasswordKeyring final : public IPasswordKeyring {
 public:
  // service: the keyring's folder for the accounts (the product's name).
  explicit QtPasswordKeyring(std::string service) : service_(std::move(service)) {}

  bool StorePassword(const std::string& account, const std::string& password) override;
  KeyringRead LoadPassword(const std::string& account) override;
  bool RemovePassword(const std::string& account) override;

 private:
  std::string service_;
};

}  // namespace glx::ftp
