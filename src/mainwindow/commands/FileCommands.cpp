/*
 * Connects the File menu actions to the window's project commands and its recent-projects list.
 * The save and close items are enabled only while a data file is open. The Reopen entries are the
 * actions named mnuMru followed by a slot number, filled from RecentProjects.
 */
#include "mainwindow/commands/FileCommands.h"

#include <QAction>

#include "mainwindow/app/MainWindow.h"
#include "model/settings/Config.h"

namespace glx {

void FMFileCommands::UpdateMenu() {
  const bool open = window_.Project().IsDataFileOpen();
  for (const char* name : {"actFileSave", "actSaveAs", "mnuFileClose"})
    window_.Named(name)->setEnabled(open);
}

void FMFileCommands::New() {
  FMProject& commands = window_.ProjectCommands();
  // A declined or cancelled close stops New, with the old project still open.
  if (!commands.CloseProject(true)) return;
  commands.NewProject();
  window_.ShowProperties();
}

void FMFileCommands::Open() { window_.ProjectCommands().OpenFromChooser(); }

void FMFileCommands::Save(bool saveAs) {
  if (window_.Project().IsDataFileOpen()) window_.ProjectCommands().Save(saveAs);
}

void FMFileCommands::Close() { window_.ProjectCommands().CloseProject(true); }

void FMFileCommands::ShowRecentProjects() {
  const RecentProjects& recent = window_.Recent();
  // Slot n fills the action named mnuMru followed by n; slots that are not visible stay in the
  // menu, hidden.
  for (int n = 0; n < RecentProjects::kSlots; ++n) {
    const RecentSlot& slot = recent.Slot(n);
    QAction* item = window_.Named(("mnuMru" + std::to_string(n)).c_str());
    item->setText(QString::fromStdString(slot.Caption));
    item->setStatusTip(QString::fromStdString(slot.Path));
    item->setVisible(slot.Visible);
  }
}

void FMFileCommands::OpenRecent(int slot) {
  const std::string path = window_.Recent().Slot(slot).Path;
  const CProject& project = window_.Project();
  // Choosing the project already open does nothing, so it is not closed and reopened.
  if (project.IsDataFileOpen() && path == project.GetFileName()) return;
  FMProject& commands = window_.ProjectCommands();
  if (!commands.CloseProject(true)) return;
  commands.OpenProject(path);
}

void FMFileCommands::ClearRecentList() {
  CConfig config;
  // The saved list is cleared slot by slot first, then the window's list, and the menu is rebuilt
  // from it.
  for (int n = 0; n < RecentProjects::kSlots; ++n) config.ClearRecentProject(n);
  window_.Recent().Clear();
  ShowRecentProjects();
}

}  // namespace glx
