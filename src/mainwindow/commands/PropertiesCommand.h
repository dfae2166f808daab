#pragma once
// FMProperties: the main window's properties command. It hands the project
// to the properties dialog and, after OK, brings the window in line with the
// new properties: the tree, the editors, the sort mode, the exhibit root, the
// old start page; then it writes the working copy and asks whether to
// rebuild everything or update the pages, as the properties' change flags
// say.

#include <functional>
#include <string>
#include <vector>

namespace glx {

class CProject;
class FMProject;
class FMTreeView;
class NodeTree;
class ProjectHost;
class TreeViewHost;

// Deletes the start page called name in the exhibit folder. A name that
// holds a separator or is "." or ".." deletes nothing, and wildcards are
// plain characters, so exactly one file below the folder can go.
bool DeleteOldStartPage(const std::string& exhibitFolder, const std::string& name);

// Which question follows the properties: 2 "Rebuild All?" when the change
// flags ask for a rebuild, 1 "Update HTML?" when they ask for the pages,
// else 0.
int QuestionAfterProperties(int32_t changeFlags);

// Both conversions take the records as stored: the caller writes what the
// tree holds first.
// The node records after the image source became the selected images: each
// image's and section's records under the key of its bare file name, no
// folder records. When images share a name, one already under it keeps it,
// else the first in tree order; the others' records stay where they were and
// their source paths are returned so the user can be told.
std::vector<std::string> ConvertToSelectedImages(CProject& project, NodeTree& tree);
// The node records after the image source became a whole folder: records of
// files inside the source folder move to their path below it; the others go.
void ConvertToImageFolder(CProject& project, NodeTree& tree);

// The main window's folders the dialog's background image and audio
// choosers start in.
struct ChooserFolders {
  std::string BackgroundImages;
  std::string BackgroundSounds;
};

class FMProperties {
 public:
  // build runs Build All (true) or Update HTML (false) when the user says Yes.
  FMProperties(ProjectHost& host, TreeViewHost& editors, FMProject& commands, CProject& project,
               FMTreeView& view, NodeTree& tree, ChooserFolders folders,
               std::function<void(bool all)> build);

  // fromMenu false opens the dialog on its first node. True after OK.
  bool Run(bool fromMenu);

 private:
  void AfterOk(const CProject& before);
  void ConvertRecords();
  void AskToBuild();

  ProjectHost& host_;
  TreeViewHost& editors_;
  FMProject& commands_;
  CProject& project_;
  FMTreeView& view_;
  NodeTree& tree_;
  ChooserFolders folders_;
  std::function<void(bool all)> build_;
};

}  // namespace glx
