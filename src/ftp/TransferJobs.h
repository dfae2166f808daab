#pragma once
// The four operations on the selected items of the FTP dialog, each
// recursing into folders: upload, download, remote delete and permission
// change. They run on the thread that drives the client, poll the
// session's Cancel flag, try every file command up to three times, log
// what they do and end with one closing line such as "Upload Complete".
// The dialog asks its questions (DeleteQuestion, ChmodQuestion) before Run.

#include <functional>
#include <string>
#include <vector>

#include "ftp/FtpFile.h"
#include "ftp/FtpSession.h"

namespace glx::ftp {

// Whether a file inside a walked folder takes part (the filter masks).
// Selected files always take part.
using NameFilter = std::function<bool(const std::string& name)>;

// How a run ended; NotRun when it could not start (not connected, no folder).
enum class JobEnd { NotRun, Complete, Canceled, CwdFailure, Error };

// A selected entry of the local list.
struct LocalItem {
  std::string name;
  bool folder = false;
};

// What a delete or permission change did to the selected items: the
// indices of the items deleted, or of those whose permissions changed.
struct JobResult {
  JobEnd end = JobEnd::NotRun;
  std::vector<size_t> items;
};

// True when a remote name may become a local file name: not empty, no '/',
// not "." or "..", no NUL.
bool IsSafeLocalName(const std::string& name);

// The questions asked before a delete and a permission change.
std::string DeleteQuestion(const std::vector<FTPFile>& selected);
std::string ChmodQuestion(const std::vector<FTPFile>& selected, const std::string& permissions,
                          bool recursive);

// The log lines of one kind of run.
struct JobTexts;

// The state one run shares between its steps.
class TransferJob {
 protected:
  TransferJob(FtpSession& session, NameFilter filter);

  // Logs the starting line and starts the statistics of kind.
  void Begin(const JobTexts& texts, StatisticsKind kind);
  // The closing: back to the start folder when the run left it, the final
  // line in both log modes, the statistics stopped (their line stays).
  JobEnd Close(bool walk_ok);
  // Tries command up to the retry count while not cancelled; true at the
  // first success.
  bool Retry(const std::function<bool()>& command);
  // Changes into the child folder name and lists it; false when either
  // failed. entered tells whether the change succeeded.
  bool EnterAndList(const std::string& name, bool& entered, std::vector<FTPFile>& entries);
  bool ReturnToParent();
  // Get or Put of one file, tried up to the retry count; the transfer
  // mode is decided by mode_name. Counts the file when it went.
  bool TransferFile(const std::string& local_path, const std::string& remote_name,
                    const std::string& mode_name, bool (IFtpClient::*command)());
  // Counts a finished file and shows the new statistics line.
  void CountFile();
  bool Takes(const std::string& name) const { return !filter_ || filter_(name); }
  // An entry of a listing that the walks visit.
  static bool IsVisited(const FTPFile& entry);
  static std::string BaseName(const std::string& name);

  FtpSession& session_;
  NameFilter filter_;
  std::string start_folder_;
  bool folder_changed_ = false;
  const JobTexts* texts_ = nullptr;
};

class FtpUpload : public TransferJob {
 public:
  FtpUpload(FtpSession& session, NameFilter filter) : TransferJob(session, std::move(filter)) {}
  // Uploads the selected items of local_folder into the current remote folder.
  JobEnd Run(const std::string& local_folder, std::vector<LocalItem> selected);

 private:
  bool UploadSelection(const std::string& local_folder, std::vector<LocalItem> selected);
  bool UploadFolder(const std::string& path, const std::string& name);
  bool UploadFile(const std::string& path, const std::string& name);
  bool MakeRemoteFolder(const std::string& name);
  bool GoOn(bool good) const;
};

class FtpDownload : public TransferJob {
 public:
  FtpDownload(FtpSession& session, NameFilter filter) : TransferJob(session, std::move(filter)) {}
  // Downloads the selected items of the current remote folder into local_folder.
  JobEnd Run(const std::string& local_folder, const std::vector<FTPFile>& selected);

 private:
  bool DownloadSelection(const std::string& local_folder, const std::vector<FTPFile>& selected);
  bool DownloadFolder(const std::string& path, const std::string& name);
  bool DownloadFile(const std::string& path, const std::string& name);
};

class FtpDelete : public TransferJob {
 public:
  FtpDelete(FtpSession& session, NameFilter filter) : TransferJob(session, std::move(filter)) {}
  // Deletes the selected items (folders with everything in them; links are
  // left alone); items are the deleted ones and those without a name.
  JobResult Run(const std::vector<FTPFile>& selected);

 private:
  bool DeleteFolder(const std::string& name, bool& removed);
  bool DeleteFile(const std::string& name);
};

class FtpChmod : public TransferJob {
 public:
  FtpChmod(FtpSession& session, NameFilter filter) : TransferJob(session, std::move(filter)) {}
  // Sets permissions (such as "755") on the selected items, and with
  // recursive on everything inside selected folders; items are those whose
  // permissions are now the new text.
  JobResult Run(const std::vector<FTPFile>& selected, const std::string& permissions, bool recursive);

 private:
  bool ChmodFolder(const std::string& name);
  bool ChmodItem(const std::string& name, bool log);

  std::string permissions_;
};

}  // namespace glx::ftp
