/*
 * Adds image files as children of the tree's top node and removes image nodes. AddImages opens the
 * file chooser with filters from ChooserFilters and hands the chosen paths to AddFiles. AddFiles
 * sorts the paths, skips unusable ones, creates nodes and their records, then refreshes the
 * thumbnails, sorts the tree and selects what was added. RemoveImages removes the current image or
 * the selected thumbnails through RemoveNode, then selects a neighbour. LastAddFolder is one
 * function-local static, shared by every FMAddRemove for the life of the program.
 */
#include "mainwindow/commands/AddRemove.h"

#include <QTreeView>
#include <algorithm>
#include <filesystem>

#include "gui/Choosers.h"
#include "mainwindow/app/MainWindow.h"
#include "mainwindow/tree/Sorter.h"
#include "mainwindow/views/ImageCell.h"
#include "mainwindow/views/ImagePane.h"
#include "mainwindow/views/ThumbnailView.h"
#include "model/project/tree/NodeData.h"
#include "model/project/tree/NodeRecords.h"
#include "model/project/tree/ProjectTree.h"
#include "model/system/files/PathText.h"
#include "model/system/files/UserFolders.h"
#include "platform/AsciiCase.h"

namespace glx {

namespace {

// Caption and pattern pairs separated by '|'. The trailing '|' leaves an empty last part, and the
// pair loop in ChooserFilters drops it because it has no partner.
constexpr const char* kAddFilter =
    "All Supported Files (*.jpg, *.bmp, *.png, *.tif, *.psd)|*.jpg;*.jpeg;*.bmp;*.png;*.tif;*.tiff;*.psd|"
    "jpeg files (*.jpg)|*.jpg;*.jpeg|bitmap files (*.bmp)|*.bmp|tiff files (*.tif)|*.tif;*.tiff|"
    "png files|*.png|PhotoShop Files (*.psd)|*.psd|";

// "*.jpg" as "*.[jJ][pP][gG]": the chooser's patterns match case exactly.
QString EitherCase(const QString& pattern) {
  QString out;
  for (const QChar c : pattern) {
    // A letter whose lower and upper forms are the same is copied as it is, like any other
    // character.
    if (c.isLetter() && c.toLower() != c.toUpper()) {
      out += QStringLiteral("[%1%2]").arg(c.toLower(), c.toUpper());
    } else {
      out += c;
    }
  }
  return out;
}

// The images below root are keyed by their bare names, and the records of
// keys that differ only in case are one; a second image under a name that is
// listed would write its records over the first one's.
bool NameIsListed(const TreeNode& root, const std::string& name) {
  // Only root's direct children are compared, and only image nodes among them.
  for (size_t i = 0; i < root.Count(); ++i) {
    const CNodeData* data = root.Item(i)->Data();
    if (data && data->Kind == kImageNode && SameRecordKey(data->GetKey(), name)) return true;
  }
  return false;
}

}  // namespace

std::string& LastAddFolder() {
  static std::string folder;
  return folder;
}

FMAddRemove::FMAddRemove(TfrmMain& window) : window_(window) {
  // Only the first FMAddRemove to find the folder empty fills it. After that the last used folder
  // is kept, and the documents folder is the fallback when no pictures folder is known.
  if (!LastAddFolder().empty()) return;
  LastAddFolder() = GetMyPicturesFolder();
  if (LastAddFolder().empty()) LastAddFolder() = GetMyDocumentsFolder();
}

QStringList FMAddRemove::ChooserFilters(const std::string& filter) {
  const QStringList parts = QString::fromStdString(filter).split('|');
  QStringList filters;
  // Parts are read in pairs. An odd part left at the end is dropped.
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QString caption = parts[i];
    const qsizetype open = caption.lastIndexOf('(');
    // For example, "jpeg files (*.jpg)" with "*.jpg;*.jpeg" becomes "jpeg files (*.[jJ][pP][gG]
    // *.[jJ][pP][eE][gG])". "png files" has no parentheses, so it stays whole.
    if (open >= 0 && caption.endsWith(')')) caption = caption.left(open).trimmed();
    QStringList patterns;
    for (const QString& pattern : parts[i + 1].split(';', Qt::SkipEmptyParts)) patterns << EitherCase(pattern);
    filters << QStringLiteral("%1 (%2)").arg(caption, patterns.join(' '));
  }
  return filters;
}

