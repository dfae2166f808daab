#pragma once
// A fixture for tests that drive a client session against a server of the
// test's own on 127.0.0.1 (FtpTestServers.h): logged in as "user" with
// "pw", starting in the root folder.

#include <gtest/gtest.h>

#include <string>

#include "FtpTestServers.h"
#include "ftp/protocol/FtpConnection.h"
#include "ftp/protocol/FtpSession.h"

namespace glx::ftp {

class LoopbackSessionTest : public ::testing::Test {
 protected:
  LoopbackSessionTest() {
    client_.SetTimeout(Timeout(3000));
    session_.SetTempFolder(temp_.path());
  }

  // server: anything that tells the port it listens on.
  template <typename Server>
  void ConnectTo(const Server& server) {
    auto& properties = client_.Properties();
    properties.hostName = "127.0.0.1";
    properties.port = std::to_string(server.port());
    properties.userName = "user";
    properties.passWord = "pw";
    ASSERT_TRUE(client_.Connect());
    ASSERT_TRUE(session_.ChangeRemoteFolder("/", FolderChange::Absolute, false));
  }

  test::ScratchFolder temp_;
  test::RecordingView view_;
  FtpConnection client_;
  FtpSession session_{client_, view_};
};

}  // namespace glx::ftp
