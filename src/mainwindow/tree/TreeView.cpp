/*
 * Builds the folder tree view over the project's node tree and ties its selection to the main
 * window through TreeViewHost. Every change of the current node passes the gate in OnChanging,
 * which tells the host about the node before the view commits the change. OnChange then refreshes
 * the node's icon, the text editors, the commands and whether in-place editing is allowed.
 * BuildTree runs the project scan on the GUI thread, with KeepScanning as its callback to pump
 * events and to stop after Cancel. The section commands add, rename and remove children of an
 * image node, keeping sibling captions unique through MakeUniqueName.
 */
#include "mainwindow/tree/TreeView.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QTimer>
#include <QTreeView>

#include "mainwindow/tree/NodeTreeModel.h"
#include "model/project/Project.h"
#include "model/project/tree/BuildImages.h"
#include "model/project/tree/NodeTree.h"
#include "model/project/tree/ProjectTree.h"
#include "platform/Blanks.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

namespace glx {
namespace {

// With LoadingBlink the caption runs in cycles of five ticks: the text shows for 800 ms, then the
// caption is blank for 200 ms.
constexpr int kBlinkMilliseconds = 200;
// The scan lets the window run at most this often, so a large folder is
// not slowed down by the event loop.
constexpr qint64 kPumpMilliseconds = 20;
constexpr const char* kLoadingData = "Loading Data";

bool SameCaption(const std::string& a, const std::string& b) {
  return QString::fromStdString(a).compare(QString::fromStdString(b), Qt::CaseInsensitive) == 0;
}

// name less a number at its end and the "_" before it; the first character
// always stays, so "1" is kept whole and becomes "1_1".
std::string WithoutNumber(const std::string& name) {
  // Example: "Scan_12" drops "12" and then the "_" to give "Scan"; "Page7" gives "Page".
  size_t end = name.size();
  while (end > 1 && name[end - 1] >= '0' && name[end - 1] <= '9') --end;
  // The "_" goes only when digits were removed, so "Scan_" stays whole.
  if (end < name.size() && end > 1 && name[end - 1] == '_') --end;
  return name.substr(0, end);
}

}  // namespace

void GatedSelectionModel::setCurrentIndex(const QModelIndex& index,
                                          QItemSelectionModel::SelectionFlags command) {
  // Setting the index that is already current skips the gate. A refusal returns before the base
  // call, so the view's current index stays as it was and no currentChanged is emitted.
  if (index != currentIndex() && !gate_(index)) return;
  QItemSelectionModel::setCurrentIndex(index, command);
}

// Selecting any index other than the current one is dropped here, such as the clicked index after
// a refused change. Empty selections and commands without the Select flag pass.
void GatedSelectionModel::select(const QItemSelection& selection,
                                 QItemSelectionModel::SelectionFlags command) {
  // A refused change left the current node; its selection goes with it.
  if (!selection.isEmpty() && (command & QItemSelectionModel::Select) &&
      !selection.contains(currentIndex()))
    return;
  QItemSelectionModel::select(selection, command);
}

FMTreeView::FMTreeView(TreeViewHost& host, CProject& project, NodeTree& tree, QTreeView& view)
    : host_(host), project_(project), tree_(tree), view_(view), model_(new NodeTreeModel(tree, this)) {
  // The model must be set first, because setSelectionModel rejects a selection model built on a
  // model other than the view's.
  view_.setModel(model_);
  auto* selection =
      new GatedSelectionModel(model_, [this](const QModelIndex& next) { return OnChanging(next); });
  view_.setSelectionModel(selection);
  view_.setSelectionMode(QAbstractItemView::SingleSelection);
  // In-place editing starts only from the edit key or an explicit edit() call. The model also
  // allows it only while OnChange or a section command has enabled it.
  view_.setEditTriggers(QAbstractItemView::EditKeyPressed);
  connect(selection, &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& current) { OnChange(current); });
  // A folder's icon shows whether it is open.
  auto follow = [this](const QModelIndex& index, bool expanded) {
    TreeNode* node = model_->NodeOf(index);
    if (!node) return;
    node->SetExpanded(expanded);
    SetNodeImage(node, false);
  };
  connect(&view_, &QTreeView::expanded, this, [follow](const QModelIndex& i) { follow(i, true); });
  connect(&view_, &QTreeView::collapsed, this, [follow](const QModelIndex& i) { follow(i, false); });
  model_->SetEditHandler([this](TreeNode& node, std::string text) { OnEdited(node, std::move(text)); });
}

