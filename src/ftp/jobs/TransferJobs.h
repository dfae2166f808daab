#pragma once
// The four operations on the selected items of the FTP dialog, each
// recursing into folders: upload, download, remote delete and permission
// change. They run on the thread that drives the client, poll the
// session's Cancel and error flags, try every file command up to three
// times, log what they do and end with one closing line such as "Upload
// Complete", which also tells how many files failed. A remote walk goes no
// deeper than kMaxFolderDepth; a folder it does not walk (too deep, or its
// listing refused) is named in the log and counted, so that the run ends
// Incomplete. Local links to folders are never followed, neither up nor
// down. The dialog asks its questions (DeleteQuestion, ChmodQuestion)
// before Run.

#include <functional>
#include <string>
#include <vector>

#include "ftp/listing/FtpFile.h"
#include "ftp/protocol/FtpSession.h"

namespace glx::ftp {

// Whether a file inside a walked folder takes part (the filter masks).
// Selected files always take part.
using NameFilter = std::function<bool(const std::string& name)>;

// How a run ended; NotRun when it could not start (not connected, no
// folder); Incomplete when it went through but some files failed or some
// folders were not walked.
enum class JobEnd { NotRun, Complete, Incomplete, Canceled, CwdFailure, Error };

// A selected entry of the local list.
struct LocalItem {
  std::string name;
  bool folder = false;
};

// What a delete or permission change did to the selected items: the
// indices of the items deleted, or of those whose permissions changed.
struct [[nodiscard]] JobResult {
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
 public:
  static constexpr size_t kMaxFolderDepth = 64;

  // The files of the last run whose transfer the server had begun when it
  // was cut off (a dropped connection, a cancel, a refusal midway) and that
  // no retry completed: for an upload the remote path, which the server
  // may now hold in part under its final name; for a download the local
  // path, which was left as it was. Each is also named in the log before
  // the closing line.
  const std::vector<std::string>& CutOff() const { return cut_off_; }

 protected:
  // How entering a remote sub-folder went. NotWalked: too deep, or its
  // listing refused; logged and counted, and the walk is back where it
  // was. NotEntered: the change into it, or back out of it, failed.
  enum class Visit { NotEntered, NotWalked, Listed };

  TransferJob(FtpSession& session, NameFilter filter);

  // Logs the starting line and starts the statistics of kind.
  void Begin(const JobTexts& texts, StatisticsKind kind);
  // The closing: back to the start folder when the run left it, the final
  // line in both log modes, the statistics stopped (their line stays).
  JobEnd Close(bool walk_ok);
  // A cancel or an error ends the loops.
  bool Stopping() const { return session_.Cancelled() || session_.ErrorSeen(); }
  // Tries command up to the retry count while not stopping; true at the
  // first success.
  bool Retry(const std::function<bool()>& command);
  // Changes into the child folder name and lists it into entries; a
  // Listed folder is left with LeaveFolder.
  Visit EnterAndList(const std::string& name, std::vector<FTPFile>& entries);
  // Back to the parent of a Listed folder.
  bool LeaveFolder();
  bool ReturnToParent();
  // Get or Put of one file, tried up to the retry count; the transfer
  // mode is decided by mode_name; least: for a Get, the fewest bytes the
  // listing says the whole file holds (-1: unknown).
  // Counts the file when it went, else counts it failed.
  bool TransferFile(const std::string& local_path, const std::string& remote_name,
                    const std::string& mode_name, bool (IFtpClient::*command)(), int64_t least = -1);
  // Counts a finished file and shows the new statistics line.
  void CountFile();
  // A file stopped by a cancel or an error is not counted: the closing
  // says why the run stopped.
  void CountFailure() {
    if (!Stopping()) ++failed_;
  }
  // A folder the walk leaves out: named in the log with the reason, and
  // counted.
  void SkipFolder(const std::string& path, const std::string& why);
  bool Takes(const std::string& name) const { return !filter_ || filter_(name); }
  // An entry of a listing that the walks visit.
  static bool IsVisited(const FTPFile& entry);
  static std::string BaseName(const std::string& name);

  FtpSession& session_;
  NameFilter filter_;
  std::string start_folder_;
  bool folder_changed_ = false;
  const JobTexts* texts_ = nullptr;
  int failed_ = 0;
  int folders_not_walked_ = 0;
  // How many remote folders below the start the walk is inside.
  size_t depth_ = 0;
  std::vector<std::string> cut_off_;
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
  bool DownloadFile(const std::string& path, const FTPFile& entry);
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
  // Sets the permissions (such as "755") on the selected items and, when
  // recursive, on everything inside the selected folders; the result's
  // items are those whose permissions are now the new text.
  JobResult Run(const std::vector<FTPFile>& selected, const std::string& permissions, bool recursive);

 private:
  bool ChmodFolder(const std::string& name);
  bool ChmodItem(const std::string& name, bool log);

  std::string permissions_;
};

}  // namespace glx::ftp
