// The FTP dialog against scripted servers that misbehave: one that drips
// its greeting a byte at a time, one whose first listing cannot be read,
// one slow to list; and against what a real server does that pyftpdlib
// does not (VMS listings, listings that hide dot files).
// The dialog must stay in the user's hands and the session usable.

#include "ftpdialogs/window/FtpDialog.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <chrono>
#include <filesystem>
#include <map>
#include <set>
#include <thread>

#include "ActiveWindow.h"
#include "FtpDialogDriver.h"
#include "FtpDialogFixture.h"
#include "FtpTestServers.h"
#include "ftp/profiles/FtpDataFile.h"
#include "support/FileBytes.h"
#include "support/QtWaitUntil.h"

namespace glx::ftp {
namespace {

using glx::test::ScriptedFtpServer;
using glx::test::ScriptedPeer;

using FtpDialogSessionTest = glx::test::FtpDialogFixture;

TEST_F(FtpDialogSessionTest, EscapeEndsAConnectToADrippingServer) {
  ScriptedFtpServer server([](ScriptedPeer& peer) {
    peer.Drip("220 " + std::string(200, '.') + "\r\n", std::chrono::milliseconds(100));
  });
  WriteProfile(server.port());
  TfrmFtp dialog(record_.Data(), &keyring_);
  dialog.show();
  bool pressed = false;
  QTimer::singleShot(500, &dialog, [&] {
    QTest::keyClick(&dialog, Qt::Key_Escape);
    pressed = true;
  });
  auto started = std::chrono::steady_clock::now();
  Find<QPushButton>(dialog, "btnConnect")->click();
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));  // not the 15 s timeout
  EXPECT_TRUE(pressed);
  EXPECT_FALSE(dialog.IsConnected());
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_TRUE(Find<QPlainTextEdit>(dialog, "mmoFtp")->toPlainText().contains("Connection canceled."));
  EXPECT_TRUE(Find<QPushButton>(dialog, "btnConnect")->isEnabled());
  EXPECT_TRUE(Find<QPushButton>(dialog, "btnClose")->isEnabled());
  EXPECT_TRUE(boxes_.Boxes().empty());
}

TEST_F(FtpDialogSessionTest, AfterAListingThatCannotBeReadRefreshWorks) {
  int listings = 0;
  ScriptedFtpServer server([&listings](ScriptedPeer& peer) {
    glx::test::ServeFolders(peer, [&listings](ScriptedPeer& peer, const std::string& command, const std::string&) {
      if (command == "SYST") {
        peer.Send("215 UNIX Type: L8\r\n");
      } else if (command == "LIST") {
        glx::test::SendOverData(peer, listings++ == 0 ? "-rw broken\r\n"
                                                 : "-rw-r--r-- 1 u g 5 Jan 01 2020 hello.txt\r\n");
      } else {
        peer.Send("502 Not here\r\n");
      }
    });
  });
  WriteProfile(server.port());
  TfrmFtp dialog(record_.Data(), &keyring_);
  dialog.show();
  Find<QPushButton>(dialog, "btnConnect")->click();
  ASSERT_TRUE(dialog.IsConnected());
  auto* remote = Find<QTreeWidget>(dialog, "lvRemote");
  EXPECT_EQ(remote->topLevelItemCount(), 0);
  EXPECT_TRUE(Find<QPlainTextEdit>(dialog, "mmoFtp")->toPlainText().contains("Error - "));
  Find<QToolButton>(dialog, "btnRmtRef")->click();
  EXPECT_EQ(glx::test::ItemNames(*remote), QStringList{"hello.txt"});
  EXPECT_FALSE(Find<QPlainTextEdit>(dialog, "mmoFtp")->toPlainText().contains("Transfer aborted"));
  EXPECT_TRUE(dialog.IsConnected());
  Find<QPushButton>(dialog, "btnConnect")->click();  // disconnects
  EXPECT_FALSE(dialog.IsConnected());
}

