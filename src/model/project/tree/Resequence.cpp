#include "model/project/tree/Resequence.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <set>

#include "model/kdf/Kdf.h"
#include "model/project/Project.h"
#include "model/project/tree/ImageData.h"
#include "model/project/tree/NodeRecords.h"
#include "model/project/tree/ResequenceJournal.h"
#include "model/system/files/FileExists.h"
#include "model/system/files/FileRenames.h"
#include "model/system/files/PathText.h"
#include "platform/AsciiCase.h"
#include "platform/Blanks.h"

namespace glx {
namespace {

constexpr char kKeySeparator = '\\';
constexpr int kNumericKeys = 1;

// Case-insensitive, then by bytes, so twins that differ in case keep one order.
bool NameBefore(const std::string& a, const std::string& b) {
  const std::string la = LowerAtoZ(a), lb = LowerAtoZ(b);
  return la != lb ? la < lb : a < b;
}

bool HasFileType(const std::string& name, std::string_view type) {
  return name.size() > type.size() && name[name.size() - type.size() - 1] == '.' &&
         EqualIgnoringAtoZ(std::string_view(name).substr(name.size() - type.size()), type);
}

// A new name that would leave the folder it is meant for is no name.
bool UsableName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

struct FolderEntries {
  std::vector<std::string> Matching;  // files of the type, in sequence order
  std::vector<std::string> Folders;   // sub-folders to recurse into, sorted
};

// Entries are never followed through symbolic links: a link to a folder is
// neither renamed as a file nor recursed into. A folder is never renamed,
// even with a matching name: the keys of everything below it would change.
FolderEntries ListFolder(const std::string& folder, std::string_view type) {
  FolderEntries entries;
  std::error_code error;
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
       it.increment(error)) {
    const std::string name = it->path().filename().string();
    std::error_code statusError;
    const bool isFolder = it->symlink_status(statusError).type() == std::filesystem::file_type::directory;
    if (isFolder) {
      if (name[0] != '.' && name != kResequenceTempFolder) entries.Folders.push_back(name);
    } else if (HasFileType(name, type)) {
      entries.Matching.push_back(name);
    }
  }
  std::sort(entries.Matching.begin(), entries.Matching.end(), NameBefore);
  std::sort(entries.Folders.begin(), entries.Folders.end(), NameBefore);
  return entries;
}

// Where a file ended.
enum class Place { OldName, NewName, InTemp };

struct FileMove {
  std::string OldName;
  std::string NewName;
  Place Final = Place::OldName;
};

// Every name the folder holds, lower-cased.
std::set<std::string> LowerCasedNames(const std::string& folder) {
  std::set<std::string> names;
  std::error_code error;
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
    names.insert(LowerAtoZ(it->path().filename().string()));
  return names;
}

// The temporary folder of one folder, with the data file that lives in it
// while the folder is processed and the journal of the run. It is removed
// when the run leaves it empty.
class TempFolder {
 public:
  explicit TempFolder(const std::string& folder)
      : path_(JoinPath(folder, kResequenceTempFolder)), file_path_(JoinPath(path_, kResequenceTempFile)) {}
  ~TempFolder() {
    CloseFile();
    if (made_file_) ::unlink(file_path_.c_str());
    ::rmdir(path_.c_str());  // refused while anything is left inside
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  // False when there is no real folder to move into (a symbolic link of that
  // name is not one).
  bool Make() {
    if (::mkdir(path_.c_str(), 0700) != 0) return errno == EEXIST && IsFolder();
    try {
      const bool existed = EntryExists(file_path_);
      file_.Open(file_path_, kNumericKeys, kOpenAlways, kKdfOwnerFlags);
      made_file_ = !existed && file_.IsOpen();
    } catch (const CKdfException&) {
      // The data file only marks the folder as ours; the moves do not need it.
    }
    return true;
  }
  bool IsFolder() const {
    struct stat info {};
    return ::lstat(path_.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
  }
  // The run is over: its journal and data file go, a killed run's too.
  void Finish() {
    CloseFile();
    ResequenceJournal::Remove(JournalPath());
    ::unlink(file_path_.c_str());
    made_file_ = false;
  }
  const std::string& Path() const { return path_; }
  std::string JournalPath() const { return JoinPath(path_, ResequenceJournal::kFileName); }

 private:
  void CloseFile() {
    try {
      file_.Close();
    } catch (const CKdfException&) {
    }
  }
  std::string path_;
  std::string file_path_;
  CKdf file_;
  bool made_file_ = false;
};

// Moves every file of the journal into the temporary folder under its new
// name, then back into the folder, marking each stage in the journal, and
// says where each file ended. After a kill it picks up where the journal
// says the run was: files already moved in are not moved again, and once
// every file was moved in, nothing in the folder is taken for one of them.
// A new name the folder holds already (in any case) is not taken; the file
// then goes back under its old name, or stays in the temporary folder when
// that is taken too. Nothing when the journal could not mark that all
// files were moved in: moving out before that mark is on the disk could,
// after a kill, be taken for a file not yet moved in.
std::optional<std::vector<FileMove>> SettleFiles(const std::string& folder, const std::string& temp,
                                                 ResequenceJournal& journal, bool resuming, FileMover& mover,
                                                 std::vector<ResequenceFailure>& failures) {
  std::vector<FileMove> moves;
  for (const JournalMove& move : journal.Moves) moves.push_back({move.OldName, move.NewName});
  if (!journal.MovedIn) {
    for (size_t i = 0; i < moves.size(); ++i) {
      if (journal.Moves[i].Failed) continue;
      const std::string from = JoinPath(folder, moves[i].OldName);
      const std::string to = JoinPath(temp, moves[i].NewName);
      if (resuming && (EntryExists(to) || !EntryExists(from))) continue;
      if (!UsableName(moves[i].NewName) || !mover.Move(from, to)) {
        failures.push_back({ResequenceFailure::Kind::Move, from});
        journal.MarkFailed(i);
      }
    }
    if (!journal.MarkMovedIn()) {
      failures.push_back({ResequenceFailure::Kind::TempFolder, temp});
      return std::nullopt;
    }
  }
  std::set<std::string> present = LowerCasedNames(folder);
  auto moveBack = [&](const FileMove& move, const std::string& name) {
    if (present.count(LowerAtoZ(name)) != 0) return false;
    if (!mover.Move(JoinPath(temp, move.NewName), JoinPath(folder, name))) return false;
    present.insert(LowerAtoZ(name));
    return true;
  };
  for (size_t i = 0; i < moves.size(); ++i) {
    FileMove& move = moves[i];
    if (journal.Moves[i].Failed) continue;
    if (!EntryExists(JoinPath(temp, move.NewName))) {
      // Moved out before a kill.
      move.Final = EntryExists(JoinPath(folder, move.NewName)) ? Place::NewName : Place::OldName;
      continue;
    }
    if (moveBack(move, move.NewName)) {
      move.Final = Place::NewName;
      continue;
    }
    failures.push_back({ResequenceFailure::Kind::Move, JoinPath(folder, move.NewName)});
    move.Final = moveBack(move, move.OldName) ? Place::OldName : Place::InTemp;
  }
  journal.MarkSettled();
  return moves;
}

// The records of the moved files, read before any is written: a new key
// can be the old key of a file not yet handled.
//
// Selected images keep their records under their bare names, wherever their
// files lie: there only a file that is the selected image holding its name
// takes records along, and never onto a name another selected image holds.
class RecordMover {
 public:
  RecordMover(CKdf& file, std::string folder, std::string relative, bool bareNames,
              const std::vector<FileMove>& moves)
      : store_(file, [this](std::string_view stored, std::string_view asked) { return IsTwinKey(stored, asked); }),
        folder_(std::move(folder)),
        relative_(bareNames ? std::string() : std::move(relative)),
        bareNames_(bareNames) {
    std::set<std::string> given;
    for (const FileMove& move : moves) {
      movedPaths_.insert(JoinPath(folder_, move.OldName));
      if (move.Final == Place::NewName) given.insert(move.NewName);
    }
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder_, error), end; !error && it != end; it.increment(error))
      if (const std::string name = it->path().filename().string(); !given.contains(name))
        names_.insert(Key(relative_, name));
    for (const FileMove& move : moves) names_.insert(Key(relative_, move.OldName));
  }
  RecordMover(const RecordMover&) = delete;
  RecordMover& operator=(const RecordMover&) = delete;

