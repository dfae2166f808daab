/*
 * Ties an IFtpClient to a view. The session makes itself the client's event sink on construction
 * and clears that on destruction; it turns the events into log lines, progress display and
 * connection changes, and it records each request's error and reply code for its callers. Each
 * operation fills fields of the client's Properties and then calls the matching request:
 * hostDirName before Cwd, localFileName before Dir or Quote. Cancel sets an atomic flag and wakes
 * the client, and AbortRequested and OnProgress read that flag. The reopening_ and asking_ flags
 * are set around a single client call and change what the callbacks raised by that call do.
 */
#include "ftp/protocol/FtpSession.h"

#include "ftp/listing/FtpFileFactory.h"

#include <stdlib.h>
#include <unistd.h>

#include <cassert>
#include <cctype>
#include <exception>
#include <fstream>

namespace glx::ftp {

namespace {

// Our own failures have no reply of their own to log.
std::string LocalErrorText(int error) {
  // Codes not listed here, such as a server's reply code, give an empty text, and OnRequestDone
  // then logs the server's reply instead.
  switch (error) {
    case FtpError::kNotConnected:
      return "Not connected";
    case FtpError::kConnection:
      return "Connection failed";
    case FtpError::kTimeout:
      return "No answer within the timeout";
    case FtpError::kAborted:
      return "Transfer aborted";
    case FtpError::kLocalFile:
      return "The local file could not be read or written";
    case FtpError::kBadArgument:
      return "Refused: a line break in a name or command";
    case FtpError::kBadReply:
      return "The server's reply could not be used";
    case FtpError::kIncomplete:
      return "The file arrived incomplete";
    case FtpError::kTooLarge:
      return "Listing too large";
    default:
      return {};
  }
}

std::vector<std::string> ReadLines(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<std::string> lines;
  std::string line;
  while (std::getline(in, line)) {
    // getline removes only the LF, and binary mode keeps the CR, so the CR of a CR LF listing is
    // dropped here. Empty lines are kept, and a last line without a line end is still read.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// A private temporary file, removed when it goes.
class TempFile {
 public:
  // An empty folder, or a failed mkstemp, leaves path_ empty, and callers take that to mean no
  // file. mkstemp fills in the Xs in place; the descriptor is closed at once, and the file is then
  // used by its path.
  explicit TempFile(const std::string& folder) {
    if (folder.empty()) return;
    std::string pattern = folder + "/FTPXXXXXX";
    int fd = ::mkstemp(pattern.data());
    if (fd < 0) return;
    ::close(fd);
    path_ = pattern;
  }
  ~TempFile() {
    if (!path_.empty()) ::unlink(path_.c_str());
  }
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;

  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace

FtpSession::FtpSession(IFtpClient& client, IFtpSessionView& view)
    : client_(client), view_(view), parser_([](const std::vector<std::string>& lines, FtpSystemType type) {
        return FTPFileFactory(type).ParseList(lines);
      }) {
  client_.SetEvents(this);
}

FtpSession::~FtpSession() { client_.SetEvents(nullptr); }

void FtpSession::Cancel() {
  // The flag is set before Wake, so a woken wait that asks AbortRequested already sees the cancel.
  cancel_.store(true);
  client_.Wake();
}

int FtpSession::ParseStatusCode(const std::string& reply) {
  size_t start = 0;
  if (reply.empty() || !std::isdigit(static_cast<unsigned char>(reply[0]))) {
    start = reply.find_first_of("0123456789");
    if (start == std::string::npos) return 0;
  }
  int code = 0;
  // The loop stops adding digits once code reaches 100000, which keeps it within int. "550 No"
  // gives 550, "x 425 y" gives 425, and "" or "abc" gives 0.
  for (size_t at = start;
       at < reply.size() && std::isdigit(static_cast<unsigned char>(reply[at])) && code < 100000; ++at) {
    code = code * 10 + (reply[at] - '0');
  }
  return code;
}

bool FtpSession::ChangeRemoteFolder(const std::string& path, FolderChange mode, bool remember) {
  client_.Properties().hostDirName = path;
  // A CWD is trusted only when the PWD that follows reports the expected folder; on a mismatch the
  // call returns false and remote_folder_ keeps its old value.
  if (!client_.Cwd()) return false;
  std::string expected;
  switch (mode) {
    case FolderChange::Absolute:
      expected = path;
      break;
    // From "/pub", the path "docs" gives "/pub/docs"; from "/", it gives "/docs".
    case FolderChange::Child:
      expected = remote_folder_;
      if (expected.empty() || expected.back() != '/') expected += '/';
      expected += path;
      break;
    case FolderChange::Parent: {
      size_t last = remote_folder_.rfind('/');
      // "/pub/docs" gives "/pub", and "/pub" gives "/", since its only slash is at 0.
      expected = (last == 0 || last == std::string::npos) ? "/" : remote_folder_.substr(0, last);
      break;
    }
  }
  std::string reported = GetRemoteFolder();
  if (reported != expected) return false;
  remote_folder_ = reported;
  if (remember) view_.RememberRemoteFolder(reported);
  return true;
}

std::string FtpSession::GetRemoteFolder() {
  if (!IsConnected() || !client_.Pwd()) return {};
  const std::string& reply = client_.LastResponse();
  size_t open = reply.find('"');
  if (open == std::string::npos) return {};
  size_t close = reply.find('"', open + 1);
  // From `257 "/pub" is current` this returns "/pub"; without a closing quote it takes the rest of
  // the reply.
  return reply.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1);
}

bool FtpSession::Reopen() {
  // The target is copied first, so it stays fixed while Quit, Connect and ChangeRemoteFolder run.
  // reopening_ keeps the drop and the reconnect from reaching the view as connection changes.
  const std::string folder = remote_folder_;
  reopening_ = true;
  client_.Quit();
  const bool opened = client_.Connect();
  reopening_ = false;
  if (opened && ChangeRemoteFolder(folder, FolderChange::Absolute, false)) return true;
  // A session in another folder would list and change the wrong one.
  if (IsConnected())
    client_.Quit();
  else
    view_.ConnectionChanged(false);
  return false;
}

std::optional<std::vector<FTPFile>> FtpSession::ListCurrentFolder() {
  assert(parser_);
  TempFile listing(temp_folder_);
  if (listing.path().empty()) return std::nullopt;
  // The name is cleared, so no file name left over from an earlier request goes with Dir. The
  // listing is written to the temporary file and read back before that file is removed.
  client_.Properties().hostFileName.clear();
  client_.Properties().localFileName = listing.path();
  if (!client_.Dir()) return std::nullopt;
  // A parser exception is logged through OnError and becomes nullopt, the same result as a failed
  // listing.
  try {
    return parser_(ReadLines(listing.path()), server_type_);
  } catch (const std::exception& error) {
    OnError(error.what());
    return std::nullopt;
  }
}

int FtpSession::Ask(const std::string& command) {
  client_.Properties().localFileName = command;
  // While asking_ is set, OnRequestDone does not log a server's refusal, because the caller
  // receives that code as the answer. On success the result is the reply code; otherwise it is
  // last_error_.
  asking_ = true;
  const bool answered = client_.Quote();
  asking_ = false;
  return answered ? last_reply_code_ : last_error_;
}

bool FtpSession::IsBinaryTransfer(std::string_view name) const {
  return transfer_modes_.IsBinaryTransfer(name, transfer_mode_);
}

void FtpSession::OnDisplay(const std::string& line) { view_.Display(line); }

// An error is no cancel: ErrorSeen ends a running job's loops, and nothing
// is left set that would abort the requests after it.
void FtpSession::OnError(const std::string& message) {
  view_.LogLine(" ");
  view_.LogLine("Error - " + message);
  error_seen_ = true;
}

void FtpSession::OnResponse(const std::string& reply) {
  last_reply_ = reply;
  // Only a reply that opens with three digits updates the code; any other reply leaves the
  // previous code in place.
  if (reply.size() >= 3 && std::isdigit(static_cast<unsigned char>(reply[0])) &&
      std::isdigit(static_cast<unsigned char>(reply[1])) &&
      std::isdigit(static_cast<unsigned char>(reply[2]))) {
    last_reply_code_ = std::stoi(reply.substr(0, 3));
  }
}

bool FtpSession::AbortRequested() { return cancel_.load(); }

bool FtpSession::OnProgress(int64_t bytes) {
  // A true return asks the client to abort; the statistics line is not shown once a cancel is
  // pending.
  bool abort = cancel_.load();
  statistics_.SetCurrentBytes(bytes);
  if (!abort && statistics_.Active()) view_.ShowStatistics(statistics_.Line(bytes));
  return abort;
}

void FtpSession::OnSessionConnected() {
  // Binary mode is set again on every connect.
  client_.Properties().binary = true;
  view_.LogLine("Connected");
  if (!reopening_) view_.ConnectionChanged(true);
}

void FtpSession::OnSessionClosed() {
  view_.LogMessage("Connection Closed", 1);
  if (!reopening_) view_.ConnectionChanged(false);
}

void FtpSession::OnRequestDone(FtpRequest request, int error) {
  last_error_ = error;
  last_reply_ = client_.LastResponse();
  // The code is parsed again from the client's final response, replacing the one OnResponse
  // stored.
  last_reply_code_ = ParseStatusCode(last_reply_);
  if (error == FtpError::kNone) return;
  // MKD of a folder that exists and RMD of one that does not empty are
  // expected along a transfer; they would only clutter the log.
  if (error == 550 && (request == FtpRequest::Mkd || request == FtpRequest::Rmd)) return;
  // Below our own codes, the server's reply: the answer Ask wanted.
  if (asking_ && error < FtpError::kNotConnected) return;
  // With a 550 for Dele, LocalErrorText is empty and the server's own reply goes to the log.
  std::string local = LocalErrorText(error);
  if (error == FtpError::kLocalFile && !client_.LastTransfer().localFailure.empty())
    local = client_.LastTransfer().localFailure;
  view_.LogMessage(local.empty() ? last_reply_ : local, 1);
}

}  // namespace glx::ftp
