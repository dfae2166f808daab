#pragma once
// Resequencing: the image files of a folder, and optionally of its whole
// sub-tree, get new names in a numbered sequence (a prefix, a zero-padded
// number and the file type), and their records in the open project follow
// them by key: captions, annotations, image settings, sections and the
// sections' texts.
//
// No file is renamed in place. The matching files of a folder first move
// into the temporary folder "Glimmerax~Temp" under their new names, then
// back, so an old and a new name never meet on disk; every move refuses to
// replace an existing entry. Whatever fails part-way, each file ends under
// its old name, its new name, or (when neither is free) its new name inside
// the temporary folder, and its records end under the key of the place it
// actually has. The temporary folder is removed only when it is empty.
//
// A kill at any moment loses nothing either: before the first file of a
// folder moves, the list of its moves is on the disk in the temporary
// folder (ResequenceJournal.h), and the records that follow the files are
// saved into the project file as soon as the files have their places. The
// next run over the folder first finishes from that list what the killed
// run began, files and records, and then renames as asked.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace glx {

class CProject;

inline constexpr std::string_view kResequenceTempFolder = "Glimmerax~Temp";
inline constexpr std::string_view kResequenceTempFile = "temp.gpf";

// prefix (a single space when empty) + number with at least width digits,
// zero-padded + "." + type, with the blanks at either end trimmed; empty
// when type is empty.
std::string MakeSequenceName(std::string_view prefix, int32_t width, int32_t number,
                             std::string_view type);

// The path of folder below the project's source folder: empty for the
// source folder itself; nothing when folder lies outside it (its files are
// none of the project's, so their records must not move).
std::optional<std::string> FolderBelowSource(std::string_view source, std::string_view folder);

struct ResequenceSettings {
  std::string Prefix;
  int32_t Width = 0;     // digits
  std::string FileType;  // the extension without its dot, matched ignoring case
  int32_t FirstNumber = 0;
  bool Recurse = false;
  bool ResetEachFolder = false;
};

// What went wrong, for the dialog to tell: the temporary folder that could
// not be made, a file that could not be moved (its source or its
// destination), or a failure of the project's data file (its text), after
// which no record was deleted.
struct ResequenceFailure {
  enum class Kind { TempFolder, Move, Records };
  Kind What;
  std::string Text;
  friend bool operator==(const ResequenceFailure&, const ResequenceFailure&) = default;
};

struct [[nodiscard]] ResequenceResult {
  int32_t NextNumber = 0;   // the number after the last one given
  bool FilesFound = false;  // some folder held a matching file
  std::vector<ResequenceFailure> Failures;
};

// The moves of files; a test stands in for it to fail chosen moves.
class FileMover {
 public:
  virtual ~FileMover() = default;
  // Moves the entry at the first path to the second, never over an
  // existing entry; false when not moved.
  virtual bool Move(const std::string& from, const std::string& to);
};

// Renames below folder (an existing folder) whose path below the
// project's source folder is relativeFolder (FolderBelowSource). Records
// move only when project is given with its data file open and the folder
// has a relative path; a project of selected images keys them by bare name,
// so there they move wherever the folder is. With a project file the moved
// records are saved there too (CProject::SaveRecordsToProjectFile).
ResequenceResult Resequence(const std::string& folder, const std::optional<std::string>& relativeFolder,
                            const ResequenceSettings& settings, CProject* project,
                            FileMover& mover);

// What a killed run left in folder alone (no sub-folder), finished as the
// next run would finish it before renaming anything: for a project being
// opened, before its tree reads the folder. The failures, as a run gives
// them; a folder without a temporary folder costs one look.
std::vector<ResequenceFailure> FinishInterruptedResequence(const std::string& folder,
                                                           const std::optional<std::string>& relativeFolder,
                                                           CProject* project, FileMover& mover);

}  // namespace glx
