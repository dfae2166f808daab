#pragma once
// Servers the FTP tests talk to, all on 127.0.0.1 only: Debian's pyftpdlib
// as a real server over a scratch root, and a scripted server that replies
// exactly as a test tells it (for what a real server will not do on
// demand). Plus a recording session view and a small
// UNIX listing parser standing in for the library's parsers.

#include <sys/types.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "ftp/listing/FtpFile.h"
#include "ftp/profiles/Profile.h"
#include "ftp/protocol/FtpSession.h"
#include "platform/io/FileDescriptor.h"
#include "support/FileBytes.h"
#include "support/ScratchFolder.h"

namespace glx::test {

// pyftpdlib serving root to one user; ended when the object goes.
class PyFtpServer {
 public:
  static constexpr char kUser[] = "tester";
  static constexpr char kPassword[] = "s3cret-pw";
  // How the server finds a name: exactly; whatever its letter case, as a
  // Windows server does; or as one whose characters, each upper-cased
  // alone, are the same, as a file system with a table of capitals does.
  enum class Names { Exact, IgnoringCase, ByUpperCase };

  // throttle: bytes per second of every data connection, 0 for none;
  // guestUploads: the anonymous guest may write too; hideNoAccess: files
  // no one may read are left out of listings, as ProFTPD's HideNoAccess
  // does.
  explicit PyFtpServer(const std::string& root, int throttle = 0, bool guestUploads = false,
                       Names names = Names::Exact, bool hideNoAccess = false);
  ~PyFtpServer();
  PyFtpServer(const PyFtpServer&) = delete;
  PyFtpServer& operator=(const PyFtpServer&) = delete;

  // The port, 0 when the server did not start.
  int port() const { return port_; }

 private:
  pid_t pid_ = -1;
  FileDescriptor stdin_;
  int port_ = 0;
};

// A selected guest (anonymous) profile named name for a server on
// 127.0.0.1:port; its password is an address the profile keeps, so no
// keyring takes part. localFolder: where the dialog opens (empty: none).
ftp::TProfile GuestProfile(const std::string& name, int port, const std::string& localFolder = {});

// The server side of one scripted control connection.
class ScriptedPeer {
 public:
  explicit ScriptedPeer(FileDescriptor fd) : fd_(std::move(fd)) {}

  void Send(const std::string& text);  // sent as it is (add "\r\n" yourself)
  // Sends text one byte at a time, gap apart; false once the client has
  // gone.
  bool Drip(const std::string& text, std::chrono::milliseconds gap);
  // The next command line without its line end; empty when the client closed.
  std::string Receive();
  // A listening data socket on 127.0.0.1; its port.
  int ListenForData();
  // Reads the client's EPSV and answers it with a new data socket's port.
  void EnterPassiveMode();
  // Accepts the data connection on the socket ListenForData opened.
  FileDescriptor AcceptData();
  static void SendData(const FileDescriptor& data, const std::string& bytes);
  static std::string ReceiveData(const FileDescriptor& data);
  void CloseControl() { fd_ = FileDescriptor(); }

 private:
  FileDescriptor fd_;
  FileDescriptor data_listener_;
  std::string pending_;
};

// Accepts one control connection and runs the script on it on its own
// thread; every command received is recorded.
class ScriptedFtpServer {
 public:
  using Script = std::function<void(ScriptedPeer& peer)>;

  explicit ScriptedFtpServer(Script script);
  ~ScriptedFtpServer();  // waits for the script to end

  int port() const { return port_; }

