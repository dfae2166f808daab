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
  std::set<std::string> Present;      // every name, lower-cased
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
    entries.Present.insert(LowerAtoZ(name));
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

// The temporary folder of one folder: made (or found) before the moves,
// removed after them when empty, with the data file that lives in it while
// the folder is processed.
class TempFolder {
 public:
  explicit TempFolder(const std::string& folder)
      : path_(JoinPath(folder, kResequenceTempFolder)), file_path_(JoinPath(path_, kResequenceTempFile)) {}
  ~TempFolder() {
    try {
      file_.Close();
    } catch (const CKdfException&) {
    }
    if (made_file_) ::unlink(file_path_.c_str());
    ::rmdir(path_.c_str());  // refused while anything is left inside
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  // False when there is no real folder to move into (a symbolic link of that
  // name is not one).
  bool Make() {
    if (::mkdir(path_.c_str(), 0700) != 0) {
      struct stat info {};
      return errno == EEXIST && ::lstat(path_.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
    }
    try {
      struct stat info {};
      const bool existed = ::lstat(file_path_.c_str(), &info) == 0;
      file_.Open(file_path_, kNumericKeys, kOpenAlways, kKdfOwnerFlags);
      made_file_ = !existed && file_.IsOpen();
    } catch (const CKdfException&) {
      // The data file only marks the folder as ours; the moves do not need it.
    }
    return true;
  }
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
  std::string file_path_;
  CKdf file_;
  bool made_file_ = false;
};

// Moves every file into the temporary folder under its new name, then back
// into the folder. A new name the folder holds already (in any case) is not
// taken; the file then goes back under its old name, or stays in the
// temporary folder when that is taken too.
void MoveFiles(const std::string& folder, const std::string& temp, std::vector<FileMove>& moves,
               std::set<std::string>& present, FileMover& mover,
               std::vector<ResequenceFailure>& failures) {
  std::vector<FileMove*> inTemp;
  for (FileMove& move : moves) {
    const std::string from = JoinPath(folder, move.OldName);
    if (UsableName(move.NewName) && mover.Move(from, JoinPath(temp, move.NewName))) {
      present.erase(LowerAtoZ(move.OldName));
      move.Final = Place::InTemp;
      inTemp.push_back(&move);
    } else {
      failures.push_back({ResequenceFailure::Kind::Move, from});
    }
  }
  auto moveBack = [&](const FileMove& move, const std::string& name) {
    if (present.count(LowerAtoZ(name)) != 0) return false;
    if (!mover.Move(JoinPath(temp, move.NewName), JoinPath(folder, name))) return false;
    present.insert(LowerAtoZ(name));
    return true;
  };
  for (FileMove* move : inTemp) {
    if (moveBack(*move, move->NewName)) {
      move->Final = Place::NewName;
      continue;
    }
    failures.push_back({ResequenceFailure::Kind::Move, JoinPath(folder, move->NewName)});
    if (moveBack(*move, move->OldName)) move->Final = Place::OldName;
  }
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
      : store_(file), folder_(std::move(folder)), relative_(bareNames ? std::string() : std::move(relative)),
        bareNames_(bareNames) {
    for (const FileMove& move : moves) movedPaths_.insert(JoinPath(folder_, move.OldName));
  }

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
    FolderEntries entries = ListFolder(folder, settings_.FileType);
    if (!entries.Matching.empty()) {
      result_.FilesFound = true;
      std::vector<FileMove> moves;
      for (const std::string& name : entries.Matching)
        moves.push_back({name, MakeSequenceName(settings_.Prefix, settings_.Width, next_++, settings_.FileType)});
      TempFolder temp(folder);
      if (temp.Make()) {
        MoveFiles(folder, temp.Path(), moves, entries.Present, mover_, result_.Failures);
        MoveRecords(folder, relative, moves);
      } else {
        result_.Failures.push_back({ResequenceFailure::Kind::TempFolder, temp.Path()});
      }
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

 private:
  void MoveRecords(const std::string& folder, const std::string& relative,
                   const std::vector<FileMove>& moves) {
    if (!project_ || !project_->IsDataFileOpen()) return;
    try {
      RecordMover records(*project_->DataFile, folder, relative, KeysBareNames(project_), moves);
      for (const FileMove& move : moves)
        if (!records.Stage(move))
          result_.Failures.push_back({ResequenceFailure::Kind::Records,
                                      records.FinalPath(move) +
                                          "\nis no longer one of the project's images: another of them has its name."});
      records.Apply();
    } catch (const CKdfException& failure) {
      result_.Failures.push_back({ResequenceFailure::Kind::Records, failure.GetMessage()});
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