  // False when a selected image's new name is another selected image's: its
  // records stay where they are.
  bool Stage(const FileMove& move) {
    const std::string oldKey = Key(relative_, move.OldName);
    const std::string newKey = FinalKey(move);
    if (bareNames_) {
      if (StoredPath(oldKey) != JoinPath(folder_, move.OldName)) return true;
      const std::optional<std::string> holder = StoredPath(newKey);
      if (!SameRecordKey(oldKey, newKey) && holder && !movedPaths_.contains(*holder)) return false;
    } else if (SameRecordKey(oldKey, newKey)) {
      return true;
    }
    std::vector<std::string> suffixes = {std::string(kCaptionRecord), std::string(kAnnotationRecord),
                                         std::string(kImageDataRecord), std::string(kSectionDataRecord)};
    if (const std::optional<std::string> sections = store_.Read(oldKey + std::string(kSectionDataRecord)))
      for (const std::string& name : SectionNames(*sections)) {
        suffixes.push_back(name + std::string(kCaptionRecord));
        suffixes.push_back(name + std::string(kAnnotationRecord));
      }
    for (const std::string& suffix : suffixes) {
      std::optional<std::string> own = store_.Read(oldKey + suffix);
      if (own && suffix == kImageDataRecord) FollowSourcePath(*own, move);
      targets_[Folded(newKey + suffix)] = {newKey + suffix, std::move(own)};
      olds_.push_back(oldKey + suffix);
    }
    return true;
  }

