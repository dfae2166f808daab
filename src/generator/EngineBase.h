#pragma once
// The build engine: a thread that builds one folder of the project tree (or
// one image, whose folder is then built with that image alone). The steps
// every exhibit kind shares run around the kind's own Build:
//   originals folder, hit-counter script, the folder's exhibit folder, Build,
//   background images, and at the tree's root the disc files.
// The engine is created suspended; the progress dialog sets its termination
// handler and resumes it, and whoever created it deletes it once the thread
// has ended.
//
// All engines alive at one time share one progress bridge: the first one
// made creates it, the last one deleted deletes it. Engines are made and
// deleted one at a time (a folder-index build makes a nested engine on its
// own thread while the main thread waits), so the shared values need no lock.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Thread.h"

namespace glx {

class CNodeData;
class CProject;
class TExhibitBase;
class TSynch;
class TreeNode;

class TEngineBase : public TThread {
 public:
  // Gathers the build images of node (an image node is replaced by its
  // folder node). The build counts of project must be filled already.
  TEngineBase(CProject* project, TreeNode* node);
  ~TEngineBase() override;

  // Fills the progress bar through the shared bridge, if there is one.
  void FinishProgress();

  // ExhibitFolder + "/g~original_images".
  static std::string GetOriginalsFolderPath(const CProject& project);
  // Points the nodes' generated paths at project's exhibit folder and its
  // originals folder, as a build needs before it measures or writes.
  static void UseExhibitFolders(const CProject& project);

  // The bridge of the current build; null when no engine is alive.
  static TSynch* Synch() { return synch_.get(); }
  static int LiveEngineCount() { return live_engines_; }

 protected:
  void Execute() override;
  // The exhibit kind's own step; the base builds nothing. Its result is not
  // looked at.
  virtual bool Build();

  // Shows a message box owned by the progress dialog from the engine's
  // thread and waits for the answer.
  static int ShowBox(std::string_view text, unsigned style);
  // Shows the status text textId of the string table; step moves the bar.
  static void ShowStatus(int32_t textId, int step);
  // The folder's original-image page and its style sheet, each announced
  // with step (the kinds that link originals call it).
  void WriteOriginalImagePage(TExhibitBase& exhibit, int step);
  // The image files of Images; those whose source could not be read leave
  // Images and, being marked, every list the folder's pages gather after.
  void MakeImages();

  // The status text shown before a style sheet is written.
  static constexpr int32_t kMakingStyleSheet = 2514;

  bool LowerCase = false;  // the project's ForceLowerCase, taken as the body starts
  CProject* Project;
  TreeNode* Node;
  CNodeData* NodeData = nullptr;
  std::vector<CNodeData*> Images;

 private:
  void PrepareOriginalsFolder();
  void CopyHitCounterScript();
  void CopyBackgroundImages();
  void WriteDiscFiles();

  static inline int live_engines_ = 0;
  static inline std::unique_ptr<TSynch> synch_;
};

}  // namespace glx
