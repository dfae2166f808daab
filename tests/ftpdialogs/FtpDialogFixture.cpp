/*
 * Prepares each FTP dialog test. SetUp empties the passwords remembered during this run and fills
 * the host record with its caption, product name and program folder. LoopbackProfile builds a
 * ready-to-connect profile, and WriteProfile saves it through the fake keyring.
 */
#include "FtpDialogFixture.h"

#include "ftp/profiles/FtpDataFile.h"
#include "ftp/profiles/SessionPasswords.h"

namespace glx::test {

void FtpDialogFixture::SetUp() {
  ftp::SessionPasswords::OfThisRun().Clear();
  ftp::FtpDialogInitView init(record_.Data());
  init.SetText(ftp::FtpDialogInit::kCaption, "Glimmerax FTP");
  init.SetText(ftp::FtpDialogInit::kProductName, "Glimmerax");
  init.SetText(ftp::FtpDialogInit::kProgramFolder, std::string(GLX_PROGRAM_DIR) + "/");
}

ftp::TProfile FtpDialogFixture::LoopbackProfile(const std::string& name, int port) const {
  ftp::TProfile profile(name);
  profile.Host = "127.0.0.1";
  profile.Port = std::to_string(port);
  profile.UserId = "user";
  profile.Password = "pw";
  profile.Selected = true;
  profile.LocalFolders.SetCurrent(local_.path());
  profile.RemoteFolders.SetCurrent("/");
  return profile;
}

void FtpDialogFixture::WriteProfile(ftp::TProfile profile) {
  ftp::FtpDataFile file("Glimmerax", &keyring_);
  // An ASSERT here ends only this helper; the calling test goes on after a failed write.
  ASSERT_TRUE(file.WriteProfile(profile));
}

}  // namespace glx::test
