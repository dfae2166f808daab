// The FTP dialog when the server drops the session in the middle of a
// command: a scripted server on 127.0.0.1 closes the control connection at
// a chosen command; the dialog must not touch the list items the closing
// cleared, must say what happened, and must work again after a reconnect.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QToolButton>
#include <QTreeWidget>
#include <atomic>
#include <mutex>
#include <set>
#include <thread>
#include <utility>

#include "FtpDialogDriver.h"
#include "FtpDialogFixture.h"
#include "FtpTestServers.h"
#include "support/QtWaitUntil.h"
#include "ftpdialogs/window/FtpDialog.h"
#include "support/RecordingMessageHost.h"

namespace glx::ftp {
namespace {

using glx::test::EditInList;
using glx::test::ItemNames;
using glx::test::kDeadline;
using glx::test::QtWaitUntil;
using glx::test::ScriptedPeer;
using glx::test::SelectOnly;

// A server of one flat folder that takes connection after connection. The
// first session closes its control connection on the dropAt-th command
// that begins with dropVerb; every later session serves normally.
class DroppingServer {
 public:
  DroppingServer(std::string dropVerb, int dropAt) : drop_verb_(std::move(dropVerb)), drop_at_(dropAt) {
    listener_ = FileDescriptor(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (::bind(listener_.get(), reinterpret_cast<sockaddr*>(&address), length) == 0 &&
        ::listen(listener_.get(), 4) == 0 &&
        ::getsockname(listener_.get(), reinterpret_cast<sockaddr*>(&address), &length) == 0)
      port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { Serve(); });
  }
  ~DroppingServer() {
    stop_ = true;
    thread_.join();
  }

  int port() const { return port_; }
  std::set<std::string> Names() const {
    std::lock_guard lock(mutex_);
    return names_;
  }

 private:
  void Serve() {
    bool first = true;
    while (!stop_) {
      pollfd entry{listener_.get(), POLLIN, 0};
      if (::poll(&entry, 1, 100) <= 0) continue;
      ScriptedPeer peer(FileDescriptor(::accept4(listener_.get(), nullptr, nullptr, SOCK_CLOEXEC)));
      Session(peer, std::exchange(first, false));
    }
  }

  void Session(ScriptedPeer& peer, bool dropping) {
    glx::test::GreetAndLogin(peer);
    int seen = 0;
    std::string from;
    for (;;) {
      const std::string line = peer.Receive();
      if (line.empty()) return;
      const std::string verb = line.substr(0, line.find(' '));
      const std::string argument = line.size() > verb.size() ? line.substr(verb.size() + 1) : "";
      if (dropping && verb == drop_verb_ && ++seen == drop_at_) return;  // the control connection closes
      std::lock_guard lock(mutex_);
      if (verb == "SYST") peer.Send("215 UNIX Type: L8\r\n");
      else if (verb == "CWD") peer.Send(IsFolder(argument) ? "250 OK\r\n" : "550 No such folder\r\n");
      else if (verb == "PWD") peer.Send("257 \"/\" is the current folder\r\n");
      else if (verb == "TYPE") peer.Send("200 OK\r\n");
      else if (verb == "EPSV")
        peer.Send("229 Entering Extended Passive Mode (|||" + std::to_string(peer.ListenForData()) + "|)\r\n");
      else if (verb == "LIST") List(peer);
      else if (verb == "RNFR") {
        from = argument.substr(argument.rfind('/') + 1);
        peer.Send(names_.count(from) > 0 || names_.count(from + "/") > 0 ? "350 Ready\r\n" : "550 No such file\r\n");
      } else if (verb == "RNTO") {
        names_.erase(from);
        names_.insert(argument.substr(argument.rfind('/') + 1));
        peer.Send("250 Renamed\r\n");
      } else if (verb == "MKD") {
        names_.insert(argument.substr(argument.rfind('/') + 1) + "/");
        peer.Send("257 Made\r\n");
      } else if (verb == "DELE") {
        names_.erase(argument.substr(argument.rfind('/') + 1));
        peer.Send("250 Deleted\r\n");
      } else if (verb == "QUIT") {
        peer.Send("221 Bye\r\n");
        return;
      } else {
        peer.Send("502 Not here\r\n");
      }
    }
  }

  // The root and the folders in it: CWD enters nothing else, so a rename
  // onto a file's name is not taken for one onto a folder.
  bool IsFolder(const std::string& path) const {
    return path == "/" || names_.count(path.substr(path.rfind('/') + 1) + "/") > 0;
  }

  // Names ending in "/" are folders.
  void List(ScriptedPeer& peer) {
    peer.Send("150 Listing\r\n");
    std::string listing;
    for (const std::string& name : names_) {
      const bool folder = name.back() == '/';
      listing += std::string(folder ? "drwxr-xr-x" : "-rw-r--r--") + " 1 owner group 5 Jan 01 12:00 " +
                 (folder ? name.substr(0, name.size() - 1) : name) + "\r\n";
    }
    {
      FileDescriptor data = peer.AcceptData();
      ScriptedPeer::SendData(data, listing);
    }
    peer.Send("226 Done\r\n");
  }

