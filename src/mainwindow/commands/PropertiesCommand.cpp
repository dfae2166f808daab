#include "mainwindow/commands/PropertiesCommand.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <set>

#include "dialogs/properties/PropertiesDialog.h"
#include "generator/engine/BuildDriver.h"
#include "gui/services/ModalRunner.h"
#include "gui/services/WindowHandle.h"
#include "mainwindow/commands/ProjectCommands.h"
#include "mainwindow/tree/TreeView.h"
#include "model/project/tree/NodeData.h"
#include "model/project/tree/NodeRecords.h"
#include "model/project/tree/NodeTree.h"
#include "model/project/Project.h"
#include "model/system/files/PathText.h"
#include "model/message/Message.h"
#include "platform/AsciiCase.h"
#include "platform/MessageHost.h"
#include "platform/StringTable.h"
#include "platform/StringIds.h"

namespace glx {
namespace {

// The given node, its following siblings and everything below them, in
// tree order.
template <class Visit>
void ForEachNode(TreeNode* first, const Visit& visit) {
  for (TreeNode* node = first; node != nullptr; node = node->GetNextSibling()) {
    visit(*node);
    ForEachNode(node->GetFirstChild(), visit);
  }
}

}  // namespace

std::vector<std::string> ConvertToSelectedImages(CProject& project, NodeTree& tree) {
  // The record key a node's records move to (names ignore ASCII case).
  auto target = [](TreeNode& node, const CNodeData& data) {
    const std::string key = data.GetFileName(1);
    return data.Kind == kSectionNode ? key + node.Text() : key;
  };
  // Images already under their bare name keep it; the others claim theirs
  // in tree order, and a name claimed before is reported, not overwritten.
  // So is a name whose records are stored already: they may belong to an
  // image the tree leaves out beside its sub-folders.
  std::set<std::string> taken;
  ForEachNode(tree.GetFirstNode(), [&](TreeNode& node) {
    const CNodeData* data = node.Data();
    if (data != nullptr && !data->IsFolder() && SameRecordKey(data->GetKey(), target(node, *data)))
      taken.insert(LowerAtoZ(target(node, *data)));
  });
  std::vector<std::string> clashes;
  ForEachNode(tree.GetFirstNode(), [&](TreeNode& node) {
    CNodeData* data = node.Data();
    if (data == nullptr) return;
    if (data->IsFolder()) {
      project.DeleteRecord(data->GetKey() + std::string(kFolderDataRecord));
      return;
    }
    const std::string key = target(node, *data);
    if (SameRecordKey(data->GetKey(), key)) return;
    if (!taken.insert(LowerAtoZ(key)).second || project.HasKeyRecords(key)) {
      clashes.push_back(data->GetSourcePath());
      return;
    }
    project.MoveNodeRecords(node, data->GetFileName(1));
  });
  return clashes;
}

void ConvertToImageFolder(CProject& project, NodeTree& tree) {
  std::string root = project.SourceFolder;
  if (root.empty() || root.back() != '/') root += '/';
  // An image whose records were left under its folder, because another
  // image held its bare name, finds them there again: the records under its
  // bare name are the other image's, so neither the image nor its sections
  // move or delete them.
  std::set<const TreeNode*> keptImages;
  ForEachNode(tree.GetFirstNode(), [&](TreeNode& node) {
    CNodeData* data = node.Data();
    if (data == nullptr) return;
    if (data->Kind == kSectionNode && keptImages.contains(node.Parent())) return;
    const std::string& path = data->GetSourcePath();
    if (path.size() > root.size() && path.starts_with(root)) {
      std::string key = path.substr(root.size());
      std::replace(key.begin(), key.end(), '/', '\\');
      if (data->Kind == kImageNode && !SameRecordKey(data->GetKey(), key) && project.HasKeyRecords(key)) {
        keptImages.insert(&node);
        return;
      }
      project.MoveNodeRecords(node, key);
    } else {
      project.DeleteNodeRecords(node);
    }
  });
}

bool DeleteOldStartPage(const std::string& exhibitFolder, const std::string& name) {
  if (exhibitFolder.empty() || name.empty() || name == "." || name == ".." ||
      name.find_first_of("/\\") != std::string::npos)
    return false;
  const std::string path = exhibitFolder + (exhibitFolder.back() == '/' ? "" : "/") + name;
  struct stat info {};
  if (lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
  return unlink(path.c_str()) == 0;
}

int QuestionAfterProperties(int32_t changeFlags) {
  if (changeFlags & 2) return 2;
  if (changeFlags & 1) return 1;
  return 0;
}

FMProperties::FMProperties(ProjectHost& host, TreeViewHost& editors, FMProject& commands,
                           CProject& project, FMTreeView& view, NodeTree& tree, ChooserFolders folders,
                           std::function<void(bool all)> build)
    : host_(host), editors_(editors), commands_(commands), project_(project), view_(view), tree_(tree),
      folders_(std::move(folders)), build_(std::move(build)) {}

bool FMProperties::Run(bool fromMenu) {
  CProject before;
  before = project_;
  if (project_.IsDataFileOpen()) commands_.SaveTexts(nullptr);
  if (!fromMenu) LastPropertiesNode = 0;
  {
    TdlgProperties dialog(host_.HostWidget());
    dialog.MainProject = &project_;
    dialog.BackgroundImagesFolder = folders_.BackgroundImages;
    dialog.BackgroundSoundsFolder = folders_.BackgroundSounds;
    if (RunModal(dialog) != GDialog::kResultOk) return false;
  }
  AfterOk(before);
  AskToBuild();
  return true;
}

void FMProperties::AfterOk(const CProject& before) {
  if (!project_.IsDataFileOpen()) commands_.OpenProject("");
  // Folder names differ in letter case here: another spelling is another folder.
  const bool sourceChanged = !before.SourceFolder.empty() && before.SourceFolder != project_.SourceFolder;
  const bool modeChanged = before.ImageSource != project_.ImageSource;
  // Recurse decides whether the tree lists the sub-folders the build walks.
  const bool treeChanged = sourceChanged || modeChanged || before.Recurse != project_.Recurse;
  // The tree is built anew from the stored records, and a new image source
  // moves them first: what the tree holds is stored before either. A
  // failure is told by the project's own box.
  if (treeChanged) (void)project_.Save(std::string(), true);
  if (modeChanged) {
    host_.ShowImageSourceControls(project_.ImageSource);
    ConvertRecords();
  }
  if (treeChanged) host_.BuildTree();
  host_.ApplyEditorDefaults(true);
  editors_.LoadTextEditors(true);
  if (before.AutoSort != project_.AutoSort) host_.SetSortMode(project_.AutoSort);
  SetExhibitRoot(project_.ExhibitFolder);
  // The old start page goes as the build wrote it: in the exhibit folder
  // it was built in, under its written name.
  if (before.StartPage != project_.StartPage)
    DeleteOldStartPage(before.ExhibitFolder, std::string(FileNamePart(TBuildDriver::StartPagePath(before))));
  if (project_.ImageSource == ImageSourceKind::SelectedImages) view_.SetRootText(project_.PageTitle);
}

void FMProperties::ConvertRecords() {
  if (project_.ImageSource == ImageSourceKind::WholeFolder) return ConvertToImageFolder(project_, tree_);
  const std::vector<std::string> clashes = ConvertToSelectedImages(project_, tree_);
  if (clashes.empty()) return;
  std::string text = "These images share their file name with an image before them; their captions and "
                     "annotations were left under their folders:\n";
  for (const std::string& path : clashes) text += "\n" + path;
  CMessage::Box(ToWindowHandle(host_.HostWidget()), text, MsgBox::kOk | MsgBox::kIconExclamation);
}

void FMProperties::AskToBuild() {
  // A failure is told by the project's own box and keeps the project changed.
  (void)project_.Save("", true);
  const int question = QuestionAfterProperties(project_.ChangeFlags);
  if (question == 0) return;
  const std::string_view text = LoadStr(question == 2 ? kRebuildQuestion : kUpdateHtmlQuestion);
  if (CMessage::Box(ToWindowHandle(host_.HostWidget()), std::string(text), MsgBox::kYesNo | MsgBox::kIconQuestion) ==
      MsgBox::kIdYes)
    build_(question == 2);
}

}  // namespace glx
