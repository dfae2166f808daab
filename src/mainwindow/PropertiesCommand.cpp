/*
 * Runs the project properties dialog and applies its outcome. The project is copied before the
 * dialog, so AfterOk can compare old and new values. The tree, editors, sort mode and root caption
 * then follow what changed, and a replaced start page file is deleted. Last, the project is saved,
 * and its change flags decide whether the user is asked to rebuild or to update.
 */
#include "mainwindow/PropertiesCommand.h"

#include <sys/stat.h>
#include <unistd.h>

#include "dialogs/properties/PropertiesDialog.h"
#include "gui/ModalRunner.h"
#include "gui/WindowHandle.h"
#include "mainwindow/ProjectCommands.h"
#include "mainwindow/TreeView.h"
#include "model/project/NodeData.h"
#include "model/project/Project.h"
#include "model/message/Message.h"
#include "platform/MessageHost.h"

namespace glx {
namespace {

constexpr const char* kRebuildQuestion =
    "Some properties have changed indicating the need to rebuild.\n\nRebuild All?";
constexpr const char* kUpdateQuestion =
    "Some properties have changed indicating the need to update the HTML.\n\nUpdate HTML?";

// Compares without regard to case, through QString, so a source folder retyped in another case
// does not count as changed.
bool SameText(const std::string& a, const std::string& b) {
  return QString::fromStdString(a).compare(QString::fromStdString(b), Qt::CaseInsensitive) == 0;
}

}  // namespace

// Refuses "." and "..", any name with '/' or '\\', and anything lstat does not report as a regular
// file, so a symbolic link is not unlinked. For example "/ex" and "old.htm" give "/ex/old.htm".
bool DeleteOldStartPage(const std::string& exhibitFolder, const std::string& name) {
  if (exhibitFolder.empty() || name.empty() || name == "." || name == ".." ||
      name.find_first_of("/\\") != std::string::npos)
    return false;
  const std::string path = exhibitFolder + (exhibitFolder.back() == '/' ? "" : "/") + name;
  struct stat info {};
  if (lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
  return unlink(path.c_str()) == 0;
}

// Bit 2 outranks bit 1: flags 3 give 2 (rebuild question), flags 1 give 1 (update question), 0
// gives 0 (no question).
int QuestionAfterProperties(int32_t changeFlags) {
  if (changeFlags & 2) return 2;
  if (changeFlags & 1) return 1;
  return 0;
}

FMProperties::FMProperties(ProjectHost& host, TreeViewHost& editors, FMProject& commands,
                           CProject& project, FMTreeView& tree, std::function<void(bool all)> build)
    : host_(host), editors_(editors), commands_(commands), project_(project), tree_(tree),
      build_(std::move(build)) {}

bool FMProperties::Run(bool fromMenu) {
  // A copy of the project as it was before the dialog, so AfterOk can tell which values the dialog
  // changed.
  CProject before;
  before = project_;
  if (project_.IsDataFileOpen()) commands_.SaveTexts(nullptr);
  if (!fromMenu) LastPropertiesNode = 0;
  {
    TdlgProperties dialog(host_.HostWidget());
    dialog.MainProject = &project_;
    // Any result but OK returns false, applying and saving nothing. The block destroys the dialog
    // before AfterOk runs.
    if (RunModal(dialog) != GDialog::kResultOk) return false;
  }
  AfterOk(before);
  AskToBuild();
  return true;
}

void FMProperties::AfterOk(const CProject& before) {
  // Without an open data file, OpenProject("") runs, which first closes and then refreshes the
  // caption, controls and commands.
  if (!project_.IsDataFileOpen()) commands_.OpenProject("");
  // An empty old source folder counts as no change, so setting the first folder does not rebuild
  // the tree here.
  const bool sourceChanged = !before.SourceFolder.empty() && !SameText(before.SourceFolder, project_.SourceFolder);
  const bool modeChanged = before.ImageSource != project_.ImageSource;
  if (modeChanged) host_.ShowImageSourceControls(project_.ImageSource);
  if (sourceChanged || modeChanged) host_.BuildTree();
  host_.ApplyEditorDefaults(true);
  editors_.LoadTextEditors(true);
  if (before.AutoSort != project_.AutoSort) host_.SetSortMode(project_.AutoSort);
  SetExhibitRoot(project_.ExhibitFolder);
  // Only runs when the start page name changed; the old name is resolved against the new exhibit
  // folder.
  if (before.StartPage != project_.StartPage) DeleteOldStartPage(project_.ExhibitFolder, before.StartPage);
  if (project_.ImageSource == ImageSourceKind::SelectedImages) tree_.SetRootText(project_.PageTitle);
}

void FMProperties::AskToBuild() {
  // Saved before any question, so declining a build still keeps the new properties.
  project_.Save("", true);
  const int question = QuestionAfterProperties(project_.ChangeFlags);
  if (question == 0) return;
  const char* text = question == 2 ? kRebuildQuestion : kUpdateQuestion;
  if (CMessage::Box(ToWindowHandle(host_.HostWidget()), text, MsgBox::kYesNo | MsgBox::kIconQuestion) ==
      MsgBox::kIdYes)
    build_(question == 2);
}

}  // namespace glx
