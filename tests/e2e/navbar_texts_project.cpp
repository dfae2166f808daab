// Writes a project file over a source folder in which the top folder has a
// caption and an annotation and every image a caption, for the browser
// check of the navigation-bar page's prolog and captions.
//
//   navbar_texts_project PROJECT SOURCE

#include <cstdio>
#include <string>

#include "HeadlessWindow.h"
#include "RtfTextEditor.h"
#include "model/project/Project.h"
#include "model/project/tree/NodeData.h"
#include "model/project/tree/NodeTree.h"
#include "model/project/tree/ProjectTree.h"
#include "platform/threads/MainThreadQueue.h"

using namespace glx;

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: navbar_texts_project PROJECT SOURCE\n");
    return 2;
  }
  MainThreadQueue::SetMainThread();
  CProject project;
  HeadlessWindow window;
  if (!project.Open(argv[1])) return 1;
  project.ImageSource = ImageSourceKind::WholeFolder;
  project.SourceFolder = argv[2];
  NodeProject = &project;
  TreeNode* top = BuildProjectTree(window.Tree, project, &project);
  if (!top) return 1;
  project.WriteCaption(top->Data()->GetKey(), RtfTextEditor("Welcome to {\\b Tom's} harbour"));
  project.WriteAnnotation(top->Data()->GetKey(), RtfTextEditor("Four pictures\\par of sea & sky"));
  for (size_t i = 0; i < top->Count(); ++i) {
    const CNodeData* image = top->Item(i)->Data();
    if (!image->IsFolder()) project.WriteCaption(image->GetKey(), RtfTextEditor("Picture " + std::to_string(i + 1)));
  }
  const bool saved = !project.Save(argv[1], false).Failed();
  project.Close();
  NodeProject = nullptr;
  return saved ? 0 : 1;
}
