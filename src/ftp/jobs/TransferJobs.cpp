/*
 * Runs the four jobs of the FTP dialog (upload, download, remote delete and permission change) on
 * one TransferJob base that holds the state of a single run. Each Run checks that the session is
 * connected, then calls Begin to reset the counters and log the starting text. It then works
 * through the selected folders before the selected files and returns the result of Close. Remote
 * walks go through EnterAndList and LeaveFolder, which keep depth_ in step with the server's
 * current folder. Failures are counted in failed_ and folders_not_walked_, and Close turns them,
 * together with the cancel and error flags, into a JobEnd and the final log line.
 */
#include "ftp/jobs/TransferJobs.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "ftp/listing/ServerTypes.h"
#include "model/system/files/Folders.h"
#include "model/system/files/PathText.h"

namespace glx::ftp {

// One set of log texts for a kind of job. Begin keeps only its address, so a set must outlive the
// run; the constant sets below do.
struct JobTexts {
  const char* start;
  const char* complete;
  const char* incomplete;
  const char* canceled;
  const char* cwd_failure;
  const char* error;
  // Logged after a file cut off midway (a dropped connection).
  const char* cut_off;
};

namespace {

constexpr JobTexts kUploadTexts{"Uploading files ... ",          "Upload Complete",
                                "Upload Incomplete",             "Upload Canceled",
                                "Upload aborted on CWD failure", "Upload aborted on error",
                                "the server may hold part of it under its name"};
constexpr JobTexts kDownloadTexts{"Downloading files ...",           "Download Complete.",
                                  "Download Incomplete.",            "Download Canceled.",
                                  "Download aborted on CWD failure", "Download aborted on error",
                                  "the local file was left as it was"};
// Delete and chmod leave cut_off empty, because only TransferFile fills cut_off_ and only the
// upload and download jobs call it.
constexpr JobTexts kDeleteTexts{"Deleting remote files ...",
                                "Delete Remote Files Complete",
                                "Delete Remote Files Incomplete",
                                "Delete Remote Files Canceled",
                                "Delete remote files aborted on CWD failure",
                                "Delete remote files aborted on error",
                                ""};
constexpr JobTexts kChmodTexts{"chmod files ...",  "chmod Complete",
                               "chmod Incomplete", "chmod Canceled",
                               "chmod aborted on CWD failure", "chmod aborted on error", ""};

// Delete and chmod pass over a link item entirely, since it matches neither this test nor
// IsFileItem.
bool IsFolderItem(const FTPFile& item) { return item.directory && !item.link; }
bool IsFileItem(const FTPFile& item) { return !item.directory && !item.link; }

bool AnyFolder(const std::vector<FTPFile>& selected) {
  return std::any_of(selected.begin(), selected.end(), IsFolderItem);
}

// A local folder's sub-folders and files, each sorted by name. Symbolic
// links to folders are not followed; they are named in links.
struct LocalEntries {
  std::vector<std::string> folders;
  std::vector<std::string> files;
  std::vector<std::string> links;
};

// Errors go into error and are not checked. A folder that cannot be read gives empty lists, and an
// entry whose type cannot be read lands in no list.
LocalEntries ListLocalFolder(const std::string& path) {
  namespace fs = std::filesystem;
  LocalEntries entries;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(path, error)) {
    std::string name = entry.path().filename().string();
    // symlink_status reads the entry itself, not its target, so a link to a folder never lands
    // among the folders.
    fs::file_type own_type = entry.symlink_status(error).type();
    if (own_type == fs::file_type::directory) {
      entries.folders.push_back(name);
    } else if (entry.is_regular_file(error)) {
      entries.files.push_back(name);
    } else if (own_type == fs::file_type::symlink && entry.is_directory(error)) {
      entries.links.push_back(name);
    }
  }
  // The walk takes entries in this byte-wise order.
  std::sort(entries.folders.begin(), entries.folders.end());
  std::sort(entries.files.begin(), entries.files.end());
  std::sort(entries.links.begin(), entries.links.end());
  return entries;
}

bool IsLink(const std::string& path) {
  struct stat info {};
  // lstat does not follow the last link of path. A missing path gives false.
  return ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

// A real folder at path, made with its parents when nothing is there; false
// when a link or a file stands at the name, so nothing is written through
// it.
bool MakeLocalFolder(const std::string& path) {
  struct stat info {};
  // The tree is made only when nothing at all stands at path.
  if (::lstat(path.c_str(), &info) != 0) {
    CreateFolderTree(path);
    // The second lstat shows whether the creation worked, because the result of CreateFolderTree
    // is not looked at.
    if (::lstat(path.c_str(), &info) != 0) return false;
  }
  // A link to a folder fails here as well, because lstat reports the link rather than its target.
  return S_ISDIR(info.st_mode);
}

// Counted(1, "file failed", "files failed") gives "1 file failed"; a count of 3 gives "3 files
// failed".
std::string Counted(int count, const char* one, const char* many) {
  return count == 1 ? std::string("1 ") + one : std::to_string(count) + " " + many;
}

// " - 2 files failed, 1 folder not walked"; empty when nothing failed.
std::string FailureCount(int files, int folders) {
  std::string text;
  if (files > 0) text = Counted(files, "file failed", "files failed");
  if (folders > 0) {
    if (!text.empty()) text += ", ";
    text += Counted(folders, "folder not walked", "folders not walked");
  }
  // FailureCount(0, 2) gives " - 2 folders not walked".
  return text.empty() ? text : " - " + text;
}

}  // namespace

bool IsSafeLocalName(const std::string& name) {
  // std::string("/\0", 2) holds both the slash and the NUL. A plain "/\0" literal would stop at
  // the NUL, and only '/' would be searched for.
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of(std::string("/\0", 2)) == std::string::npos;
}

std::string DeleteQuestion(const std::vector<FTPFile>& selected) {
  return AnyFolder(selected)
             ? "All selected folders, sub-folders and files will be deleted.\nContinue with delete?"
             : "All selected files will be deleted.\nContinue with delete?";
}

std::string ChmodQuestion(const std::vector<FTPFile>& selected, const std::string& permissions,
                          bool recursive) {
  // Without recursive, a folder gets only its own permissions changed, so the wording about files
  // is used.
  if (AnyFolder(selected) && recursive) {
    return "All selected folders, sub-folders and files will be have permissions changed to " + permissions +
           ".\nContinue with chmod?";
  }
  return "All selected files will have permissions changed to " + permissions + ".\nContinue with chmod?";
}

// ---------------------------------------------------------------- common

TransferJob::TransferJob(FtpSession& session, NameFilter filter)
    : session_(session), filter_(std::move(filter)) {}

void TransferJob::Begin(const JobTexts& texts, StatisticsKind kind) {
  texts_ = &texts;
  // This is the folder Close returns to. It is recorded before any walk changes the remote folder.
  start_folder_ = session_.RemoteFolder();
  folder_changed_ = false;
  failed_ = 0;
  folders_not_walked_ = 0;
  depth_ = 0;
  cut_off_.clear();
  session_.View().ShowStatistics("");
  session_.Statistics().Begin(kind);
  // Clears an error flag left by an earlier run, so that Stopping does not end this run at once.
  session_.ClearErrorSeen();
  session_.View().LogMessage(texts.start, 1);
}

JobEnd TransferJob::Close(bool walk_ok) {
  // An error (a dropped connection) is told as one, not as a cancel, and
  // before the failed folder change it causes.
  JobEnd end = JobEnd::Complete;
  // The checks run in this order, so a run that was canceled after some files failed ends
  // Canceled, not Incomplete.
  const char* text = texts_->complete;
  if (session_.Cancelled()) {
    end = JobEnd::Canceled;
    text = texts_->canceled;
  } else if (session_.ErrorSeen()) {
    end = JobEnd::Error;
    text = texts_->error;
  } else if (!walk_ok) {
    end = JobEnd::CwdFailure;
    text = texts_->cwd_failure;
  } else if (failed_ > 0 || folders_not_walked_ > 0) {
    end = JobEnd::Incomplete;
    text = texts_->incomplete;
  }
  // Cleared first, so that the way back is not cut short by the cancel.
  session_.ClearCancel();
  if (folder_changed_ && session_.IsConnected()) {
    // The result of the return is not looked at. If the way back fails, the end chosen above still
    // stands.
    session_.ChangeRemoteFolder(start_folder_, FolderChange::Absolute, true);
  }
  for (const std::string& path : cut_off_) {
    session_.View().LogLine(" Cut off: \"" + path + "\" - " + texts_->cut_off);
  }
  // The failure counts are appended to any closing text, Canceled and Error included.
  session_.View().LogLine(std::string(" ") + text + FailureCount(failed_, folders_not_walked_));
  session_.Statistics().End();
  return end;
}

bool TransferJob::Retry(const std::function<bool()>& command) {
  // With a retry count of zero or less the command never runs and false is returned. Checking
  // Stopping before each attempt keeps a cancel from being followed by another try.
  for (int attempt = 0; attempt < session_.RetryCount() && !Stopping(); ++attempt) {
    if (command()) return true;
  }
  return false;
}

void TransferJob::SkipFolder(const std::string& path, const std::string& why) {
  // While stopping, the folder is neither logged nor counted, so the closing line shows no
  // not-walked count caused by the stop itself.
  if (Stopping()) return;
  session_.View().LogLine(" Skipped \"" + path + "\": " + why);
  ++folders_not_walked_;
}

// Folders may repeat their names and dates all the way down (a/a/a/a), so
// only the depth bounds a walk: a folder that lists itself ends there too.
TransferJob::Visit TransferJob::EnterAndList(const std::string& name, std::vector<FTPFile>& entries) {
  // depth_ rises only for Listed folders. Levels 1 to 64 below the start are walked, and a folder
  // at level 65 is skipped before any folder change.
  if (depth_ >= kMaxFolderDepth) {
    SkipFolder(JoinPath(session_.RemoteFolder(), name),
               "folders nested deeper than " + std::to_string(kMaxFolderDepth) + " levels");
    return Visit::NotWalked;
  }
  // A refused change is neither logged nor counted here. NotEntered makes the callers return
  // false, and the run ends as a CWD failure.
  if (!session_.ChangeRemoteFolder(name, FolderChange::Child, false)) return Visit::NotEntered;
  folder_changed_ = true;
  auto listing = session_.ListCurrentFolder();
  if (!listing) {
    SkipFolder(session_.RemoteFolder(), "its listing was refused");
    // After a refused listing the walk is still inside the folder. depth_ has not been raised yet,
    // so ReturnToParent is used rather than LeaveFolder.
    return ReturnToParent() ? Visit::NotWalked : Visit::NotEntered;
  }
  session_.View().LogMessage(session_.RemoteFolder(), 1);
  ++depth_;
  entries = std::move(*listing);
  return Visit::Listed;
}

bool TransferJob::LeaveFolder() {
  // depth_ drops even when the way back fails; the false result then ends the walk anyway.
  --depth_;
  return ReturnToParent();
}

bool TransferJob::TransferFile(const std::string& local_path, const std::string& remote_name,
                               const std::string& mode_name, bool (IFtpClient::*command)(), int64_t least) {
  IFtpClient& client = session_.Client();
  bool begun = false;
  // The properties are set again on each attempt, so every retry starts from the same settings.
  bool done = Retry([&] {
    session_.View().LogMessage(".  " + remote_name, 0);
    client.Properties().localFileName = local_path;
    client.Properties().hostFileName = remote_name;
    client.Properties().hostFileLeast = least;
    client.Properties().binary = session_.IsBinaryTransfer(mode_name);
    // In the type before it a photo would go as text, converted.
    if (!client.TypeSet()) return false;
    // Reset on each attempt, so bytes from a failed try are not counted toward the file that
    // finally went.
    session_.Statistics().SetCurrentBytes(0);
    bool went = (client.*command)();
    // Records whether any attempt had begun on the server, even if a later retry failed before
    // starting.
    begun = begun || client.LastTransfer().started;
    return went;
  });
  if (done) {
    CountFile();
  } else {
    CountFailure();
    if (begun) {
      // The function compares command to tell the cases apart: a Put records the remote path and a
      // Get records the local one.
      cut_off_.push_back(command == &IFtpClient::Put ? JoinPath(session_.RemoteFolder(), remote_name)
                                                     : local_path);
    }
  }
  return done;
}

void TransferJob::CountFile() {
  session_.Statistics().CountFile();
  session_.View().ShowStatistics(session_.Statistics().Line(0));
}

bool TransferJob::ReturnToParent() { return session_.ChangeRemoteFolder("..", FolderChange::Parent, true); }

bool TransferJob::IsVisited(const FTPFile& entry) {
  // Skips empty names and the "." and ".." entries, so a walk never re-enters its own folder or
  // climbs into its parent.
  return !entry.name.empty() && entry.name != "." && entry.name != "..";
}

std::string TransferJob::BaseName(const std::string& name) {
  // "a/b/c.txt" gives "c.txt"; a name without '/' comes back whole.
  size_t slash = name.rfind('/');
  return slash == std::string::npos ? name : name.substr(slash + 1);
}

// ---------------------------------------------------------------- upload

JobEnd FtpUpload::Run(const std::string& local_folder, std::vector<LocalItem> selected) {
  // Without a known remote folder the job stops before Begin, so nothing is logged or counted.
  if (!session_.IsConnected() || local_folder.empty() || session_.RemoteFolder().empty())
    return JobEnd::NotRun;
  Begin(kUploadTexts, StatisticsKind::Upload);
  return Close(UploadSelection(local_folder, std::move(selected)));
}

bool FtpUpload::GoOn(bool good) const { return good && !Stopping() && session_.IsConnected(); }

bool FtpUpload::UploadSelection(const std::string& local_folder, std::vector<LocalItem> selected) {
  // Folders sort before files, then by CompareIgnoringAtoZ. stable_sort keeps items that compare
  // equal in their given order.
  std::stable_sort(selected.begin(), selected.end(), [](const LocalItem& a, const LocalItem& b) {
    if (a.folder != b.folder) return a.folder;
    return CompareIgnoringAtoZ(a.name, b.name) < 0;
  });
  bool good = true;
  for (const LocalItem& item : selected) {
    if (!item.folder) continue;
    if (!GoOn(good)) break;
    // A failed folder stops the remaining folders and, through GoOn, also every selected file.
    good = UploadFolder(local_folder + "/" + item.name, item.name);
  }
  if (!Stopping()) session_.View().LogMessage(local_folder, 1);
  for (const LocalItem& item : selected) {
    if (item.folder) continue;
    if (!GoOn(good)) break;
    UploadFile(local_folder + "/" + item.name, item.name);
  }
  return good;
}

namespace {

void LogSkippedLink(IFtpSessionView& view, const std::string& path) {
  view.LogLine(" Skipped \"" + path + "\": a link to a folder is not followed");
}

}  // namespace

bool FtpUpload::UploadFolder(const std::string& path, const std::string& name) {
  // A link to a folder counts as done (true), so it does not end the walk.
  if (IsLink(path)) {
    LogSkippedLink(session_.View(), path);
    return true;
  }
  // When the folder cannot be made or entered, the remote folder is unchanged, so there is nothing
  // to return from; false ends the walk as a CWD failure.
  if (!MakeRemoteFolder(name) || !session_.ChangeRemoteFolder(name, FolderChange::Child, false)) return false;
  folder_changed_ = true;
  LocalEntries entries = ListLocalFolder(path);
  for (const std::string& link : entries.links) LogSkippedLink(session_.View(), path + "/" + link);
  bool good = true;
  for (const std::string& folder : entries.folders) {
    if (!GoOn(good)) break;
    good = UploadFolder(path + "/" + folder, folder);
  }
  if (!Stopping()) session_.View().LogMessage(path, 1);
  for (const std::string& file : entries.files) {
    if (!GoOn(good)) break;
    // The filter applies only to files inside walked folders; the files selected in
    // UploadSelection bypass it.
    if (Takes(file)) UploadFile(path + "/" + file, file);
  }
  // This step runs even after a stop, so the remote folder stays in step with the local recursion.
  // Uploads never touch depth_.
  bool back = session_.ChangeRemoteFolder("..", FolderChange::Parent, false);
  return good && back;
}

bool FtpUpload::MakeRemoteFolder(const std::string& name) {
  // An empty name or "/" is refused before any command is sent, which ends the walk as a CWD
  // failure.
  if (name.empty() || name == "/") return false;
  session_.Client().Properties().hostFileName = name;
  // 550: the folder is there already, and the upload goes on into it.
  return session_.Client().Mkd() || session_.LastError() == 550;
}

bool FtpUpload::UploadFile(const std::string& path, const std::string& name) {
  // The local path serves as mode_name, so the transfer mode is chosen from the local file's name.
  return TransferFile(path, name, path, &IFtpClient::Put);
}

// ---------------------------------------------------------------- download

JobEnd FtpDownload::Run(const std::string& local_folder, const std::vector<FTPFile>& selected) {
  if (!session_.IsConnected() || local_folder.empty()) return JobEnd::NotRun;
  Begin(kDownloadTexts, StatisticsKind::Download);
  return Close(DownloadSelection(local_folder, selected));
}

bool FtpDownload::DownloadSelection(const std::string& local_folder, const std::vector<FTPFile>& selected) {
  bool good = true;
  for (const FTPFile& item : selected) {
    // Links skip this pass; a link with a name reaches DownloadFile in the file pass below.
    if (!IsFolderItem(item) || item.name.empty()) continue;
    if (!good || Stopping()) break;
    good = DownloadFolder(local_folder + "/" + item.name, item.name);
  }
  session_.View().LogMessage(session_.RemoteFolder(), 1);
  // A folder that failed does not keep the selected files from coming.
  for (const FTPFile& item : selected) {
    if (IsFolderItem(item) || item.name.empty()) continue;
    if (Stopping()) break;
    DownloadFile(local_folder + "/" + item.name, item);
  }
  return good;
}

namespace {

void RefuseLocalName(IFtpSessionView& view, const std::string& name) {
  view.LogLine(" Skipped \"" + name + "\": not usable as a local file name");
}

}  // namespace

bool FtpDownload::DownloadFolder(const std::string& path, const std::string& name) {
  // A refused name is logged and passed over with true. It is not counted as a failure, so the
  // walk goes on.
  if (!IsSafeLocalName(name)) {
    RefuseLocalName(session_.View(), name);
    return true;
  }
  std::vector<FTPFile> entries;
  Visit visit = EnterAndList(name, entries);
  // NotWalked gives true, so the walk goes on; NotEntered gives false, which is a CWD failure.
  if (visit != Visit::Listed) return visit == Visit::NotWalked;
  bool good = true;
  // The remote folder has already been entered, so the entries are dropped but LeaveFolder below
  // still runs, keeping depth_ and the remote folder in step.
  if (!MakeLocalFolder(path)) {
    session_.View().LogLine(" Skipped \"" + path + "\": a link or a file stands at the folder's name");
    CountFailure();
    entries.clear();
  }
  for (const FTPFile& entry : entries) {
    if (!IsVisited(entry)) continue;
    if (!good || Stopping()) break;
    // Only entry.directory decides the case here; entry.link is not looked at.
    if (entry.directory) {
      good = DownloadFolder(path + "/" + entry.name, entry.name);
    } else if (Takes(entry.name)) {
      DownloadFile(path + "/" + entry.name, entry);
    }
  }
  bool back = LeaveFolder();
  return good && back;
}

bool FtpDownload::DownloadFile(const std::string& path, const FTPFile& entry) {
  // A refused file name is logged but not counted as failed.
  if (!IsSafeLocalName(entry.name)) {
    RefuseLocalName(session_.View(), entry.name);
    return false;
  }
  // The listing's size goes in as the least, and the mode is chosen from the remote name.
  return TransferFile(path, entry.name, entry.name, &IFtpClient::Get, LeastWholeSize(entry));
}

// ---------------------------------------------------------------- delete

JobResult FtpDelete::Run(const std::vector<FTPFile>& selected) {
  JobResult result;
  // An empty selection or a lost connection returns NotRun with no items, before anything is
  // logged.
  if (!session_.IsConnected() || selected.empty()) return result;
  Begin(kDeleteTexts, StatisticsKind::Delete);
  bool good = true;
  for (size_t i = 0; i < selected.size(); ++i) {
    if (!IsFolderItem(selected[i])) continue;
    if (selected[i].name.empty()) {
      result.items.push_back(i);
      continue;
    }
    if (!good || Stopping()) break;
    bool removed = false;
    good = DeleteFolder(selected[i].name, removed);
    // removed is set only when the folder itself went, not when only its contents did.
    if (removed) result.items.push_back(i);
  }
  session_.View().LogMessage(session_.RemoteFolder(), 1);
  for (size_t i = 0; i < selected.size(); ++i) {
    if (!IsFileItem(selected[i])) continue;
    if (selected[i].name.empty()) {
      result.items.push_back(i);
      continue;
    }
    // Unlike the download, a failed folder here also stops the file pass.
    if (!good || Stopping()) break;
    if (DeleteFile(selected[i].name)) result.items.push_back(i);
  }
  // Folder indices are pushed before file indices, so sorting puts the items back in selection
  // order.
  std::sort(result.items.begin(), result.items.end());
  result.end = Close(good);
  return result;
}

bool FtpDelete::DeleteFolder(const std::string& name, bool& removed) {
  std::vector<FTPFile> entries;
  Visit visit = EnterAndList(name, entries);
  // A folder not walked is left standing, and the walk goes on.
  if (visit != Visit::Listed) return visit == Visit::NotWalked;
  // Every entry is tried; the folder is as good as its last sub-folder.
  bool good = true;
  for (const FTPFile& entry : entries) {
    if (!IsVisited(entry)) continue;
    if (Stopping()) break;
    if (entry.directory) {
      bool ignored = false;
      good = DeleteFolder(entry.name, ignored);
    } else if (Takes(entry.name)) {
      DeleteFile(entry.name);
    }
  }
  // LeaveFolder runs first, so the way back happens even when good is already false.
  good = LeaveFolder() && good;
  // The removal is sent from the parent, once the walk is back there. "/" is never removed.
  if (good && name != "/") {
    removed = Retry([&] {
      session_.Client().Properties().hostFileName = name;
      return session_.Client().Rmd();
    });
    // A failed RMD counts as a failed file but leaves good true, so the walk goes on.
    if (!removed) CountFailure();
  }
  return good;
}

bool FtpDelete::DeleteFile(const std::string& name) {
  bool done = Retry([&] {
    session_.Client().Properties().hostFileName = name;
    return session_.Client().Dele();
  });
  if (done) {
    // Only successes are logged, and only by their last path part.
    session_.View().LogMessage(".  " + BaseName(name), 0);
    CountFile();
  } else {
    CountFailure();
  }
  return done;
}

// ---------------------------------------------------------------- chmod

JobResult FtpChmod::Run(const std::vector<FTPFile>& selected, const std::string& permissions,
                        bool recursive) {
  JobResult result;
  if (!session_.IsConnected() || selected.empty()) return result;
  // Kept for ChmodItem, which builds each command from it.
  permissions_ = permissions;
  Begin(kChmodTexts, StatisticsKind::Permissions);
  bool good = true;
  for (size_t i = 0; i < selected.size(); ++i) {
    if (!IsFolderItem(selected[i])) continue;
    if (!good || Stopping()) break;
    if (recursive) {
      good = ChmodFolder(selected[i].name);
      result.items.push_back(i);
    } else if (ChmodItem(selected[i].name, true)) {
      result.items.push_back(i);
    }
  }
  session_.View().LogMessage(session_.RemoteFolder(), 1);
  for (size_t i = 0; i < selected.size(); ++i) {
    if (!IsFileItem(selected[i])) continue;
    if (!good || Stopping()) break;
    if (ChmodItem(selected[i].name, true)) result.items.push_back(i);
  }
  result.end = Close(good);
  return result;
}

bool FtpChmod::ChmodFolder(const std::string& name) {
  // The folder's own permissions are set from its parent before it is entered. The result is not
  // looked at and the name is not logged here.
  if (name != "/") ChmodItem(name, false);
  std::vector<FTPFile> entries;
  Visit visit = EnterAndList(name, entries);
  if (visit != Visit::Listed) return visit == Visit::NotWalked;
  bool good = true;
  for (const FTPFile& entry : entries) {
    if (!IsVisited(entry)) continue;
    if (!good || Stopping()) break;
    if (entry.directory) {
      good = ChmodFolder(entry.name);
    } else if (Takes(entry.name)) {
      ChmodItem(entry.name, true);
    }
  }
  return LeaveFolder();
}

bool FtpChmod::ChmodItem(const std::string& name, bool log) {
  // An empty name sends no command and is not counted as a failure.
  if (name.empty()) return false;
  // Servers take a permission change only as a SITE command.
  bool done = Retry([&] {
    // The whole command line goes in localFileName for Quote.
    session_.Client().Properties().localFileName = "SITE CHMOD " + permissions_ + " " + name;
    return session_.Client().Quote();
  });
  if (done) {
    // log is false only for a folder's own change in ChmodFolder. EnterAndList logs such a
    // folder's path once it is listed.
    if (log) session_.View().LogMessage(".  " + BaseName(name), 0);
    CountFile();
  } else {
    CountFailure();
  }
  return done;
}

}  // namespace glx::ftp