// The model is a child of this object and is deleted after this destructor runs, so the view is
// detached from it first and never holds a deleted model.
FMTreeView::~FMTreeView() { view_.setModel(nullptr); }

// ---- Building ----

void FMTreeView::BuildTree() {
  busy_ = true;
  host_.ResetTextState();
  host_.UpdateCommands();
  host_.BeginBusy(LoadStr(kBuildingImageList));
  if (project_.IsDataFileOpen()) {
    // The timer lives on this thread, so its ticks arrive only while KeepScanning calls
    // processEvents during the scan.
    QTimer blink;
    blinkCounter_ = 6;
    connect(&blink, &QTimer::timeout, this, [this] { host_.SetImagePaneCaption(LoadingBlink(blinkCounter_)); });
    blink.start(kBlinkMilliseconds);
    cancelRequested_ = false;
    lastPump_ = 0;
    // The guard pairs BeginRebuild with EndRebuild, so the model's rebuild is closed however the
    // scope is left, an exception included.
    struct Rebuild {
      NodeTreeModel& model;
      explicit Rebuild(NodeTreeModel& m) : model(m) { model.BeginRebuild(); }
      ~Rebuild() { model.EndRebuild(); }
    } rebuild(*model_);
    BuildProjectTree(tree_, project_, &project_, [this] { return KeepScanning(); });
    blink.stop();
    host_.SetImagePaneCaption(QString());
  }
  host_.EndBusy();
  if (TreeNode* first = tree_.GetFirstNode()) {
    view_.expandAll();
    SelectNode(first);
  }
  busy_ = false;
  host_.UpdateCommands();
  // A close asked for during the build runs only now, once the scan has returned and busy_ is
  // clear.
  if (endAfterCancel_) {
    endAfterCancel_ = false;
    host_.CloseAfterLoad();
  }
}

bool FMTreeView::KeepScanning() {
  const qint64 now = QDateTime::currentMSecsSinceEpoch();
  // Example: after a pump at 1000 ms, a call at 1015 ms skips it and a call at 1020 ms pumps
  // again. A zero lastPump_ makes the first call pump at once.
  if (now - lastPump_ >= kPumpMilliseconds) {
    lastPump_ = now;
    // Pumping lets clicks, the blink timer and a Cancel run in the middle of the scan.
    QCoreApplication::processEvents();
  }
  return !cancelRequested_;
}

void FMTreeView::Cancel(bool endAfter) {
  if (!busy_) return;
  cancelRequested_ = true;
  // The close request is sticky: a later Cancel(false) does not drop one made earlier.
  endAfterCancel_ = endAfterCancel_ || endAfter;
}

// Counters 6 to 9 return the text and step up. At 10 the caption is empty and the counter goes
// back to 6, giving text on four ticks of every five.
QString FMTreeView::LoadingBlink(int32_t& counter) {
  if (counter % 5 != 0) {
    ++counter;
    return kLoadingData;
  }
  counter = 6;
  return {};
}

// ---- Questions ----

TreeNode* FMTreeView::GetCurrentNode() const {
  TreeNode* wanted = host_.CurrentTextNode();
  if (!wanted) return nullptr;
  // The walk compares pointers only and never dereferences the host's node, so a node already
  // deleted from the tree yields null. It costs a walk of the whole tree on each call.
  for (TreeNode* node = tree_.GetFirstNode(); node; node = NextNode(node, false))
    if (node == wanted) return node;
  return nullptr;
}

CNodeData* FMTreeView::GetCurrentNodeData() const {
  TreeNode* node = GetCurrentNode();
  return node ? node->Data() : nullptr;
}

TreeNode* FMTreeView::GetSelectedFolder() const {
  TreeNode* node = model_->NodeOf(view_.currentIndex());
  // The current index must also be selected, so a current node whose selection was dropped gives
  // null. A node without a record counts as a folder.
  if (!node || !view_.selectionModel()->isSelected(view_.currentIndex())) return nullptr;
  return !node->Data() || node->Data()->IsFolder() ? node : nullptr;
}