// A click on Upload while the connect still waits on the server would find
// the worker busy and do nothing: the button stays off until it can act.
TEST_F(FtpDialogSessionTest, UploadStaysOffUntilTheConnectsSlowListingHasEnded) {
  ScriptedFtpServer server([](ScriptedPeer& peer) {
    glx::test::ServeFolders(peer, [](ScriptedPeer& peer, const std::string& command, const std::string&) {
      if (command == "SYST") {
        peer.Send("215 UNIX Type: L8\r\n");
      } else if (command == "LIST") {
        std::this_thread::sleep_for(std::chrono::milliseconds(600));
        glx::test::SendOverData(peer, "");
      } else {
        peer.Send("502 Not here\r\n");
      }
    });
  });
  local_.Write("page.htm", "<p>");
  WriteProfile(server.port());
  TfrmFtp dialog(record_.Data(), &keyring_);
  dialog.show();
  Find<QTreeWidget>(dialog, "lvLocal")->selectAll();
  auto* upload = Find<QToolButton>(dialog, "btnXfrUp");
  int samples = 0;
  int enabled = 0;
  QTimer sampler;
  QObject::connect(&sampler, &QTimer::timeout, [&] {
    ++samples;
    if (upload->isEnabled()) ++enabled;
  });
  sampler.start(10);
  Find<QPushButton>(dialog, "btnConnect")->click();
  sampler.stop();
  ASSERT_TRUE(dialog.IsConnected());
  EXPECT_GT(samples, 20);
  EXPECT_EQ(enabled, 0);
  EXPECT_TRUE(upload->isEnabled());
  Find<QPushButton>(dialog, "btnConnect")->click();  // disconnects
  EXPECT_FALSE(dialog.IsConnected());
}

// A VMS listing counts blocks of 512 bytes: a download short of all but
// one of them was cut off, even behind a "226", and leaves the local file
// as it was; one within its last block is whole. Files inside a folder
// and selected files alike.
TEST_F(FtpDialogSessionTest, AVmsDownloadShortOfItsBlocksIsIncompleteAndKeepsTheLocalFile) {
  const std::string listed = "  31-JAN-2005 10:15:00  [GROUP,OWNER]  (RWED,RWED,RE,)\r\n";
  ScriptedFtpServer server([&listed](ScriptedPeer& peer) {
    glx::test::ServeFolders(peer, [&listed](ScriptedPeer& peer, const std::string& command,
                                            const std::string& folder) {
      if (command == "SYST") {
        peer.Send("215 VMS system type.\r\n");
      } else if (command == "LIST" && folder == "/PHOTOS") {
        glx::test::SendOverData(peer, "Directory DISK$USER:[PHOTOS]\r\n\r\nBIG.JPG;1  1954/1956" + listed +
                                          "WHOLE.JPG;1  2/3" + listed + "\r\nTotal of 2 files, 1956/1959 blocks.\r\n");
      } else if (command == "LIST") {
        glx::test::SendOverData(peer, "PHOTOS.DIR;1  1/3" + listed + "SMALL.JPG;1  2/3" + listed);
      } else if (command == "RETR BIG.JPG") {
        glx::test::SendOverData(peer, std::string(300000, 'c'));  // of about 1,000,000
      } else if (command.rfind("RETR ", 0) == 0) {
        glx::test::SendOverData(peer, std::string(1000, 'w'));
      } else {
        peer.Send("502 Not here\r\n");
      }
    });
  });
  const std::string good = local_.Write("PHOTOS/BIG.JPG", std::string(1000000, 'g'));
  WriteProfile(server.port());
  TfrmFtp dialog(record_.Data(), &keyring_);
  dialog.show();
  Find<QPushButton>(dialog, "btnConnect")->click();
  ASSERT_TRUE(dialog.IsConnected());
  Find<QRadioButton>(dialog, "rdoBinary")->click();
  auto* remote = Find<QTreeWidget>(dialog, "lvRemote");
  ASSERT_EQ(glx::test::ItemNames(*remote), (QStringList{"PHOTOS", "SMALL.JPG"}));
  remote->selectAll();
  Find<QToolButton>(dialog, "btnXfrDown")->click();
  auto* log = Find<QPlainTextEdit>(dialog, "mmoFtp");
  ASSERT_TRUE(glx::test::QtWaitUntil([&] { return log->toPlainText().contains("Download "); }, glx::test::kDeadline,
                                     "the download's closing line"));
  EXPECT_TRUE(log->toPlainText().contains(" Download Incomplete. - 1 file failed")) << log->toPlainText().toStdString();
  // Sizes, not bytes: a failure would print a megabyte.
  auto size = [](const std::string& path) {
    std::error_code error;
    return std::filesystem::file_size(path, error);
  };
  EXPECT_EQ(size(good), 1000000u);
  EXPECT_EQ(size(local_.Path("PHOTOS/WHOLE.JPG")), 1000u);
  EXPECT_EQ(size(local_.Path("SMALL.JPG")), 1000u);
  Find<QPushButton>(dialog, "btnConnect")->click();  // disconnects
  EXPECT_FALSE(dialog.IsConnected());
}