  // Where the file of move ended.
  std::string FinalPath(const FileMove& move) const {
    switch (move.Final) {
      case Place::OldName: return JoinPath(folder_, move.OldName);
      case Place::NewName: return JoinPath(folder_, move.NewName);
      case Place::InTemp: return JoinPath(JoinPath(folder_, kResequenceTempFolder), move.NewName);
    }
    return {};
  }

  // Writes every staged record under its new key, then deletes what is
  // left at the old keys; a failure of the data file stops before any
  // delete that could lose a record. Throws CKdfException.
  void Apply() {
    for (const auto& [folded, target] : targets_)
      if (target.second) store_.Write(target.first, *target.second);
    for (const auto& [folded, target] : targets_)
      if (!target.second) store_.Delete(target.first);
    for (const std::string& old : olds_)
      if (targets_.count(Folded(old)) == 0) store_.Delete(old);
  }

 private:
  static std::string Key(const std::string& relative, const std::string& name) {
    return relative.empty() ? name : relative + kKeySeparator + name;
  }
  static std::string Folded(const std::string& key) { return LowerAtoZ(key); }

  std::string FinalKey(const FileMove& move) const {
    switch (move.Final) {
      case Place::OldName: return Key(relative_, move.OldName);
      case Place::NewName: return Key(relative_, move.NewName);
      case Place::InTemp:
        return bareNames_ ? move.NewName : Key(Key(relative_, std::string(kResequenceTempFolder)), move.NewName);
    }
    return {};
  }
  // Files move during the run, so a case twin is a name the folder held
  // before it.
  bool IsTwinKey(std::string_view stored, std::string_view asked) const {
    for (const std::string& candidate : CaseTwinCandidates(stored, asked))
      if (names_.contains(candidate)) return true;
    return false;
  }
  std::optional<std::string> StoredPath(const std::string& key) {
    const std::optional<std::string> own = store_.Read(key + std::string(kImageDataRecord));
    TImageData image;
    if (!own || !image.Decode(*own)) return std::nullopt;
    return image.GetSourcePath();
  }

  // A SECTION_DATA record whose length is a whole number of entries.
  static std::vector<std::string> SectionNames(std::string_view own) {
    std::vector<std::string> names;
    if (own.size() % t_SectionData::kRawSize != 0) return names;
    for (size_t at = 0; at < own.size(); at += t_SectionData::kRawSize) {
      t_SectionData entry;
      if (entry.Decode(own.substr(at, t_SectionData::kRawSize))) names.push_back(entry.SectionName);
    }
    return names;
  }

  // The record names its file by path too; that path follows the file.
  void FollowSourcePath(std::string& own, const FileMove& move) const {
    TImageData image;
    if (!image.Decode(own) || image.GetSourcePath() != JoinPath(folder_, move.OldName)) return;
    image.SetSourcePath(FinalPath(move));
    own = image.Encode() + own.substr(TImageData::kRawSize);
  }