TreeNode* FMTreeView::FindNodeBySourcePath(const std::string& path) const {
  for (TreeNode* node = tree_.GetFirstNode(); node; node = NextNode(node, false))
    if (node->Data() && node->Data()->GetSourcePath() == path) return node;
  return nullptr;
}

size_t FMTreeView::GetMaxChildCount() const {
  size_t most = 0;
  for (TreeNode* node = tree_.GetFirstNode(); node; node = NextNode(node, false))
    if (node->Data() && node->Data()->IsFolder()) most = std::max(most, node->Count());
  return most;
}

TreeNode* FMTreeView::NextNode(TreeNode* node, bool wrap) const {
  if (!node) return wrap ? tree_.GetFirstNode() : nullptr;
  if (TreeNode* child = node->GetFirstChild()) return child;
  for (TreeNode* up = node; up; up = up->Parent())
    if (TreeNode* next = up->GetNextSibling()) return next;
  return wrap ? tree_.GetFirstNode() : nullptr;
}

TreeNode* FMTreeView::PrevNode(TreeNode* node) const {
  if (!node) return nullptr;
  TreeNode* prev = node->GetPrevSibling();
  // A node with no previous sibling gives its parent. Otherwise the result is the last descendant
  // of the previous sibling, reached by always taking the last child.
  if (!prev) return node->Parent();
  while (prev->Count() > 0) prev = prev->Item(prev->Count() - 1);
  return prev;
}

void FMTreeView::SetRootText(const std::string& text) {
  if (TreeNode* first = tree_.GetFirstNode()) first->SetText(text);
}

void FMTreeView::RefreshImageIcons() {
  for (TreeNode* node = tree_.GetFirstNode(); node; node = NextNode(node, false))
    if (node->Data() && node->Data()->Kind == kImageNode) SetNodeImage(node, false);
}

void FMTreeView::SelectNode(TreeNode* node) {
  const QModelIndex index = model_->IndexOf(node);
  view_.setCurrentIndex(index);
  view_.scrollTo(index);
}

void FMTreeView::DeleteNode(TreeNode& node) {
  // Walking up from the host's current node through its ancestors shows whether that node lies in
  // the deleted subtree. The host lets it go before the delete, so it never holds a freed node.
  for (TreeNode* up = host_.CurrentTextNode(); up; up = up->Parent()) {
    if (up == &node) {
      host_.ForgetTextNode();
      break;
    }
  }
  tree_.Delete(&node);
  project_.SetModified(kPagesChanged);
}

void FMTreeView::CountBuildItems(int32_t& images, int32_t& folders, int32_t& excluded,
                                 const TreeNode& node, bool excludedAbove) {
  const CNodeData* data = node.Data();
  if (!data) return;
  auto count = [&](const CNodeData& record) {
    (excludedAbove || record.Excluded ? excluded : images) += 1;
  };
  if (data->IsFolder()) {
    if (!excludedAbove) ++folders;
  } else {
    count(*data);
  }
  for (size_t i = 0; i < node.Count(); ++i) {
    const TreeNode& child = *node.Item(i);
    const CNodeData* record = child.Data();
    if (!record) continue;
    if (record->IsFolder()) {
      CountBuildItems(images, folders, excluded, child, record->Excluded);
      continue;
    }
    for (size_t k = 0; k < child.Count(); ++k)
      if (const CNodeData* section = child.Item(k)->Data()) count(*section);
    count(*record);
  }
}

// ---- Selection ----

bool FMTreeView::OnChanging(const QModelIndex& next) {
  // Both flags must be set. The arm is set again on every attempt, refused ones included, so
  // clearing it blocks exactly one change.
  const bool allow = TreeChangesEnabled && TreeChangeArmed;
  TreeChangeArmed = true;
  // The host hears of the node before the view's current index changes, and only when the index is
  // valid.
  if (allow && next.isValid()) host_.NodeSelectedInTree(model_->NodeOf(next));
  return allow;
}

