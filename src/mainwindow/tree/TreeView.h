#pragma once
// FMTreeView: the main window's folder tree `tvImages` over the project's
// node tree. It builds the tree (a folder scan that keeps the window alive,
// blinks "Loading Data" and can be cancelled, or the stored selected images),
// turns the tree's selection into the window's current node through a gated
// selection model, edits image sections, and answers questions about the
// tree: the current node, a folder's node, a node by its source path, the
// counts a build needs.

#include <QItemSelectionModel>
#include <QObject>
#include <cstdint>
#include <functional>
#include <string>

class QTimer;
class QTreeView;

namespace glx {

class CNodeData;
class CProject;
class NodeTree;
class NodeTreeModel;
class TreeNode;

// What the tree asks of the main window.
class TreeViewHost {
 public:
  virtual ~TreeViewHost() = default;
  virtual void ResetTextState() = 0;
  virtual void UpdateCommands() = 0;
  virtual void LoadTextEditors(bool force) = 0;
  virtual TreeNode* CurrentTextNode() const = 0;
  // The node whose texts the editors hold is about to be deleted: it is
  // no longer current, and its unsaved texts go with it.
  virtual void ForgetTextNode() = 0;
  // WM_NODE_SELECTED from the tree (wParam 1) for node.
  virtual void NodeSelectedInTree(TreeNode* node) = 0;
  virtual void SaveCurrentTexts() = 0;
  virtual void BeginBusy(std::string_view status) = 0;
  virtual void EndBusy() = 0;
  // The image pane's own caption, shown while the tree loads.
  virtual void SetImagePaneCaption(const QString& text) = 0;
  // A close asked for while the tree loaded: run it now.
  virtual void CloseAfterLoad() = 0;
};

// A selection model whose current node changes only when the gate allows
// it; a refused change leaves selection and current node as they were. The
// selection follows the current node: selecting another node than the
// current one is ignored, so select through setCurrentIndex.
class GatedSelectionModel : public QItemSelectionModel {
  Q_OBJECT

 public:
  using Gate = std::function<bool(const QModelIndex& next)>;
  GatedSelectionModel(QAbstractItemModel* model, Gate gate)
      : QItemSelectionModel(model), gate_(std::move(gate)) {}

  void setCurrentIndex(const QModelIndex& index, QItemSelectionModel::SelectionFlags command) override;
  void select(const QItemSelection& selection, QItemSelectionModel::SelectionFlags command) override;
  using QItemSelectionModel::select;

 private:
  Gate gate_;
};

class FMTreeView : public QObject {
  Q_OBJECT

 public:
  FMTreeView(TreeViewHost& host, CProject& project, NodeTree& tree, QTreeView& view);
  ~FMTreeView() override;

  // Tree changes reach the window only while both are set: a build clears
  // the first while it runs; the window clears the second when it loses
  // the focus while the tree has no selection. Every change attempt arms
  // the tree again.
  bool TreeChangesEnabled = true;
  bool TreeChangeArmed = true;

  // Rebuilds the tree for the open project; its first node expanded and
  // selected.
  void BuildTree();
  bool Busy() const { return busy_; }
  // Stops a running build; with endAfter the window closes after it.
  void Cancel(bool endAfter);

  // The window's current node while it is still in the tree; else null.
  TreeNode* GetCurrentNode() const;
  CNodeData* GetCurrentNodeData() const;
  // The selected node when it has no record or is a folder; else null.
  TreeNode* GetSelectedFolder() const;
  TreeNode* FindNodeBySourcePath(const std::string& path) const;
  // The largest number of children of a folder node.
  size_t GetMaxChildCount() const;
  void SetRootText(const std::string& text);
  void RefreshImageIcons();
  void SelectNode(TreeNode* node);
  // The next (previous) node in tree order; wrap gives the first after the
  // last.
  TreeNode* NextNode(TreeNode* node, bool wrap) const;
  TreeNode* PrevNode(TreeNode* node) const;

  // Deletes node with everything below it from the tree, the window's
  // current node first let go when it is among them; a change to save.
  void DeleteNode(TreeNode& node);

  // Image sections of the current image.
  void AddSection();
  void RenameSection();
  void RemoveSection();
  // The caption typed for node in place.
  void OnEdited(TreeNode& node, std::string text);

  // A name no other child of node's parent carries (ignoring case): the
  // number at its end (after an "_") becomes the first free one from 1. An
  // empty name starts as the parent's child count.
  static std::string MakeUniqueName(const TreeNode* node, const std::string& name);
  // Adds the images, folders and excluded images at and below node.
  static void CountBuildItems(int32_t& images, int32_t& folders, int32_t& excluded,
                              const TreeNode& node, bool excludedAbove);
  // The next caption of the "Loading Data" blink: shown four ticks of five.
  static QString LoadingBlink(int32_t& counter);

  NodeTreeModel& Model() { return *model_; }

 private:
  bool OnChanging(const QModelIndex& next);
  void OnChange(const QModelIndex& current);
  void BuildFromProject();
  bool KeepScanning();

  TreeViewHost& host_;
  CProject& project_;
  NodeTree& tree_;
  QTreeView& view_;
  NodeTreeModel* model_;
  bool busy_ = false;
  bool cancelRequested_ = false;
  bool endAfterCancel_ = false;
  int32_t blinkCounter_ = 6;
  qint64 lastPump_ = 0;
};

// Tree changes blocked for a scope.
class TreeChangesOff {
 public:
  explicit TreeChangesOff(FMTreeView& tree) : tree_(tree) { tree_.TreeChangesEnabled = false; }
  ~TreeChangesOff() { tree_.TreeChangesEnabled = true; }
  TreeChangesOff(const TreeChangesOff&) = delete;
  TreeChangesOff& operator=(const TreeChangesOff&) = delete;

 private:
  FMTreeView& tree_;
};

}  // namespace glx
