#include "ftp/protocol/FtpConnection.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <optional>
#include <string_view>

#include "ftp/protocol/LineEndConverter.h"
#include "platform/ByteOrder.h"
#include "platform/io/FileDescriptor.h"
#include "platform/io/SystemError.h"

namespace glx::ftp {

namespace {

constexpr size_t kBlockSize = 64 * 1024;

class NoEvents final : public IFtpClientEvents {
 public:
  void OnDisplay(const std::string&) override {}
  void OnError(const std::string&) override {}
  void OnResponse(const std::string&) override {}
  bool OnProgress(int64_t) override { return false; }
  bool AbortRequested() override { return false; }
  void OnSessionConnected() override {}
  void OnSessionClosed() override {}
  void OnRequestDone(FtpRequest, int) override {}
};

NoEvents no_events;

bool Accepts(int code, std::string_view accepted) {
  return accepted.find(static_cast<char>('0' + code / 100)) != std::string_view::npos;
}

// "229 Entering Extended Passive Mode (|||port|)": the port between the
// third and fourth delimiter.
int ParseEpsvPort(const std::string& text) {
  size_t open = text.find('(');
  if (open == std::string::npos || open + 4 >= text.size()) return 0;
  char delimiter = text[open + 1];
  if (text[open + 2] != delimiter || text[open + 3] != delimiter) return 0;
  int port = 0;
  size_t at = open + 4;
  for (; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])) && port <= 65535; ++at) {
    port = port * 10 + (text[at] - '0');
  }
  if (at >= text.size() || text[at] != delimiter || port < 1 || port > 65535) return 0;
  return port;
}

// "227 Entering Passive Mode (h1,h2,h3,h4,p1,p2)": six numbers after the
// code; the host part is read only to find the port and is then ignored.
int ParsePasvPort(const std::string& text) {
  size_t at = text.find_first_of("0123456789", 4);
  int numbers[6];
  for (int i = 0; i < 6; ++i) {
    if (at >= text.size() || !std::isdigit(static_cast<unsigned char>(text[at]))) return 0;
    int value = 0;
    for (; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])) && value <= 255; ++at) {
      value = value * 10 + (text[at] - '0');
    }
    if (value > 255) return 0;
    numbers[i] = value;
    if (i < 5) {
      if (at >= text.size() || text[at] != ',') return 0;
      ++at;
    }
  }
  int port = numbers[4] * 256 + numbers[5];
  return port > 0 ? port : 0;
}

// Our part files carry a mark of their own: a "name.part1" beside the
// target may be another program's unfinished file, or the user's, and is
// never ours to remove. Those an older version left under such names
// stay for the user to delete.
constexpr std::string_view kPartMark = ".glx-part";
constexpr int kMaxParts = 100;
constexpr size_t kPartNumberDigits = 2;
static_assert(kMaxParts <= 100, "part numbers have at most two digits");

// A part name fits the file-name limit whenever its target's does: a long
// name gives up its end (on a character boundary) to the mark, alike for
// every part number, so that a sweep finds every part of the target. Two
// long names that begin alike then share their part names; each download
// still creates its part file exclusively and renames it to its own target.
std::string PartName(const std::string& target, int n) {
  const size_t slash = target.rfind('/');
  const size_t start = slash == std::string::npos ? 0 : slash + 1;
  const std::string_view name = std::string_view(target).substr(start);
  const std::string_view stem = CutUtf8(name, NAME_MAX - kPartMark.size() - kPartNumberDigits);
  return target.substr(0, start) + std::string(stem) + std::string(kPartMark) + std::to_string(n);
}

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// A downloaded file replaces the target only once it is complete, so a
// failed or aborted transfer leaves an existing local file as it was. The
// part file is locked while it is written: one that nobody holds was left
// by a download that was killed, and the next download of the same target
// removes it. Each failing step leaves errno set.
class ReplacingFile {
 public:
  ReplacingFile() = default;
  ReplacingFile(const ReplacingFile&) = delete;
  ReplacingFile& operator=(const ReplacingFile&) = delete;
  ~ReplacingFile() {
    if (!temp_.empty()) ::unlink(temp_.c_str());
  }

