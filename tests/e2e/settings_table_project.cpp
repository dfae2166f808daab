// Writes a project file over a source folder for the browser check of the
// settings the properties dialog offers, with the properties of a template
// (the shipped default one, so that the pages look as a user's would):
// every folder gets its name as caption and annotation, and every photo
// whose name holds "(excluded)" is excluded from the exhibit.
//
//   settings_table_project PROJECT SOURCE TEMPLATE

#include <cstdio>
#include <string>

#include "HeadlessWindow.h"
#include "RtfTextEditor.h"
#include "model/project/Project.h"
#include "model/project/tree/NodeData.h"
#include "model/project/tree/NodeTree.h"
#include "model/project/tree/ProjectTree.h"
#include "platform/threads/MainThreadQueue.h"

namespace {

using namespace glx;

void Mark(CProject& project, TreeNode& node) {
  CNodeData& data = *node.Data();
  if (data.IsFolder()) {
    const std::string name = data.GetRelativePath(false).empty() ? "Home" : data.GetFolderName();
    project.WriteCaption(data.GetKey(), RtfTextEditor(name));
    project.WriteAnnotation(data.GetKey(), RtfTextEditor("The photos of " + name));
    for (size_t i = 0; i < node.Count(); ++i) Mark(project, *node.Item(i));
  } else if (data.GetSourcePath().find("(excluded)") != std::string::npos) {
    data.Excluded = true;
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: settings_table_project PROJECT SOURCE TEMPLATE\n");
    return 2;
  }
  MainThreadQueue::SetMainThread();
  CProject project;
  HeadlessWindow window;
  {
    CProject properties;
    if (!properties.Open(argv[3])) return 1;
    project.Assign(properties);
  }
  if (!project.Open(argv[1])) return 1;
  project.ImageSource = ImageSourceKind::WholeFolder;
  project.SourceFolder = argv[2];
  project.Recurse = true;
  NodeProject = &project;
  TreeNode* top = BuildProjectTree(window.Tree, project, &project);
  if (!top) return 1;
  Mark(project, *top);
  const bool saved = !project.Save(argv[1], false).Failed();
  project.Close();
  NodeProject = nullptr;
  return saved ? 0 : 1;
}
