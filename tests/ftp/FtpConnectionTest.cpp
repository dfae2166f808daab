// The client against a scripted server: replies a real server gives only
// on bad days, byte-exact ASCII conversion on the wire, refused arguments.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <memory>
#include <thread>

#include "FtpTestServers.h"
#include "support/WaitUntil.h"
#include "ftp/protocol/FtpConnection.h"
#include "ftp/protocol/FtpSession.h"

namespace glx::ftp {
namespace {

using test::GreetAndLogin;
using test::ScriptedFtpServer;
using test::ScriptedPeer;

// Each test runs the client against a ScriptedFtpServer on loopback. A two-second timeout makes a
// stuck script fail the test rather than hang it.
class FtpConnectionTest : public ::testing::Test {
 protected:
  FtpConnectionTest() { client_.SetTimeout(Timeout(2000)); }

  // Connect both greets and logs in, as the USER and PASS lines the servers receive show. The port
  // is the scripted server's listening port, given as text.
  bool ConnectTo(const ScriptedFtpServer& server, const std::string& password = "pw") {
    auto& properties = client_.Properties();
    properties.hostName = "127.0.0.1";
    properties.port = std::to_string(server.port());
    properties.userName = "user";
    properties.passWord = password;
    return client_.Connect();
  }

  // Only a whole log line counts as a match; a line that merely contains the text does not.
  bool LogHas(const std::string& line) const {
    auto log = view_.log();
    return std::find(log.begin(), log.end(), line) != log.end();
  }

  test::ScratchFolder folder_;
  test::RecordingView view_;
  FtpConnection client_;
  // session_ is declared after client_ and view_ and is built from both, so it must stay below
  // them.
  FtpSession session_{client_, view_};
};

// The inner scope ends the server before received is read. A 530 refusal keeps the control
// connection open, so Quit still succeeds afterwards.
TEST_F(FtpConnectionTest, RefusedLoginKeepsTheSessionAndNeverShowsThePassword) {
  std::vector<std::string> received;
  {
    ScriptedFtpServer server([&](ScriptedPeer& peer) {
      peer.Send("220 ready\r\n");
      received.push_back(peer.Receive());
      peer.Send("331 Password please\r\n");
      received.push_back(peer.Receive());
      peer.Send("530 Login incorrect.\r\n");
      received.push_back(peer.Receive());
      peer.Send("221 Bye\r\n");
    });
    EXPECT_FALSE(ConnectTo(server, "top-secret"));
    EXPECT_EQ(session_.LastError(), 530);
    EXPECT_EQ(session_.LastReplyCode(), 530);
    EXPECT_TRUE(client_.Connected());
    EXPECT_TRUE(client_.Quit());
  }
  // The password goes over the wire as typed; it is masked only on the display and kept out of the
  // log.
  EXPECT_EQ(received, (std::vector<std::string>{"USER user", "PASS top-secret", "QUIT"}));
  // The PASS line is shown exactly once, with stars in place of the password.
  EXPECT_EQ(view_.DisplayCount("> PASS ********"), 1);
  for (const auto& line : view_.display()) EXPECT_EQ(line.find("top-secret"), std::string::npos) << line;
  for (const auto& line : view_.log()) EXPECT_EQ(line.find("top-secret"), std::string::npos) << line;
}

// A reply ends only at a line that starts with its code and a space. " 230 not the end" starts
// with a blank, so it does not end the reply, and the bare LF comes back as CRLF in LastResponse.
TEST_F(FtpConnectionTest, ReadsMultiLineRepliesToTheirLastLine) {
  ScriptedFtpServer server([](ScriptedPeer& peer) {
    peer.Send("220-Welcome\r\n220-second line\r\n220 ready\r\n");
    peer.Receive();
    peer.Send("230-Logged in\n 230 not the end\r\n230-still not\r\n230 done\r\n");  // a bare LF too
    peer.Receive();                                                                 // SYST
    peer.Send("215 UNIX Type: L8\r\n");
    peer.Receive();
    peer.Send("221 Bye\r\n");
  });
  ASSERT_TRUE(ConnectTo(server));
  EXPECT_EQ(client_.LastResponse(), "230-Logged in\r\n 230 not the end\r\n230-still not\r\n230 done");
  ASSERT_TRUE(client_.Syst());
  // If reading had stopped at an earlier 230 line, the leftover lines would have been taken as the
  // answer to SYST.
  EXPECT_EQ(session_.LastReply(), "215 UNIX Type: L8");  // the replies stayed in step
  client_.Quit();
}

// The server reports "/Photos" after a request for "photos". Because the case differs, the session
// refuses the change and stays in "/".
TEST_F(FtpConnectionTest, AFolderReportedInAnotherCaseIsNotEntered) {
  ScriptedFtpServer server([](ScriptedPeer& peer) {
    GreetAndLogin(peer);
    peer.Receive();  // CWD /
    peer.Send("250 OK\r\n");
    peer.Receive();  // PWD
    peer.Send("257 \"/\" is the current folder\r\n");
    peer.Receive();  // CWD photos
    peer.Send("250 OK\r\n");
    peer.Receive();  // PWD
    peer.Send("257 \"/Photos\"\r\n");
    peer.Receive();
    peer.Send("221 Bye\r\n");
  });
  ASSERT_TRUE(ConnectTo(server));
  ASSERT_TRUE(session_.ChangeRemoteFolder("/", FolderChange::Absolute, false));
  EXPECT_FALSE(session_.ChangeRemoteFolder("photos", FolderChange::Child, false));
  EXPECT_EQ(session_.RemoteFolder(), "/");
  client_.Quit();
}

// The server closes the control connection after sending 10000 bytes of a file. The client reports
// kConnection, marks itself closed and tells the view once, and the old local file survives
// unchanged.
TEST_F(FtpConnectionTest, ADropDuringRetrReportsTheClosedSessionAndKeepsTheLocalFile) {
  std::string target = folder_.Write("photo.jpg", "the old photo");
  ScriptedFtpServer server([](ScriptedPeer& peer) {
    GreetAndLogin(peer);
    peer.EnterPassiveMode();
    peer.Receive();  // RETR
    auto data = peer.AcceptData();
    peer.Send("150 Opening BINARY mode data connection\r\n");
    ScriptedPeer::SendData(data, std::string(10000, 'x'));
    peer.CloseControl();  // the server goes away mid-file
  });
  ASSERT_TRUE(ConnectTo(server));
  client_.Properties().hostFileName = "photo.jpg";
  client_.Properties().localFileName = target;
  EXPECT_FALSE(client_.Get());
  EXPECT_EQ(session_.LastError(), FtpError::kConnection);
  EXPECT_FALSE(client_.Connected());
  EXPECT_EQ(view_.closed_count(), 1);
  EXPECT_TRUE(LogHas("Connection Closed"));
  EXPECT_FALSE(session_.Cancelled());  // an error is no cancel: the next request is not cut short
  EXPECT_TRUE(session_.ErrorSeen());
  EXPECT_EQ(test::ReadFileBytes(target), "the old photo");
  // The scratch folder holds one entry, the original photo.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_.path()),
                          std::filesystem::directory_iterator()),
            1);  // no partial file left
}

