#pragma once
// What the FTP dialog and its transfer jobs share about one session: the
// client and the view, the remote folder, the cancel and error flags, the
// last reply, the statistics and the way a remote folder is listed. It
// receives the client's events and turns them into log lines, flags and
// statistics. Everything but Cancel runs on the one thread that drives the
// client.

#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ftp/jobs/TransferStatistics.h"
#include "ftp/listing/FtpFile.h"
#include "ftp/protocol/FtpClient.h"
#include "ftp/protocol/TransferModes.h"

namespace glx::ftp {

// What the session shows; the dialog implements it, tests record it.
class IFtpSessionView {
 public:
  virtual ~IFtpSessionView() = default;
  // The simplified log: blank_lines lines of one blank, then text.
  virtual void LogMessage(const std::string& text, int blank_lines) = 0;
  // A line shown in either log mode.
  virtual void LogLine(const std::string& text) = 0;
  // A command or reply line, for the log of FTP messages.
  virtual void Display(const std::string& line) = 0;
  virtual void ShowStatistics(const std::string& line) = 0;
  // The control connection opened or closed.
  virtual void ConnectionChanged(bool connected) = 0;
  // A folder change that asked to be remembered succeeded.
  virtual void RememberRemoteFolder(const std::string& folder) = 0;
};

// Turns the lines of a remote listing into entries; may throw a
// std::exception on a line it rejects. The session starts with the listing
// parsers' factory.
using ListingParser =
    std::function<std::vector<FTPFile>(const std::vector<std::string>& lines, FtpSystemType type)>;

enum class FolderChange { Absolute, Child, Parent };

class FtpSession final : private IFtpClientEvents {
 public:
  // The client's events come to this session while it lives.
  FtpSession(IFtpClient& client, IFtpSessionView& view);
  ~FtpSession() override;
  FtpSession(const FtpSession&) = delete;
  FtpSession& operator=(const FtpSession&) = delete;

  IFtpClient& Client() { return client_; }
  IFtpSessionView& View() { return view_; }
  TransferStatistics& Statistics() { return statistics_; }

  // Safe from any thread: stops the running operation's loops and aborts a
  // transfer, or a wait for a reply, in progress. It stays set until
  // cleared: the one who starts an operation clears it first.
  void Cancel();
  bool Cancelled() const { return cancel_.load(); }
  void ClearCancel() { cancel_.store(false); }
  // Set by an error event (a failed connection, a rejected listing) until
  // cleared; a transfer job clears it when it begins.
  bool ErrorSeen() const { return error_seen_; }
  void ClearErrorSeen() { error_seen_ = false; }

  int LastError() const { return last_error_; }
  const std::string& LastReply() const { return last_reply_; }
  int LastReplyCode() const { return last_reply_code_; }

  bool IsConnected() const { return client_.Connected(); }

  // The remote folder as the server's PWD reports it.
  const std::string& RemoteFolder() const { return remote_folder_; }
  // CWD to path (a full path, a child's name, or ".."), then PWD; succeeds
  // only when the server reports exactly the folder expected, which then
  // becomes RemoteFolder.
  bool ChangeRemoteFolder(const std::string& path, FolderChange mode, bool remember);
  // The folder PWD reports; empty when that fails.
  std::string GetRemoteFolder();
  // Closes the control connection and opens it again with the same login,
  // back in RemoteFolder: for a server that holds a state of the session
  // that no command may end without harm. The view does not see the
  // session close unless it could not be opened there again; false then,
  // and the session is closed.
  bool Reopen();

  // Lists the current remote folder through a temporary file in the
  // temporary folder; nothing when the listing or its parsing failed.
  std::optional<std::vector<FTPFile>> ListCurrentFolder();

  // Sends a raw command whose refusal is an answer, not a failure (MDTM of
  // a name that is not there): the reply's code, or an FtpError code when
  // no reply came. A refusal is not logged as an error.
  int Ask(const std::string& command);

  void SetTempFolder(std::string folder) { temp_folder_ = std::move(folder); }
  void SetListingParser(ListingParser parser) { parser_ = std::move(parser); }
  void SetServerType(FtpSystemType type) { server_type_ = type; }
  void SetTransferMode(TransferMode mode) { transfer_mode_ = mode; }
  TransferModeTable& TransferModes() { return transfer_modes_; }
  bool IsBinaryTransfer(std::string_view name) const;

  int RetryCount() const { return kRetryCount; }

  // The digits at the start of reply; else the first digit in it; else 0.
  static int ParseStatusCode(const std::string& reply);

 private:
  static constexpr int kRetryCount = 3;

  void OnDisplay(const std::string& line) override;
  void OnError(const std::string& message) override;
  void OnResponse(const std::string& reply) override;
  bool OnProgress(int64_t bytes) override;
  bool AbortRequested() override;
  void OnSessionConnected() override;
  void OnSessionClosed() override;
  void OnRequestDone(FtpRequest request, int error) override;

  IFtpClient& client_;
  IFtpSessionView& view_;
  TransferStatistics statistics_;
  TransferModeTable transfer_modes_;
  TransferMode transfer_mode_ = TransferMode::Auto;
  std::atomic<bool> cancel_{false};
  bool error_seen_ = false;
  bool asking_ = false;
  bool reopening_ = false;
  int last_error_ = 0;
  std::string last_reply_;
  int last_reply_code_ = 0;
  std::string remote_folder_;
  std::string temp_folder_;
  ListingParser parser_;
  FtpSystemType server_type_ = FtpSystemType::Unix;
};

}  // namespace glx::ftp
