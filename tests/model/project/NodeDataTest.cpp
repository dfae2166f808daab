/*
 * Tests CNodeData, the per-node record of a folder, image or section in a NodeTree: its keys, how
 * Init splits a path and reads stored records from a FakeNodeSource, its file-name forms, and its
 * generated thumbnail, display and original names and paths. It also covers output and thumbnail
 * sizes under rotation, crop, shadow and restraint settings. Node data reads project settings
 * through the global NodeProject and takes ids from the global NextNodeId, so the fixture sets
 * both before any node is added. Tests then change settings on the fixture's project and read the
 * results back through the nodes.
 */
#include <gtest/gtest.h>

#include "FakeNodeSource.h"
#include "model/project/Project.h"
#include "model/project/tree/NodeData.h"

namespace glx {
namespace {

using test::AddNode;
using test::FakeNodeSource;

class NodeDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Settings such as ForceLowerCase, ImageShadow and ThumbnailRestraint reach node data only
    // through this pointer.
    NodeProject = &project;
    // Ids restart at zero in each test; KeysOfFoldersImagesAndSections expects the root to get 0
    // and the section 3.
    NextNodeId = 0;
    SetExhibitRoot("/www/show/");
    SetOriginalsFolderName("g~original_images");
  }
  // Clears the global pointer so it never outlives the fixture's project.
  void TearDown() override { NodeProject = nullptr; }

  CProject project;
  NodeTree tree;
  FakeNodeSource source;
};

TEST_F(NodeDataTest, KeysOfFoldersImagesAndSections) {
  TreeNode* root = AddNode(tree, nullptr, kFolderNode, "");
  TreeNode* folder = AddNode(tree, root, kFolderNode, "Trips/2009");
  TreeNode* image = AddNode(tree, folder, kImageNode, "Trips/2009/a.JPG");
  TreeNode* section = AddNode(tree, image, kSectionNode, "Trips/2009/a.JPG");
  section->Data()->SetSectionName("Detail");
  // The root's key is a fixed string that does not depend on its path.
  EXPECT_EQ(root->Data()->GetKey(), "0~1~ROOT~2~3~NODE~4~5");
  // Folder keys use backslashes and end with one; image keys use backslashes with no trailing
  // separator; a section key is its image's key with the section name appended.
  EXPECT_EQ(folder->Data()->GetKey(), "Trips\\2009\\");
  EXPECT_EQ(image->Data()->GetKey(), "Trips\\2009\\a.JPG");
  EXPECT_EQ(section->Data()->GetKey(), "Trips\\2009\\a.JPGDetail");
  EXPECT_EQ(AddNode(tree, root, kImageNode, "top.png")->Data()->GetKey(), "top.png");
  EXPECT_EQ(root->Data()->UniqueId, 0);
  EXPECT_EQ(section->Data()->UniqueId, 3);
  // Five nodes were added, ids 0 to 4, so the next id is 5.
  EXPECT_EQ(NextNodeId, 5);
}

