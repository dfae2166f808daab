#pragma once
// The build engine: a thread that builds one folder of the project tree (or
// one image, whose folder is then built with that image alone). The steps
// every exhibit kind shares run around the kind's own Build:
//   originals folder, hit-counter script, the folder's exhibit folder, Build,
//   background images, and at the tree's root the disc files.
// The engine is created suspended, as Engine<Kind> (below); the progress
// dialog sets its termination handler and resumes it, and whoever created it
// deletes it once the thread has ended.
//
// Output that could not be written (a page, a style sheet, a copy, a
// folder) does not stop the later steps, but the engine's thread then ends
// with a WriteFailure naming the first such file: the build failed. All
// output lies inside the exhibit folder (ExhibitFiles): a folder there that
// is a symbolic link is never entered, and fails the build the same way.
//
// All engines alive at one time share one progress bridge: the first one
// made creates it, the last one deleted deletes it. Engines are made and
// deleted one at a time (a folder-index build makes a nested engine on its
// own thread while the main thread waits), so the shared values need no lock.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "generator/engine/WriteFailure.h"
#include "platform/StringIds.h"
#include "platform/threads/Thread.h"

namespace glx {

class CNodeData;
class CProject;
class TExhibitBase;
class TFileBase;
class TMakeImages;
class TSynch;
class TreeNode;

class TEngineBase : public TThread {
 public:
  ~TEngineBase() override;

  // Fills the progress bar through the shared bridge, if there is one.
  void FinishProgress();

  // ExhibitFolder + "/g~original_images".
  static std::string GetOriginalsFolderPath(const CProject& project);
  // Everything a build writes lies inside the exhibit folder, and the build
  // deletes what it wrote before: it never starts from a relative or
  // missing one.
  static bool IsUsableExhibitFolder(const std::string& folder);
  // Points the nodes' generated paths at project's exhibit folder and its
  // originals folder, as a build needs before it measures or writes.
  static void UseExhibitFolders(const CProject& project);

  // The bridge of the current build; null when no engine is alive.
  static TSynch* Synch() { return synch_.get(); }
  static int LiveEngineCount() { return live_engines_; }

 protected:
  // Gathers the build images of node (an image node is replaced by its
  // folder node). The build counts of project must be filled already.
  TEngineBase(CProject* project, TreeNode* node);

  void Execute() override;
  // The exhibit kind's own step; the base builds nothing. Its result is not
  // looked at.
  virtual bool Build();

  // Shows a message box owned by the progress dialog from the engine's
  // thread and waits for the answer.
  static int ShowBox(std::string_view text, unsigned style);
  // Hands the progress dialog a warning; the build goes on.
  static void WarnOf(std::string_view text);
  // The name the warnings give folder: its path below the source folder,
  // the source folder itself by its name as the tree's top node shows it;
  // a selection of images, which has no folder of its own, by the
  // exhibit's.
  static std::string FolderName(const TreeNode& folder);
  // Warns that count photos of folder (a whole-folder project's) are shown
  // by no page, for reason (a sentence).
  static void WarnOfUnshownPhotos(const TreeNode& folder, int32_t count, std::string_view reason);
  // Shows the status text textId of the string table; step moves the bar.
  static void ShowStatus(int32_t textId, int step);
  // The folder's original-image page and its style sheet, each announced
  // with step (the kinds that link originals call it).
  void WriteOriginalImagePage(TExhibitBase& exhibit, int step);
  // The image files of Images, as BuildMakesImages says, made on a pool of
  // workers (TMakeImages), and those of every other image the folder's
  // pages list whose files are not all on disk (HTML Only, or a build of
  // one image, over a folder a build of an earlier session left photos out
  // of): a page never links a picture the exhibit does not hold. One whose
  // files are all there is not read. Every image left out is named in a
  // warning with its reason, and leaves Images and, being marked
  // Unreadable, every list the folder's pages gather after: a name of one
  // of its files would be longer than a file name may be (or its path than
  // the record holds), its source could not be read, or its folder could
  // not be. A folder left without an image to show is named too; its pages
  // are written all the same (an index links to them). A folder the tree
  // read while it had sub-folders to show lists none of its photos: those
  // are counted and named instead, with the way to show them.
  void PrepareImages();

  // Closes a written page or style sheet and keeps its failure, if any.
  void Written(TFileBase& file);
  // Creates folder inside the exhibit folder (MakeExhibitFolder, lower-cased
  // below it as the project says) and keeps the failure when it cannot.
  void MakeFolder(const std::string& folder);
  // path (inside the exhibit folder) as the build writes it on disk.
  std::string OnDisk(const std::string& path) const;
  // Removes from folder (as on disk) the files a build killed while writing
  // them left beside their names (ReplacingFile's temporaries of processes
  // gone); the shared steps do so in the folders every engine writes.
  static void RemoveAbandonedTemporariesIn(const std::string& folder);

  bool LowerCase = false;  // the project's ForceLowerCase, taken as the body starts
  CProject* Project;
  TreeNode* Node;
  CNodeData* NodeData = nullptr;
  std::vector<CNodeData*> Images;

 private:
  // The images the folder's pages list, as they gather them.
  std::vector<CNodeData*> FolderImages();
  // The images whose files this build makes (maker tells which have
  // theirs): Images when it makes images, and every other image the
  // folder's pages list that has not all its files, or that a build of
  // this session left out.
  std::vector<CNodeData*> ImagesToMake(const TMakeImages& maker);
  void LeaveOutOverlongNames(std::vector<CNodeData*>& images);
  bool LeaveOutUnreadableFolder();
  void MakeImages(TMakeImages& maker);
  // The originals folder of the folder built.
  std::string OriginalsFolder() const;
  void PrepareOriginalsFolder();
  // Whether the photos this build is made from lie in folder (the source
  // folder, or a selected image).
  bool HoldsSourcePhotos(const std::string& folder) const;
  void CopyHitCounterScript();
  // Deletes, in one look through the exhibit folder before anything is
  // written there (it then holds the fewest entries), the background
  // copies of earlier builds and, when no disc files are made, earlier
  // disc files.
  void DeleteLeftovers();
  // Removes the files a build killed while writing them left beside their
  // names in the folders this build writes (ReplacingFile's temporaries of
  // processes gone), before it writes there.
  void RemoveAbandonedTemporaries();
  void CopyBackgroundImages();
  void WriteDiscFiles();
  // Keeps failure when it is the build's first.
  void NoteFailure(const FileFailure& failure);
  // Copies an input the build needs into the exhibit; an existing copy is
  // kept and is no failure.
  void CopyInto(const std::string& source, const std::string& target);

  std::optional<FileFailure> failure_;

  static inline int live_engines_ = 0;
  static inline std::unique_ptr<TSynch> synch_;
};

// An exhibit kind's engine as it is made: the most derived part, so its
// destructor ends the thread before any part of the kind goes, whatever the
// kind holds. The kinds' constructors are protected: no engine exists
// without this.
template <class Kind>
class Engine final : public Kind {
 public:
  Engine(CProject* project, TreeNode* node) : Kind(project, node) {}
  ~Engine() override { this->TerminateAndWait(); }
};

}  // namespace glx
