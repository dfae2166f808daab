#pragma once
// The build driver: what the main window's build commands do around an
// engine. A build command first purges earlier output (only when the
// purge-before-build setting is on), then the driver checks that a project
// is open and its folders exist, copies the product-link setting into the
// project, measures the build (BuildCounts.h), picks the engine
// (EngineRegistry.h), hands it to a runner that starts it and shows its
// progress, waits for its thread, deletes it and writes the project's
// working copy.
//
// Before a build the properties pass the checks the properties dialog makes
// when it accepts them (AcceptProperties), whether the window or the
// headless driver starts it.
//
// Everything here runs on the main thread; the engine's reports reach it
// through the main-thread queue, which the runner drains while it waits.

#include <exception>
#include <memory>
#include <string>

#include "generator/engine/Synch.h"
#include "model/project/properties/ProjectValidation.h"

namespace glx {

class CProject;
class NodeTree;
class TEngineBase;
class TreeNode;

// Starts a build's engine and watches it: the GUI's progress dialog, or an
// unattended run. Returns once the engine's thread has ended, or at once
// when it does not start the engine.
class IBuildRunner {
 public:
  virtual ~IBuildRunner() = default;
  // Called once the driver's checks have passed, before the build is
  // measured: false builds nothing (the runner told the user why).
  virtual bool Prepare() { return true; }
  virtual void Run(CProject& project, TreeNode& node, TEngineBase& engine) = 0;
  // Whether the user cancelled the last run.
  virtual bool Cancelled() const { return false; }
};

// Runs the engine with view as its progress view, as the progress dialog
// would, and waits for it, carrying its calls into the main thread
// meanwhile. Nothing starts when the build has no steps. view's progress
// maximum should be the project's BuildStepCount. The last status is what
// ended the engine's thread (FailureText) when it failed, else "Canceled"
// or "Done".
void RunUnattended(CProject& project, TEngineBase& engine, IProgressView& view);

enum class [[nodiscard]] BuildResult {
  kBuilt,           // an engine ran to its end
  kCanceled,        // an engine ran, and the user cancelled it
  kRefused,         // a check failed; the user was told why
  kNothingToBuild,  // no engine builds this node with these properties
  kFailed,          // the engine's thread ended with an exception: a WriteFailure
                    // when its output could not be written
};

class TBuildDriver {
 public:
  // Accepts project's properties as the properties dialog's OK does: the
  // dialog's rule that a slide show does not recurse into sub-folders
  // (KeepSlideShowInOneFolder), then ValidateProject with the folder
  // requirements (its questions and messages go to the message host; a
  // missing folder is created on Yes, the start page takes the page
  // extension); options as ValidateProject takes them. The first failed
  // check.
  static ValidationResult AcceptProperties(CProject& project, uint8_t options = 0);
  // A slide show shows the photos of one folder: turns project's Recurse
  // off for a slide show. The line that tells the user so when Recurse was
  // on (a project from elsewhere may hold both), else empty. The build
  // tool and the window's build commands apply it before they build.
  static std::string KeepSlideShowInOneFolder(CProject& project);
  // The start page a build of the whole tree writes, as a path on disk.
  static std::string StartPagePath(const CProject& project);

  // What becomes of the project's working copy after a run.
  enum class WorkingCopy {
    kSaved,      // it holds what the engine left in the node records
    kDiscarded,  // the caller throws it away unread: writing it is wasted
  };

  // tree: the project's tree, whose first node is the exhibit's root.
  TBuildDriver(CProject& project, NodeTree& tree, IBuildRunner& runner,
               WorkingCopy workingCopy = WorkingCopy::kSaved);

  // Build All: purges the exhibit folder, images included, and builds the
  // whole tree with its images. The change flags are cleared only when
  // the build completed: a refused or cancelled build leaves them to ask
  // again before a preview.
  BuildResult BuildAll();
  // HTML Only: purges the exhibit folder's pages and builds the whole tree
  // without making images.
  BuildResult UpdateAllHtml();
  // Builds node (a folder, or an image whose folder is then built with it
  // alone) as BuildMakesImages says. After a run the project's working copy
  // holds what the engine left in the node records (unless it is
  // discarded); the project file is not touched.
  BuildResult Build(TreeNode* node);

  // What ended the last build that failed.
  std::exception_ptr Failure() const { return failure_; }
  // Whether node can be built now; false after a box saying why not. A
  // purge before a build waits for it: a build refused deletes nothing.
  bool CheckBuild(const TreeNode& node);

 private:
  void PrepareBuild(const TreeNode& node);
  void Purge(bool withImages);
  void SaveWorkingCopy();

  CProject& project_;
  NodeTree& tree_;
  IBuildRunner& runner_;
  WorkingCopy workingCopy_;
  std::exception_ptr failure_;
};

}  // namespace glx
