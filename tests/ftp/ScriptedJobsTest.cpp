// The transfer jobs against scripted servers: what pyftpdlib will not do
// on demand (a folder that lists itself, a download cut short behind a 226,
// a connection that drops between two files).

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "FtpTestServers.h"
#include "LoopbackSessionTest.h"
#include "ftp/jobs/TransferJobs.h"

namespace glx::ftp {
namespace {

using test::ScriptedFtpServer;
using test::ScriptedPeer;

FTPFile Item(const std::string& name, bool folder, int64_t size = 0) {
  FTPFile item;
  item.name = name;
  item.directory = folder;
  item.size = size;
  return item;
}

NameFilter Everything() {
  return [](const std::string&) { return true; };
}

class ScriptedJobsTest : public LoopbackSessionTest {
 protected:
  void Quit() {
    if (client_.Connected()) client_.Quit();
  }

  std::string LastLog() const { return view_.log().back(); }
  int LogCount(const std::string& line) const {
    auto log = view_.log();
    return static_cast<int>(std::count(log.begin(), log.end(), line));
  }

  test::ScratchFolder local_;
};

// Every folder lists the same single sub-folder, as a link back to itself
// shown as a folder would.
void SelfListingFolders(ScriptedPeer& peer, const std::string& command, const std::string&) {
  if (command == "LIST") {
    test::SendOverData(peer, "drwxr-xr-x 2 u g 0 Jan 01 2020 loop\r\n");
  } else {
    peer.Send("200 Done\r\n");
  }
}

// The listing of /locked is refused; the root holds it and a file.
void LockedFolder(ScriptedPeer& peer, const std::string& command, const std::string& folder) {
  if (command == "LIST" && folder == "/locked") {
    peer.Send("550 Permission denied\r\n");
  } else if (command == "LIST") {
    test::SendOverData(peer, "drwx------ 2 u g 0 Jan 01 2020 locked\r\n-rw-r--r-- 1 u g 4 Jan 01 2020 top.txt\r\n");
  } else if (command.rfind("RETR ", 0) == 0) {
    test::SendOverData(peer, "text");
  } else {
    peer.Send("200 Done\r\n");
  }
}

enum class Kind { Download, Delete, Chmod };

// A folder the walk leaves out is named and makes the run Incomplete; the
// walk goes on with the rest and ends where it started.
TEST_F(ScriptedJobsTest, FoldersNotWalkedAreNamedAndLeaveTheRunIncomplete) {
  std::string deepest;
  for (size_t level = 0; level <= TransferJob::kMaxFolderDepth; ++level) deepest += "/loop";
  const std::string too_deep = " Skipped \"" + deepest + "\": folders nested deeper than 64 levels";
  const std::string refused = " Skipped \"/locked\": its listing was refused";
  const struct {
    Kind kind;
    test::CommandAnswer server;
    std::string selected;
    std::string named;
    std::string closing;
  } cases[] = {
      // A folder that lists itself ends at the bound too.
      {Kind::Chmod, SelfListingFolders, "loop", too_deep, " chmod Incomplete - 1 folder not walked"},
      {Kind::Download, LockedFolder, "locked", refused, " Download Incomplete. - 1 folder not walked"},
      // A folder not walked is not removed either.
      {Kind::Delete, LockedFolder, "locked", refused, " Delete Remote Files Incomplete - 1 folder not walked"},
      {Kind::Chmod, LockedFolder, "locked", refused, " chmod Incomplete - 1 folder not walked"},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.named);
    test::ScratchFolder local;
    test::RecordingView view;
    FtpConnection client;
    FtpSession session(client, view);
    session.SetTempFolder(temp_.path());
    ScriptedFtpServer server([&row](ScriptedPeer& peer) { test::ServeFolders(peer, row.server); });
    client.Properties().hostName = "127.0.0.1";
    client.Properties().port = std::to_string(server.port());
    client.Properties().userName = "user";
    client.Properties().passWord = "pw";
    ASSERT_TRUE(client.Connect());
    ASSERT_TRUE(session.ChangeRemoteFolder("/", FolderChange::Absolute, false));
    std::vector<FTPFile> selected = {Item(row.selected, true), Item("top.txt", false)};
    JobEnd end = JobEnd::NotRun;
    switch (row.kind) {
      case Kind::Download:
        end = FtpDownload(session, Everything()).Run(local.path(), selected);
        break;
      case Kind::Delete:
        end = FtpDelete(session, Everything()).Run(selected).end;
        break;
      case Kind::Chmod:
        end = FtpChmod(session, Everything()).Run(selected, "755", true).end;
        break;
    }
    EXPECT_EQ(end, JobEnd::Incomplete);
    auto log = view.log();
    EXPECT_EQ(log.back(), row.closing);
    EXPECT_EQ(std::count(log.begin(), log.end(), row.named), 1);
    EXPECT_EQ(session.RemoteFolder(), "/");
    if (row.selected == "loop") {
      EXPECT_EQ(view.DisplayCount("> CWD loop"), static_cast<int>(TransferJob::kMaxFolderDepth));
    }
    // The selected file after the folder is still acted on.
    switch (row.kind) {
      case Kind::Download:
        EXPECT_EQ(test::ReadFileBytes(local.Path("top.txt")), "text");
        break;
      case Kind::Delete:
        EXPECT_EQ(view.DisplayCount("> DELE top.txt"), 1);
        EXPECT_EQ(view.DisplayCount("> RMD locked"), 0);
        break;
      case Kind::Chmod:
        EXPECT_EQ(view.DisplayCount("> SITE CHMOD 755 top.txt"), 1);
        break;
    }
    client.Quit();
  }
}

TEST_F(ScriptedJobsTest, ABinaryDownloadShortOfTheListedSizeFailsAndKeepsTheGoodFile) {
  std::string good = local_.Write("short.jpg", "the good photo");
  ScriptedFtpServer server([](ScriptedPeer& peer) {
    test::ServeFolders(peer, [](ScriptedPeer& peer, const std::string& command, const std::string&) {
      if (command.rfind("RETR ", 0) == 0) {
        test::SendOverData(peer, "12345");  // and 226, however much was listed
      } else {
        peer.Send("502 Not here\r\n");
      }
    });
  });
  ConnectTo(server);
  session_.SetTransferMode(TransferMode::Binary);
  FtpDownload job(session_, Everything());
  EXPECT_EQ(job.Run(local_.path(), {Item("short.jpg", false, 14), Item("whole.jpg", false, 5),
                                    Item("unlisted.jpg", false, 0)}),
            JobEnd::Incomplete);
  EXPECT_EQ(LastLog(), " Download Incomplete. - 1 file failed");
  EXPECT_EQ(view_.DisplayCount("> RETR short.jpg"), 3);
  EXPECT_EQ(test::ReadFileBytes(good), "the good photo");
  // Sizes hold only where bytes are not converted, and only when listed.
  EXPECT_EQ(test::ReadFileBytes(local_.Path("whole.jpg")), "12345");
  EXPECT_EQ(test::ReadFileBytes(local_.Path("unlisted.jpg")), "12345");
  // A VMS size counts blocks of 512 bytes: a whole file holds more than
  // all but one of them.
  FTPFile blocks = Item("blocks.jpg", false, 512);
  blocks.type = FtpSystemType::Vms;
  EXPECT_EQ(job.Run(local_.path(), {blocks}), JobEnd::Complete);
  EXPECT_EQ(test::ReadFileBytes(local_.Path("blocks.jpg")), "12345");
  std::string kept = local_.Write("vms.jpg", "the good VMS photo");
  FTPFile two_blocks = Item("vms.jpg", false, 1024);
  two_blocks.type = FtpSystemType::Vms;
  EXPECT_EQ(job.Run(local_.path(), {two_blocks}), JobEnd::Incomplete);
  EXPECT_EQ(test::ReadFileBytes(kept), "the good VMS photo");
  session_.SetTransferMode(TransferMode::Ascii);
  EXPECT_EQ(job.Run(local_.path(), {Item("notes.txt", false, 14)}), JobEnd::Complete);
  EXPECT_EQ(test::ReadFileBytes(local_.Path("notes.txt")), "12345");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(local_.path()),
                          std::filesystem::directory_iterator()),
            6);  // no partial file left
  EXPECT_EQ(LogCount("The file arrived incomplete"), 6);
  Quit();
}

