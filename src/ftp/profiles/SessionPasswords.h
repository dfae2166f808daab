#pragma once
// SessionPasswords: the passwords the user typed during this run for
// profiles whose password is not remembered (no keyring answered, or
// "Remember password" is off), so that the connections of this run can
// still log in. They stay in memory only, for as long as the library is
// loaded: never written to a file, a keyring or the log.

#include <map>
#include <string>
#include <string_view>

#include "ftp/profiles/Profile.h"

namespace glx::ftp {

class SessionPasswords {
 public:
  // The one store of this load of the library.
  static SessionPasswords& OfThisRun();

  // password becomes the profile's password for the login of that mode
  // (the anonymous one or the user's); an empty one forgets it.
  void Keep(std::string_view profileName, bool anonymous, std::string_view password);
  // Fills profile's empty passwords with those kept under its name.
  void FillIn(TProfile& profile) const;
  void Forget(std::string_view profileName);
  void Clear() { passwords_.clear(); }

 private:
  struct Typed {
    std::string Login;
    std::string Anonymous;
  };
  std::map<std::string, Typed> passwords_;  // by ProfileAccount
};

}  // namespace glx::ftp