  NodeRecordStore store_;
  std::string folder_;
  std::string relative_;
  bool bareNames_;
  std::set<std::string> movedPaths_;
  std::set<std::string> names_;  // keys of the names the folder held before the run
  // By lower-cased record key: the key and its bytes (none: delete).
  std::map<std::string, std::pair<std::string, std::optional<std::string>>> targets_;
  std::vector<std::string> olds_;
};

class Run {
 public:
  Run(const ResequenceSettings& settings, CProject* project, FileMover& mover)
      : settings_(settings), project_(project), mover_(mover), next_(settings.FirstNumber) {}

  static bool KeysBareNames(const CProject* project) {
    return project && project->ImageSource == ImageSourceKind::SelectedImages;
  }

  void Folder(const std::string& folder, const std::string& relative) {
    const bool finished = FinishInterrupted(folder);
    FolderEntries entries = ListFolder(folder, settings_.FileType);
    if (!entries.Matching.empty()) {
      result_.FilesFound = true;
      if (finished) Renumber(folder, relative, entries.Matching);
    }
    if (!settings_.Recurse) return;
    if (settings_.ResetEachFolder) next_ = settings_.FirstNumber;
    for (const std::string& name : entries.Folders)
      Folder(JoinPath(folder, name), relative.empty() ? name : relative + kKeySeparator + name);
  }

  ResequenceResult Finish() {
    result_.NextNumber = next_;
    return std::move(result_);
  }

  // What a killed run left in the folder, finished from its journal: the
  // files settled and the records moved in the project named there. False
  // when that could not be done; the folder's files keep their names then,
  // as a new run would overwrite the journal that still has work to do.
  bool FinishInterrupted(const std::string& folder) {
    TempFolder temp(folder);
    if (!temp.IsFolder()) return true;
    std::optional<ResequenceJournal> journal = ResequenceJournal::Read(temp.JournalPath());
    if (!journal) {
      // None, or one cut off before its first move.
      temp.Finish();
      return true;
    }
    const std::optional<std::vector<FileMove>> moves =
        SettleFiles(folder, temp.Path(), *journal, true, mover_, result_.Failures);
    if (!moves || !FollowRecords(folder, *journal, *moves, true)) return false;
    temp.Finish();
    return true;
  }

 private:
  void Renumber(const std::string& folder, const std::string& relative, const std::vector<std::string>& names) {
    ResequenceJournal journal;
    for (const std::string& name : names)
      journal.Moves.push_back({name, MakeSequenceName(settings_.Prefix, settings_.Width, next_++, settings_.FileType)});
    TempFolder temp(folder);
    if (!temp.Make()) {
      result_.Failures.push_back({ResequenceFailure::Kind::TempFolder, temp.Path()});
      return;
    }
    journal.Token = ResequenceJournal::NewToken();
    journal.Relative = relative;
    journal.BareNames = KeysBareNames(project_);
    if (project_ && project_->IsDataFileOpen() && project_->HasProjectFile())
      journal.ProjectFile = project_->ProjectFileName;
    // Not a file moves unless the next run can finish what this one begins.
    if (!journal.Create(temp.JournalPath())) {
      result_.Failures.push_back({ResequenceFailure::Kind::TempFolder, temp.Path()});
      return;
    }
    const std::optional<std::vector<FileMove>> moves =
        SettleFiles(folder, temp.Path(), journal, false, mover_, result_.Failures);
    if (!moves || !FollowRecords(folder, journal, *moves, false)) return;
    temp.Finish();
    ForgetToken(journal);
  }

  // The record that says which run's moves the project file holds.
  static std::string TokenKey(const ResequenceJournal& journal) {
    const std::string folderKey = journal.Relative.empty() ? std::string(kResequenceTempFolder)
                                                          : journal.Relative + kKeySeparator +
                                                                std::string(kResequenceTempFolder);
    return folderKey + std::string(kCaptionRecord);
  }