  bool Open(const std::string& target) {
    target_ = target;
    RemoveStaleParts();
    for (int n = 0; n < kMaxParts; ++n) {
      std::string temp = PartName(target, n);
      FileDescriptor fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
      if (!fd.valid()) {
        if (errno != EEXIST) return false;
        continue;
      }
      // Another download's clean-up may have taken it between the two calls.
      struct stat own {};
      if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0 || ::fstat(fd.get(), &own) != 0 || own.st_nlink == 0)
        continue;
      fd_ = std::move(fd);
      temp_ = temp;
      return true;
    }
    errno = EEXIST;
    return false;
  }

  bool Write(std::string_view bytes) {
    while (!bytes.empty()) {
      ssize_t written = ::write(fd_.get(), bytes.data(), bytes.size());
      if (written < 0 && errno == EINTR) continue;
      if (written == 0) errno = ENOSPC;
      if (written <= 0) return false;
      bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
  }

  bool Commit() {
    if (!fd_.Close() || ::rename(temp_.c_str(), target_.c_str()) != 0) return false;
    temp_.clear();
    return true;
  }

 private:
  // Only our own kind of file goes: a regular file of this user under our
  // part name of the target, which no running download holds.
  void RemoveStaleParts() const {
    for (int n = 0; n < kMaxParts; ++n) {
      std::string part = PartName(target_, n);
      FileDescriptor fd(::open(part.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
      if (!fd.valid()) continue;
      struct stat opened {}, named {};
      if (::fstat(fd.get(), &opened) != 0 || !S_ISREG(opened.st_mode) || opened.st_uid != ::geteuid()) continue;
      if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) continue;
      if (::lstat(part.c_str(), &named) == 0 && SameFile(opened, named)) ::unlink(part.c_str());
    }
  }

 private:
  std::string target_;
  std::string temp_;
  FileDescriptor fd_;
};

}  // namespace

FtpConnection::FtpConnection()
    : events_(&no_events),
      control_([this](const std::string& line) { events_->OnDisplay(line); }, MakeInterrupt()) {}

Interrupt FtpConnection::MakeInterrupt() {
  return Interrupt{&waker_, [this] { return events_->AbortRequested(); }};
}

FtpConnection::~FtpConnection() = default;

void FtpConnection::SetEvents(IFtpClientEvents* events) { events_ = events ? events : &no_events; }

bool FtpConnection::Finish(FtpRequest request, int error) {
  events_->OnRequestDone(request, error);
  return error == FtpError::kNone;
}

int FtpConnection::DropSession(int error, const std::string& message) {
  events_->OnError(message);
  control_.Close();
  events_->OnSessionClosed();
  return error;
}

int FtpConnection::Settle(const FtpExchange& exchange) {
  if (exchange.ok()) {
    last_response_ = exchange.reply.text;
    events_->OnResponse(last_response_);
    return FtpError::kNone;
  }
  if (exchange.error == FtpError::kBadArgument || exchange.error == FtpError::kNotConnected) {
    return exchange.error;
  }
  if (exchange.error == FtpError::kAborted) {
    // A cancel, not a failure: the reply it cut off would put every later
    // one out of step, so the session ends without an error.
    control_.Close();
    events_->OnSessionClosed();
    return exchange.error;
  }
  return DropSession(exchange.error, exchange.message);
}

int FtpConnection::Simple(std::string_view verb, std::string_view argument, std::string_view accepted) {
  FtpExchange exchange = control_.Command(verb, argument, timeout_);
  if (int error = Settle(exchange)) return error;
  return Accepts(exchange.reply.code, accepted) ? FtpError::kNone : exchange.reply.code;
}

bool FtpConnection::Connect() {
  control_.Close();
  epsv_refused_ = false;
  ascii_type_ = true;  // every session starts in TYPE A until told otherwise
  if (!FtpControlChannel::IsSafeLine(properties_.userName) ||
      !FtpControlChannel::IsSafeLine(properties_.passWord)) {
    return Finish(FtpRequest::Connect, FtpError::kBadArgument);
  }
  std::string error;
  std::string port = properties_.port.empty() ? "21" : properties_.port;
  WaitResult opened = control_.Open(properties_.hostName, port, timeout_, error);
  if (opened == WaitResult::Woken) return Finish(FtpRequest::Connect, FtpError::kAborted);
  if (opened != WaitResult::Ready) {
    events_->OnError(error);
    return Finish(FtpRequest::Connect, FtpError::kConnection);
  }
  events_->OnSessionConnected();
  return Finish(FtpRequest::Connect, Login());
}