  std::string drop_verb_;
  int drop_at_;
  FileDescriptor listener_;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  mutable std::mutex mutex_;
  std::set<std::string> names_{"a.txt", "b.txt", "c.txt"};
  std::thread thread_;
};

using FtpDialogDropTest = glx::test::FtpDialogFixture;

TEST_F(FtpDialogDropTest, ADroppedSessionLeavesAUsableDialog) {
  struct Case {
    const char* verb;
    int at;
    // The command the user runs; the names on the server once it has run
    // again after the reconnect (a second DELE drops after the first one
    // went through).
    std::function<void(glx::test::RecordingMessageHost&, QWidget&, QTreeWidget&)> command;
    std::set<std::string> after;
  };
  const Case kCases[] = {
      {"RNFR", 1,
       [](glx::test::RecordingMessageHost&, QWidget& dialog, QTreeWidget& list) {
         ASSERT_TRUE(SelectOnly(list, "a.txt"));
         ASSERT_TRUE(EditInList(dialog, list, "btnRmtRen", "renamed.txt"));
       },
       {"b.txt", "c.txt", "renamed.txt"}},
      {"MKD", 1,
       [](glx::test::RecordingMessageHost&, QWidget& dialog, QTreeWidget& list) {
         ASSERT_TRUE(EditInList(dialog, list, "btnRmtMkDir", "gallery"));
       },
       {"a.txt", "b.txt", "c.txt", "gallery/"}},
      {"DELE", 2,
       [](glx::test::RecordingMessageHost& boxes, QWidget& dialog, QTreeWidget& list) {
         list.clearSelection();
         for (const char* name : {"a.txt", "b.txt"})
           for (QTreeWidgetItem* item : list.findItems(name, Qt::MatchExactly)) item->setSelected(true);
         boxes.Answer(MsgBox::kIdYes);
         dialog.findChild<QToolButton*>("btnRmtDel")->click();
       },
       {"c.txt"}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.verb);
    DroppingServer server(c.verb, c.at);
    ASSERT_NE(server.port(), 0);
    WriteProfile(server.port());
    TfrmFtp dialog(record_.Data(), &keyring_);
    dialog.show();
    auto* connect = dialog.findChild<QPushButton*>("btnConnect");
    auto* list = dialog.findChild<QTreeWidget*>("lvRemote");
    auto* log = dialog.findChild<QPlainTextEdit*>("mmoFtp");
    connect->click();
    ASSERT_TRUE(dialog.IsConnected()) << log->toPlainText().toStdString();
    ASSERT_EQ(ItemNames(*list), (QStringList{"a.txt", "b.txt", "c.txt"}));

    c.command(boxes_, dialog, *list);
    ASSERT_TRUE(QtWaitUntil([&] { return !dialog.IsConnected() && list->topLevelItemCount() == 0; }, kDeadline,
                            "the dropped session to clear the list"));
    // What was queued behind the closing arrives too.
    ASSERT_TRUE(QtWaitUntil([&] { return log->toPlainText().contains("Connection Closed") && connect->isEnabled(); },
                            kDeadline, "the closing to be logged"))
        << log->toPlainText().toStdString();
    EXPECT_TRUE(log->toPlainText().contains("Connection Closed")) << log->toPlainText().toStdString();
    EXPECT_EQ(connect->text(), "Connect");
    EXPECT_TRUE(connect->isEnabled());

    connect->click();
    ASSERT_TRUE(dialog.IsConnected()) << log->toPlainText().toStdString();
    QStringList shown;
    for (const std::string& name : server.Names()) shown << QString::fromStdString(name);
    ASSERT_EQ(ItemNames(*list), shown);
    c.command(boxes_, dialog, *list);
    ASSERT_TRUE(QtWaitUntil([&] { return server.Names() == c.after; }, kDeadline, "the command on the server"));
    EXPECT_TRUE(dialog.IsConnected());
    connect->click();
    EXPECT_FALSE(dialog.IsConnected());
    dialog.close();
  }
}

// A server that drops the session part-way through an upload may keep the
// part it got under the file's name: the log and the status bar name the
// file that was cut off.
TEST_F(FtpDialogDropTest, AnUploadCutOffPartWayIsNamed) {
  local_.Write("big.bin", std::string(size_t{8} << 20, 'b'));
  glx::test::ScriptedFtpServer server([](ScriptedPeer& peer) {
    glx::test::ServeFolders(peer, [](ScriptedPeer& peer, const std::string& command, const std::string&) {
      if (command == "SYST") {
        peer.Send("215 UNIX Type: L8\r\n");
      } else if (command == "LIST") {
        glx::test::SendOverData(peer, "");
      } else if (command.rfind("STOR ", 0) == 0) {
        // Takes a first block, then closes both connections with the rest
        // unread.
        FileDescriptor data = peer.AcceptData();
        peer.Send("150 Go ahead\r\n");
        pollfd entry{data.get(), POLLIN, 0};
        char block[65536];
        if (::poll(&entry, 1, 5000) > 0) (void)::recv(data.get(), block, sizeof block, 0);
        peer.CloseControl();
      } else {
        peer.Send("502 Not here\r\n");
      }
    });
  });
  WriteProfile(server.port());
  TfrmFtp dialog(record_.Data(), &keyring_);
  dialog.show();
  auto* log = dialog.findChild<QPlainTextEdit*>("mmoFtp");
  dialog.findChild<QPushButton*>("btnConnect")->click();
  ASSERT_TRUE(dialog.IsConnected()) << log->toPlainText().toStdString();
  ASSERT_TRUE(SelectOnly(*dialog.findChild<QTreeWidget*>("lvLocal"), "big.bin"));
  dialog.findChild<QToolButton*>("btnXfrUp")->click();
  ASSERT_TRUE(QtWaitUntil([&] { return !dialog.IsConnected(); }, kDeadline, "the dropped session"));
  const QString named = "The upload of /big.bin was cut off: the server may hold only its first part under that name.";
  EXPECT_TRUE(log->toPlainText().contains("Cut off: \"/big.bin\"")) << log->toPlainText().toStdString();
  EXPECT_EQ(dialog.findChild<QStatusBar*>("FtpStatusBar")->currentMessage().trimmed(), named);
  dialog.close();
}

}  // namespace
}  // namespace glx::ftp
