// glimmerax-build: builds a whole exhibit without a window, as Build All
// (or HTML Only) does in the program, for tests, benchmarks and a first look
// at an exhibit. It follows the window's rules: the user's settings,
// default properties and default template from the configuration folder
// (read, never written; only a missing default template is seeded there),
// the properties accepted as the properties dialog accepts them, a project
// file's folders and its order of images (a manual one too). Exit
// status: 0 built, 1 failed or refused, 2 bad arguments, 3 no exhibit kind
// builds the project's exhibit type.

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "BuildOptions.h"
#include "ConsoleProgress.h"
#include "HeadlessWindow.h"
#include "generator/engine/BuildDriver.h"
#include "generator/engine/EngineRegistry.h"
#include "generator/engine/MakeImages.h"
#include "generator/engine/WriteFailure.h"
#include "generator/pages/HtmlEscape.h"
#include "model/message/Message.h"
#include "model/project/Project.h"
#include "model/project/ProjectPaths.h"
#include "model/project/properties/PropertyText.h"
#include "model/project/tree/NodeData.h"
#include "model/project/tree/NodeOrder.h"
#include "model/project/tree/NodeTree.h"
#include "model/project/tree/ProjectTree.h"
#include "model/system/files/FileExists.h"
#include "model/system/files/Folders.h"
#include "model/system/files/PathText.h"
#include "model/system/files/UserFolders.h"
#include "platform/ProgramContext.h"
#include "platform/threads/MainThreadQueue.h"

