/*
 * Keeps typed passwords in a map keyed by ProfileAccount, so profile names that differ only in A
 * to Z case share one entry. FillIn writes only into empty fields, so it never replaces a password
 * the profile already holds.
 */
#include "ftp/profiles/SessionPasswords.h"

#include "ftp/profiles/PasswordKeyring.h"

namespace glx::ftp {

SessionPasswords& SessionPasswords::OfThisRun() {
  static SessionPasswords passwords;
  return passwords;
}

void SessionPasswords::Keep(std::string_view profileName, bool anonymous, std::string_view password) {
  Typed& typed = passwords_[ProfileAccount(profileName)];
  (anonymous ? typed.Anonymous : typed.Login) = password;
  // operator[] creates the entry if it is missing. When both passwords are then empty it is erased
  // again, so no empty entry is left behind.
  if (typed.Login.empty() && typed.Anonymous.empty()) Forget(profileName);
}

void SessionPasswords::FillIn(TProfile& profile) const {
  auto found = passwords_.find(ProfileAccount(profile.GetName()));
  if (found == passwords_.end()) return;
  // The entry may hold only an anonymous password, so Login can be empty here and the field stays
  // empty.
  if (profile.Password.empty()) profile.Password = found->second.Login;
  if (profile.AnonymousPassword.empty()) profile.AnonymousPassword = found->second.Anonymous;
}

void SessionPasswords::Forget(std::string_view profileName) { passwords_.erase(ProfileAccount(profileName)); }

}  // namespace glx::ftp
