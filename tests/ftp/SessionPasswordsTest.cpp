// The passwords typed during a run: kept per profile and login mode, found
// whatever the case of the name, and only where nothing else supplied one.

#include "ftp/profiles/SessionPasswords.h"

#include <gtest/gtest.h>

namespace glx::ftp {
namespace {

TEST(SessionPasswords, FillOnlyTheEmptyPasswordsOfTheSameProfile) {
  SessionPasswords typed;
  typed.Keep("Web", false, "login-pw");
  typed.Keep("Web", true, "me@example.org");

  TProfile sameName("WEB");
  typed.FillIn(sameName);
  EXPECT_EQ(sameName.Password, "login-pw");
  EXPECT_EQ(sameName.AnonymousPassword, "me@example.org");

  // A password from the keyring or the file stays.
  TProfile remembered("web");
  remembered.Password = "from keyring";
  typed.FillIn(remembered);
  EXPECT_EQ(remembered.Password, "from keyring");

  TProfile other("Webs");
  typed.FillIn(other);
  EXPECT_EQ(other.Password, "");
}

TEST(SessionPasswords, AnEmptyPasswordOrForgetDropsWhatWasTyped) {
  SessionPasswords typed;
  typed.Keep("Web", false, "login-pw");
  typed.Keep("Web", true, "me@example.org");
  typed.Keep("Web", false, "");
  TProfile web("Web");
  typed.FillIn(web);
  EXPECT_EQ(web.Password, "");
  EXPECT_EQ(web.AnonymousPassword, "me@example.org");

  typed.Forget("WEB");
  TProfile again("Web");
  typed.FillIn(again);
  EXPECT_EQ(again.AnonymousPassword, "");
}

}  // namespace
}  // namespace glx::ftp