constexpr char kTakenText[] = "A file or folder of that name already exists.";

// Most servers leave dot files out of their listings: a rename onto a name
// the list does not show is still refused when the server holds it, and
// the user is told; whatever the server offers to ask with, when it
// refuses to say for permission, and when it asks to try later, which
// says nothing of the name. The list refreshes afterwards, also from a
// server that renames strictly in sequence, and the dialog keeps its
// session and its folders.
TEST_F(FtpDialogSessionTest, ARemoteRenameOntoAHiddenNameIsRefused) {
  struct Case {
    const char* label;
    glx::test::TreeFtpServer::Options options;
    const char* reason;
  };
  const glx::test::TreeFtpServer::Options onlyRnfr =
      glx::test::Replying({{"MDTM", "502 Not offered"}, {"SIZE", "502 Not offered"}, {"MLST", "502 Not offered"}});
  glx::test::TreeFtpServer::Options strict = onlyRnfr;
  strict.strictRenames = true;
  const Case cases[] = {
      {"MDTM", {}, kTakenText},
      {"MDTM denied", glx::test::Replying({{"MDTM", "550 Permission denied."}}), kTakenText},
      {"MDTM not permitted", glx::test::Replying({{"MDTM", "550 %s: Operation not permitted"}}), kTakenText},
      {"only RNFR", onlyRnfr, kTakenText},
      {"only RNFR, strict renames", strict, kTakenText},
      {"try later", glx::test::Replying({{"MDTM /.htaccess", "450 Try later"}}),
       "The server did not say whether that name is taken."},
  };
  const std::map<std::string, std::string> files = {{"/htaccess.txt", "new rules"}, {"/.htaccess", "live rules"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const size_t shown = boxes_.Boxes().size();
    glx::test::TreeFtpServer server(files, {}, c.options);
    WriteProfile(server.port());
    TfrmFtp dialog(record_.Data(), &keyring_);
    ASSERT_TRUE(glx::test::ShowConnected(dialog));
    auto* remote = Find<QTreeWidget>(dialog, "lvRemote");
    ASSERT_EQ(glx::test::ItemNames(*remote), QStringList{"htaccess.txt"});
    ASSERT_TRUE(glx::test::SelectOnly(*remote, "htaccess.txt"));
    ASSERT_TRUE(glx::test::EditInList(dialog, *remote, "btnRmtRen", ".htaccess"));
    ASSERT_TRUE(glx::test::QtWaitUntil([&] { return boxes_.Boxes().size() > shown; }, glx::test::kDeadline,
                                       "the refusal"));
    EXPECT_EQ(boxes_.Boxes().back().text, std::string("Cannot rename htaccess.txt to .htaccess.\n\n") + c.reason);
    EXPECT_EQ(glx::test::ItemNames(*remote), QStringList{"htaccess.txt"});
    EXPECT_EQ(server.Files(), files);
    Find<QToolButton>(dialog, "btnRmtRef")->click();
    EXPECT_EQ(glx::test::ItemNames(*remote), QStringList{"htaccess.txt"});
    EXPECT_TRUE(dialog.IsConnected());
    EXPECT_EQ(Find<QComboBox>(dialog, "cboRemotePath")->currentText(), "/");
    Find<QPushButton>(dialog, "btnConnect")->click();  // disconnects
    EXPECT_FALSE(dialog.IsConnected());
  }
}

// A rename that changes only the case of a name, in any alphabet: a server
// whose names ignore case finds the item itself under its new name, which
// no other item holds. A name that differs by more than case, and that the
// server finds in another case, is held by another item; so is a twin the
// list shows where names keep their case, one a server that keeps case
// leaves out of its list as unreadable, and one that a server comparing
// upper cases holds apart from the item ("ϴ" and "Θ" are one to
// simple case folding, not in upper case).
TEST_F(FtpDialogSessionTest, ARenameOfTheCaseAloneIsRefusedOnlyForATwin) {
  using Names = glx::test::PyFtpServer::Names;
  struct Case {
    Names names;
    const char* from;
    const char* to;
    bool renamed;
    // A twin of the new name, unreadable and left out of listings.
    const char* hidden = nullptr;
  };
  const Case cases[] = {
      {Names::IgnoringCase, "Photo.JPG", "photo.jpg", true},
      {Names::IgnoringCase, "Album", "album", true},
      {Names::IgnoringCase, "Été.jpg", "été.jpg", true},
      {Names::IgnoringCase, "ΑΒΓ.jpg", "αβγ.jpg", true},
      {Names::IgnoringCase, "Жук", "жук", true},
      // "ete.jpg" holds it: the accent is more than case.
      {Names::IgnoringCase, "Été.jpg", "Ete.jpg", false},
      {Names::Exact, "a.jpg", "A.jpg", false},
      {Names::Exact, "Été.jpg", "été.jpg", true},
      {Names::Exact, "Été.jpg", "été.jpg", false, "été.jpg"},
      {Names::Exact, "Photo.JPG", "photo.jpg", false, "photo.jpg"},
      {Names::Exact, "ΑΒΓ.jpg", "αβγ.jpg", false, "αβγ.jpg"},
      {Names::ByUpperCase, "Photo.JPG", "photo.jpg", true},
      {Names::ByUpperCase, "ϴ.jpg", "θ.jpg", false},
  };
  const std::map<std::string, std::string> files = {
      {"Photo.JPG", "photo"},
      {"Album/in.jpg", "in"},
      {"Été.jpg", "summer"},
      {"ete.jpg", "plain"},
      {"ΑΒΓ.jpg", "greek"},
      {"Жук/in.jpg", "beetle"},
      {"a.jpg", "lower"},
      {"A.jpg", "upper"},
      {"ϴ.jpg", "theta symbol"},
      {"Θ.jpg", "theta"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.from) + " to " + c.to + (c.hidden ? ", a hidden twin" : ""));
    const size_t shown = boxes_.Boxes().size();
    glx::test::ScratchFolder root;
    for (const auto& [path, bytes] : files) root.Write(path, bytes);
    if (c.hidden) std::filesystem::permissions(root.Write(c.hidden, "hidden"), std::filesystem::perms::none);
    // The names on the server's disk.
    const auto names = [&root] {
      std::set<std::string> found;
      for (const auto& entry : std::filesystem::directory_iterator(root.path()))
        found.insert(entry.path().filename().string());
      return found;
    };
    const std::set<std::string> before = names();
    glx::test::PyFtpServer server(root.path(), 0, true, c.names, c.hidden != nullptr);
    ASSERT_NE(server.port(), 0);
    WriteProfile(glx::test::GuestProfile("Guest", server.port(), local_.path()));
    TfrmFtp dialog(record_.Data(), &keyring_);
    ASSERT_TRUE(glx::test::ShowConnected(dialog));
    auto* remote = Find<QTreeWidget>(dialog, "lvRemote");
    ASSERT_TRUE(glx::test::SelectOnly(*remote, c.from));
    ASSERT_TRUE(glx::test::EditInList(dialog, *remote, "btnRmtRen", c.to));
    if (c.renamed) {
      // The new name there, the old one gone.
      ASSERT_TRUE(glx::test::QtWaitUntil([&] { return names().count(c.to) > 0; }, glx::test::kDeadline,
                                         "the new name on the server"));
      EXPECT_EQ(names().count(c.from), 0u);
      EXPECT_EQ(boxes_.Boxes().size(), shown);
    } else {
      ASSERT_TRUE(glx::test::QtWaitUntil([&] { return boxes_.Boxes().size() > shown; }, glx::test::kDeadline,
                                         "the refusal"));
      EXPECT_EQ(boxes_.Boxes().back().text,
                std::string("Cannot rename ") + c.from + " to " + c.to + ".\n\n" + kTakenText);
      EXPECT_EQ(names(), before);
      for (const auto& [path, bytes] : files) EXPECT_EQ(glx::test::ReadFileBytes(root.Path(path)), bytes) << path;
      if (c.hidden) {
        std::filesystem::permissions(root.Path(c.hidden), std::filesystem::perms::owner_read);
        EXPECT_EQ(glx::test::ReadFileBytes(root.Path(c.hidden)), "hidden");
      }
    }
    Find<QPushButton>(dialog, "btnConnect")->click();  // disconnects
    EXPECT_FALSE(dialog.IsConnected());
  }
}

