#pragma once
// The local side of the FTP dialog's file work: listing a folder, renaming
// and making folders and sending entries to the trash. Names are the file
// system's bytes from end to end (a name that is not UTF-8 is listed,
// renamed and deleted like any other), and every failure comes back as the
// system's text for the dialog to show.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ftp/jobs/TransferJobs.h"

namespace glx::ftp {

struct LocalEntry {
  std::string name;  // bytes, as the file system spells it
  bool folder = false;
  int64_t size = 0;       // 0 for folders
  double modified = 0;    // date-time value (DateTimeValue.h)
};

// A failure's text (the system's), or nothing when the step worked.
using LocalFailure = std::optional<std::string>;

class LocalFiles {
 public:
  // The entries of folder whose names pass filter, "." and ".." never, in
  // the order the file system gives them. A folder that cannot be read
  // lists nothing.
  static std::vector<LocalEntry> List(const std::string& folder, const NameFilter& filter);
  // Renames oldName to newName inside folder; an entry already at newName
  // is never replaced.
  static LocalFailure Rename(const std::string& folder, const std::string& oldName,
                             const std::string& newName);
  // Makes folder/name with any missing parents.
  static LocalFailure MakeFolder(const std::string& folder, const std::string& name);
  // Sends folder/name of each name to the user's trash through the
  // program's shell; names beginning with a dot are left alone.
  static LocalFailure MoveToTrash(const std::string& folder, const std::vector<std::string>& names);
};

}  // namespace glx::ftp