TEST_F(NodeDataTest, InitSplitsThePathAndReadsStoredRecords) {
  TImageData stored;
  stored.Rotation = 7;  // repaired on reading
  stored.SortIndex = 4;
  stored.Excluded = true;
  source.Images["Trips\\b.tar.png"] = stored;
  source.Folders["Trips\\"] = {9, true};
  // Sizes are keyed by the full source path, made from the /src root and the relative path.
  source.Sizes["/src/Trips/b.tar.png"] = {640, 480};
  TreeNode* folder = AddNode(tree, nullptr, kFolderNode, "Trips", &source);
  TreeNode* image = AddNode(tree, folder, kImageNode, "Trips/b.tar.png", &source);
  TreeNode* bare = AddNode(tree, folder, kImageNode, "Trips/README", &source);

  const CNodeData& f = *folder->Data();
  EXPECT_EQ(f.RelativeFolder, "Trips");
  EXPECT_EQ(f.SortIndex, 9);
  EXPECT_TRUE(f.Excluded);
  EXPECT_EQ(f.GetFolderName(), "Trips");
  EXPECT_EQ(f.GetDiskFolder(true), "/src/Trips/");
  EXPECT_EQ(f.Width, 0);

  const CNodeData& i = *image->Data();
  EXPECT_EQ(i.RelativeFolder, "Trips");
  // The name splits at its last dot, so "b.tar.png" gives "b.tar" and ".png"; "README" has no dot
  // and keeps an empty extension.
  EXPECT_EQ(i.BaseName, "b.tar");
  EXPECT_EQ(i.Extension, ".png");
  EXPECT_EQ(i.FileSize, 1000u);
  EXPECT_EQ(i.Rotation, kNotRotated);
  EXPECT_EQ(i.SortIndex, 4);
  EXPECT_TRUE(i.Excluded);
  EXPECT_EQ(i.GetSourcePath(), "/src/Trips/b.tar.png");
  EXPECT_EQ(i.GetDiskFolder(false), "/src/Trips");
  EXPECT_EQ((PixelSize{i.Width, i.Height}), (PixelSize{640, 480}));
  EXPECT_EQ(bare->Data()->BaseName, "README");
  EXPECT_EQ(bare->Data()->Extension, "");
}

TEST_F(NodeDataTest, FileNamesByForm) {
  TreeNode* image = AddNode(tree, nullptr, kImageNode, "a/pic.png");
  CNodeData& d = *image->Data();
  d.SetSectionName("Sky");
  const char* forms[] = {"pic", "pic.png", "pic.jpg", "pic (Sky)", "pic.png (Sky)", "pic.jpg (Sky)", "pic"};
  // Forms 0 to 2 give the base name, the name with its own extension and the name with .jpg; forms
  // 3 to 5 add " (Sky)" to each; form 6 gives the base name again.
  for (int form = 0; form <= 6; ++form) EXPECT_EQ(d.GetFileName(form), forms[form]) << form;
  // The extension test ignores case and accepts .JPEG, but not .jpe.
  EXPECT_TRUE(AddNode(tree, nullptr, kImageNode, "x.JPEG")->Data()->IsJpeg());
  EXPECT_FALSE(AddNode(tree, nullptr, kImageNode, "x.jpe")->Data()->IsJpeg());
}

TEST_F(NodeDataTest, GeneratedNamesOfTwins) {
  // Names in one folder -> expected thumbnail names, in the same order.
  const struct {
    std::vector<std::string> files;
    std::vector<std::string> thumbnails;
  } cases[] = {
      {{"a.jpg", "a.png"}, {"gtn~a.jpg", "gtn~a_png.jpg"}},
      {{"a.png"}, {"gtn~a.jpg"}},
      {{"A.PNG", "a.gif"}, {"gtn~A_PNG.jpg", "gtn~a_gif.jpg"}},
      {{"a.jpg", "a.jpeg"}, {"gtn~a_jpg.jpg", "gtn~a_jpeg.jpg"}},
      {{"a.jpg", "a.jpeg", "a.png"}, {"gtn~a_jpg.jpg", "gtn~a_jpeg.jpg", "gtn~a_png.jpg"}},
      {{"a.jpg", "b.jpg"}, {"gtn~a.jpg", "gtn~b.jpg"}},
      {{"A.jpg", "a.jpg", "b.jpg"}, {"gtn~A.jpg", "gtn~a_2.jpg", "gtn~b.jpg"}},
      {{"A.jpg", "a.jpg", "a.JPEG"}, {"gtn~A_jpg.jpg", "gtn~a_jpg_2.jpg", "gtn~a_JPEG.jpg"}},
  };
  for (const auto& c : cases) {
    NodeTree t;
    TreeNode* folder = AddNode(t, nullptr, kFolderNode, "f");
    for (const std::string& file : c.files) AddNode(t, folder, kImageNode, "f/" + file);
    for (size_t i = 0; i < c.files.size(); ++i) {
      const CNodeData& d = *folder->Item(i)->Data();
      EXPECT_EQ(d.GetThumbnailFileName(), c.thumbnails[i]) << c.files[i];
      // substr(4) drops the 4-character "gtn~", so the display name is the same name behind
      // "gip~".
      EXPECT_EQ(d.GetDisplayImageFileName(), "gip~" + c.thumbnails[i].substr(4)) << c.files[i];
    }
  }
}