// A paste whose connection drops, or whose rename the server refuses: the
// box names each item not moved with its reason, and says the others were
// moved only when some were.
TEST_F(FtpDialogSessionTest, APasteCutShortSaysWhatWasMovedAndWhatNot) {
  struct Case {
    const char* dropOn;
    std::map<std::string, std::string> replies;
    const char* box;
    std::set<std::string> moved;
  };
  const Case cases[] = {
      {"RNTO /site/a.jpg",
       {},
       "Cannot rename /a.jpg to /site/a.jpg.\nCannot rename /b.jpg to /site/b.jpg.\n"
       "Cannot rename /c.jpg to /site/c.jpg.\n\nThe connection to the server was lost.",
       {}},
      {"RNTO /site/b.jpg",
       {},
       "Cannot rename /b.jpg to /site/b.jpg.\nCannot rename /c.jpg to /site/c.jpg.\n\n"
       "The connection to the server was lost.\n\nThe other items were moved.",
       {"a.jpg"}},
      {"",
       {{"RNTO /site/b.jpg", "550 Permission denied"}},
       "Cannot rename /b.jpg to /site/b.jpg.\n\nThe server refused to move it; its reply is in the session log.\n\n"
       "The other items were moved.",
       {"a.jpg", "c.jpg"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.box);
    const size_t shown = boxes_.Boxes().size();
    glx::test::TreeFtpServer::Options options = glx::test::Replying(c.replies);
    options.dropOn = c.dropOn;
    glx::test::TreeFtpServer server({{"/a.jpg", "a"}, {"/b.jpg", "b"}, {"/c.jpg", "c"}}, {"/site"}, options);
    WriteProfile(server.port());
    TfrmFtp dialog(record_.Data(), &keyring_);
    ASSERT_TRUE(glx::test::ShowConnected(dialog));
    auto* remote = Find<QTreeWidget>(dialog, "lvRemote");
    remote->clearSelection();
    for (const char* name : {"a.jpg", "b.jpg", "c.jpg"})
      for (QTreeWidgetItem* item : remote->findItems(name, Qt::MatchExactly)) item->setSelected(true);
    auto* menu = Find<QMenu>(dialog, "popupLvRemote");
    menu->findChild<QAction*>("purCut")->trigger();
    ASSERT_TRUE(glx::test::SelectOnly(*remote, "site"));
    menu->findChild<QAction*>("purPaste")->trigger();
    ASSERT_TRUE(glx::test::QtWaitUntil([&] { return boxes_.Boxes().size() > shown; }, glx::test::kDeadline, "the box"));
    EXPECT_EQ(boxes_.Boxes().back().text, c.box);
    for (const char* name : {"a.jpg", "b.jpg", "c.jpg"}) {
      const bool moved = c.moved.count(name) > 0;
      EXPECT_EQ(server.Files().count(std::string(moved ? "/site/" : "/") + name), 1u) << name;
    }
    if (dialog.IsConnected()) Find<QPushButton>(dialog, "btnConnect")->click();
  }
}

TEST_F(FtpDialogSessionTest, AProfileFileThatCannotBeReadIsKeptAsideAndTheUserTold) {
  const std::string path = FtpDataFile("Glimmerax", nullptr).GetPath();
  glx::test::ScratchFolder scratch;
  std::filesystem::rename(scratch.Write("damaged", "not a profile file"), path);
  TfrmFtp dialog(record_.Data(), &keyring_);
  dialog.show();
  ASSERT_EQ(boxes_.Boxes().size(), 1u);
  EXPECT_EQ(boxes_.Boxes()[0].text, "The FTP profile file could not be read. It was kept as\n" + path +
                                        ".unreadable\nand a new, empty profile file was started.");
  EXPECT_EQ(glx::test::ReadFileBytes(path + ".unreadable"), "not a profile file");
}

}  // namespace
}  // namespace glx::ftp
