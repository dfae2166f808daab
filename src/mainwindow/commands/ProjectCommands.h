#pragma once
// FMProject: the project commands of the main window: a new project from the
// default template, opening a project file (with the check of its folders),
// committing the caption editors' texts, saving with or without the save
// chooser, the save question and closing. What the main window does around
// them goes through ProjectHost.
//
// A save question answered Yes whose save is then cancelled (the chooser,
// or the overwrite question) or fails counts as Cancel: nothing is closed,
// so a failed save never discards the working copy.

#include <string>

#include "model/project/properties/ProjectChoices.h"

class QWidget;

namespace glx {

class CProject;
class TreeNode;
class YwRichEdit;

// What the project commands ask of the main window.
class ProjectHost {
 public:
  virtual ~ProjectHost() = default;
  virtual void UpdateCaption() = 0;
  virtual void UpdateCommands() = 0;
  virtual void UpdateStatusBar() = 0;
  virtual void ShowImageSourceControls(ImageSourceKind mode) = 0;
  virtual void AddRecentProject(const std::string& path) = 0;
  virtual void RemoveRecentProject(const std::string& path) = 0;
  // The owner of the boxes, choosers and dialogs.
  virtual QWidget* HostWidget() = 0;
  virtual std::string GetProjectsFolder() const = 0;
  // The current node, its editors, and the state of both.
  virtual TreeNode* GetCurrentNode() = 0;
  virtual YwRichEdit& CaptionEditor() = 0;
  virtual YwRichEdit& AnnotationEditor() = 0;
  // The caption editor holds the user's own caption (not a generated one).
  virtual bool CaptionEditable() const = 0;
  virtual void ResetTextState() = 0;
  virtual void ApplyEditorDefaults(bool force) = 0;
  // Both editors emptied; with the window colour when closed.
  virtual void ClearEditors(bool closed) = 0;
  // The folder tree: rebuilt for the open project (its first node
  // selected), or emptied.
  virtual void BuildTree() = 0;
  virtual void ClearTree() = 0;
  virtual void SetSortMode(bool autoSort) = 0;
  // The properties dialog on its first page, for a project whose folders
  // the user chose to mend after opening it.
  virtual void ShowProperties() = 0;
  // The hourglass and a status text; EndBusy takes both back.
  virtual void BeginBusy(std::string_view status) = 0;
  virtual void EndBusy() = 0;
};

class FMProject {
 public:
  FMProject(ProjectHost& host, CProject& project) : host_(host), project_(project) {}

  // The default template's properties into the project; no file is opened.
  // A missing templates folder does nothing, a missing template says so.
  void NewProject();
  // Opens path and builds the tree; a missing source or exhibit folder is
  // reported in the missing-project dialog (open anyway, cancel, or delete
  // the file); opening anyway ends in the properties dialog, once the
  // project stands opened, so what is mended there counts as a change.
  // True when it is open. The open project leaves the recent list.
  bool OpenProject(const std::string& path);
  // Commits the texts, writes the working copy, asks (when ask) whether to
  // save; false only when the user cancelled, and the project stays open.
  // A closed project's file goes to the top of the recent list.
  bool CloseProject(bool ask);
  // Commits the editors' texts of node (null: the current node); false
  // when a changed text could not be stored (a box said why).
  bool SaveTexts(TreeNode* node);
  // The answer of "Save Exhibit ... ?"; No when nothing was asked, Cancel
  // when Yes led to a save that did not happen.
  int AskSave();
  // True only when the project was saved under a name from the chooser.
  bool Save(bool forceDialog);
  // True when path may be written: it does not exist, or the user says Yes.
  bool ConfirmOverwrite(const std::string& path);
  // The File, Open command: the open chooser, then close and open.
  void OpenFromChooser();

  // Folders of the last project opened and of the last one saved through
  // the chooser.
  std::string LastOpenFolder;
  std::string LastSaveFolder;

 private:
  enum class SaveResult { Written, WrittenAs, NotWritten };
  SaveResult SaveProject(bool forceDialog);
  // Where the save chooser starts for a project whose folder is missing.
  std::string SaveStartFolder() const;
  // Commits the texts and saves the project to path; a failure is shown,
  // and the project stays open and modified in its working copy.
  bool WriteProjectFile(const std::string& path);
  // What the check of the project's folders decided: all there, the user
  // opened it despite the report, cancelled, or chose to delete it.
  enum class FolderCheck { Present, OpenAnyway, Cancel, Delete };
  // Checks the source and exhibit folders of the project just opened.
  FolderCheck CheckFolders();

  ProjectHost& host_;
  CProject& project_;
};

}  // namespace glx
