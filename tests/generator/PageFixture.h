#pragma once
// A small exhibit for the page and style-sheet writers' tests: an open
// project file over a source tree
//   (root) a.jpg  b.jpg  sub/ c.jpg  sub/deep/ d.jpg
// whose exhibit folder is a fresh temporary folder, with fixed text metrics
// and a fixed clock. Golden files live in tests/generator/golden;
// GLX_UPDATE_GOLDEN=1 rewrites them.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "generator/pages/HtmlFile.h"
#include "model/project/FakeNodeSource.h"
#include "model/project/Project.h"
#include "model/project/ProjectFileFixture.h"
#include "model/project/text/TextMetrics.h"
#include "model/project/tree/BuildImages.h"
#include "model/project/tree/NodeData.h"
#include "model/project/tree/NodeTree.h"
#include "support/FileBytes.h"

namespace glx::test {

// Saturday, March 7, 2026, 09:05:03.
inline std::tm FixedTime() {
  std::tm t{};
  t.tm_year = 2026 - 1900;
  t.tm_mon = 2;
  t.tm_mday = 7;
  t.tm_hour = 9;
  t.tm_min = 5;
  t.tm_sec = 3;
  t.tm_wday = 6;
  return t;
}

// Caption RTF as the editor writes it, in the face and size the fixture
// gives the caption fonts, so that only what differs shows inline.
inline std::string CaptionRtf(const std::string& body) {
  return "{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial;}}\\f0\\fs20 " + body + "\\par}";
}

class PageWriterTest : public ProjectFileTest {
 protected:
  PageWriterTest() : metrics_(fixedMetrics_) { SetPageClock(FixedTime); }
  ~PageWriterTest() override {
    SetPageClock(nullptr);
    NodeProject = nullptr;
    // The node paths go back as this test found them: a page writer test
    // that follows must not link into this one's exhibit or originals.
    SetExhibitRoot(found_exhibit_root_);
    SetOriginalsFolderName(found_originals_name_);
  }

  void SetUp() override {
    ASSERT_TRUE(project.Open(Path("projects/pages.gpf")));
    exhibit = Path("exhibit");
    std::filesystem::create_directories(exhibit / "sub" / "deep");
    NodeProject = &project;
    project.ExhibitFolder = exhibit.string();
    project.ForceLowerCase = false;
    project.FileNameAsCaption = false;
    for (CHtmlFont* font : {&project.ImageCaptionFont, &project.ImageAnnotationFont}) {
      font->SetFace("Arial");
      font->SetSize("10pt");
    }
    SetExhibitRoot(project.ExhibitFolder);
    images.Sizes = {{"/src/a.jpg", {1200, 800}}, {"/src/b.jpg", {800, 1200}},
                    {"/src/sub/c.jpg", {1000, 1000}}, {"/src/sub/deep/d.jpg", {640, 480}}};
    root = AddNode(tree, nullptr, kFolderNode, "", &images, "root");
    AddNode(tree, root, kImageNode, "a.jpg", &images);
    AddNode(tree, root, kImageNode, "b.jpg", &images);
    sub = AddNode(tree, root, kFolderNode, "sub", &images);
    AddNode(tree, sub, kImageNode, "sub/c.jpg", &images);
    deep = AddNode(tree, sub, kFolderNode, "sub/deep", &images);
    AddNode(tree, deep, kImageNode, "sub/deep/d.jpg", &images);
  }

  void Caption(const TreeNode* node, const std::string& rtfBody) {
    project.WriteCaption(node->Data()->GetKey(), FakeEditor(CaptionRtf(rtfBody)));
  }
  void Annotation(const TreeNode* node, const std::string& rtfBody) {
    project.WriteAnnotation(node->Data()->GetKey(), FakeEditor(CaptionRtf(rtfBody)));
  }

  std::vector<CNodeData*> BuildImagesOf(TreeNode* node) {
    std::vector<CNodeData*> list;
    GetBuildImages(list, node);
    return list;
  }

  // Compares bytes with a golden file (or rewrites it on request).
  static void ExpectGolden(const std::string& name, const std::string& actual) {
    const std::filesystem::path path = std::filesystem::path(GLX_SOURCE_DIR) / "tests/generator/golden" / name;
    if (std::getenv("GLX_UPDATE_GOLDEN")) {
      std::ofstream(path, std::ios::binary) << actual;
      return;
    }
    ASSERT_TRUE(std::filesystem::exists(path)) << "missing golden file " << path;
    EXPECT_EQ(test::ReadFileBytes(path), actual) << "differs from golden " << name;
  }

  CProject project;
  FakeNodeSource images;
  NodeTree tree;
  TreeNode* root = nullptr;
  TreeNode* sub = nullptr;
  TreeNode* deep = nullptr;
  std::filesystem::path exhibit;

 private:
  const std::string found_exhibit_root_ = GetExhibitRoot();
  const std::string found_originals_name_ = GetOriginalsFolderName();
  FixedTextMetrics fixedMetrics_;
  ScopedTextMetrics metrics_;
};

}  // namespace glx::test