 private:
  FileDescriptor listener_;
  int port_ = 0;
  std::thread thread_;
};

// The greeting and the login a scripted server usually opens with.
void GreetAndLogin(ScriptedPeer& peer);

// After the greeting and login, a server whose every folder exists: CWD
// (a name, "..", or a full path) succeeds and PWD reports the folder, TYPE
// is accepted (refused without takesTypes), EPSV opens a data socket, QUIT
// ends. Any other command goes to answer with the current folder. Returns
// when the client quits or goes.
using CommandAnswer =
    std::function<void(ScriptedPeer& peer, const std::string& command, const std::string& folder)>;
void ServeFolders(ScriptedPeer& peer, const CommandAnswer& answer, bool takesTypes = true);

// Answers a LIST or RETR: accepts the data connection, sends 150, bytes,
// closes the data connection and sends 226.
void SendOverData(ScriptedPeer& peer, const std::string& bytes);

// A server of folders and files held in memory, taking connection after
// connection until it goes, as common servers behave where a test needs
// one exactly: its listings leave out names that begin with "." (as most
// servers do by default), MDTM and SIZE answer for files, CWD enters
// folders only (onto a file it says "Not a directory", as ProFTPD and
// pyftpdlib do), MLST and RNFR find either, and RNTO replaces what it lands
// on (a name renamed onto itself stays as it is, as rename(2) leaves it).
// Paths are full ("/a/b").
class TreeFtpServer {
 public:
  struct Options {
    // Fixed replies, by the whole command line ("MDTM /.htaccess") or by
    // its verb ("SIZE"), as "502 Not offered" makes a command one the
    // server does not offer; "%s" in a reply stands for the command's
    // argument.
    std::map<std::string, std::string> replies;
    // The command line on which the server drops the connection, unanswered
    // and not carried out.
    std::string dropOn;
    // Renames strictly in sequence, as ProFTPD does: after a 350 to RNFR,
    // every command but RNTO is answered "501 Bad sequence of commands"
    // until an RNTO comes; QUIT too, as ProFTPD does not, but a stricter
    // server may.
    bool strictRenames = false;
    // Finds a path whatever the case of its letters, as a Windows server
    // does; RNTO onto the renamed item's own name in other letters gives
    // it that spelling.
    bool ignoringCase = false;
    // Sessions after this many are refused at their login ("530"), as a
    // server that limits its logins does; 0 takes every one.
    int logins = 0;
  };
  // files: path to bytes; folders: paths ("/" is always there).
  TreeFtpServer(std::map<std::string, std::string> files, std::set<std::string> folders, Options options);
  TreeFtpServer(std::map<std::string, std::string> files, std::set<std::string> folders)
      : TreeFtpServer(std::move(files), std::move(folders), Options{}) {}
  ~TreeFtpServer();
  TreeFtpServer(const TreeFtpServer&) = delete;
  TreeFtpServer& operator=(const TreeFtpServer&) = delete;

  int port() const { return port_; }
  std::map<std::string, std::string> Files() const;
  std::set<std::string> Folders() const;
  // Every command line received, in order.
  std::vector<std::string> Commands() const;

 private:
  void Serve();
  void Session(ScriptedPeer& peer);
  void Answer(ScriptedPeer& peer, const std::string& verb, const std::string& argument, std::string& folder,
              std::string& renaming);
  // The path as the server holds it, where its names ignore case.
  std::string HeldSpelling(const std::string& path) const;

  Options options_;
  mutable std::mutex mutex_;
  std::map<std::string, std::string> files_;
  std::set<std::string> folders_;
  std::vector<std::string> commands_;
  int sessions_ = 0;
  FileDescriptor listener_;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

// A tree server's options with only these fixed replies.
TreeFtpServer::Options Replying(std::map<std::string, std::string> replies);

// Records what the session shows.
class RecordingView final : public ftp::IFtpSessionView {
 public:
  void LogMessage(const std::string& text, int blank_lines) override;
  void LogLine(const std::string& text) override;
  void Display(const std::string& line) override;
  void ShowStatistics(const std::string& line) override;
  void ConnectionChanged(bool connected) override;
  void RememberRemoteFolder(const std::string&) override {}

  std::vector<std::string> log() const;
  std::vector<std::string> display() const;
  std::string statistics() const;
  int closed_count() const;
  // How many display lines equal line.
  int DisplayCount(const std::string& line) const;

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> log_;
  std::vector<std::string> display_;
  std::string statistics_;
  int closed_ = 0;
};

// Enough of a UNIX listing parser for pyftpdlib's lines: permissions,
// links, owner, group, size, three date fields, then the name.

}  // namespace glx::test
