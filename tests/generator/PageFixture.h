#pragma once
// A small exhibit for the writers' tests: a project over a source tree
//   (root) a.jpg  b.jpg  sub/ c.jpg  sub/deep/ d.jpg
// whose exhibit folder is a fresh temporary folder, fixed text metrics, a
// fixed clock and caption texts set by key. Golden files live in
// tests/generator/golden; GLX_UPDATE_GOLDEN=1 rewrites them.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <unistd.h>

#include "generator/PageSources.h"
#include "model/project/BuildImages.h"
#include "model/project/FakeNodeSource.h"
#include "model/project/NodeTree.h"
#include "model/project/Project.h"
#include "model/project/TextMetrics.h"

namespace glx::test {

inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

class FakePageSources : public ProjectPageSources {
 public:
  std::map<std::string, std::string> Captions, Annotations, FolderCaptions, FolderAnnotations;
  std::map<std::string, PixelSize> Dimensions;

  std::string GetImageCaptionHtml(CProject&, const std::string& key) const override {
    return Find(Captions, key);
  }
  std::string GetImageAnnotationHtml(CProject&, const std::string& key) const override {
    return Find(Annotations, key);
  }
  std::string GetFolderCaptionHtml(CProject&, const std::string& key) const override {
    return Find(FolderCaptions, key);
  }
  std::string GetFolderAnnotationHtml(CProject&, const std::string& key) const override {
    return Find(FolderAnnotations, key);
  }
  std::string GetCaptionText(CProject&, const CNodeData& node, int, bool, bool) const override {
    return Find(Captions, node.GetKey());
  }
  PixelSize GetFileDimensions(const std::string& path) const override {
    auto it = Dimensions.find(path);
    return it == Dimensions.end() ? PixelSize{} : it->second;
  }
  std::tm LocalTime() const override {
    std::tm t{};
    t.tm_year = 2026 - 1900;
    t.tm_mon = 2;  // March
    t.tm_mday = 7;
    t.tm_hour = 9;
    t.tm_min = 5;
    t.tm_sec = 3;
    t.tm_wday = 6;
    return t;
  }

 private:
  static std::string Find(const std::map<std::string, std::string>& map, const std::string& key) {
    auto it = map.find(key);
    return it == map.end() ? std::string() : it->second;
  }
};

class PageWriterTest : public ::testing::Test {
 protected:
  PageWriterTest() : metrics_(fixedMetrics_), sources_(texts) {}

  void SetUp() override {
    exhibit = std::filesystem::temp_directory_path() /
              ("glx_gen_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(exhibit);
    std::filesystem::create_directories(exhibit / "sub" / "deep");
    NodeProject = &project;
    project.ExhibitFolder = exhibit.string();
    project.ForceLowerCase = false;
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
  void TearDown() override {
    NodeProject = nullptr;
    std::filesystem::remove_all(exhibit);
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
    EXPECT_EQ(ReadFile(path), actual) << "differs from golden " << name;
  }

  FakePageSources texts;
  CProject project;
  FakeNodeSource images;
  NodeTree tree;
  TreeNode* root = nullptr;
  TreeNode* sub = nullptr;
  TreeNode* deep = nullptr;
  std::filesystem::path exhibit;

 private:
  FixedTextMetrics fixedMetrics_;
  ScopedTextMetrics metrics_;
  ScopedPageSources sources_;
};

}  // namespace glx::test
