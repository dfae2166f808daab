#include "mainwindow/commands/ToolCommands.h"

#include <QAction>
#include <QMenu>

#include "dialogs/files/LowerCaseDialog.h"
#include "dialogs/files/ResequenceDialog.h"
#include "dialogs/files/RotateDialog.h"
#include "dialogs/project/OptionsDialog.h"
#include "dialogs/text/DefaultTextDialog.h"
#include "gui/Dialog.h"
#include "gui/services/ModalRunner.h"
#include "mainwindow/app/MainWindow.h"
#include "mainwindow/captions/CaptionDock.h"
#include "mainwindow/captions/CaptionPane.h"
#include "mainwindow/views/ImagePane.h"
#include "model/system/files/Folders.h"

namespace glx {

FMToolCommands::FMToolCommands(TfrmMain& window, SpellChecker& checker)
    : window_(window),
      spell_(window, checker, window.Captions().Caption(), window.Captions().Annotation()) {}

void FMToolCommands::UpdateMenu() {
  const CProject& project = window_.Project();
  const bool open = project.IsDataFileOpen();
  window_.findChild<QMenu*>("mnuSpellCheck")->menuAction()->setEnabled(open);
  window_.Named("mnuDefaultText")->setEnabled(open);
  const bool writable = !IsCdRomPath(project.SourceFolder);
  for (const char* name : {"mnuResequenceFileNames", "mnuRotateOriginal", "mnuToolsLowerCase"})
    window_.Named(name)->setEnabled(writable);
}

void FMToolCommands::CheckSpelling(bool all) { spell_.Check(all); }

void FMToolCommands::DefaultText() {
  window_.SaveCurrentTexts();
  TdlgDefaultText dialog(&window_, window_.Project(), window_.ProjectTree());
  QObject::connect(&dialog, &TdlgDefaultText::TextsReset, &window_,
                   [this] { window_.LoadTextEditors(true); });
  if (RunModal(dialog) == GDialog::kResultOk) window_.Project().SetModified(kPagesChanged);
}

void FMToolCommands::ResequenceFileNames() {
  CProject& project = window_.Project();
  // The run moves each file's stored records along to its new name, so what
  // the tree and the editors hold is stored first, under the present names.
  window_.WriteWorkingCopy();
  TdlgResequence dialog(&window_);
  dialog.Project = project.IsDataFileOpen() ? &project : nullptr;
  if (RunModal(dialog) != GDialog::kResultOk) return;
  // A folder's load may hold its cache: the pane drops the caches once the
  // load has closed them.
  window_.Pane().Controller().DropThumbnailCaches(window_.ProjectTree().GetFirstNode());
  if (project.IsDataFileOpen()) window_.BuildTree();
  window_.Pane().Controller().RebuildThumbnailFile();
  project.SetModified(kPagesAndImagesChanged);
  // The files have their new names already: a project file left with the
  // old ones (No at closing, a crash) would part every file from its texts.
  if (project.HasProjectFile()) window_.ProjectCommands().Save(false);
}

void FMToolCommands::RotateOriginals() {
  CProject& project = window_.Project();
  TdlgRotate dialog(&window_);
  // The pane's thumbnail load may hold a turned photo's cache: the pane
  // deletes it once the load has closed it.
  dialog.SetUp(window_.ProjectTree(), project.IsDataFileOpen() ? &project : nullptr,
               &window_.Pane().Controller());
  if (RunModal(dialog) != GDialog::kResultOk) return;
  if (project.HasProjectFile()) window_.ProjectCommands().Save(false);
  window_.Pane().Controller().Refresh(true, false);
}

void FMToolCommands::Options() {
  MainSettings& settings = window_.Settings();
  const CProject& project = window_.Project();
  const RecentProjects& recent = window_.Recent();
  QAction* reopen = window_.Named("mnuReopenAtStartup");
  TOptionsState state;
  state.ProjectsFolder = QString::fromStdString(settings.ProjectsFolder);
  state.BackgroundImagesFolder = QString::fromStdString(settings.BackgroundImagesFolder);
  state.BackgroundSoundsFolder = QString::fromStdString(settings.BackgroundSoundsFolder);
  state.ReopenAtStartup = reopen->isChecked();
  if (project.IsDataFileOpen()) state.OpenProject = project.GetFileName();
  for (int n = 0; n < RecentProjects::kSlots; ++n)
    if (!recent.Slot(n).Path.empty()) state.RecentProjects.push_back(recent.Slot(n).Path);
  const std::vector<std::string> listed = state.RecentProjects;
  TdlgOptions dialog(state, &window_);
  if (RunModal(dialog) != GDialog::kResultOk) return;
  for (size_t i = 0; i < listed.size(); ++i)
    if (state.RecentProjects[i] != listed[i]) window_.RenameRecentProject(listed[i], state.RecentProjects[i]);
  settings.ProjectsFolder = state.ProjectsFolder.toStdString();
  settings.BackgroundImagesFolder = state.BackgroundImagesFolder.toStdString();
  settings.BackgroundSoundsFolder = state.BackgroundSoundsFolder.toStdString();
  reopen->setChecked(state.ReopenAtStartup);
  settings.EditWindowOnTop = state.EditWindowOnTop;
  window_.Dock().EditWindowOnTop = state.EditWindowOnTop;
}

void FMToolCommands::LowerCaseFileNames() {
  CProject& project = window_.Project();
  // The tree is built anew from the stored records after a run.
  window_.WriteWorkingCopy();
  TdlgCase dialog(&window_);
  dialog.SetPath(QString::fromStdString(project.SourceFolder));
  if (RunModal(dialog) != GDialog::kResultOk) return;
  if (project.ImageSource == ImageSourceKind::SelectedImages && dialog.LastRun())
    project.FollowLowerCasedImages(dialog.LastRun()->Folder, dialog.LastRun()->Recurse);
  if (project.IsDataFileOpen()) window_.BuildTree();
  project.SetModified(kPagesAndImagesChanged);
  // As after resequencing: the project file follows the renamed files.
  if (project.HasProjectFile()) window_.ProjectCommands().Save(false);
}

}  // namespace glx
