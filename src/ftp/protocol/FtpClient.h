#pragma once
// The FTP client the dialog and the transfer jobs drive: properties set
// before an operation, blocking operations that return once the server has
// answered (or a timeout has passed), and events raised on the calling
// thread while an operation runs. Names and paths are the server's bytes,
// passed through unchanged.

#include <chrono>
#include <cstdint>
#include <string>

namespace glx::ftp {

// What an operation (a "request") was, as the request-done event reports it.
enum class FtpRequest {
  Connect,
  Quit,
  Syst,
  Cwd,
  Pwd,
  Dir,
  TypeSet,
  Get,
  Put,
  Mkd,
  Rmd,
  Dele,
  Rename,
  Quote
};

// Error codes of a finished request: 0 success; a server's refusal is its
// reply code (400 to 599); failures on our side use the codes below, which
// no reply code can take.
namespace FtpError {
inline constexpr int kNone = 0;
inline constexpr int kNotConnected = 1001;
inline constexpr int kConnection = 1002;   // the socket failed or the server closed it
inline constexpr int kTimeout = 1003;      // no answer within the timeout
inline constexpr int kAborted = 1004;      // the progress event asked to abort
inline constexpr int kLocalFile = 1005;    // the local file could not be read or written
inline constexpr int kBadArgument = 1006;  // a CR or LF in what would be sent
inline constexpr int kBadReply = 1007;     // a reply the operation cannot use
inline constexpr int kIncomplete = 1008;   // a binary download ended short of the listed size
inline constexpr int kTooLarge = 1009;     // a listing above FtpConnection::kMaxListingBytes
}  // namespace FtpError

// Raised on the thread running the operation.
class IFtpClientEvents {
 public:
  virtual ~IFtpClientEvents() = default;
  // Every command sent ("> " first, the password masked) and every reply
  // line received ("< " first).
  virtual void OnDisplay(const std::string& line) = 0;
  // The connection failed; message says how.
  virtual void OnError(const std::string& message) = 0;
  // A complete reply (its lines joined by CR LF).
  virtual void OnResponse(const std::string& reply) = 0;
  // Bytes of the running transfer so far; also asked while a transfer waits
  // after a Wake. True aborts the transfer.
  virtual bool OnProgress(int64_t bytes) = 0;
  // Asked after a Wake while a reply or a connection is awaited; true ends
  // the wait (and, for a reply, the session, whose replies would otherwise
  // be out of step).
  virtual bool AbortRequested() = 0;
  virtual void OnSessionConnected() = 0;
  virtual void OnSessionClosed() = 0;
  virtual void OnRequestDone(FtpRequest request, int error) = 0;
};

// Set before the operations that read them (see each operation).
struct FtpClientProperties {
  std::string hostName;
  std::string port = "21";
  std::string userName;
  std::string passWord;  // never shown or logged
  std::string hostDirName;
  std::string hostFileName;
  std::string localFileName;
  // The fewest bytes hostFileName holds as its listing tells, -1 when
  // unknown. A binary Get that brings fewer fails, even when the server
  // says it is done; Get reads it and sets it back to -1.
  int64_t hostFileLeast = -1;
  bool binary = true;
};

// How the last Dir, Get or Put went beyond its error code.
struct TransferReport {
  // The server had begun the transfer (125 or 150): after a failure, the
  // file on the server's side may hold part of what was sent.
  bool started = false;
  // With FtpError::kLocalFile: the local file and the system's reason, as
  // in "Could not write \"/home/me/a.jpg\": No space left on device".
  std::string localFailure;
};

class IFtpClient {
 public:
  virtual ~IFtpClient() = default;

  virtual FtpClientProperties& Properties() = 0;
  virtual void SetEvents(IFtpClientEvents* events) = 0;

  // Each returns true when the request finished with error 0; the
  // request-done event carries the code either way. Dir and Get replace
  // localFileName only once everything has arrived, so a failed or aborted
  // transfer leaves an existing local file as it was.
  virtual bool Connect() = 0;  // hostName, port, userName, passWord
  virtual bool Quit() = 0;
  virtual bool Syst() = 0;
  virtual bool Cwd() = 0;  // hostDirName
  virtual bool Pwd() = 0;
  virtual bool Dir() = 0;      // LIST of hostFileName (empty: the current folder) into localFileName
  virtual bool TypeSet() = 0;  // binary: TYPE I, else TYPE A
  virtual bool Get() = 0;      // hostFileName into localFileName
  virtual bool Put() = 0;      // localFileName to hostFileName
  virtual bool Mkd() = 0;      // hostFileName
  virtual bool Rmd() = 0;      // hostFileName
  virtual bool Dele() = 0;     // hostFileName
  virtual bool Rename() = 0;   // hostFileName to localFileName
  virtual bool Quote() = 0;    // localFileName is the raw command line

  // The last complete reply of the server.
  virtual const std::string& LastResponse() const = 0;
  virtual const TransferReport& LastTransfer() const = 0;
  // The control connection is open.
  virtual bool Connected() const = 0;

  // Safe from any thread: a transfer waiting for data asks OnProgress at
  // once instead of at its next block of data.
  virtual void Wake() = 0;
};

}  // namespace glx::ftp
