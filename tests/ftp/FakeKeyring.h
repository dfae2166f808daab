#pragma once
// A keyring for tests: passwords in a map, and a switch for a keyring that
// does not answer.

#include <map>
#include <optional>
#include <string>

#include "ftp/profiles/PasswordKeyring.h"

namespace glx::ftp::test {

class FakeKeyring : public IPasswordKeyring {
 public:
  bool StorePassword(const std::string& account, const std::string& password) override {
    if (!answers) return false;
    passwords[account] = password;
    return true;
  }
  std::optional<std::string> LoadPassword(const std::string& account) override {
    auto found = passwords.find(account);
    if (!answers || found == passwords.end()) return std::nullopt;
    return found->second;
  }
  bool RemovePassword(const std::string& account) override {
    if (!answers) return false;
    passwords.erase(account);
    return true;
  }

  bool answers = true;
  std::map<std::string, std::string> passwords;
};

}  // namespace glx::ftp::test
