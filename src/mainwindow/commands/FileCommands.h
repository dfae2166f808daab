#pragma once
// FMFileCommands: the File menu of the main window around the project
// commands (FMProject): New ends in the properties dialog, Save and Save As
// need an open project, and the Reopen submenu shows the recent projects,
// opens one (closing the open project first, unless it is that one) and
// clears the list, in the settings file too.

namespace glx {

class TfrmMain;

class FMFileCommands {
 public:
  explicit FMFileCommands(TfrmMain& window) : window_(window) {}

  // The menu as it opens: saving and closing need an open project.
  void UpdateMenu();
  void New();
  void Open();
  void Save(bool saveAs);
  void Close();

  // The Reopen entries from the window's recent projects.
  void ShowRecentProjects();
  void OpenRecent(int slot);
  void ClearRecentList();

 private:
  TfrmMain& window_;
};

}  // namespace glx
