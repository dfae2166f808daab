#pragma once
// SessionLogFile: the names and the writing of a saved session log. The
// log is a text file whose name always ends in ".txt"; its lines end in
// CR LF and empty lines are left out.

#include <string>
#include <vector>

namespace glx::ftp {

class SessionLogFile {
 public:
  static constexpr char kDefaultName[] = "FTP_Log.txt";

  // folder + "/" + kDefaultName; an empty folder is the current one.
  static std::string DefaultPath(std::string folder);
  // name with its extension made ".txt" (any letter case of it stays).
  static std::string ForceTextExtension(std::string name);
  // Creates or replaces path with the non-empty lines, whole or not at all:
  // a failed write leaves an old file as it was. A symbolic link at path is
  // followed and stays. False with errno set when the file could not be
  // written.
  static bool Write(const std::string& path, const std::vector<std::string>& lines);
};

}  // namespace glx::ftp
