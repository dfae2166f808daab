// A project file comes from anywhere: opening it and reading its properties,
// image records, sections and captions must take any bytes without reading
// out of bounds, and a refused file must leave the open project alone.

#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "model/project/Project.h"
#include "model/project/tree/NodeTree.h"
#include "platform/threads/MainThreadQueue.h"
#include "support/FuzzScratch.h"

namespace {

std::string& Folder() {
  static std::string folder;
  return folder;
}

const char* const kKeys[] = {"DSC00101.JPG", "DSC01010.JPG", "DSC10100.JPG", "a.jpg",
                             "0~1~ROOT~2~3~NODE~4~5"};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Folder() = glx::test::FuzzScratchFolder("project");
  ::setenv("XDG_RUNTIME_DIR", Folder().c_str(), 1);
  // Refusals show message boxes, which run on the main thread (no host here).
  glx::MainThreadQueue::SetMainThread();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = Folder() + "/input.gpf";
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

  glx::CProject project;
  if (!project.Open(path)) return 0;
  std::vector<std::unique_ptr<glx::TImageData>> images;
  project.LoadImageRecords(images);
  glx::NodeTree tree;
  for (const char* key : kKeys) {
    glx::TreeNode* node = tree.AddChild(nullptr, key);
    auto record = std::make_unique<glx::CNodeData>(node);
    record->Init(glx::kImageNode, &project, {std::string("/src/") + key, key, 1});
    node->SetData(std::move(record));
    project.ReadSections(*node);
    project.ReadCaptionText(key);
    project.GetImageAnnotationHtml(key);
    project.GetThumbnailCaptionHtml(key);
  }
  // Writing and deleting walk over whatever the file holds.
  project.MoveNodeRecords(*tree.Item(0), "moved.jpg");
  project.DeleteKeyRecords(kKeys[1]);
  project.WriteSections(*tree.Item(2));
  project.Close();
  return 0;
}