void FMAddRemove::AddImages() {
  FileChoice choice;
  choice.start = QString::fromStdString(LastAddFolder());
  choice.filters = ChooserFilters(kAddFilter);
  const std::optional<QStringList> chosen = Choosers().OpenFiles(&window_, choice, true);
  // A cancelled or empty choice returns without changing the folder.
  if (!chosen || chosen->isEmpty()) return;
  std::vector<std::string> files;
  for (const QString& file : *chosen) files.push_back(file.toStdString());
  AddFiles(files);
  // files is still in the chooser's order, since AddFiles sorted its own copy.
  LastAddFolder() = std::filesystem::path(files.front()).parent_path().string();
}

int FMAddRemove::AddFiles(std::vector<std::string> files) {
  TreeNode* root = window_.ProjectTree().GetFirstNode();
  if (!root) return 0;
  // A stable sort keeps names that compare equal under LowerAtoZ in the order they were given.
  std::stable_sort(files.begin(), files.end(), [](const std::string& a, const std::string& b) {
    return LowerAtoZ(a) < LowerAtoZ(b);
  });
  CProject& project = window_.Project();
  TreeNode* last = nullptr;
  int added = 0;
  for (const std::string& path : files) {
    const std::optional<uint32_t> size = RegularFileSize(path);
    // A path with no size (missing, or not a regular file) or one already in the tree is skipped.
    if (!size || window_.TreeView().FindNodeBySourcePath(path)) continue;
    const std::string name(FileNamePart(path));
    // Images added earlier in this loop are already children of root, so a second file with the
    // same name in one batch is caught here too.
    if (NameIsListed(*root, name)) continue;
    last = AddProjectNode(window_.ProjectTree(), project, root, NodeScanEntry{path, name, *size},
                          kImageNode, name);
    project.WriteImageData(last->Data()->GetKey(), *last->Data());
    ++added;
  }
  ThumbnailScrollView& grid = window_.Pane().Thumbnails();
  // The thumbnail array is sized for the largest child count in the tree, and only when that count
  // is above zero.
  if (const size_t most = window_.TreeView().GetMaxChildCount(); most > 0)
    grid.AllocateImageArray(static_cast<int>(most));
  window_.Pane().Controller().Refresh(true, window_.ThumbnailViewShown);
  window_.SortTree();
  // The refresh and the sort run even when nothing was added.
  if (added == 0) return 0;
  window_.Project().SetModified(kPagesAndImagesChanged);
  grid.ClearSelection();
  window_.TreeView().RefreshImageIcons();
  // last is not null here, since added is above zero. In the single-image view, the tree selects
  // it. In the thumbnail view, the grid selects it only while no tree node is current.
  if (window_.SingleImageViewShown) {
    window_.TreeView().SelectNode(last);
  } else if (window_.ThumbnailViewShown && !window_.TreeView().GetCurrentNode()) {
    grid.SetSelectedChild(last);
  }
  return added;
}

void FMAddRemove::RemoveImages() {
  FMTreeView& tree = window_.TreeView();
  TreeNode* neighbour = nullptr;
  if (TreeNode* current = tree.GetCurrentNode()) {
    // The neighbour is taken before the removal: the next sibling if there is one, else the
    // previous.
    neighbour = current->GetNextSibling() ? current->GetNextSibling() : current->GetPrevSibling();
    if (current->Data() && !current->Data()->IsFolder()) {
      RemoveNode(*current);
    } else {
      // A folder is never removed here, and it stays selected.
      neighbour = current;
    }
  } else if (window_.ThumbnailViewShown) {
    for (TImageCtrl* cell : window_.Pane().Thumbnails().SelectedList()) {
      if (TreeNode* node = cell->Node()) RemoveNode(*node);
    }
  }
  // With no neighbour, the top node is selected.
  tree.SelectNode(neighbour ? neighbour : window_.ProjectTree().GetFirstNode());
  window_.Pane().Controller().Refresh(true, false);
  window_.UpdateStatusBar();
}

void FMAddRemove::RemoveNode(TreeNode& node) {
  window_.Project().DeleteNodeRecords(node);
  window_.Pane().Controller().ForgetNode(&node);
  // The node is deleted last, because the record and pane calls above both take it.
  window_.TreeView().DeleteNode(node);
}

}  // namespace glx