TEST_F(NodeDataTest, SectionsOfAJpegKeepPlainNames) {
  TreeNode* image = AddNode(tree, nullptr, kImageNode, "t/a.jpg");
  for (const char* name : {"Left", "Right"}) {
    TreeNode* s = AddNode(tree, image, kSectionNode, "t/a.jpg", nullptr, name);
    s->Data()->SetSectionName(name);
  }
  // A section's name goes in parentheses right after the base name, before any suffix.
  EXPECT_EQ(image->Item(0)->Data()->GetThumbnailFileName(), "gtn~a(Left).jpg");
  // The display path is the exhibit root, the image's relative folder and the generated name.
  EXPECT_EQ(image->Item(1)->Data()->GetDisplayImagePath(), "/www/show/t/gip~a(Right).jpg");
  EXPECT_FALSE(image->Data()->HasNameTwin());
}

TEST_F(NodeDataTest, SectionsOfTwinImagesWriteDistinctNames) {
  TreeNode* folder = AddNode(tree, nullptr, kFolderNode, "t");
  for (const char* file : {"t/a.jpg", "t/a.png", "t/b.jpg", "t/b.jpeg"}) {
    TreeNode* image = AddNode(tree, folder, kImageNode, file);
    AddNode(tree, image, kSectionNode, file, nullptr, "S")->Data()->SetSectionName("S");
  }
  std::vector<std::string> names;
  for (size_t i = 0; i < folder->Count(); ++i)
    names.push_back(folder->Item(i)->GetFirstChild()->Data()->GetThumbnailFileName());
  // A section takes its image's twin suffix after its own name, so a.png's section becomes
  // a(S)_png.
  EXPECT_EQ(names, (std::vector<std::string>{"gtn~a(S).jpg", "gtn~a(S)_png.jpg",
                                             "gtn~b(S)_jpg.jpg", "gtn~b(S)_jpeg.jpg"}));
}

// Under lower-casing, names that differ only in case would write one file:
// each after the first takes the next free number; without it, and for
// ordinary names, nothing changes.
TEST_F(NodeDataTest, NamesDifferingOnlyInCaseGetDistinctOutputNames) {
  TreeNode* root = AddNode(tree, nullptr, kFolderNode, "");
  TreeNode* upper = AddNode(tree, root, kFolderNode, "Trip");
  TreeNode* lower = AddNode(tree, root, kFolderNode, "trip");
  TreeNode* inLower = AddNode(tree, lower, kImageNode, "trip/x.jpg");
  std::vector<TreeNode*> images;
  for (const char* file : {"Case.jpg", "case.jpg", "case_2.jpg", "CASE.jpg", "a.PNG", "A.png", "plain.jpg"})
    images.push_back(AddNode(tree, root, kImageNode, file));
  AddNode(tree, images[1], kSectionNode, "case.jpg")->Data()->SetSectionName("S");

  const auto displayNames = [&] {
    std::vector<std::string> names;
    for (TreeNode* image : images) names.push_back(image->Data()->GetDisplayImageFileName());
    names.push_back(images[1]->GetFirstChild()->Data()->GetThumbnailFileName());
    return names;
  };
  project.ForceLowerCase = true;
  // Under lower-casing, Case.jpg is first and keeps its name. case.jpg would collide; _2 is
  // already the own name of case_2.jpg, so it takes _3, and CASE.jpg takes _4. The section of
  // case.jpg follows its image with _3.
  EXPECT_EQ(displayNames(), (std::vector<std::string>{"gip~Case.jpg", "gip~case_3.jpg", "gip~case_2.jpg",
                                                      "gip~CASE_4.jpg", "gip~a_PNG.jpg", "gip~A_png_2.jpg",
                                                      "gip~plain.jpg", "gtn~case(S)_3.jpg"}));
  // The originals copy uses the same numbered name, so case.jpg becomes case_3.jpg there.
  EXPECT_EQ(images[1]->Data()->GetOriginalImagePath(), "/www/show/g~original_images/case_3.jpg");
  EXPECT_EQ(upper->Data()->GetExhibitFolderPath(false), "/www/show/Trip");
  // Folders are numbered the same way, and the number carries into the exhibit and originals paths
  // of the images inside.
  EXPECT_EQ(lower->Data()->GetExhibitFolderPath(false), "/www/show/trip_2");
  EXPECT_EQ(lower->Data()->GetOutputFolderName(), "trip_2");
  EXPECT_EQ(inLower->Data()->GetDisplayImagePath(), "/www/show/trip_2/gip~x.jpg");
  EXPECT_EQ(inLower->Data()->GetOriginalsFolder(false), "g~original_images/trip_2");

  project.ForceLowerCase = false;
  // With lower-casing off, each of these names gets no number.
  EXPECT_EQ(displayNames(), (std::vector<std::string>{"gip~Case.jpg", "gip~case.jpg", "gip~case_2.jpg",
                                                      "gip~CASE.jpg", "gip~a_PNG.jpg", "gip~A_png.jpg",
                                                      "gip~plain.jpg", "gtn~case(S).jpg"}));
  EXPECT_EQ(inLower->Data()->GetDisplayImagePath(), "/www/show/trip/gip~x.jpg");
}