// Both commands fail with 550. The MKD refusal sets LastError but stays out of the log, while the
// DELE refusal is logged.
TEST_F(FtpConnectionTest, MkdRefusedWith550IsAnErrorLeftOutOfTheLog) {
  ScriptedFtpServer server([](ScriptedPeer& peer) {
    GreetAndLogin(peer);
    peer.Receive();
    peer.Send("550 Folder exists\r\n");
    peer.Receive();
    peer.Send("550 No such file\r\n");
    peer.Receive();
    peer.Send("221 Bye\r\n");
  });
  ASSERT_TRUE(ConnectTo(server));
  client_.Properties().hostFileName = "photos";
  EXPECT_FALSE(client_.Mkd());
  EXPECT_EQ(session_.LastError(), 550);
  EXPECT_FALSE(LogHas("550 Folder exists"));
  EXPECT_FALSE(client_.Dele());
  EXPECT_TRUE(LogHas("550 No such file"));
  client_.Quit();
}

// Reply codes begin with 1 to 5; anything else is no reply at all, never
// the success a code of 0 would read as.
TEST_F(FtpConnectionTest, AReplyCodeOutsideOneToFiveIsABadReply) {
  // "000" begins with 0, so it is no valid reply code.
  ScriptedFtpServer server([](ScriptedPeer& peer) {
    GreetAndLogin(peer);
    peer.Receive();  // DELE
    peer.Send("000 deleted\r\n");
    peer.Receive();
  });
  ASSERT_TRUE(ConnectTo(server));
  client_.Properties().hostFileName = "photo.jpg";
  EXPECT_FALSE(client_.Dele());
  EXPECT_EQ(session_.LastError(), FtpError::kBadReply);
}