int FtpConnection::Login() {
  FtpExchange greeting = control_.ReadReply(timeout_);
  if (int error = Settle(greeting)) return error;
  while (greeting.reply.code == 120) {  // "ready in a moment": the 220 follows
    greeting = control_.ReadReply(timeout_);
    if (int error = Settle(greeting)) return error;
  }
  if (greeting.reply.code != 220) return greeting.reply.code;
  FtpExchange user = control_.Command("USER", properties_.userName, timeout_);
  if (int error = Settle(user)) return error;
  if (user.reply.code == 230) return FtpError::kNone;
  if (user.reply.code != 331) return user.reply.code;
  FtpExchange pass = control_.Command("PASS", properties_.passWord, timeout_, true);
  if (int error = Settle(pass)) return error;
  if (pass.reply.code == 230 || pass.reply.code == 202) return FtpError::kNone;
  return pass.reply.code;
}

bool FtpConnection::Quit() {
  if (!Connected()) return Finish(FtpRequest::Quit, FtpError::kNotConnected);
  FtpExchange exchange = control_.Command("QUIT", "", timeout_);
  if (exchange.ok()) {
    last_response_ = exchange.reply.text;
    events_->OnResponse(last_response_);
  }
  control_.Close();
  events_->OnSessionClosed();
  return Finish(FtpRequest::Quit, FtpError::kNone);
}

bool FtpConnection::Syst() { return Finish(FtpRequest::Syst, Simple("SYST", "", "2")); }

bool FtpConnection::Cwd() { return Finish(FtpRequest::Cwd, Simple("CWD", properties_.hostDirName, "2")); }

bool FtpConnection::Pwd() { return Finish(FtpRequest::Pwd, Simple("PWD", "", "2")); }

bool FtpConnection::Mkd() { return Finish(FtpRequest::Mkd, Simple("MKD", properties_.hostFileName, "2")); }

bool FtpConnection::Rmd() { return Finish(FtpRequest::Rmd, Simple("RMD", properties_.hostFileName, "2")); }

bool FtpConnection::Dele() { return Finish(FtpRequest::Dele, Simple("DELE", properties_.hostFileName, "2")); }

bool FtpConnection::TypeSet() {
  int error = Simple("TYPE", properties_.binary ? "I" : "A", "2");
  if (error == FtpError::kNone) ascii_type_ = !properties_.binary;
  return Finish(FtpRequest::TypeSet, error);
}

bool FtpConnection::Rename() {
  int error = Simple("RNFR", properties_.hostFileName, "3");
  if (error == FtpError::kNone) error = Simple("RNTO", properties_.localFileName, "2");
  return Finish(FtpRequest::Rename, error);
}

bool FtpConnection::Quote() {
  if (properties_.localFileName.empty()) return Finish(FtpRequest::Quote, FtpError::kBadArgument);
  return Finish(FtpRequest::Quote, Simple(properties_.localFileName, "", "23"));
}

// What a running transfer needs of its client.
struct TransferContext {
  IFtpClientEvents& events;
  Waker& waker;
  Timeout timeout;
};

// Moves the bytes of one transfer between the data connection and a local
// file; Move answers 0 or the FtpError code that stopped it.
class DataTransfer {
 public:
  virtual ~DataTransfer() = default;
  // Opens the local side before anything is asked of the server.
  virtual bool Prepare() = 0;
  virtual int Move(TcpSocket& data, const TransferContext& context) = 0;
  // After the server's final reply: 0 or the FtpError code of the outcome.
  virtual int Commit() = 0;
  // After FtpError::kLocalFile: which file, and the system's reason.
  const std::string& LocalFailure() const { return local_failure_; }

 protected:
  // Keeps the reason of the system call that just failed; answers kLocalFile.
  int LocalFileFailed(const char* doing, const std::string& path) {
    local_failure_ = std::string(doing) + " \"" + path + "\": " + FormatSystemError(0);
    return FtpError::kLocalFile;
  }

 private:
  std::string local_failure_;
};

namespace {

std::optional<LineEndConverter> ConverterFor(bool ascii, LineEndConverter::Direction direction) {
  if (!ascii) return std::nullopt;
  return LineEndConverter(direction);
}

// Bytes from the server into a local file (RETR, LIST). expected: the
// bytes that must come, -1 when unknown; limit: the most that may, 0 for
// no limit.
class Download final : public DataTransfer {
 public:
  Download(std::string path, bool ascii, int64_t expected = -1, int64_t limit = 0)
      : path_(std::move(path)),
        converter_(ConverterFor(ascii, LineEndConverter::Direction::ToLocal)),
        expected_(expected),
        limit_(limit) {}

