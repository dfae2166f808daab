// Writes the part of an exhibit the original-image page needs, for the
// browser check: for every folder of the source tree, the originals copied
// by the image maker, the original-image page and its style sheet, and a
// small page beside the folder's pages that opens originals through the
// opener script, as the navigation-bar and contact-sheet pages do. Names are
// lower-cased and pages take the ".html" extension, so that the check sees
// the names the build writes rather than the templates' own.
//
//   original_page_exhibit SOURCE EXHIBIT

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "generator/engine/MakeImages.h"
#include "generator/pages/ExhibitBase.h"
#include "generator/pages/FullResCss.h"
#include "generator/pages/FullResHtml.h"
#include "generator/pages/GeneratedPaths.h"
#include "model/imaging/Image.h"
#include "model/project/Project.h"
#include "model/project/tree/BuildImages.h"
#include "model/project/tree/NodeData.h"
#include "model/project/tree/NodeTree.h"
#include "model/project/tree/ProjectTree.h"
#include "platform/Format.h"
#include "platform/StringTable.h"

namespace {

using namespace glx;

// Every sub-folder reads as excluded, so that each folder keeps its own
// images beside its sub-folders in the tree and the check sees originals at
// both levels.
class ImageHeaders : public NodeInitSource {
 public:
  bool ReadImageData(const std::string&, TImageData&) const override { return false; }
  bool ReadFolderData(const std::string& key, t_FolderData& data) const override {
    data.Excluded = key != CNodeData::kRootKey;
    return true;
  }
  ImageFileSizes GetFileDimensions(const std::string& path) const override {
    return ReadImageFileSizes(path);
  }
};

// A page of the folder with one link per image opening its original, the
// way the exhibit kinds' pages call the opener.
void WriteOpenerPage(const CProject& project, const CNodeData& folder, size_t imageCount) {
  std::string body;
  for (size_t i = 0; i < imageCount; ++i) {
    body += Format("<P><SPAN id=\"open%d\" onclick=\"OpenFullRes(%d)\">Original %d</SPAN></P>\n",
                   static_cast<int>(i), static_cast<int>(i), static_cast<int>(i));
  }
  std::string page(LoadStr(1000));
  page += "\n<HTML>\n<HEAD>\n  <TITLE>Originals</TITLE>\n</HEAD>\n<BODY onunload=\"PageUnloaded()\">\n";
  page += body;
  page += LoadStr(1013);
  page += "\n" + MakeOriginalImageOpener(project, folder);
  page += LoadStr(1014);
  page += "</BODY>\n</HTML>\n";
  const std::string path = GeneratedPath(project, folder.GetExhibitFolderPath(true) + "index.htm");
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << page;
}

void WriteFolder(CProject& project, TreeNode* node) {
  CNodeData& folder = *node->Data();
  std::vector<CNodeData*> images;
  TreeNode* built = node;
  GetBuildImages(images, built);
  std::filesystem::create_directories(GeneratedPath(project, folder.GetOriginalsFolderPath(false)));
  TMakeImages maker(&project, &images, nullptr);
  for (CNodeData* image : images) maker.CopyOriginal(*image);
  {
    TFullResHtml page(project, images);
    page.Write(node);
  }
  TExhibitBase layout(project, folder);
  TFullResCss css(layout);
  css.Write(folder);
  WriteOpenerPage(project, folder, images.size());
}

void WriteTree(CProject& project, TreeNode* node) {
  WriteFolder(project, node);
  for (size_t i = 0; i < node->Count(); ++i) {
    TreeNode* child = node->Item(i);
    if (child->Data() && child->Data()->IsFolder()) WriteTree(project, child);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: original_page_exhibit SOURCE EXHIBIT\n");
    return 2;
  }
  CProject project;
  project.ImageSource = ImageSourceKind::WholeFolder;
  project.Recurse = true;
  project.LinkOriginalImage = true;
  project.ForceLowerCase = true;
  project.HtmlExtension = PageExtension::Html;
  project.PageTitle = "Originals";
  project.SourceFolder = std::filesystem::absolute(argv[1]).lexically_normal().string();
  project.ExhibitFolder = std::filesystem::absolute(argv[2]).lexically_normal().string();
  while (project.ExhibitFolder.size() > 1 && project.ExhibitFolder.back() == '/') project.ExhibitFolder.pop_back();
  std::filesystem::create_directories(project.ExhibitFolder);

  NodeProject = &project;
  SetExhibitRoot(project.ExhibitFolder);
  SetOriginalsFolderName("g~original_images");
  NodeTree tree;
  const ImageHeaders headers;
  TreeNode* root = BuildProjectTree(tree, project, &headers);
  if (!root) {
    std::fprintf(stderr, "original_page_exhibit: no source folder %s\n", project.SourceFolder.c_str());
    return 1;
  }
  // A background image, copied to the exhibit root as the engine copies it,
  // shows that the sheet addresses it from the originals folder.
  const std::string background = project.SourceFolder + "/Red Barn.jpg";
  project.ExhibitBackground.SetImageFile(background);
  std::filesystem::copy_file(background, project.ExhibitFolder + "/gbg~Red Barn.jpg",
                             std::filesystem::copy_options::overwrite_existing);
  WriteTree(project, root);
  return 0;
}
