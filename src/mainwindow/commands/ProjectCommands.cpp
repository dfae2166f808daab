/*
 * Carries out the project life cycle for the main window: new, open, close and save, through the
 * host interface and the project model. Opening clears the editors, loads the data file and checks
 * its source and exhibit folders; it then either closes the file again or builds the tree. Closing
 * writes the editors' texts and saves with an empty path, then asks, clears the views and adds the
 * file to the recent list. Saving writes the editors' texts before the project file and goes
 * through a file chooser whenever the current path cannot simply be written. LastOpenFolder and
 * LastSaveFolder set where the choosers start next.
 */
#include "mainwindow/commands/ProjectCommands.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include <QStringList>

#include "controls/RichEdit.h"
#include "dialogs/project/MissingProjectDialog.h"
#include "gui/Choosers.h"
#include "gui/services/ModalRunner.h"
#include "gui/services/WindowHandle.h"
#include "model/message/Message.h"
#include "model/message/MessageIds.h"
#include "model/project/Project.h"
#include "model/project/ProjectPaths.h"
#include "model/project/tree/NodeTree.h"
#include "model/system/files/Folders.h"
#include "model/system/files/PathName.h"
#include "model/system/files/PathText.h"
#include "model/system/files/UserFolders.h"
#include "platform/Format.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

