#pragma once
// A keyring for tests: passwords in a map, a switch for a keyring that
// does not answer, and a count of reads that go unanswered (a keyring
// that is locked for a moment).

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
  KeyringRead LoadPassword(const std::string& account) override {
    if (!answers || unanswered_reads > 0) {
      if (unanswered_reads > 0) --unanswered_reads;
      return {};
    }
    auto found = passwords.find(account);
    if (found == passwords.end()) return {true, std::nullopt};
    return {true, found->second};
  }
  bool RemovePassword(const std::string& account) override {
    if (!answers) return false;
    passwords.erase(account);
    return true;
  }

  bool answers = true;
  int unanswered_reads = 0;
  std::map<std::string, std::string> passwords;
};

}  // namespace glx::ftp::test