  // The records of the moved files follow them in the open project and,
  // when the journal names the project's file, are saved there at once, with
  // the run's token, so neither a kill nor a project closed unsaved parts
  // them from their files. A resumed run moves them only in the project the
  // journal names, and only when that file does not hold them yet. False
  // when the records still wait: the journal is kept for a later run.
  bool FollowRecords(const std::string& folder, const ResequenceJournal& journal,
                     const std::vector<FileMove>& moves, bool resuming) {
    if (!project_ || !project_->IsDataFileOpen()) {
      if (!resuming || journal.ProjectFile.empty()) return true;
      result_.Failures.push_back({ResequenceFailure::Kind::Records, RecordsWaitText(folder, journal)});
      return false;
    }
    if (resuming && journal.ProjectFile.empty()) return true;
    if (resuming && project_->ProjectFileName != journal.ProjectFile) {
      result_.Failures.push_back({ResequenceFailure::Kind::Records, RecordsWaitText(folder, journal)});
      return false;
    }
    try {
      NodeRecordStore store(*project_->DataFile);
      if (resuming && store.Read(TokenKey(journal)) == journal.Token) return true;
      RecordMover records(*project_->DataFile, folder, journal.Relative, journal.BareNames, moves);
      for (const FileMove& move : moves)
        if (!records.Stage(move))
          result_.Failures.push_back({ResequenceFailure::Kind::Records,
                                      records.FinalPath(move) +
                                          "\nis no longer one of the project's images: another of them has its name."});
      records.Apply();
      if (!journal.ProjectFile.empty()) store.Write(TokenKey(journal), journal.Token);
    } catch (const CKdfException& failure) {
      result_.Failures.push_back({ResequenceFailure::Kind::Records, failure.GetMessage()});
      return false;
    }
    if (journal.ProjectFile.empty()) return true;
    const SaveOutcome saved = project_->SaveRecordsToProjectFile();
    if (!saved.Failed()) return true;
    result_.Failures.push_back({ResequenceFailure::Kind::Records, saved.Reason + "\n" + saved.File});
    return false;
  }

  static std::string RecordsWaitText(const std::string& folder, const ResequenceJournal& journal) {
    return "The records of the files renamed in\n" + folder + "\nmove to their new names when the project\n" +
           journal.ProjectFile + "\nis open while this folder is resequenced.";
  }

  // Once the journal is gone the token has done its work.
  void ForgetToken(const ResequenceJournal& journal) {
    if (journal.ProjectFile.empty() || !project_ || !project_->IsDataFileOpen()) return;
    try {
      NodeRecordStore(*project_->DataFile).Delete(TokenKey(journal));
    } catch (const CKdfException&) {
    }
  }

  const ResequenceSettings& settings_;
  CProject* project_;
  FileMover& mover_;
  int32_t next_;
  ResequenceResult result_;
};

}  // namespace

bool FileMover::Move(const std::string& from, const std::string& to) { return RenameNoReplace(from, to); }

std::string MakeSequenceName(std::string_view prefix, int32_t width, int32_t number,
                             std::string_view type) {
  if (type.empty()) return {};
  std::string digits = std::to_string(std::abs(static_cast<int64_t>(number)));
  if (static_cast<int64_t>(digits.size()) < width) digits.insert(0, width - digits.size(), '0');
  if (number < 0) digits.insert(0, 1, '-');
  const std::string name = std::string(prefix.empty() ? " " : prefix) + digits + "." + std::string(type);
  return std::string(TrimBlanks(name));
}

std::vector<ResequenceFailure> FinishInterruptedResequence(const std::string& folder,
                                                           const std::optional<std::string>& relativeFolder,
                                                           CProject* project, FileMover& mover) {
  // Every folder of a tree being read asks: most never held a run.
  if (!EntryExists(JoinPath(RemoveTrailingBackslash(folder), kResequenceTempFolder))) return {};
  const ResequenceSettings none;
  Run run(none, relativeFolder || Run::KeysBareNames(project) ? project : nullptr, mover);
  run.FinishInterrupted(RemoveTrailingBackslash(folder));
  return run.Finish().Failures;
}

std::optional<std::string> FolderBelowSource(std::string_view source, std::string_view folder) {
  const std::string root = RemoveTrailingBackslash(source);
  const std::string path = RemoveTrailingBackslash(folder);
  if (root.empty() || IsOutsideFolder(root, path)) return std::nullopt;
  if (path.size() <= root.size()) return std::string();
  return path.substr(root == "/" ? 1 : root.size() + 1);
}

ResequenceResult Resequence(const std::string& folder, const std::optional<std::string>& relativeFolder,
                            const ResequenceSettings& settings, CProject* project, FileMover& mover) {
  // Selected images lie anywhere, so their records move wherever the folder is.
  Run run(settings, relativeFolder || Run::KeysBareNames(project) ? project : nullptr, mover);
  run.Folder(RemoveTrailingBackslash(folder), ReplaceChar(relativeFolder.value_or(""), '/', kKeySeparator));
  return run.Finish();
}

}  // namespace glx
