#pragma once
// What a test of the whole FTP dialog sets up: a private home (the profile
// file lands there), a local folder, recorded message boxes, a fake modal
// runner (for the profiles dialog a failed connection opens) and keyring,
// and the host's record naming the product and the program folder.

#include <gtest/gtest.h>

#include <QWidget>
#include <string>

#include "FakeKeyring.h"
#include "FakeModalRunner.h"
#include "PrivateHome.h"
#include "ftp/profiles/FtpDialogInit.h"
#include "ftp/profiles/Profile.h"
#include "support/RecordingMessageHost.h"

namespace glx::test {

class FtpDialogFixture : public ::testing::Test {
 protected:
  void SetUp() override;

  // The selected profile of a server on 127.0.0.1 at port: user "user",
  // password "pw", this test's local folder and the server's root.
  ftp::TProfile LoopbackProfile(const std::string& name, int port) const;
  void WriteProfile(ftp::TProfile profile);
  void WriteProfile(int port) { WriteProfile(LoopbackProfile("Scripted", port)); }

  // The dialog's widget of that type and name; the test fails without one.
  template <typename T>
  T* Find(QWidget& dialog, const char* name) {
    T* widget = dialog.findChild<T*>(name);
    EXPECT_NE(widget, nullptr) << name;
    return widget;
  }

  PrivateHome home_;
  ScratchFolder local_;
  RecordingMessageHost boxes_;
  FakeModalRunner runner_;
  ftp::test::FakeKeyring keyring_;
  ftp::FtpDialogInit record_;
};

}  // namespace glx::test