namespace {

using namespace glx;

constexpr int kBuilt = 0;
constexpr int kFailed = 1;
constexpr int kBadArguments = 2;
constexpr int kNothingToBuild = 3;

// Absolute, without "." or ".." parts and without a trailing '/': the
// engines work only inside an absolute exhibit folder.
std::string AbsoluteFolder(const std::string& path) {
  std::string folder = std::filesystem::absolute(path).lexically_normal().string();
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}

void PrintCounts(const CProject& project) {
  std::printf("Images: %d  Folders: %d  Excluded: %d  Steps: %d\n", project.BuildImageCount,
              project.BuildFolderCount, project.BuildExcludedCount, project.BuildStepCount);
}

int MissingSource(const CProject& project) {
  std::fprintf(stderr, "glimmerax-build: the source folder does not exist: %s\n",
               project.SourceFolder.c_str());
  return kFailed;
}

// A new project takes the properties of the user's default template, as
// New does in the window; the user is given the shipped one when there is
// none. Without one the default properties stay, and the run says so.
void TakeDefaultTemplate(CProject& project) {
  if (auto error = SeedDefaultTemplate(ProgramContext::ProgramFolder())) {
    std::fprintf(stderr, "glimmerax-build: %s\nThe new project keeps the default properties.\n",
                 error->c_str());
    return;
  }
  // Opening a missing file would give a new project's values instead.
  const std::string path = GetDefaultTemplatePath();
  CProject defaults;
  if (FileExists(path) && defaults.Open(path)) project.Assign(defaults);
}

// Opens the project file named (a missing one becomes a new project of
// that name) or a new untitled project; a new one starts, as in the window,
// from the user's default properties and default template and takes the
// whole source folder. False when the file is refused.
bool OpenProject(CProject& project, const std::string& path) {
  const bool existed = !path.empty() && std::filesystem::exists(path);
  if (!existed) {
    project.ExchangeDefaultProperties(true);
    TakeDefaultTemplate(project);
  }
  if (!project.Open(path)) return false;
  if (!existed) project.ImageSource = ImageSourceKind::WholeFolder;
  return true;
}

// The folders named on the command line replace the project's; a project
// file keeps its own where none is named. The reason when a folder is
// still missing (a new project names none).
std::optional<std::string> TakeFolders(CProject& project, const BuildOptions& options) {
  if (!options.Source.empty()) project.SourceFolder = AbsoluteFolder(options.Source);
  if (!options.Exhibit.empty()) project.ExhibitFolder = AbsoluteFolder(options.Exhibit);
  if (project.SourceFolder.empty() && project.ImageSource == ImageSourceKind::WholeFolder)
    return "the project names no source folder: give --source";
  if (project.ExhibitFolder.empty()) return "the project names no exhibit folder: give --exhibit";
  return std::nullopt;
}

int Run(const BuildOptions& options) {
  CProject project;
  HeadlessWindow window;
  if (!OpenProject(project, options.Project)) {
    std::fprintf(stderr, "glimmerax-build: the project cannot be opened: %s\n",
                 options.Project.c_str());
    return kFailed;
  }
  for (const auto& [name, value] : options.Properties) {
    if (auto error = SetPropertyByName(project, name, value)) {
      std::fprintf(stderr, "glimmerax-build: %s\n", error->c_str());
      return kBadArguments;
    }
  }
  if (auto error = TakeFolders(project, options)) {
    std::fprintf(stderr, "glimmerax-build: %s\n", error->c_str());
    return kBadArguments;
  }
  // The validation would offer to create a missing source folder; a build
  // of an empty one is never what the command line meant. A relative one,
  // which only a project file can hold, the validation refuses by name.
  if (project.SourceFolder.starts_with('/') && !FolderExists(project.SourceFolder)) return MissingSource(project);
  // The properties dialog shows its box unticked; here only this line tells
  // why no sub-folder is built.
  const std::string oneFolder = TBuildDriver::KeepSlideShowInOneFolder(project);
  // The validation has shown its reason on standard error.
  if (TBuildDriver::AcceptProperties(project) != ValidationResult::Valid) return kFailed;
  if (!oneFolder.empty()) std::printf("%s\n", oneFolder.c_str());

  NodeProject = &project;
  NodeTree& tree = window.Tree;
  if (!BuildProjectTree(tree, project, &project)) return MissingSource(project);
  // The images in the order the window shows them: a manual order too.
  CNodeOrder::ApplyStoredOrder(tree, project);
  project.ChangeFlags = 0;

  RegisterExhibitKinds();
  TMakeImages::SetWorkerLimit(options.Jobs);
  ConsoleBuildRunner runner(stdout);
  // The working copy goes when the project closes: the project file is
  // never written here.
  TBuildDriver driver(project, tree, runner, TBuildDriver::WorkingCopy::kDiscarded);
  const auto start = std::chrono::steady_clock::now();
  const BuildResult result = options.HtmlOnly ? driver.UpdateAllHtml() : driver.BuildAll();
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;

  switch (result) {
    case BuildResult::kRefused:
    case BuildResult::kCanceled:  // the console offers no Cancel
      return kFailed;
    case BuildResult::kNothingToBuild:
      PrintCounts(project);
      std::printf("Nothing to build: no engine builds exhibit type %d\n", static_cast<int>(project.ExhibitType));
      return kNothingToBuild;
    case BuildResult::kFailed:
      std::fprintf(stderr, "glimmerax-build: the build failed: %s\n",
                   FailureText(driver.Failure()).c_str());
      return kFailed;
    case BuildResult::kBuilt:
      break;
  }
  PrintCounts(project);
  std::printf("Elapsed: %.3f s\n", elapsed.count());
  const std::string startPage = TBuildDriver::StartPagePath(project);
  std::printf("Start page: %s\n", startPage.c_str());
  std::printf("Open in a browser: file://%s\n", EncodeUrlPath(startPage).c_str());
  return kBuilt;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  BuildOptions options;
  if (auto error = ParseBuildOptions(args, options)) {
    std::fprintf(stderr, "glimmerax-build: %s\n%s", error->c_str(), kBuildUsage);
    return kBadArguments;
  }
  if (options.Help) {
    std::printf("%s\n%s", kBuildUsage, kBuildHelp);
    return kBuilt;
  }
  MainThreadQueue::SetMainThread();
  ProgramContext::LocateFromExecutable();
  // Where the window keeps them: the program folder may be read-only and
  // is shared by every user.
  ProgramContext::SetSettingsFolder(GetAppDataFolder(true));
  CMessage::SetMessageFile(ProgramContext::ProgramFolder() + "messages.cst");
  ConsoleMessageHost host(stderr);
  SetMessageHost(&host);
  const int status = Run(options);
  SetMessageHost(nullptr);
  return status;
}