void FMTreeView::OnChange(const QModelIndex& current) {
  TreeNode* node = model_->NodeOf(current);
  if (!node) return;
  SetNodeImage(node, false);
  host_.LoadTextEditors(false);
  const CNodeData* data = node->Data();
  if (!data) return;
  host_.UpdateCommands();
  model_->SetEditingAllowed(data->Kind == kSectionNode);
}

// ---- Sections ----

void FMTreeView::AddSection() {
  TreeNode* image = GetCurrentNode();
  CNodeData* record = image ? image->Data() : nullptr;
  if (!record || record->Kind != kImageNode) return;
  TreeNode* section = AddProjectNode(
      tree_, project_, image,
      {record->GetSourcePath(), record->GetRelativePath(false), record->FileSize}, kSectionNode,
      std::string());
  if (!section) return;
  image->SetExpanded(true);
  view_.expand(model_->IndexOf(image));
  // The count includes the new section, so an image's third section gets "3", or "3_1" when a
  // sibling already carries "3".
  const std::string caption = MakeUniqueName(section, std::to_string(image->Count()));
  section->SetText(caption);
  CNodeData& data = *section->Data();
  data.SetSectionName(caption);
  data.Excluded = false;
  data.Crop = {};
  SelectNode(section);
  model_->SetEditingAllowed(true);
  view_.edit(model_->IndexOf(section));
  project_.SetModified(kPagesAndImagesChanged);
}

void FMTreeView::RenameSection() {
  TreeNode* node = GetCurrentNode();
  if (!node || !node->Data() || node->Data()->Kind != kSectionNode) return;
  model_->SetEditingAllowed(true);
  view_.edit(model_->IndexOf(node));
}

void FMTreeView::RemoveSection() {
  TreeNode* node = GetCurrentNode();
  if (!node || !node->Data() || node->Data()->Kind != kSectionNode) return;
  // After the removal the selection goes to the next sibling, else the previous one, else the
  // parent image.
  TreeNode* next = node->GetNextSibling();
  if (!next) next = node->GetPrevSibling();
  if (!next) next = node->Parent();
  // Its texts and settings go with it: a section given its number later
  // starts empty.
  project_.DeleteNodeRecords(*node);
  DeleteNode(*node);
  SelectNode(next);
}

void FMTreeView::OnEdited(TreeNode& node, std::string text) {
  text = MakeUniqueName(&node, text);
  CNodeData* data = node.Data();
  if (!data || data->Kind != kSectionNode || !node.Parent() || !node.Parent()->Data()) {
    node.SetText(text);
    return;
  }
  // A section's texts are stored under its name: they move with it, the
  // editors' unsaved text included.
  if (&node == GetCurrentNode()) host_.SaveCurrentTexts();
  node.SetText(text);
  // The texts are saved before the caption changes and the records move after it, so the records
  // end up under the new name with the editors' text in them. The editors are then reloaded with
  // force.
  project_.MoveNodeRecords(node, node.Parent()->Data()->GetKey());
  data->SetSectionName(text);
  host_.LoadTextEditors(true);
  project_.SetModified(kPagesAndImagesChanged);
}

std::string FMTreeView::MakeUniqueName(const TreeNode* node, const std::string& name) {
  std::string result = name;
  const TreeNode* parent = node ? node->Parent() : nullptr;
  if (!parent) return result;
  std::string wanted(TrimBlanks(name));
  // An empty name compares as the name it gets, so two sections never
  // share a key.
  if (result.empty()) wanted = result = std::to_string(parent->Count());
  int counter = 0;
  // After each clash the scan restarts at the first sibling, because the new candidate may match
  // one already passed. The counter only grows, so the loop ends. Example: with siblings "Scan"
  // and "scan_1", renaming a third one to "Scan" tries "Scan_1", clashes again and returns
  // "Scan_2".
  for (size_t i = 0; i < parent->Count();) {
    const TreeNode* child = parent->Item(i);
    if (child == node || !SameCaption(child->Text(), wanted)) {
      ++i;
      continue;
    }
    const std::string stem = WithoutNumber(wanted);
    ++counter;
    // The stem is empty only when the trimmed name is, as with a name of blanks only. The
    // candidates are then "1", "2" and so on.
    result = stem.empty() ? std::to_string(counter) : stem + "_" + std::to_string(counter);
    wanted = result;
    i = 0;
  }
  return result;
}

}  // namespace glx