TEST_F(FtpConnectionTest, TakesOnlyThePortFromAPasvReply) {
  std::string local = folder_.Path("copy.bin");
  ScriptedFtpServer server([](ScriptedPeer& peer) {
    GreetAndLogin(peer);
    peer.Receive();  // EPSV
    peer.Send("500 EPSV not understood\r\n");
    peer.Receive();  // PASV
    int port = peer.ListenForData();
    // A hostile server names another host; only the port may be used.
    peer.Send("227 Entering Passive Mode (10,1,2,3," + std::to_string(port / 256) + "," +
              std::to_string(port % 256) + ")\r\n");
    peer.Receive();  // RETR
    auto data = peer.AcceptData();
    peer.Send("150 Here it comes\r\n");
    ScriptedPeer::SendData(data, "payload");
    // Replacing the descriptor closes the data connection, which ends the file before 226 is sent.
    data = FileDescriptor();
    peer.Send("226 Done\r\n");
    peer.Receive();
    peer.Send("221 Bye\r\n");
  });
  ASSERT_TRUE(ConnectTo(server));
  client_.Properties().hostFileName = "a.bin";
  client_.Properties().localFileName = local;
  EXPECT_TRUE(client_.Get());
  EXPECT_EQ(test::ReadFileBytes(local), "payload");
  client_.Quit();
}

// On upload, a lone LF gains a CR and an existing CRLF is not doubled. On download, CRLF becomes
// LF and the lone CR in "c\rd" is kept.
TEST_F(FtpConnectionTest, AsciiTransfersCarryCrLfOnTheWire) {
  std::string upload = folder_.Write("up.txt", "one\ntwo\r\nthree");
  std::string download = folder_.Path("down.txt");
  std::string stored;
  {
    ScriptedFtpServer server([&](ScriptedPeer& peer) {
      GreetAndLogin(peer);
      peer.Receive();  // TYPE A
      peer.Send("200 Type set to A\r\n");
      peer.EnterPassiveMode();
      peer.Receive();  // STOR
      auto data = peer.AcceptData();
      peer.Send("150 Ok to send\r\n");
      stored = ScriptedPeer::ReceiveData(data);
      peer.Send("226 Stored\r\n");
      peer.EnterPassiveMode();
      peer.Receive();  // RETR
      data = peer.AcceptData();
      peer.Send("150 Sending\r\n");
      ScriptedPeer::SendData(data, "a\r\nb\r\n\r\nc\rd");
      data = FileDescriptor();
      peer.Send("226 Sent\r\n");
      peer.Receive();
      peer.Send("221 Bye\r\n");
    });
    ASSERT_TRUE(ConnectTo(server));
    client_.Properties().binary = false;
    // With binary off, TypeSet sends TYPE A, which the script expects first.
    ASSERT_TRUE(client_.TypeSet());
    client_.Properties().localFileName = upload;
    client_.Properties().hostFileName = "up.txt";
    ASSERT_TRUE(client_.Put());
    client_.Properties().localFileName = download;
    client_.Properties().hostFileName = "down.txt";
    ASSERT_TRUE(client_.Get());
    client_.Quit();
  }
  EXPECT_EQ(stored, "one\r\ntwo\r\nthree");
  EXPECT_EQ(test::ReadFileBytes(download), "a\nb\n\nc\rd");
}

// Every name holding CR or LF is refused with kBadArgument before anything is sent, for DELE, a
// quoted command and RETR alike. The server sees only the final QUIT, and the connection stays up.
TEST_F(FtpConnectionTest, ALineBreakInAnArgumentIsNeverSent) {
  std::vector<std::string> received;
  {
    ScriptedFtpServer server([&](ScriptedPeer& peer) {
      GreetAndLogin(peer);
      received.push_back(peer.Receive());
      peer.Send("221 Bye\r\n");
    });
    ASSERT_TRUE(ConnectTo(server));
    const char* hostile[] = {"a\r\nDELE b", "a\nDELE b", "a\rb"};
    for (const char* name : hostile) {
      client_.Properties().hostFileName = name;
      EXPECT_FALSE(client_.Dele());
      EXPECT_EQ(session_.LastError(), FtpError::kBadArgument);
      client_.Properties().localFileName = std::string("SITE CHMOD 777 ") + name;
      EXPECT_FALSE(client_.Quote());
      client_.Properties().hostFileName = name;
      EXPECT_FALSE(client_.Get());
    }
    EXPECT_TRUE(client_.Connected());
    client_.Quit();
  }
  EXPECT_EQ(received, std::vector<std::string>{"QUIT"});
}

