#pragma once
// FMAddRemove: the image files of a "Selected Images" project, added one by
// one through the file chooser below the tree's top node, and removed from
// the project without touching the files.

#include <QStringList>
#include <string>
#include <vector>

namespace glx {

class TfrmMain;
class TreeNode;

// The folder the next add starts in; empty until the first FMAddRemove.
std::string& LastAddFolder();

class FMAddRemove {
 public:
  explicit FMAddRemove(TfrmMain& window);
  virtual ~FMAddRemove() = default;

  // The chooser's filters: each pattern list of filter (caption|patterns
  // pairs, '|' separated) in the caption's last parentheses, every letter
  // of a pattern matching either case.
  static QStringList ChooserFilters(const std::string& filter);

  void AddImages();
  // Adds the files in name order (case ignored); files already listed or
  // not existing are skipped. Returns how many were added.
  int AddFiles(std::vector<std::string> files);
  void RemoveImages();
  // The node's records, its place in the right pane and the node go.
  void RemoveNode(TreeNode& node);

 private:
  TfrmMain& window_;
};

}  // namespace glx