TEST_F(NodeDataTest, PathsOfTheExhibit) {
  TreeNode* root = AddNode(tree, nullptr, kFolderNode, "");
  TreeNode* folder = AddNode(tree, root, kFolderNode, "Trips/2009");
  TreeNode* image = AddNode(tree, folder, kImageNode, "Trips/2009/a.png");
  AddNode(tree, folder, kImageNode, "Trips/2009/a.tif");
  const CNodeData& r = *root->Data();
  const CNodeData& f = *folder->Data();
  const CNodeData& i = *image->Data();
  // The root's exhibit folder is the exhibit root, with the trailing slash only when asked.
  EXPECT_EQ(r.GetExhibitFolderPath(false), "/www/show");
  EXPECT_EQ(r.GetExhibitFolderPath(true), "/www/show/");
  EXPECT_EQ(f.GetExhibitFolderPath(true), "/www/show/Trips/2009/");
  EXPECT_EQ(f.GetRelativePath(false), "Trips/2009");
  EXPECT_EQ(f.GetRelativePath(true), "Trips/2009/");
  EXPECT_EQ(f.GetFolderName(), "2009");
  EXPECT_EQ(i.GetRelativePath(false), "Trips/2009/a.png");
  // a.tif in the same folder makes a.png a twin, hence the _png suffix in all of its generated
  // names.
  EXPECT_EQ(i.GetThumbnailPath(), "/www/show/Trips/2009/gtn~a_png.jpg");
  EXPECT_EQ(i.GetDisplayImagePath(), "/www/show/Trips/2009/gip~a_png.jpg");
  EXPECT_EQ(r.GetOriginalsFolder(true), "g~original_images/");
  EXPECT_EQ(i.GetOriginalsFolder(false), "g~original_images/Trips/2009");
  EXPECT_EQ(i.GetOriginalsFolderPath(true), "/www/show/g~original_images/Trips/2009/");
  EXPECT_EQ(i.GetOriginalImagePath(), "/www/show/g~original_images/Trips/2009/a_png.jpg");
}