// The server accepts the connection but never greets. After 200 ms the client gives up with
// kTimeout, closes and tells the view once.
TEST_F(FtpConnectionTest, ASilentServerTimesOutAndTheSessionCloses) {
  client_.SetTimeout(Timeout(200));
  ScriptedFtpServer server([](ScriptedPeer& peer) { peer.Receive(); });  // never greets
  EXPECT_FALSE(ConnectTo(server));
  EXPECT_EQ(session_.LastError(), FtpError::kTimeout);
  EXPECT_FALSE(client_.Connected());
  EXPECT_EQ(view_.closed_count(), 1);
}

// A greeting that trickles in a byte at a time for 20 s and so never gives
// a per-read timeout its chance.
void DripGreeting(ScriptedPeer& peer) {
  // The greeting is 4 + 200 + 2 = 206 bytes at one byte per 100 ms, about 20.6 s in all.
  peer.Drip("220 " + std::string(200, '.') + "\r\n", std::chrono::milliseconds(100));
}

// The 500 ms limit applies to the whole reply. Even though a byte arrives every 100 ms, the
// attempt ends well under 3 s.
TEST_F(FtpConnectionTest, ADrippingServerGetsOneTimeoutForTheWholeReply) {
  client_.SetTimeout(Timeout(500));
  ScriptedFtpServer server(DripGreeting);
  auto started = std::chrono::steady_clock::now();
  EXPECT_FALSE(ConnectTo(server));
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(3));
  EXPECT_EQ(session_.LastError(), FtpError::kTimeout);
  EXPECT_FALSE(client_.Connected());
}

// A Cancel from another thread after 300 ms ends the wait, although the timeout is 20 s. The
// result is kAborted, not an error, so no "Error - " line reaches the log.
TEST_F(FtpConnectionTest, ACancelEndsAWaitForAReplyAndALeftOverWakeDoesNot) {
  client_.SetTimeout(Timeout(20000));
  {
    ScriptedFtpServer server(DripGreeting);
    std::thread canceller([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      session_.Cancel();
    });
    auto started = std::chrono::steady_clock::now();
    EXPECT_FALSE(ConnectTo(server));
    canceller.join();
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(3));
    EXPECT_EQ(session_.LastError(), FtpError::kAborted);
    EXPECT_FALSE(client_.Connected());
    EXPECT_EQ(view_.closed_count(), 1);
    for (const auto& line : view_.log()) EXPECT_EQ(line.rfind("Error - ", 0), std::string::npos) << line;
  }
  // A cancel cleared before the next request leaves a wake behind, which
  // must not cut that request short.
  session_.ClearCancel();
  // This Cancel sets the flag and wakes the wait; the next ClearCancel resets the flag but leaves
  // the wake pending. The login that follows must still succeed.
  session_.Cancel();
  session_.ClearCancel();
  ScriptedFtpServer server([](ScriptedPeer& peer) {
    GreetAndLogin(peer);
    if (peer.Receive() == "QUIT") peer.Send("221 Bye\r\n");
  });
  EXPECT_TRUE(ConnectTo(server));
  EXPECT_TRUE(client_.Quit());
}

// Lines of 31 + 90 + 2 = 123 bytes are appended until the total first passes kMaxListingBytes. The
// listing is refused with kTooLarge, but the connection and the remote folder "/" remain, and no
// file is left in the temporary folder.
TEST_F(FtpConnectionTest, AListingAboveTheCapIsRefusedAndTheSessionStays) {
  client_.SetTimeout(Timeout(10000));  // 64 MiB through a busy machine
  session_.SetTempFolder(folder_.path());
  const std::string line = "-rw-r--r-- 1 u g 1 Jan 01 2020 " + std::string(90, 'n') + "\r\n";
  std::string listing;
  listing.reserve(FtpConnection::kMaxListingBytes + line.size());
  while (listing.size() <= static_cast<size_t>(FtpConnection::kMaxListingBytes)) listing += line;
  ScriptedFtpServer server([&listing](ScriptedPeer& peer) {
    test::ServeFolders(peer, [&listing](ScriptedPeer& peer, const std::string& command, const std::string&) {
      if (command == "LIST") {
        test::SendOverData(peer, listing);
      } else if (command == "ABOR") {
        // By the time ABOR arrives the listing has already been sent in full, so the server
        // answers it with 226 alone.
        peer.Send("226 ABOR done\r\n");  // the transfer was answered already
      }
    });
  });
  ASSERT_TRUE(ConnectTo(server));
  EXPECT_FALSE(session_.ListCurrentFolder());
  EXPECT_EQ(session_.LastError(), FtpError::kTooLarge);
  EXPECT_TRUE(LogHas("Error - The listing is larger than 64 MiB and was not read"));
  EXPECT_TRUE(client_.Connected());
  EXPECT_EQ(session_.GetRemoteFolder(), "/");
  EXPECT_TRUE(std::filesystem::is_empty(folder_.path()));
  client_.Quit();
}

