#pragma once
// The main window's build commands: Build All, HTML Only, Update HTML,
// Build Folder / Make Image and Preview. They purge what the command
// rebuilds and hand the node to the core build driver (BuildDriver.h),
// whose engine runs under the progress dialog; around it they save before
// building when the settings say so, read the completion sound, keep the
// tree from reacting to selections while the build runs, and clear the
// project's change flags once a build has completed.

#include <QObject>
#include <cstdint>
#include <string>
#include <vector>

#include "dialogs/ProgressDialog.h"
#include "generator/engine/BuildDriver.h"

namespace glx {

class CProject;
class FMProject;
class FMTreeView;
class NodeTree;
class ProjectHost;
class TfrmMain;
class TreeNode;

class FMBuildCommands : public QObject, private IBuildRunner {
  Q_OBJECT

 public:
  FMBuildCommands(ProjectHost& host, CProject& project, NodeTree& tree, FMProject& projectCommands,
                  FMTreeView& treeView);

  // Build All; ask false for the preview's rebuild, which asked already.
  // What the build came to (refused also when No was answered).
  BuildResult OnBuildAll(bool ask);
  // Build Folder / Make Image: the current node with its images.
  void OnUpdateImage();
  // Update HTML: the current node's pages (wholeExhibit: the tool button,
  // which builds the whole tree but purges the current folder's pages).
  void OnUpdateHtml(bool wholeExhibit);
  // HTML Only: every page of the exhibit.
  BuildResult OnUpdateAllHtml();
  // Opens the built start page in the desktop's browser, offering to
  // rebuild first when properties changed since the last build.
  void OnPreview();
  // Commits the texts, writes the working copy and, when properties
  // changed, offers to rebuild: the answer, or IDNO when nothing was asked;
  // IDCANCEL too when the rebuild said Yes to did not finish.
  int AskBuildBeforePreview();

  // The Build menu of window as it opens: Update HTML, and Build Folder or
  // Make Image as current is a folder or an image, only below the top node.
  static void UpdateMenu(const TfrmMain& window, const TreeNode* current);

  // Runs node's build under the progress dialog, as the project's
  // BuildMakesImages says; kBuilt when an engine ran to its end.
  BuildResult Build(TreeNode* node);

 Q_SIGNALS:
  // A build ended: the views showing the exhibit reload.
  void BuildEnded();

 private:
  // IBuildRunner: the window's side of a build, around the dialog.
  bool Prepare() override;
  void Run(CProject& project, TreeNode& node, TEngineBase& engine) override;
  bool Cancelled() const override { return dialogRunner_.Cancelled(); }

  void PurgeFolder(const TreeNode* node, bool withImages);
  // Turns a slide show's Recurse off, as the build tool does
  // (TBuildDriver::KeepSlideShowInOneFolder), before a command takes its
  // node: the tree is read again without sub-folders, and the next build's
  // progress dialog says why.
  void KeepSlideShowInOneFolder();

  ProjectHost& host_;
  CProject& project_;
  NodeTree& tree_;
  FMProject& projectCommands_;
  FMTreeView& treeView_;
  ProgressDialogRunner dialogRunner_;
  TBuildDriver driver_;
  // What the next progress dialog lists before the engine's own messages.
  std::vector<std::string> notices_;
};

}  // namespace glx
