/*
 * Runs builds of the project tree. TBuildDriver checks that the project can be built, purges old
 * output for whole-tree builds, counts the work and creates the engine for the node. It then hands
 * the engine to the runner, waits for it, keeps its failure and saves the working copy.
 * RunUnattended drives an engine without a dialog, pointing the global progress view at the given
 * view for the run. Build's result tells refusal, nothing to build, failure, cancel and success
 * apart.
 */
#include "generator/engine/BuildDriver.h"

#include "generator/engine/BuildCounts.h"
#include "generator/engine/EngineBase.h"
#include "generator/engine/EngineRegistry.h"
#include "generator/engine/Purger.h"
#include "generator/engine/WriteFailure.h"
#include "generator/pages/GeneratedPaths.h"
#include "generator/pages/HtmlFile.h"
#include "model/kdf/KdfException.h"
#include "model/message/Message.h"
#include "model/message/MessageIds.h"
#include "model/project/Project.h"
#include "model/project/tree/NodeData.h"
#include "model/project/tree/NodeTree.h"
#include "model/settings/Config.h"
#include "model/system/files/Folders.h"
#include "model/system/files/PathText.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

namespace glx {

void RunUnattended(CProject& project, TEngineBase& engine, IProgressView& view) {
  // With no steps counted nothing runs and the view is left untouched.
  if (project.BuildStepCount == 0) return;
  // The global progress view is swapped for the run and restored after WaitFor returns.
  IProgressView* previous = GetProgressView();
  SetProgressView(&view);
  view.SetStatusText(std::string(LoadStr(kGatheringData)));
  engine.SetOnTerminate([&view](TThread& sender) {
    static_cast<TEngineBase&>(sender).FinishProgress();
    // A build that failed is never shown as done.
    if (const std::exception_ptr failure = sender.FatalException())
      view.SetStatusText(FailureText(failure));
    else
      view.SetStatusText(std::string(LoadStr(view.CancelRequested() ? kCanceled : kDone)));
  });
  engine.Resume();
  engine.WaitFor();
  SetProgressView(previous);
}

ValidationResult TBuildDriver::AcceptProperties(CProject& project, uint8_t options) {
  (void)KeepSlideShowInOneFolder(project);
  return ValidateProject(project, options);
}

std::string TBuildDriver::KeepSlideShowInOneFolder(CProject& project) {
  // Index pages of sub-folders and a slide show do not mix: every link of
  // such an index would name a page no engine writes.
  if (project.ExhibitType != ExhibitKind::SlideShow || !project.Recurse) return {};
  project.Recurse = false;
  return "\"Recurse sub-folders\" is turned off for the slide show: it shows the source folder's own photos "
         "only.";
}

std::string TBuildDriver::StartPagePath(const CProject& project) {
  const std::string page = project.ApplyHtmlExtension(StartPageName(project));
  return GeneratedPath(project, JoinPath(project.ExhibitFolder, page));
}

TBuildDriver::TBuildDriver(CProject& project, NodeTree& tree, IBuildRunner& runner,
                           WorkingCopy workingCopy)
    : project_(project), tree_(tree), runner_(runner), workingCopy_(workingCopy) {}

BuildResult TBuildDriver::BuildAll() {
  TreeNode* top = tree_.GetFirstNode();
  if (!top || !CheckBuild(*top)) return BuildResult::kRefused;
  Purge(true);
  // Set before Build, because the step estimate in PrepareBuild counts image steps only when this
  // is true.
  project_.BuildMakesImages = true;
  const BuildResult result = Build(top);
  // Only a finished build clears the change flags; UpdateAllHtml clears just kPagesChanged.
  if (result == BuildResult::kBuilt) project_.ChangeFlags = 0;
  return result;
}

BuildResult TBuildDriver::UpdateAllHtml() {
  TreeNode* top = tree_.GetFirstNode();
  if (!top || !CheckBuild(*top)) return BuildResult::kRefused;
  project_.BuildMakesImages = false;
  Purge(false);
  const BuildResult result = Build(top);
  if (result == BuildResult::kBuilt) project_.ChangeFlags &= ~kPagesChanged;
  return result;
}

BuildResult TBuildDriver::Build(TreeNode* node) {
  // Reset first, so a refused build leaves no earlier failure behind.
  failure_ = nullptr;
  if (!node || !CheckBuild(*node) || !runner_.Prepare()) return BuildResult::kRefused;
  PrepareBuild(*node);
  std::unique_ptr<TEngineBase> engine = EngineRegistry::CreateEngine(project_, node);
  if (!engine) return BuildResult::kNothingToBuild;
  runner_.Run(project_, *node, *engine);
  engine->WaitFor();
  // The failure is read before the engine is destroyed on the next line.
  failure_ = engine->FatalException();
  engine.reset();
  // The working copy is saved after a failure or a cancel as well.
  SaveWorkingCopy();
  if (failure_) return BuildResult::kFailed;
  // A failure outranks a cancel.
  return runner_.Cancelled() ? BuildResult::kCanceled : BuildResult::kBuilt;
}

bool TBuildDriver::CheckBuild(const TreeNode& node) {
  CMessage message(MsgBox::kIconStop);
  if (!project_.IsDataFileOpen()) {
    message.Show(nullptr, msg::kBuildNoProject);
    return false;
  }
  // The source-folder check and the exclusion check apply only when the whole source folder is the
  // image source.
  const bool wholeFolder = project_.ImageSource == ImageSourceKind::WholeFolder;
  if (wholeFolder && !FolderExists(project_.SourceFolder)) {
    message.ShowWith(nullptr, msg::kSourceFolderMissing, project_.SourceFolder);
    return false;
  }
  if (!TEngineBase::IsUsableExhibitFolder(project_.ExhibitFolder)) {
    message.ShowWith(nullptr, msg::kExhibitFolderMissing, project_.ExhibitFolder);
    return false;
  }
  if (wholeFolder && node.Data() && node.Data()->Excluded) {
    message.Show(nullptr, msg::kBuildFolderExcluded);
    return false;
  }
  return true;
}

void TBuildDriver::PrepareBuild(const TreeNode& node) {
  // The exhibit folders are set up before the settings are read and the work is counted.
  TEngineBase::UseExhibitFolders(project_);
  try {
    CConfig config(ConfigAccess::ReadOnly);
    project_.IncludeProductLink = config.GetBool(cfg::kProductLink, true);
  } catch (const CKdfException&) {
    // An unreadable settings file leaves the last value; the build goes on.
  }
  // Counted last, so the estimate uses the BuildMakesImages value that BuildAll or UpdateAllHtml
  // set.
  CountBuildStats(project_, node);
}

void TBuildDriver::Purge(bool withImages) {
  TPurger purger(&project_);
  purger.Purge(project_.ExhibitFolder, withImages);
}

void TBuildDriver::SaveWorkingCopy() {
  // A failure is told by the project's own box and keeps the project
  // changed for the user's next save; the build's result stands either way.
  if (workingCopy_ == WorkingCopy::kSaved) (void)project_.Save({}, true);
}

}  // namespace glx
