#pragma once
// The FTP dialog's list of a folder on this machine, or of the drives
// above the folders' roots.

#include <string>
#include <vector>

#include "ftpdialogs/window/FtpListPane.h"

namespace glx::ftp {

class LocalListPane final : public FtpListPane {
 public:
  LocalListPane(QWidget* parent, QObject* filter, const KindIcons& icons, FtpPaneHost& host);

  // The folder shown, or to be shown when the dialog first lists.
  const std::string& Folder() const { return folder_; }
  void SetFolder(std::string folder) { folder_ = std::move(folder); }
  // Lists folder (normalised) and makes it the pane's; an empty one lists
  // nothing.
  void ListFolder(std::string folder);
  void ListDrives();
  // Into the current item's folder or drive.
  void OpenCurrent();
  // Up a folder; above a root, the drives.
  void GoUp();
  void Refresh() override;
  void PathChosen() override;
  // A rename never replaces an entry already at the new name.
  void Rename(const std::string& oldName, const std::string& newName) override;
  // Asks, then moves the selected items to the trash.
  void DeleteSelected();
  std::vector<LocalItem> SelectedEntries() const;

 private:
  std::string folder_;
  // Counts the listings begun, so one that waited on the worker knows
  // whether a later one has filled the list meanwhile.
  unsigned listings_ = 0;
};

}  // namespace glx::ftp