TEST_F(ScriptedJobsTest, AConnectionLostBetweenFilesEndsTheUploadAsAnError) {
  local_.Write("a.txt", "A");
  local_.Write("b.txt", "B");
  local_.Write("c.txt", "C");
  ScriptedFtpServer server([](ScriptedPeer& peer) {
    test::ServeFolders(peer, [](ScriptedPeer& peer, const std::string& command, const std::string&) {
      if (command == "STOR a.txt") {
        FileDescriptor data = peer.AcceptData();
        peer.Send("150 Send it\r\n");
        ScriptedPeer::ReceiveData(data);
        peer.Send("226 Stored\r\n");
      } else {
        peer.CloseControl();
      }
    });
  });
  ConnectTo(server);
  FtpUpload job(session_, Everything());
  EXPECT_EQ(job.Run(local_.path(), {{"a.txt", false}, {"b.txt", false}, {"c.txt", false}}), JobEnd::Error);
  EXPECT_EQ(LastLog(), " Upload aborted on error");  // b.txt was stopped, not failed
  EXPECT_EQ(view_.DisplayCount("> STOR c.txt"), 0);
  EXPECT_FALSE(session_.Cancelled());
}

// The server had begun to take b.txt when the connection dropped: it may
// hold part of it under its final name, so the run names the file.
TEST_F(ScriptedJobsTest, AnUploadCutOffMidwayIsNamed) {
  local_.Write("a.txt", "A");
  local_.Write("b.txt", std::string(1 << 20, 'B'));
  ScriptedFtpServer server([](ScriptedPeer& peer) {
    test::ServeFolders(peer, [](ScriptedPeer& peer, const std::string& command, const std::string&) {
      FileDescriptor data = peer.AcceptData();
      peer.Send("150 Send it\r\n");
      if (command == "STOR a.txt") {
        ScriptedPeer::ReceiveData(data);
        peer.Send("226 Stored\r\n");
      } else {
        peer.CloseControl();
      }
    });
  });
  ConnectTo(server);
  FtpUpload job(session_, Everything());
  EXPECT_EQ(job.Run(local_.path(), {{"a.txt", false}, {"b.txt", false}}), JobEnd::Error);
  EXPECT_EQ(job.CutOff(), std::vector<std::string>{"/b.txt"});
  auto log = view_.log();
  ASSERT_GE(log.size(), 2u);
  EXPECT_EQ(log[log.size() - 2], " Cut off: \"/b.txt\" - the server may hold part of it under its name");
  EXPECT_EQ(log.back(), " Upload aborted on error");
}

// A server that refuses the transfer type gets no file: sent in the
// type before it, a photo would arrive converted as text.
TEST_F(ScriptedJobsTest, ARefusedTransferTypeSendsNoFile) {
  local_.Write("a.jpg", "photo bytes");
  ScriptedFtpServer server([](ScriptedPeer& peer) {
    test::ServeFolders(
        peer, [](ScriptedPeer& peer, const std::string&, const std::string&) { peer.Send("502 Not here\r\n"); },
        false);
  });
  ConnectTo(server);
  session_.SetTransferMode(TransferMode::Binary);
  FtpUpload job(session_, Everything());
  EXPECT_NE(job.Run(local_.path(), {{"a.jpg", false}}), JobEnd::Complete);
  EXPECT_EQ(view_.DisplayCount("> STOR a.jpg"), 0);
  Quit();
}

}  // namespace
}  // namespace glx::ftp
