#pragma once
// The disc files of an exhibit: autorun.inf in the exhibit's root, which
// makes a disc start the launcher with the start page as its command line,
// and the launcher copied beside it from the program folder.
//
// autorun.inf, 8-bit text with CR LF line ends:
//   [autorun]
//   open=Discstart.exe <StartPage as stored>

#include <cstddef>
#include <fstream>
#include <string>
#include <string_view>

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

  // Writes autorun.inf and copies the launcher over any earlier copy; true
  // when both succeeded. A file that cannot be created fails silently; a
  // launcher that cannot be copied shows why.
  bool Write();

 private:
  // Creates (or truncates) the file, closing one still open; false on failure.
  bool OpenFile(const std::string& path);
  // n line breaks, then text; nothing at all for an empty text.
  void WriteText(std::string_view text, int n);
  void WriteLineEnds(int n);
  bool CopyLauncher();

  const CProject& project_;
  std::ofstream file_;
};

}  // namespace glx