TEST_F(NodeDataTest, DisplayAndThumbnailSizes) {
  const struct {
    const char* what;
    int32_t w, h;
    CropRect crop;
    int32_t rotation, imageShadow, thumbShadow, restraint;
    PixelSize display, thumbnail;
  } cases[] = {
      {"landscape with shadow", 3000, 2000, {}, kNotRotated, 5, 0, 0, {600, 400}, {100, 67}},
      {"portrait", 2000, 3000, {}, kNotRotated, 0, 0, 0, {400, 600}, {67, 100}},
      {"width restraint", 2000, 3000, {}, kNotRotated, 0, 0, 1, {400, 600}, {100, 150}},
      {"height restraint", 3000, 2000, {}, kNotRotated, 0, 0, 2, {600, 400}, {150, 100}},
      {"unknown restraint", 3000, 2000, {}, kNotRotated, 0, 0, 3, {600, 400}, {0, 0}},
      // A quarter turn: the display size is fitted after the swap, the
      // thumbnail swapped after the fit.
      {"quarter turn", 3000, 1000, {}, kRotateClockwise, 0, 0, 0, {200, 600}, {33, 100}},
      {"half turn", 3000, 1000, {}, kRotateHalf, 0, 0, 0, {600, 200}, {100, 33}},
      {"thumbnail shadow", 3000, 2000, {}, kNotRotated, 0, 5, 0, {600, 400}, {105, 70}},
      {"crop", 3000, 2000, {100, 100, 400, 700}, kNotRotated, 0, 0, 0, {300, 600}, {50, 100}},
      {"small", 320, 200, {}, kNotRotated, 0, 0, 0, {320, 200}, {100, 63}},
      {"unreadable", 0, 0, {}, kNotRotated, 0, 0, 0, {0, 0}, {0, 0}},
      {"unreadable with shadow", 0, 0, {}, kNotRotated, 4, 4, 0, {4, 4}, {0, 0}},
  };
  for (const auto& c : cases) {
    project.ImageShadow = c.imageShadow;
    project.ThumbnailShadow = c.thumbShadow;
    project.ThumbnailRestraint = static_cast<ThumbnailRestraintKind>(c.restraint);
    // A node with no tree node behind it still computes sizes from the fields set here.
    CNodeData d(nullptr);
    d.Width = c.w;
    d.Height = c.h;
    d.Crop = c.crop;
    d.Rotation = c.rotation;
    EXPECT_EQ(d.GetOutputImageSize(true), c.display) << c.what;
    EXPECT_EQ(d.GetThumbnailSize(true), c.thumbnail) << c.what;
  }
}

TEST_F(NodeDataTest, SizesWithoutRotationAndLargestChild) {
  CNodeData d(nullptr);
  d.Width = 3000;
  d.Height = 1000;
  d.Rotation = kRotateCounterClockwise;
  // With false, the rotation is ignored, so 3000 x 1000 stays landscape at 600 x 200.
  EXPECT_EQ(d.GetOutputImageSize(false), (PixelSize{600, 200}));
  EXPECT_EQ(d.GetThumbnailSize(false), (PixelSize{100, 33}));
  d.UpdateMaxChildSize({50, 10});
  d.UpdateMaxChildSize({20, 70});
  // The largest child size is kept per dimension, 50 from the first and 70 from the second.
  EXPECT_EQ(d.GetMaxChildSize(), (PixelSize{50, 70}));
  d.ResetMaxChildSize();
  EXPECT_EQ(d.GetMaxChildSize(), (PixelSize{0, 0}));
}

TEST_F(NodeDataTest, MaxThumbnailSizeOfAList) {
  CNodeData wide(nullptr), tall(nullptr);
  wide.Width = 3000;
  wide.Height = 1000;
  tall.Width = 1000;
  tall.Height = 2000;
  EXPECT_EQ(project.GetMaxThumbnailSize({}), (PixelSize{0, 0}));
  // The wide thumbnail is 100 x 33 and the tall one 50 x 100; the per-dimension maximum is 100 x
  // 100.
  EXPECT_EQ(project.GetMaxThumbnailSize({&wide, &tall}), (PixelSize{100, 100}));
  tall.Rotation = kRotateClockwise;
  // Turned clockwise, the tall 1000 x 2000 image's thumbnail becomes 100 x 50.
  EXPECT_EQ(project.GetMaxThumbnailSize({&tall}), (PixelSize{100, 50}));
}

}  // namespace
}  // namespace glx
