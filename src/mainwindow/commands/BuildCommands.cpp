#include "mainwindow/commands/BuildCommands.h"

#include <QAction>

#include "generator/engine/Purger.h"
#include "gui/services/Beep.h"
#include "gui/services/WindowHandle.h"
#include "mainwindow/app/MainWindow.h"
#include "mainwindow/commands/ProjectCommands.h"
#include "mainwindow/tree/TreeView.h"
#include "model/kdf/KdfException.h"
#include "model/message/Message.h"
#include "model/message/MessageIds.h"
#include "model/project/Project.h"
#include "model/project/tree/NodeData.h"
#include "model/project/tree/NodeTree.h"
#include "model/settings/Config.h"
#include "model/settings/ConfigRecords.h"
#include "model/system/desktop/Shell.h"
#include "model/system/files/FileExists.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

namespace glx {
FMBuildCommands::FMBuildCommands(ProjectHost& host, CProject& project, NodeTree& tree,
                                 FMProject& projectCommands, FMTreeView& treeView)
    : host_(host),
      project_(project),
      tree_(tree),
      projectCommands_(projectCommands),
      treeView_(treeView),
      dialogRunner_(host.HostWidget(), MessageBeep,
                    [this](TdlgProgress& dialog) {
                      connect(&dialog, &TdlgProgress::BuildEnded, this, &FMBuildCommands::BuildEnded);
                      for (const std::string& notice : notices_) dialog.ShowWarning(notice);
                      notices_.clear();
                    }),
      driver_(project, tree, *this) {}

void FMBuildCommands::UpdateMenu(const TfrmMain& window, const TreeNode* current) {
  auto item = [&window](const char* name) { return window.Named(name); };
  for (const char* name : {"mnuUpdateHtml", "mnuBuildFolder", "mnuMakeImage", "mnuBuildDiv_2"})
    item(name)->setVisible(false);
  if (!current || !current->Parent() || !current->Data()) return;
  item("mnuUpdateHtml")->setVisible(true);
  item("mnuBuildDiv_2")->setVisible(true);
  item(current->Data()->IsFolder() ? "mnuBuildFolder" : "mnuMakeImage")->setVisible(true);
}

BuildResult FMBuildCommands::Build(TreeNode* node) {
  if (!node) return BuildResult::kRefused;
  TreeChangesOff treeChangesOff(treeView_);
  const BuildResult result = driver_.Build(node);
  if (result == BuildResult::kBuilt || result == BuildResult::kCanceled) host_.UpdateStatusBar();
  return result;
}

bool FMBuildCommands::Prepare() {
  try {
    CConfig config(ConfigAccess::ReadOnly);
    const bool saveFirst = config.GetBool(cfg::kSaveBeforeBuild, true);
    int32_t sound = 0;
    config.GetBuildSound(sound);
    dialogRunner_.SetBuildSound(sound);
    if (saveFirst) projectCommands_.Save(false);
  } catch (const CKdfException& failure) {
    // Without its settings the build would run on values the user never
    // chose: nothing is built.
    CMessage::Box(ToWindowHandle(host_.HostWidget()), failure.what(), MsgBox::kIconStop);
    return false;
  }
  projectCommands_.SaveTexts(host_.GetCurrentNode());
  return true;
}

void FMBuildCommands::Run(CProject& project, TreeNode& node, TEngineBase& engine) {
  dialogRunner_.Run(project, node, engine);
}

BuildResult FMBuildCommands::OnBuildAll(bool ask) {
  if (!project_.IsDataFileOpen()) return BuildResult::kRefused;
  if (ask && CMessage::Box(ToWindowHandle(host_.HostWidget()), LoadStr(kBuildAllQuestion),
                           MsgBox::kYesNo | MsgBox::kIconQuestion) != MsgBox::kIdYes)
    return BuildResult::kRefused;
  KeepSlideShowInOneFolder();
  TreeChangesOff treeChangesOff(treeView_);
  const BuildResult result = driver_.BuildAll();
  if (result != BuildResult::kRefused) host_.UpdateStatusBar();
  return result;
}

void FMBuildCommands::OnUpdateImage() {
  KeepSlideShowInOneFolder();
  TreeNode* node = treeView_.GetCurrentNode();
  if (!node || !driver_.CheckBuild(*node)) return;
  PurgeFolder(node, true);
  project_.BuildMakesImages = true;
  if (Build(node) == BuildResult::kBuilt && node == tree_.GetFirstNode()) project_.ChangeFlags = 0;
}

void FMBuildCommands::OnUpdateHtml(bool wholeExhibit) {
  KeepSlideShowInOneFolder();
  TreeNode* current = treeView_.GetCurrentNode();
  TreeNode* node = wholeExhibit ? tree_.GetFirstNode() : current;
  if (!node || !driver_.CheckBuild(*node)) return;
  PurgeFolder(current, false);
  project_.BuildMakesImages = false;
  if (Build(node) == BuildResult::kBuilt && node == tree_.GetFirstNode())
    project_.ChangeFlags &= ~kPagesChanged;
}

BuildResult FMBuildCommands::OnUpdateAllHtml() {
  KeepSlideShowInOneFolder();
  TreeChangesOff treeChangesOff(treeView_);
  const BuildResult result = driver_.UpdateAllHtml();
  if (result != BuildResult::kRefused) host_.UpdateStatusBar();
  return result;
}

void FMBuildCommands::PurgeFolder(const TreeNode* node, bool withImages) {
  const CNodeData* data = node ? node->Data() : nullptr;
  if (!data || !data->IsFolder()) return;
  TPurger purger(&project_);
  purger.Purge(data->GetExhibitFolderPath(true), withImages);
}

void FMBuildCommands::KeepSlideShowInOneFolder() {
  if (!project_.IsDataFileOpen()) return;
  std::string notice = TBuildDriver::KeepSlideShowInOneFolder(project_);
  if (notice.empty()) return;
  notices_.push_back(std::move(notice));
  // No index page is written any more.
  project_.SetModified(kPagesChanged);
  // The tree lists sub-folders only while the project recurses. It is read
  // again from the stored records, as after the properties dialog, and the
  // node current before is current again where it is still listed (a
  // sub-folder is not: the top folder is current then).
  const TreeNode* current = treeView_.GetCurrentNode();
  const std::string path = current && current->Data() ? current->Data()->GetSourcePath() : std::string();
  projectCommands_.SaveTexts(nullptr);
  // A failure is told by the project's own box and keeps it changed.
  (void)project_.Save({}, true);
  host_.BuildTree();
  if (TreeNode* again = treeView_.FindNodeBySourcePath(path)) treeView_.SelectNode(again);
}

int FMBuildCommands::AskBuildBeforePreview() {
  projectCommands_.SaveTexts(host_.GetCurrentNode());
  // The project tells of a failure itself and stays changed; the preview
  // shows the exhibit on disk either way.
  (void)project_.Save({}, true);
  const WindowHandle owner = ToWindowHandle(host_.HostWidget());
  const unsigned style = MsgBox::kYesNoCancel | MsgBox::kIconQuestion;
  if (project_.ChangeFlags & kImagesChanged) {
    // A rebuild that failed or was cancelled leaves no exhibit to show.
    const int answer = CMessage::Box(owner, LoadStr(kRebuildQuestion), style);
    if (answer == MsgBox::kIdYes && OnBuildAll(false) != BuildResult::kBuilt) return MsgBox::kIdCancel;
    return answer;
  }
  if (project_.ChangeFlags & kPagesChanged) {
    const int answer = CMessage::Box(owner, LoadStr(kUpdateHtmlQuestion), style);
    if (answer == MsgBox::kIdYes && OnUpdateAllHtml() != BuildResult::kBuilt) return MsgBox::kIdCancel;
    return answer;
  }
  return MsgBox::kIdNo;
}

void FMBuildCommands::OnPreview() {
  if (project_.ExhibitFolder.empty() || AskBuildBeforePreview() == MsgBox::kIdCancel) return;
  // Exactly the start page below the exhibit folder: never a folder part or
  // a pattern taken from the start page's name.
  const std::string page = TBuildDriver::StartPagePath(project_);
  if (!FileExists(page)) {
    CMessage message(MsgBox::kIconInformation);
    message.Show(ToWindowHandle(host_.HostWidget()), msg::kExhibitNotBuilt);
    return;
  }
  ShellOpen(page);
}

}  // namespace glx
