#pragma once
// Our FTP client over POSIX sockets: each operation of IFtpClient is a short
// script over the control channel. Data connections are passive (EPSV, then
// PASV when the server refuses it) and always go to the control
// connection's peer: a PASV reply gives only the port, so a server cannot
// point the client at another host. Every wait is bounded by the timeout;
// an aborted transfer sends ABOR and waits a bounded time for the server to
// settle, else drops the connection. A Wake that the events confirm as a
// cancel ends any wait, a command's reply included.

#include <string>

#include "ftp/protocol/FtpClient.h"
#include "ftp/protocol/FtpControlChannel.h"

namespace glx::ftp {

class DataTransfer;

class FtpConnection final : public IFtpClient {
 public:
  static constexpr Timeout kDefaultTimeout{15000};
  // A listing above this is refused rather than read into memory.
  static constexpr int64_t kMaxListingBytes = int64_t{64} << 20;

  FtpConnection();
  ~FtpConnection() override;
  FtpConnection(const FtpConnection&) = delete;
  FtpConnection& operator=(const FtpConnection&) = delete;

  // The bound of every wait (default 15 s).
  void SetTimeout(Timeout timeout) { timeout_ = timeout; }

  FtpClientProperties& Properties() override { return properties_; }
  void SetEvents(IFtpClientEvents* events) override;

  bool Connect() override;
  bool Quit() override;
  bool Syst() override;
  bool Cwd() override;
  bool Pwd() override;
  bool Dir() override;
  bool TypeSet() override;
  bool Get() override;
  bool Put() override;
  bool Mkd() override;
  bool Rmd() override;
  bool Dele() override;
  bool Rename() override;
  bool Quote() override;

  const std::string& LastResponse() const override { return last_response_; }
  const TransferReport& LastTransfer() const override { return last_transfer_; }
  bool Connected() const override { return control_.IsOpen(); }
  void Wake() override { waker_.Wake(); }

 private:
  bool Finish(FtpRequest request, int error);
  // Runs one command and checks its reply's first digit against the
  // accepted ones ("2", "23"); the error code of the outcome.
  int Simple(std::string_view verb, std::string_view argument, std::string_view accepted);
  // Keeps the reply, or drops the session when the connection failed.
  int Settle(const FtpExchange& exchange);
  int Login();
  int DropSession(int error, const std::string& message);
  int Transfer(std::string_view verb, std::string_view argument, DataTransfer& transfer);
  int OpenDataConnection(TcpSocket& data);
  int AbortTransfer(int error);
  // Keeps what transfer says about its local file; answers kLocalFile.
  int LocalFailure(const DataTransfer& transfer);

  Interrupt MakeInterrupt();

  FtpClientProperties properties_;
  IFtpClientEvents* events_ = nullptr;
  Waker waker_;
  FtpControlChannel control_;
  Timeout timeout_ = kDefaultTimeout;
  std::string last_response_;
  TransferReport last_transfer_;
  bool epsv_refused_ = false;
  bool ascii_type_ = true;  // the TYPE last agreed with the server
};

}  // namespace glx::ftp