namespace glx {
namespace {

constexpr const char* kTemplateMissing = "The default project template was not found.";
// Filled with the target path and the save's reason text.
constexpr const char* kSaveFailed =
    "The project could not be saved to %s\n%s\nIt stays open with all its changes.";
constexpr const char* kOriginalsFolderName = "g~original_images";
// The missing-project dialog's results.
constexpr int kOpenAnyway = 1;
constexpr int kDeleteProject = 3;

// Both helpers use stat, so symbolic links are followed; an empty path or a failed stat counts as
// absent.
bool IsFolder(const std::string& path) {
  struct stat info {};
  return !path.empty() && stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool IsFile(const std::string& path) {
  struct stat info {};
  return !path.empty() && stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::string FolderPart(const std::string& path) {
  // The folder keeps its trailing slash: "/a/b/c.x" gives "/a/b/", and a path without a slash
  // gives an empty string.
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The chooser filters of string 508: "text|pattern|text|pattern"; Qt reads
// the patterns from each text's parentheses.
QStringList ProjectFilters() {
  const QStringList parts = QString::fromUtf8(LoadStr(kProjectFileFilter).data()).split('|');
  QStringList filters;
  // Only the text of each pair is kept, and a last part without its partner is dropped: "A
  // (*.x)|*.x" gives the single filter "A (*.x)".
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) filters << parts[i];
  return filters;
}

}  // namespace

void FMProject::NewProject() {
  // A missing templates folder returns silently; a missing template file is reported.
  if (!IsFolder(RemoveTrailingBackslash(GetTemplatesFolder()))) return;
  const std::string path = GetDefaultTemplatePath();
  if (!IsFile(path)) {
    CMessage::Box(ToWindowHandle(host_.HostWidget()), kTemplateMissing, MsgBox::kIconInformation);
    return;
  }
  host_.ResetTextState();
  // The template is opened into a separate model, and project_ is assigned only when that open
  // succeeds.
  CProject model;
  if (model.Open(path)) project_.Assign(model);
}

bool FMProject::OpenProject(const std::string& path) {
  // The busy state and editor clearing happen whether or not the open succeeds, and the closing
  // steps below run either way.
  host_.BeginBusy(LoadStr(kLoadingProject));
  host_.ClearEditors(false);
  host_.ResetTextState();
  const bool opened = project_.Open(path);
  FolderCheck check = FolderCheck::Present;
  if (opened) {
    host_.ApplyEditorDefaults(true);
    host_.UpdateCaption();
    check = CheckFolders();
    // Cancel and Delete close the just-opened project without asking; Delete also drops it from
    // the recent list and unlinks its file.
    if (check == FolderCheck::Cancel || check == FolderCheck::Delete) {
      CloseProject(false);
      if (check == FolderCheck::Delete) {
        host_.RemoveRecentProject(path);
        ::unlink(path.c_str());
      }
    } else {
      // The open project leaves the recent list; CloseProject adds it back when the project
      // closes.
      host_.RemoveRecentProject(project_.GetFileName());
      host_.SetSortMode(project_.AutoSort);
      host_.BuildTree();
      SetExhibitRoot(project_.ExhibitFolder);
      SetOriginalsFolderName(kOriginalsFolderName);
      LastOpenFolder = FolderPart(path);
    }
  }
  host_.ShowImageSourceControls(project_.ImageSource);
  host_.UpdateCommands();
  host_.EndBusy();
  // The modified mark and change flags are cleared after the tree is built and the controls are
  // set, so opening alone does not count as a change.
  project_.SetModified(0);
  project_.ChangeFlags = 0;
  // After the modified mark is cleared, so what is mended there is saved.
  if (check == FolderCheck::OpenAnyway) host_.ShowProperties();
  // False when the open failed or the folder check closed the project again.
  return project_.IsDataFileOpen();
}

FMProject::FolderCheck FMProject::CheckFolders() {
  CMessage message(MsgBox::kIconInformation);
  const WindowHandle owner = ToWindowHandle(host_.HostWidget());
  std::string report;
  const std::string source = project_.SourceFolder;
  // The source folder is checked only for whole-folder projects.
  if (project_.ImageSource == ImageSourceKind::WholeFolder && !IsFolder(source)) {
    if (IsCdRomPath(source)) {
      // The disc may just not be in the drive yet.
      CMessage retry(MsgBox::kRetryCancel | MsgBox::kIconQuestion);
      // The retry question repeats until the folder exists or Cancel is chosen; this case adds
      // nothing to the report.
      while (!IsFolder(source)) {
        if (retry.ShowWith(owner, msg::kSourceFolderCdRomMissing, source) == MsgBox::kIdCancel)
          return FolderCheck::Cancel;
      }
    } else {
      report = message.GetTextWith(msg::kSourceFolderMissing, source);
    }
  }
  if (!IsFolder(project_.ExhibitFolder)) {
    // Both missing folders are reported together, one per line.
    if (!report.empty()) report += '\n';
    report += message.GetTextWith(msg::kExhibitFolderMissing, project_.ExhibitFolder);
  }
  if (report.empty()) return FolderCheck::Present;
  TdlgLameProject dialog(host_.HostWidget());
  dialog.SetMessage(QString::fromStdString(report));
  // Any result other than the two named ones cancels.
  switch (RunModal(dialog)) {
    case kOpenAnyway: return FolderCheck::OpenAnyway;
    case kDeleteProject: return FolderCheck::Delete;
    default: return FolderCheck::Cancel;
  }
}

bool FMProject::CloseProject(bool ask) {
  // With nothing open, the commands are refreshed and the close counts as done.
  if (!project_.IsDataFileOpen()) {
    host_.UpdateCommands();
    return true;
  }
  host_.BeginBusy({});
  // The editors' texts go into the project before its save and the question, so they are part of
  // what gets saved.
  SaveTexts(nullptr);
  // A failure here is met again by the save that Yes asks for; No, or a
  // project without changes, discards the working copy anyway.
  (void)project_.Save(std::string(), true, SaveFailureReport::ToCaller);
  // Cancel, which AskSave also returns for a Yes whose save wrote nothing, leaves the project open
  // and returns false.
  if (ask && AskSave() == MsgBox::kIdCancel) {
    host_.EndBusy();
    return false;
  }
  host_.ResetTextState();
  host_.ClearEditors(true);
  host_.ClearTree();
  project_.CompactFile();
  // The file name is read before Close, while the project still holds it.
  const std::string path = project_.GetFileName();
  host_.AddRecentProject(path);
  project_.Close();
  host_.UpdateCaption();
  host_.UpdateStatusBar();
  project_.ExchangeDefaultProperties(true);
  host_.EndBusy();
  host_.UpdateCommands();
  return true;
}

bool FMProject::SaveTexts(TreeNode* node) {
  // A null node means the current tree node. Without a node or record there is nothing to write,
  // and the result is true.
  if (!node) node = host_.GetCurrentNode();
  const CNodeData* data = node ? node->Data() : nullptr;
  if (!data) return true;
  YwRichEdit& caption = host_.CaptionEditor();
  YwRichEdit& annotation = host_.AnnotationEditor();
  // The caption counts only while the host lets it be edited; the annotation counts whenever its
  // document is modified.
  const bool captionChanged = caption.document()->isModified() && host_.CaptionEditable();
  const bool annotationChanged = annotation.document()->isModified();
  const std::string key = data->GetKey();
  // When both texts changed they are written in one call; the result is the write's own.
  if (captionChanged && annotationChanged) return project_.WriteTexts(key, caption, annotation);
  if (captionChanged) return project_.WriteCaption(key, caption);
  if (annotationChanged) return project_.WriteAnnotation(key, annotation);
  return true;
}

int FMProject::AskSave() {
  const std::string name(FileNamePart(project_.GetFileName()));
  // There is nothing to ask for an unmodified project or a file name without a name part: the
  // answer is No.
  if (!project_.IsModified() || name.empty()) return MsgBox::kIdNo;
  const int answer = CMessage::Box(ToWindowHandle(host_.HostWidget()),
                                   Format(LoadStr(kSaveExhibitQuestion), name),
                                   MsgBox::kYesNoCancel | MsgBox::kIconQuestion);
  // A Yes whose save wrote nothing becomes Cancel, so the caller does not close and lose the
  // changes.
  if (answer == MsgBox::kIdYes && SaveProject(false) == SaveResult::NotWritten)
    return MsgBox::kIdCancel;
  return answer;
}

// True only for a save through the file chooser; a plain save to the current file returns false.
bool FMProject::Save(bool forceDialog) { return SaveProject(forceDialog) == SaveResult::WrittenAs; }

FMProject::SaveResult FMProject::SaveProject(bool forceDialog) {
  CPathName path(project_.GetFileName());
  if (project_.IsUntitled()) path.SetName(project_.GetExhibitFolderName());
  // The chooser is forced when the target folder is missing (it then starts in SaveStartFolder),
  // when there is no project file yet, or when a renamed path would land on an existing file.
  if (!IsFolder(path.Folder())) {
    forceDialog = true;
    if (const std::string folder = SaveStartFolder(); !folder.empty()) path.SetFolder(folder);
  } else if (!project_.HasProjectFile()) {
    forceDialog = true;
  } else if (path.FullPath() != project_.GetFileName() && std::filesystem::exists(path.FullPath())) {
    // Named after its exhibit folder, an untitled project would take
    // another project's file: the user chooses the name.
    forceDialog = true;
  }
  SaveResult result = SaveResult::NotWritten;
  if (!forceDialog) {
    if (WriteProjectFile(path.FullPath())) result = SaveResult::Written;
  } else {
    FileChoice choice{QString(), QString::fromStdString(path.FullPath()), ProjectFilters(), 0};
    if (const std::optional<QString> chosen = Choosers().SaveFile(host_.HostWidget(), choice)) {
      // The extension comes first, so the question names the file written.
      const std::string target = ChangeFileExtension(chosen->toStdString(), kProjectExtension);
      // The file is written only after an overwrite check on the final name. LastSaveFolder
      // follows the chosen folder even when overwriting is declined or the write fails.
      if (ConfirmOverwrite(target) && WriteProjectFile(target)) result = SaveResult::WrittenAs;
      LastSaveFolder = FolderPart(chosen->toStdString());
    }
  }
  host_.UpdateCaption();
  return result;
}

// The folder of the last save while it exists, else the projects folder,
// made when it is missing (a new project's untitled path lies in it): a
// chooser given a folder that does not exist opens in the program's working
// directory. The documents folder when the projects folder cannot be made.
std::string FMProject::SaveStartFolder() const {
  if (IsFolder(LastSaveFolder)) return LastSaveFolder;
  const std::string projects = host_.GetProjectsFolder();
  if (!projects.empty() && (IsFolder(projects) || CreateFolder(projects, false))) return projects;
  return GetMyDocumentsFolder();
}

bool FMProject::WriteProjectFile(const std::string& path) {
  // A saved project that lacks the text in the editor would let it go
  // unasked: the editors stay changed and the project open.
  if (!SaveTexts(nullptr)) return false;
  const SaveOutcome outcome = project_.Save(path, false, SaveFailureReport::ToCaller);
  // A failed save is shown with its path and the project's reason text; the caller gets false and
  // the project stays open.
  if (outcome.Failed()) {
    CMessage::Box(ToWindowHandle(host_.HostWidget()),
                  Format(kSaveFailed, path, outcome.Reason), MsgBox::kIconStop);
  }
  return !outcome.Failed();
}

bool FMProject::ConfirmOverwrite(const std::string& path) {
  struct stat info {};
  // A path that stat cannot read is taken as free and written without asking.
  if (stat(path.c_str(), &info) != 0) return true;
  return CMessage::Box(ToWindowHandle(host_.HostWidget()), Format(LoadStr(kOverwriteQuestion), path),
                       MsgBox::kYesNo | MsgBox::kIconQuestion) == MsgBox::kIdYes;
}

void FMProject::OpenFromChooser() {
  std::string start = GetMyDocumentsFolder();
  // The chooser starts in the last open folder, else the projects folder, else the documents
  // folder; each is used only if it exists.
  if (IsFolder(LastOpenFolder))
    start = LastOpenFolder;
  else if (IsFolder(host_.GetProjectsFolder()))
    start = host_.GetProjectsFolder();
  FileChoice choice{QString(), QString::fromStdString(start), ProjectFilters(), 0};
  const std::optional<QStringList> chosen = Choosers().OpenFiles(host_.HostWidget(), choice, false);
  // Cancelling or choosing nothing returns at once; only the first chosen file is used.
  if (!chosen || chosen->isEmpty()) return;
  const std::string path = chosen->front().toStdString();
  // The file already open is not reopened, and a cancelled close keeps the old project.
  if (path != project_.GetFileName() && CloseProject(true)) OpenProject(path);
  // LastOpenFolder moves to the chosen file's folder even when nothing was opened.
  LastOpenFolder = FolderPart(path);
}

}  // namespace glx