  bool Prepare() override {
    if (file_.Open(path_)) return true;
    LocalFileFailed("Could not write", path_);
    return false;
  }

  int Move(TcpSocket& data, const TransferContext& context) override {
    int64_t bytes = 0;
    std::string block(kBlockSize, '\0');
    for (;;) {
      WaitResult waited = data.WaitReadable(context.timeout, &context.waker);
      if (waited == WaitResult::Woken) {
        context.waker.Drain();
        if (context.events.OnProgress(bytes)) return FtpError::kAborted;
        continue;
      }
      if (waited == WaitResult::TimedOut) return FtpError::kTimeout;
      std::string error;
      long got = waited == WaitResult::Ready ? data.Receive(block.data(), block.size(), error) : -1;
      if (got < 0) return FtpError::kConnection;
      if (got == 0) return Store({}, true) ? FtpError::kNone : LocalFileFailed("Could not write", path_);
      if (limit_ > 0 && bytes + got > limit_) return FtpError::kTooLarge;
      if (!Store(std::string_view(block.data(), static_cast<size_t>(got)), false))
        return LocalFileFailed("Could not write", path_);
      bytes += got;
      received_ = bytes;
      if (context.events.OnProgress(bytes)) return FtpError::kAborted;
    }
  }

  int Commit() override {
    // A server can close the data connection early and still say 226; the
    // good file at the target must not give way to a cut-off copy.
    if (expected_ >= 0 && received_ < expected_) return FtpError::kIncomplete;
    return file_.Commit() ? FtpError::kNone : LocalFileFailed("Could not write", path_);
  }

 private:
  bool Store(std::string_view bytes, bool last) {
    if (!converter_) return file_.Write(bytes);
    std::string converted;
    converter_->Convert(bytes, converted);
    if (last) converter_->Finish(converted);
    return file_.Write(converted);
  }

  std::string path_;
  std::optional<LineEndConverter> converter_;
  int64_t expected_;
  int64_t limit_;
  int64_t received_ = 0;
  ReplacingFile file_;
};

// Bytes of a local file to the server (STOR).
class Upload final : public DataTransfer {
 public:
  Upload(std::string path, bool ascii)
      : path_(std::move(path)), converter_(ConverterFor(ascii, LineEndConverter::Direction::ToNetwork)) {}

  bool Prepare() override {
    fd_ = FileDescriptor(::open(path_.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd_.valid()) return true;
    LocalFileFailed("Could not read", path_);
    return false;
  }

  int Move(TcpSocket& data, const TransferContext& context) override {
    int64_t bytes = 0;
    std::string block(kBlockSize, '\0');
    for (;;) {
      ssize_t got = ::read(fd_.get(), block.data(), block.size());
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) return LocalFileFailed("Could not read", path_);
      if (got == 0) return FtpError::kNone;
      std::string_view bytes_read(block.data(), static_cast<size_t>(got));
      std::string converted;
      if (converter_) {
        converter_->Convert(bytes_read, converted);
        bytes_read = converted;
      }
      if (int error = SendBlock(data, bytes_read, bytes, context)) return error;
      bytes += got;
      if (context.events.OnProgress(bytes)) return FtpError::kAborted;
    }
  }

  int Commit() override { return FtpError::kNone; }

 private:
  // A peer that stops reading must not keep a cancel waiting: a wake asks
  // the progress event before the send goes on.
  static int SendBlock(TcpSocket& data, std::string_view block, int64_t bytes, const TransferContext& context) {
    while (!block.empty()) {
      size_t sent = 0;
      std::string error;
      WaitResult result = data.Send(block.data(), block.size(), sent, context.timeout, &context.waker, error);
      block.remove_prefix(sent);
      if (result == WaitResult::TimedOut) return FtpError::kTimeout;
      if (result == WaitResult::Failed) return FtpError::kConnection;
      if (result == WaitResult::Woken) {
        context.waker.Drain();
        if (context.events.OnProgress(bytes)) return FtpError::kAborted;
      }
    }
    return FtpError::kNone;
  }

  std::string path_;
  std::optional<LineEndConverter> converter_;
  FileDescriptor fd_;
};

}  // namespace

bool FtpConnection::Dir() {
  Download listing(properties_.localFileName, false, -1, kMaxListingBytes);
  return Finish(FtpRequest::Dir, Transfer("LIST", properties_.hostFileName, listing));
}

