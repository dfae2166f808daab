#include "FtpTestServers.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/LetterCase.h"

// Declared for posix_spawn, so the server child gets the test process's environment.
extern char** environ;

namespace glx::test {

namespace {

// The zeroed address leaves port 0, so the kernel picks a free port, and getsockname reads it back
// into port. Any failing step throws, so callers never get an unbound socket.
FileDescriptor ListenOnLoopback(int& port) {
  FileDescriptor fd(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if (::bind(fd.get(), reinterpret_cast<sockaddr*>(&address), length) != 0 || ::listen(fd.get(), 4) != 0 ||
      ::getsockname(fd.get(), reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    throw std::runtime_error("cannot listen on 127.0.0.1");
  }
  port = ntohs(address.sin_port);
  return fd;
}

// Accepts within a few seconds, so a client that never comes fails the test
// instead of hanging it.
FileDescriptor AcceptWithin(const FileDescriptor& listener, int millis = 5000) {
  pollfd entry{listener.get(), POLLIN, 0};
  // A timeout or a poll error gives an invalid descriptor rather than blocking in accept.
  if (::poll(&entry, 1, millis) <= 0) return FileDescriptor();
  return FileDescriptor(::accept4(listener.get(), nullptr, nullptr, SOCK_CLOEXEC));
}

void SendAll(int fd, const std::string& bytes) {
  size_t sent = 0;
  while (sent < bytes.size()) {
    // MSG_NOSIGNAL turns a write to a closed peer into an error instead of a SIGPIPE that would
    // end the test process; on any error the rest is dropped silently.
    ssize_t count = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (count <= 0) return;
    sent += static_cast<size_t>(count);
  }
}

}  // namespace

// ---------------------------------------------------------------- pyftpdlib

PyFtpServer::PyFtpServer(const std::string& root, int throttle, bool guestUploads, Names names,
                         bool hideNoAccess) {
  int to_child[2];
  int from_child[2];
  // Both pipes close on exec; dup2 into 0 and 1 gives the child copies without that flag, so it
  // keeps only its stdin and stdout. A failure here leaves port 0.
  if (::pipe2(to_child, O_CLOEXEC) != 0 || ::pipe2(from_child, O_CLOEXEC) != 0) return;
  FileDescriptor child_in(to_child[0]), child_out(from_child[1]), reader(from_child[0]);
  // stdin_ holds the write end for the object's lifetime; closing it is how the destructor stops
  // the server.
  stdin_ = FileDescriptor(to_child[1]);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, child_in.get(), 0);
  posix_spawn_file_actions_adddup2(&actions, child_out.get(), 1);
  std::string script = std::string(GLX_SOURCE_DIR) + "/tests/ftp/ftp_test_server.py";
  std::string throttle_text = std::to_string(throttle);
  std::vector<std::string> args = {GLX_PYTHON3, script,       "--root",  root,         "--user",
                                   kUser,       "--password", kPassword, "--throttle", throttle_text};
  if (guestUploads) args.push_back("--guest-uploads");
  if (names == Names::IgnoringCase) args.push_back("--ignore-case");
  if (names == Names::ByUpperCase) args.push_back("--upper-case");
  if (hideNoAccess) args.push_back("--hide-no-access");
  std::vector<char*> argv;
  // argv points into args, which must stay alive until posix_spawn returns.
  for (auto& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  int spawned = ::posix_spawn(&pid_, GLX_PYTHON3, &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    pid_ = -1;
    return;
  }
  // The parent drops its copies of the child's ends; while it still held the output pipe's write
  // end, read could never see end of file if the child died before printing.
  child_in = FileDescriptor();
  child_out = FileDescriptor();
  std::string line;
  pollfd entry{reader.get(), POLLIN, 0};
  // Reads until the first newline, end of file, or ten seconds without output. atoi of the text
  // then gives the port, e.g. "2121" and a newline give 2121, or 0 when nothing numeric came.
  while (line.find('\n') == std::string::npos && ::poll(&entry, 1, 10000) > 0) {
    char buffer[64];
    ssize_t got = ::read(reader.get(), buffer, sizeof buffer);
    if (got <= 0) break;
    line.append(buffer, static_cast<size_t>(got));
  }
  port_ = std::atoi(line.c_str());
}

ftp::TProfile GuestProfile(const std::string& name, int port, const std::string& localFolder) {
  ftp::TProfile profile(name);
  profile.Host = "127.0.0.1";
  profile.Port = std::to_string(port);
  profile.Anonymous = true;
  profile.AnonymousPassword = "guest@example.com";
  profile.RememberPassword = false;
  profile.Selected = true;
  // Folders are set only when a local folder is given; the remote side then opens at the root.
  if (!localFolder.empty()) {
    profile.LocalFolders.SetCurrent(localFolder);
    profile.RemoteFolders.SetCurrent("/");
  }
  return profile;
}

PyFtpServer::~PyFtpServer() {
  // pid_ stays -1 when spawning failed or never happened.
  if (pid_ <= 0) return;
  stdin_ = FileDescriptor();  // the server ends when its input closes
  // Waits up to 100 rounds of 20 ms, about two seconds, for the child to leave; after that it is
  // killed and reaped with a blocking wait so no zombie remains.
  for (int waited = 0; waited < 100; ++waited) {
    if (::waitpid(pid_, nullptr, WNOHANG) == pid_) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  ::kill(pid_, SIGKILL);
  ::waitpid(pid_, nullptr, 0);
}

// ---------------------------------------------------------------- scripted

void ScriptedPeer::Send(const std::string& text) { SendAll(fd_.get(), text); }

bool ScriptedPeer::Drip(const std::string& text, std::chrono::milliseconds gap) {
  // Each byte is its own send, so the client sees the text split across many reads; returns false
  // at the first byte the socket refuses.
  for (char byte : text) {
    if (::send(fd_.get(), &byte, 1, MSG_NOSIGNAL) != 1) return false;
    std::this_thread::sleep_for(gap);
  }
  return true;
}

// Bytes after the first "\r\n" stay in pending_, so two commands in one segment come out as two
// calls. Returns empty on close, error, or five seconds without data; an empty command line also
// comes back empty, and callers treat all of these as the client leaving.
std::string ScriptedPeer::Receive() {
  if (!fd_.valid()) return {};
  for (;;) {
    size_t end = pending_.find("\r\n");
    if (end != std::string::npos) {
      std::string line = pending_.substr(0, end);
      pending_.erase(0, end + 2);
      return line;
    }
    pollfd entry{fd_.get(), POLLIN, 0};
    if (::poll(&entry, 1, 5000) <= 0) return {};
    char buffer[512];
    ssize_t got = ::recv(fd_.get(), buffer, sizeof buffer, 0);
    if (got <= 0) return {};
    pending_.append(buffer, static_cast<size_t>(got));
  }
}

int ScriptedPeer::ListenForData() {
  int port = 0;
  // Replaces any earlier data listener.
  data_listener_ = ListenOnLoopback(port);
  return port;
}

void ScriptedPeer::EnterPassiveMode() {
  // The received line is taken to be EPSV and is not checked.
  Receive();
  Send("229 Entering Extended Passive Mode (|||" + std::to_string(ListenForData()) + "|)\r\n");
}

FileDescriptor ScriptedPeer::AcceptData() { return AcceptWithin(data_listener_); }

void ScriptedPeer::SendData(const FileDescriptor& data, const std::string& bytes) {
  SendAll(data.get(), bytes);
}

std::string ScriptedPeer::ReceiveData(const FileDescriptor& data) {
  std::string bytes;
  char buffer[4096];
  pollfd entry{data.get(), POLLIN, 0};
  // Reads until the client closes the data connection or five seconds pass with nothing to read.
  while (::poll(&entry, 1, 5000) > 0) {
    ssize_t got = ::recv(data.get(), buffer, sizeof buffer, 0);
    if (got <= 0) break;
    bytes.append(buffer, static_cast<size_t>(got));
  }
  return bytes;
}

ScriptedFtpServer::ScriptedFtpServer(Script script) {
  // Listening starts before the thread, so port() is valid and a client may connect as soon as the
  // constructor returns; the connection waits in the backlog until accepted.
  listener_ = ListenOnLoopback(port_);
  thread_ = std::thread([this, script = std::move(script)] {
    FileDescriptor control = AcceptWithin(listener_);
    // If no client comes within five seconds, the thread ends without running the script.
    if (!control.valid()) return;
    ScriptedPeer peer(std::move(control));
    script(peer);
  });
}

// Blocks until the script returns.
ScriptedFtpServer::~ScriptedFtpServer() { thread_.join(); }

void GreetAndLogin(ScriptedPeer& peer) {
  // USER and PASS are read but never checked.
  peer.Send("220 Scripted server\r\n");
  peer.Receive();  // USER
  peer.Send("331 Password please\r\n");
  peer.Receive();  // PASS
  peer.Send("230 Welcome\r\n");
}

namespace {

// An absolute path replaces the folder, and ".." goes up one, e.g. "/a/b" to "/a", and "/a" or "/"
// to "/". Anything else is appended, so "x" from "/" gives "/x" and from "/a" gives "/a/x"; no "."
// or inner ".." is resolved.
std::string ChangedFolder(const std::string& folder, const std::string& to) {
  if (!to.empty() && to[0] == '/') return to;
  if (to == "..") {
    size_t last = folder.rfind('/');
    return last == 0 || last == std::string::npos ? "/" : folder.substr(0, last);
  }
  return (folder == "/" ? folder : folder + "/") + to;
}

}  // namespace

void ServeFolders(ScriptedPeer& peer, const CommandAnswer& answer, bool takesTypes) {
  GreetAndLogin(peer);
  std::string folder = "/";
  // An empty line means the client closed or went quiet for five seconds; it ends the loop as QUIT
  // does, but with no reply.
  for (std::string command = peer.Receive(); !command.empty(); command = peer.Receive()) {
    if (command == "QUIT") {
      peer.Send("221 Bye\r\n");
      return;
    }
    // rfind from position 0 is a prefix test.
    if (command.rfind("CWD ", 0) == 0) {
      folder = ChangedFolder(folder, command.substr(4));
      peer.Send("250 OK\r\n");
    } else if (command == "PWD") {
      peer.Send("257 \"" + folder + "\" is the current folder\r\n");
    } else if (command.rfind("TYPE ", 0) == 0) {
      peer.Send(takesTypes ? "200 Type set\r\n" : "504 Type not taken\r\n");
    } else if (command == "EPSV") {
      peer.Send("229 Entering Extended Passive Mode (|||" + std::to_string(peer.ListenForData()) + "|)\r\n");
    } else {
      answer(peer, command, folder);
    }
  }
}

void SendOverData(ScriptedPeer& peer, const std::string& bytes) {
  // The data connection is accepted before 150 and closed before 226, so the client has seen end
  // of data when the completion reply arrives.
  FileDescriptor data = peer.AcceptData();
  peer.Send("150 Here it comes\r\n");
  ScriptedPeer::SendData(data, bytes);
  data = FileDescriptor();
  peer.Send("226 Done\r\n");
}

// ---------------------------------------------------------------- tree

namespace {

std::string ParentOf(const std::string& path) {
  const size_t last = path.rfind('/');
  // "/a/b" gives "/a"; "/a" and names without a slash give "/".
  return last == 0 || last == std::string::npos ? "/" : path.substr(0, last);
}

// With no slash, rfind gives npos and npos + 1 wraps to 0, so the whole path is returned.
std::string BaseNameOf(const std::string& path) { return path.substr(path.rfind('/') + 1); }

// A full path of argument, seen from folder.
std::string Resolve(const std::string& folder, const std::string& argument) {
  if (argument == "..") return ParentOf(folder);
  if (!argument.empty() && argument[0] == '/') return argument;
  return (folder == "/" ? folder : folder + "/") + argument;
}

}  // namespace

TreeFtpServer::TreeFtpServer(std::map<std::string, std::string> files, std::set<std::string> folders,
                             Options options)
    : options_(options), files_(std::move(files)), folders_(std::move(folders)) {
  // The root is always a folder, so CWD / and listings of it work even when the caller left it
  // out.
  folders_.insert("/");
  listener_ = ListenOnLoopback(port_);
  thread_ = std::thread([this] { Serve(); });
}

TreeFtpServer::~TreeFtpServer() {
  // Serve sees stop_ within one 100 ms poll, but a session in progress runs until its client
  // quits, is dropped, or stays silent for five seconds.
  stop_ = true;
  thread_.join();
}

// Each getter copies under the mutex, since the server thread changes these while a test reads
// them.
std::map<std::string, std::string> TreeFtpServer::Files() const {
  std::lock_guard lock(mutex_);
  return files_;
}

std::set<std::string> TreeFtpServer::Folders() const {
  std::lock_guard lock(mutex_);
  return folders_;
}

std::vector<std::string> TreeFtpServer::Commands() const {
  std::lock_guard lock(mutex_);
  return commands_;
}

void TreeFtpServer::Serve() {
  // Sessions run one at a time on this thread; a second client waits in the backlog until the
  // first ends.
  while (!stop_) {
    pollfd entry{listener_.get(), POLLIN, 0};
    if (::poll(&entry, 1, 100) <= 0) continue;
    ScriptedPeer peer(FileDescriptor(::accept4(listener_.get(), nullptr, nullptr, SOCK_CLOEXEC)));
    Session(peer);
  }
}

void TreeFtpServer::Session(ScriptedPeer& peer) {
  // sessions_ counts only when a limit is set; with logins 1, the first session logs in and every
  // later one gets 530 after its PASS.
  if (options_.logins > 0 && ++sessions_ > options_.logins) {
    peer.Send("220 Tree server\r\n");
    peer.Receive();  // USER
    peer.Send("331 Password please\r\n");
    peer.Receive();  // PASS
    peer.Send("530 Login incorrect.\r\n");
    return;
  }
  GreetAndLogin(peer);
  std::string folder = "/";
  std::string renaming;
  for (std::string line = peer.Receive(); !line.empty(); line = peer.Receive()) {
    // The verb is the text before the first space and the argument is everything after it, e.g.
    // "RNFR my file" gives "RNFR" and "my file"; a bare verb gets an empty argument.
    const std::string verb = line.substr(0, line.find(' '));
    const std::string argument = line.size() > verb.size() ? line.substr(verb.size() + 1) : "";
    // The lock is held while the command is answered, data transfers included, so Files, Folders
    // and Commands wait for it.
    std::lock_guard lock(mutex_);
    commands_.push_back(line);
    // Compared with the whole line, which is never empty here, so the default empty dropOn never
    // matches; the dropped command is still recorded.
    if (line == options_.dropOn) return;
    // renaming is non-empty only after an RNFR got a 350, so this rejects everything, QUIT
    // included, until RNTO comes.
    if (options_.strictRenames && !renaming.empty() && verb != "RNTO") {
      peer.Send("501 Bad sequence of commands\r\n");
      continue;
    }
    if (verb == "QUIT") {
      peer.Send("221 Bye\r\n");
      return;
    }
    Answer(peer, verb, argument, folder, renaming);
    // Any RNTO ends the pending rename, whatever its reply.
    if (verb == "RNTO") renaming.clear();
  }
}

std::string TreeFtpServer::HeldSpelling(const std::string& path) const {
  // An exact match wins. Otherwise it is the first case-insensitive match among files, then
  // folders, in sorted order, e.g. asking for "/docs" where "/Docs" is held gives "/Docs";
  // unmatched paths come back as typed.
  if (!options_.ignoringCase || files_.count(path) > 0 || folders_.count(path) > 0) return path;
  for (const auto& [held, bytes] : files_)
    if (EqualIgnoringLetterCase(held, path)) return held;
  for (const std::string& held : folders_)
    if (EqualIgnoringLetterCase(held, path)) return held;
  return path;
}

void TreeFtpServer::Answer(ScriptedPeer& peer, const std::string& verb, const std::string& argument,
                           std::string& folder, std::string& renaming) {
  // typed is the path as the client spelled it; path is how the tree holds it, which differs only
  // when names ignore case.
  const std::string typed = Resolve(folder, argument);
  const std::string path = HeldSpelling(typed);
  const auto file = files_.find(path);
  const bool held = file != files_.end() || folders_.count(path) > 0;
  // A reply fixed for the whole line wins over one for the verb, and both win over the built-in
  // answers below.
  auto fixed = options_.replies.find(verb + " " + argument);
  if (fixed == options_.replies.end()) fixed = options_.replies.find(verb);
  if (fixed != options_.replies.end()) {
    // A fixed RNFR reply still sets the rename source, but only when it begins with 350.
    if (verb == "RNFR") renaming = fixed->second.starts_with("350") ? path : "";
    std::string reply = fixed->second;
    // Only the first "%s" is replaced.
    if (const size_t at = reply.find("%s"); at != std::string::npos) reply.replace(at, 2, argument);
    peer.Send(reply + "\r\n");
  } else if (verb == "SYST") {
    peer.Send("215 UNIX Type: L8\r\n");
  } else if (verb == "PWD") {
    peer.Send("257 \"" + folder + "\" is the current folder\r\n");
  } else if (verb == "CWD") {
    // The folder takes the held spelling, so PWD then reports the server's letters.
    if (folders_.count(path) > 0) {
      folder = path;
      peer.Send("250 OK\r\n");
    } else {
      peer.Send(file != files_.end() ? "550 " + argument + ": Not a directory\r\n" : "550 No such folder\r\n");
    }
  } else if (verb == "TYPE") {
    peer.Send("200 Type set\r\n");
  } else if (verb == "EPSV") {
    peer.Send("229 Entering Extended Passive Mode (|||" + std::to_string(peer.ListenForData()) + "|)\r\n");
  } else if (verb == "LIST") {
    std::string listing;
    // LIST ignores its argument and lists the current folder: subfolders first, then files, each
    // in sorted order, leaving out dot names, with fixed owner and date.
    for (const std::string& sub : folders_)
      if (sub != "/" && ParentOf(sub) == folder && BaseNameOf(sub)[0] != '.')
        listing += "drwxr-xr-x 2 u g 0 Jan 01 2020 " + BaseNameOf(sub) + "\r\n";
    for (const auto& [name, bytes] : files_)
      if (ParentOf(name) == folder && BaseNameOf(name)[0] != '.')
        listing += "-rw-r--r-- 1 u g " + std::to_string(bytes.size()) + " Jan 01 2020 " + BaseNameOf(name) + "\r\n";
    SendOverData(peer, listing);
  } else if (verb == "RETR" && file != files_.end()) {
    SendOverData(peer, file->second);
  } else if (verb == "MDTM" || verb == "SIZE") {
    if (file == files_.end())
      peer.Send("550 No such file\r\n");
    else
      peer.Send(verb == "MDTM" ? "213 20200101000000\r\n" : "213 " + std::to_string(file->second.size()) + "\r\n");
  } else if (verb == "MLST") {
    // Anything held that is not a file is reported as a folder.
    const std::string type = file != files_.end() ? "file" : "dir";
    peer.Send(held ? "250-Listing " + path + "\r\n type=" + type + "; " + path + "\r\n250 End\r\n"
                   : "550 No such file\r\n");
  } else if (verb == "RNFR") {
    renaming = held ? path : "";
    peer.Send(held ? "350 Ready for RNTO\r\n" : "550 No such file\r\n");
  } else if (verb == "RNTO" && path == renaming && held) {
    // Onto itself: it stays, in the letters asked for where names ignore
    // case.
    if (typed != path) {
      // Only letter case differs here, e.g. "/Readme" renamed to "/README" is stored again under
      // the typed key, and the old key is erased from whichever container held it.
      if (file != files_.end())
        files_[typed] = file->second;
      else
        folders_.insert(typed);
      files_.erase(path);
      folders_.erase(path);
    }
    peer.Send("250 Renamed\r\n");
  } else if (verb == "RNTO" && files_.count(renaming) > 0 && folders_.count(path) == 0) {
    // files_[renaming] is read before the erase, so the bytes move; this case only lands on a file
    // or a free name, never on a folder.
    files_[path] = files_[renaming];  // replaces a file there, as rename(2) does
    files_.erase(renaming);
    peer.Send("250 Renamed\r\n");
  } else if (verb == "RNTO" && folders_.count(renaming) > 0 && files_.count(path) == 0) {
    folders_.erase(renaming);
    folders_.insert(path);  // an empty folder there is replaced (sub-paths are not moved)
    peer.Send("250 Renamed\r\n");
  } else if (verb == "MKD" && folders_.count(path) == 0 && file == files_.end()) {
    // MKD makes one folder without checking that its parent exists.
    folders_.insert(path);
    peer.Send("257 \"" + path + "\" made\r\n");
  } else {
    // Every case not taken above gets 550, including RNTO with no accepted RNFR, since an empty
    // renaming matches nothing.
    peer.Send("550 Refused\r\n");
  }
}

TreeFtpServer::Options Replying(std::map<std::string, std::string> replies) {
  // The other options keep their defaults: no drop, loose renames, exact names and unlimited
  // logins.
  TreeFtpServer::Options options;
  options.replies = std::move(replies);
  return options;
}

// ---------------------------------------------------------------- view

void RecordingView::LogMessage(const std::string& text, int blank_lines) {
  std::lock_guard lock(mutex_);
  // Each blank line is recorded as a single-space entry ahead of the text.
  for (int i = 0; i < blank_lines; ++i) log_.push_back(" ");
  log_.push_back(text);
}

void RecordingView::LogLine(const std::string& text) {
  std::lock_guard lock(mutex_);
  log_.push_back(text);
}

void RecordingView::Display(const std::string& line) {
  std::lock_guard lock(mutex_);
  display_.push_back(line);
}

void RecordingView::ShowStatistics(const std::string& line) {
  std::lock_guard lock(mutex_);
  statistics_ = line;
}

void RecordingView::ConnectionChanged(bool connected) {
  std::lock_guard lock(mutex_);
  // Only disconnections are counted; connecting changes nothing.
  if (!connected) ++closed_;
}

std::vector<std::string> RecordingView::log() const {
  std::lock_guard lock(mutex_);
  return log_;
}

std::vector<std::string> RecordingView::display() const {
  std::lock_guard lock(mutex_);
  return display_;
}

std::string RecordingView::statistics() const {
  std::lock_guard lock(mutex_);
  return statistics_;
}

int RecordingView::closed_count() const {
  std::lock_guard lock(mutex_);
  return closed_;
}

int RecordingView::DisplayCount(const std::string& line) const {
  std::lock_guard lock(mutex_);
  int count = 0;
  // Counts exact matches; adding the bool adds 1 or 0.
  for (const auto& shown : display_) count += shown == line;
  return count;
}

}  // namespace glx::test
