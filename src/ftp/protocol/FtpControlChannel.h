#pragma once
// The line protocol of the control connection, the one engine every FTP
// operation is a script over: send a command line, read a reply that may
// span several lines, hand back its code. Every line sent and received goes
// to the display callback; a password never does. A whole reply must come
// within the timeout, however slowly its bytes trickle in, and the waits
// for it (and for the connection to open) end early when the interrupt
// confirms a cancel.

#include <functional>
#include <string>
#include <string_view>

#include "ftp/protocol/TcpSocket.h"

namespace glx::ftp {

struct FtpReply {
  int code = 0;      // the three digits
  std::string text;  // every line, joined by CR LF
};

// How a command or a reply wait ended; a failed one names the FtpError code.
struct FtpExchange {
  int error = 0;
  std::string message;  // what failed, for the error event
  FtpReply reply;

  bool ok() const { return error == 0; }
};

class FtpControlChannel {
 public:
  using DisplayFn = std::function<void(const std::string& line)>;

  FtpControlChannel(DisplayFn display, Interrupt interrupt);

  // Ready when open; Woken when cancelled; otherwise error says why not.
  WaitResult Open(const std::string& host, const std::string& port, Timeout timeout, std::string& error);
  void Close();
  bool IsOpen() const { return socket_.IsOpen(); }
  SocketAddress Peer() const { return socket_.Peer(); }

  // True when line may go to the server: a CR or LF in it would let one
  // argument smuggle a second command onto the connection.
  static bool IsSafeLine(std::string_view line);

  // Sends verb and argument as one line ("VERB arg", or "VERB" alone); with
  // secret the display shows the argument masked.
  FtpExchange Send(std::string_view verb, std::string_view argument, Timeout timeout, bool secret = false);
  // Reads one complete reply within timeout. A reply longer than
  // kMaxReplyBytes, or one that does not open with three digits, fails as a
  // bad reply; a cancel ends the wait as aborted unless interruptible is off
  // (a transfer's first reply, and the replies that bring the session back
  // into step after an abort).
  FtpExchange ReadReply(Timeout timeout, bool interruptible = true);
  // Send, then ReadReply.
  FtpExchange Command(std::string_view verb, std::string_view argument, Timeout timeout, bool secret = false);

  // Bounds what one reply may hold, so that a hostile server cannot make
  // the client collect lines without end.
  static constexpr size_t kMaxReplyBytes = 1 << 20;

 private:
  FtpExchange ReadLine(Deadline deadline, bool interruptible, std::string& line);

  DisplayFn display_;
  Interrupt interrupt_;
  TcpSocket socket_;
  std::string pending_;  // received bytes after the last complete line
};

}  // namespace glx::ftp