bool FtpConnection::Get() {
  // Line-end conversion changes the count, so only binary sizes are held to.
  int64_t expected = ascii_type_ ? -1 : properties_.hostFileLeast;
  properties_.hostFileLeast = -1;
  Download file(properties_.localFileName, ascii_type_, expected);
  return Finish(FtpRequest::Get, Transfer("RETR", properties_.hostFileName, file));
}

bool FtpConnection::Put() {
  Upload file(properties_.localFileName, ascii_type_);
  return Finish(FtpRequest::Put, Transfer("STOR", properties_.hostFileName, file));
}

int FtpConnection::Transfer(std::string_view verb, std::string_view argument, DataTransfer& transfer) {
  last_transfer_ = {};
  if (!Connected()) return FtpError::kNotConnected;
  if (!FtpControlChannel::IsSafeLine(argument)) return FtpError::kBadArgument;
  if (!transfer.Prepare()) return LocalFailure(transfer);
  TcpSocket data;
  if (int error = OpenDataConnection(data)) return error;
  // The server may be starting the transfer already: its first reply is read
  // whatever a cancel says, so that a cancel ends the transfer with ABOR and
  // the session stays in step, instead of dropping it.
  FtpExchange started = control_.Send(verb, argument, timeout_);
  if (started.ok()) started = control_.ReadReply(timeout_, false);
  if (int error = Settle(started)) return error;
  if (started.reply.code != 125 && started.reply.code != 150) return started.reply.code;
  last_transfer_.started = true;
  // A wake left from before this transfer costs one extra progress question.
  int moved = transfer.Move(data, TransferContext{*events_, waker_, timeout_});
  data.Close();
  if (moved == FtpError::kLocalFile) LocalFailure(transfer);
  if (moved != FtpError::kNone) return AbortTransfer(moved);
  FtpExchange done = control_.ReadReply(timeout_);
  if (int error = Settle(done)) return error;
  if (done.reply.code / 100 != 2) return done.reply.code;
  int committed = transfer.Commit();
  return committed == FtpError::kLocalFile ? LocalFailure(transfer) : committed;
}

int FtpConnection::LocalFailure(const DataTransfer& transfer) {
  last_transfer_.localFailure = transfer.LocalFailure();
  return FtpError::kLocalFile;
}

int FtpConnection::OpenDataConnection(TcpSocket& data) {
  int port = 0;
  if (!epsv_refused_) {
    FtpExchange extended = control_.Command("EPSV", "", timeout_);
    if (int error = Settle(extended)) return error;
    if (extended.reply.code == 229) {
      port = ParseEpsvPort(extended.reply.text);
    } else if (extended.reply.code / 100 == 5) {
      epsv_refused_ = true;
    } else {
      return extended.reply.code;
    }
  }
  if (epsv_refused_) {
    FtpExchange passive = control_.Command("PASV", "", timeout_);
    if (int error = Settle(passive)) return error;
    if (passive.reply.code != 227) return passive.reply.code;
    port = ParsePasvPort(passive.reply.text);
  }
  if (port == 0) return FtpError::kBadReply;
  std::string error;
  Interrupt interrupt = MakeInterrupt();
  WaitResult connected = data.Connect(control_.Peer().WithPort(port), timeout_, error, &interrupt);
  if (connected == WaitResult::Woken) return FtpError::kAborted;
  if (connected != WaitResult::Ready) {
    events_->OnError("Data connection failed: " + error);
    return FtpError::kConnection;
  }
  return FtpError::kNone;
}

int FtpConnection::AbortTransfer(int error) {
  if (error == FtpError::kTimeout) events_->OnError("Timeout on the data connection");
  if (error == FtpError::kConnection) events_->OnError("The data connection failed");
  if (error == FtpError::kTooLarge) {
    events_->OnError("The listing is larger than " + std::to_string(kMaxListingBytes >> 20) +
                     " MiB and was not read");
  }
  // The server answers twice: once for the transfer (426, or 226 when it had
  // finished) and once for ABOR. Until both are read the replies would be
  // out of step, so a server that does not send them in time is dropped.
  FtpExchange sent = control_.Send("ABOR", "", timeout_);
  if (!sent.ok()) return DropSession(error, sent.message);
  for (int reply = 0; reply < 2; ++reply) {
    FtpExchange settled = control_.ReadReply(timeout_, false);
    if (!settled.ok()) return DropSession(error, settled.message);
    last_response_ = settled.reply.text;
    events_->OnResponse(last_response_);
  }
  return error;
}

}  // namespace glx::ftp
