/*
 * Runs the control connection's line protocol over a TcpSocket. Send checks and writes one CR LF
 * terminated command line, ReadReply collects a reply line by line until the line that repeats its
 * code, and Command chains the two. ReadLine keeps received bytes in pending_, so bytes past one
 * line stay there for the next read; Open and Close clear that buffer, so nothing from an old
 * connection is read on a new one. Every failure comes back as an FtpExchange that carries an
 * FtpError code and a message, never as an exception.
 */
#include "ftp/protocol/FtpControlChannel.h"

#include <cctype>
#include <utility>

#include "ftp/protocol/FtpClient.h"

namespace glx::ftp {

namespace {

// Reply codes run from 100 to 599: a first digit of 0 or above 5 would
// pass for a code no reply has, 0 reading as success.
bool StartsWithCode(const std::string& line) {
  return line.size() >= 3 && line[0] >= '1' && line[0] <= '5' &&
         std::isdigit(static_cast<unsigned char>(line[1])) &&
         std::isdigit(static_cast<unsigned char>(line[2]));
}

// The last line of a reply repeats its code followed by a blank (or nothing).
bool IsLastLine(const std::string& line, const std::string& code) {
  // With code "250", both "250 Done" and a bare "250" end the reply; "250-more" and "2501" do not.
  return line.compare(0, 3, code) == 0 && (line.size() == 3 || line[3] == ' ');
}

FtpExchange Failed(int error, std::string message) {
  FtpExchange result;
  result.error = error;
  result.message = std::move(message);
  return result;
}

}  // namespace

FtpControlChannel::FtpControlChannel(DisplayFn display, Interrupt interrupt)
    : display_(std::move(display)), interrupt_(std::move(interrupt)) {}

WaitResult FtpControlChannel::Open(const std::string& host, const std::string& port, Timeout timeout,
                                   std::string& error) {
  pending_.clear();
  return socket_.Connect(host, port, timeout, error, &interrupt_);
}

void FtpControlChannel::Close() {
  socket_.Close();
  pending_.clear();
}

bool FtpControlChannel::IsSafeLine(std::string_view line) {
  return line.find_first_of("\r\n") == std::string_view::npos;
}

FtpExchange FtpControlChannel::Send(std::string_view verb, std::string_view argument, Timeout timeout,
                                    bool secret) {
  std::string line(verb);
  if (!argument.empty()) line.append(" ").append(argument);
  // The check runs on the joined line, so a CR or LF in the verb is refused as well as one in the
  // argument. It also runs before the connection check, so such a line reports kBadArgument even
  // when not connected.
  if (!IsSafeLine(line)) {
    return Failed(FtpError::kBadArgument, "A line break in a command is refused");
  }
  if (!socket_.IsOpen()) return Failed(FtpError::kNotConnected, "Not connected");
  // The display gets the line without its CR LF; with secret it shows only the verb and a mask,
  // e.g. "> PASS ********".
  display_("> " + (secret ? std::string(verb) + " ********" : line));
  line.append("\r\n");
  std::string error;
  if (!socket_.SendAll(line.data(), line.size(), timeout, error)) {
    return Failed(FtpError::kConnection, error);
  }
  // A default FtpExchange has error 0, so ok() holds and its reply is empty.
  return {};
}

FtpExchange FtpControlChannel::ReadLine(Deadline deadline, bool interruptible, std::string& line) {
  for (;;) {
    size_t end = pending_.find('\n');
    if (end != std::string::npos) {
      // Bare LF line ends are accepted as well as CR LF.
      size_t length = (end > 0 && pending_[end - 1] == '\r') ? end - 1 : end;
      line.assign(pending_, 0, length);
      pending_.erase(0, end + 1);
      return {};
    }
    // Checked only when no complete line is buffered, so one partial line is refused once it
    // exceeds the bound; it may pass it by up to one read of 4096 bytes first.
    if (pending_.size() > kMaxReplyBytes) return Failed(FtpError::kBadReply, "Reply too long");
    WaitResult waited = socket_.WaitReadable(deadline, interruptible ? &interrupt_ : nullptr);
    if (waited == WaitResult::Woken) return Failed(FtpError::kAborted, "Canceled");
    if (waited == WaitResult::TimedOut)
      return Failed(FtpError::kTimeout, "Timeout waiting for the server's reply");
    char buffer[4096];
    std::string error = "Connection failed";
    // Any wait result other than Ready, Woken or TimedOut counts as -1 and reports the default
    // message; a Receive of 0 means the server closed the connection.
    long got = waited == WaitResult::Ready ? socket_.Receive(buffer, sizeof buffer, error) : -1;
    if (got == 0) return Failed(FtpError::kConnection, "Connection closed by the server");
    if (got < 0) return Failed(FtpError::kConnection, error);
    pending_.append(buffer, static_cast<size_t>(got));
  }
}

FtpExchange FtpControlChannel::ReadReply(Timeout timeout, bool interruptible) {
  if (!socket_.IsOpen()) return Failed(FtpError::kNotConnected, "Not connected");
  const Deadline deadline = std::chrono::steady_clock::now() + timeout;
  FtpExchange result;
  std::string line;
  result = ReadLine(deadline, interruptible, line);
  if (!result.ok()) return result;
  display_("< " + line);
  // The line goes to the display before the check, so a malformed reply still shows up in the log.
  if (!StartsWithCode(line)) return Failed(FtpError::kBadReply, "Not an FTP reply: " + line);
  std::string code = line.substr(0, 3);
  result.reply.code = std::stoi(code);
  result.reply.text = line;
  // A reply such as "211-Features" continues until a line "211 End"; the lines in between may
  // start with anything.
  bool multi_line = line.size() > 3 && line[3] == '-';
  while (multi_line) {
    FtpExchange next = ReadLine(deadline, interruptible, line);
    if (!next.ok()) return next;
    display_("< " + line);
    // The bound covers the joined text, so a reply of many short lines is refused as well.
    if (result.reply.text.size() + line.size() > kMaxReplyBytes) {
      return Failed(FtpError::kBadReply, "Reply too long");
    }
    result.reply.text.append("\r\n").append(line);
    multi_line = !IsLastLine(line, code);
  }
  return result;
}

FtpExchange FtpControlChannel::Command(std::string_view verb, std::string_view argument, Timeout timeout,
                                       bool secret) {
  FtpExchange sent = Send(verb, argument, timeout, secret);
  if (!sent.ok()) return sent;
  // Send and ReadReply each get the whole timeout, so one Command can take up to twice it; its
  // reply wait is always interruptible.
  return ReadReply(timeout);
}

}  // namespace glx::ftp