// The scripted server opens a transfer and stalls it (a download after one
// block, an upload by never reading); a second thread cancels; the server
// answers ABOR with abor_reply. Returns how long the request took.
class StalledTransferTest : public FtpConnectionTest {
 protected:
  // The server thread sets stalled once the transfer is open. The canceller waits for that flag
  // and then calls Cancel; for an upload it first waits 100 ms so that the 16 MiB (16 << 20 bytes)
  // write fills the socket buffers and blocks. Only the Put or Get call itself is timed.
  std::chrono::steady_clock::duration CancelStalled(bool upload, const std::string& abor_reply) {
    std::atomic<bool> stalled{false};
    server_ = std::make_unique<ScriptedFtpServer>([&stalled, upload, abor_reply](ScriptedPeer& peer) {
      GreetAndLogin(peer);
      peer.EnterPassiveMode();
      peer.Receive();  // RETR or STOR
      auto data = peer.AcceptData();
      peer.Send("150 Transfer starts\r\n");
      if (!upload) ScriptedPeer::SendData(data, "first block");
      stalled = true;
      // After the cancel, the next command the client must send is ABOR.
      EXPECT_EQ(peer.Receive(), "ABOR");
      peer.Send(abor_reply);
      if (peer.Receive() == "QUIT") peer.Send("221 Bye\r\n");
    });
    EXPECT_TRUE(ConnectTo(*server_));
    std::thread canceller([&] {
      EXPECT_TRUE(test::WaitUntil([&] { return stalled.load(); }, std::chrono::seconds(20), "the server to stall"));
      if (upload) std::this_thread::sleep_for(std::chrono::milliseconds(100));  // let the buffers fill
      session_.Cancel();
    });
    client_.Properties().hostFileName = "big.bin";
    client_.Properties().localFileName = upload ? folder_.Write("big.bin", std::string(16 << 20, 'u'))
                                                : folder_.Path("big.bin");
    auto started = std::chrono::steady_clock::now();
    EXPECT_FALSE(upload ? client_.Put() : client_.Get());
    auto took = std::chrono::steady_clock::now() - started;
    canceller.join();
    return took;
  }

  // The server is kept as a member so that it stays alive for the test's own Quit after
  // CancelStalled returns.
  std::unique_ptr<ScriptedFtpServer> server_;
};

// The 426 answers the transfer and the 226 answers ABOR. Once the client has read both, it keeps
// the connection.
constexpr char kAborSettled[] = "426 Transfer aborted\r\n226 Abort done\r\n";

TEST_F(StalledTransferTest, AStalledDownloadCancelledFromAnotherThreadEndsAtOnce) {
  client_.SetTimeout(Timeout(5000));
  EXPECT_LT(CancelStalled(false, kAborSettled), std::chrono::seconds(4));
  EXPECT_EQ(session_.LastError(), FtpError::kAborted);
  EXPECT_TRUE(client_.Connected());  // the server settled after ABOR
  // The cancelled download leaves no partial file behind.
  EXPECT_FALSE(std::filesystem::exists(folder_.Path("big.bin")));
  client_.Quit();
}

TEST_F(StalledTransferTest, AnUploadToAServerThatStopsReadingCancelsAtOnce) {
  client_.SetTimeout(Timeout(10000));
  EXPECT_LT(CancelStalled(true, kAborSettled), std::chrono::seconds(5));
  EXPECT_EQ(session_.LastError(), FtpError::kAborted);
  EXPECT_TRUE(client_.Connected());
  client_.Quit();
}

// The server sends only the 426, with no reply to ABOR. After 300 ms the client drops the
// connection and tells the view once.
TEST_F(StalledTransferTest, AServerThatDoesNotSettleAfterAborIsDropped) {
  client_.SetTimeout(Timeout(300));
  CancelStalled(false, "426 Transfer aborted\r\n");  // and no answer to ABOR itself
  EXPECT_EQ(session_.LastError(), FtpError::kAborted);
  EXPECT_FALSE(client_.Connected());
  EXPECT_EQ(view_.closed_count(), 1);
}

}  // namespace
}  // namespace glx::ftp
