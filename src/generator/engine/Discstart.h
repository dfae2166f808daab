#pragma once
// The disc files of an exhibit: autorun.inf in the exhibit's root, which
// makes a disc start the launcher with the start page as its command line,
// and the launcher copied beside it from the program folder.
//
// autorun.inf, 8-bit text with CR LF line ends:
//   [autorun]
//   open=Discstart.exe <StartPage as stored>

#include <optional>
#include <string>
#include <vector>

#include "generator/engine/WriteFailure.h"

namespace glx {

class CProject;

class CDiscstart {
 public:
  explicit CDiscstart(const CProject& project) : project_(project) {}
  CDiscstart(const CDiscstart&) = delete;
  CDiscstart& operator=(const CDiscstart&) = delete;

  // ExhibitFolder + "/autorun.inf"; an existing file is made writable first
  // (an earlier build or a disc burner may have left it read-only).
  std::string GetInfPath() const;
  std::string GetLauncherPath() const;
  // The disc files' names in the exhibit folder.
  static std::vector<std::string> FileNames();

  // Writes autorun.inf and copies the launcher over any earlier copy; true
  // when both succeeded. A file that cannot be created fails silently; a
  // launcher that cannot be copied shows why.
  bool Write();
  // Why the last Write failed: the file or copy that could not be written.
  const std::optional<FileFailure>& Failure() const { return failure_; }

 private:
  bool CopyLauncher();

  const CProject& project_;
  std::optional<FileFailure> failure_;
};

}  // namespace glx
