/*
 * Tests the counting that comes before a build: CountBuildItems tallies images, folders and
 * exclusions below one node, CountBuildStats stores the tallies and a step estimate in the
 * project, and EstimateBuildSteps turns the tallies into a step count for the progress bar. The
 * first test sets the global NodeProject to a local project while it builds the tree and clears it
 * before returning, so no later test sees a dangling pointer.
 */
#include "generator/engine/BuildCounts.h"

#include <gtest/gtest.h>

#include "model/project/FakeNodeSource.h"
#include "model/project/Project.h"
#include "model/project/tree/NodeTree.h"

namespace glx {
namespace {

// Adds a node through test::AddNode and sets its exclusion mark at once, so each line of the tree
// setup can state whether the node is excluded.
TreeNode* Add(NodeTree& tree, TreeNode* parent, NodeKind kind, const std::string& path,
              bool excluded = false) {
  TreeNode* node = test::AddNode(tree, parent, kind, path);
  node->Data()->Excluded = excluded;
  return node;
}

// root: a.jpg; b.jpg (excluded) with a section; c.jpg with an excluded
// section; Sub with d.jpg; Off (excluded) with e.jpg and the folder In
// (not excluded itself) with f.jpg.
TEST(BuildCountsTest, CountsImagesFoldersAndExclusionsBelowTheNode) {
  CProject project;
  NodeProject = &project;
  NodeTree tree;
  TreeNode* root = Add(tree, nullptr, kFolderNode, "");
  Add(tree, root, kImageNode, "a.jpg");
  Add(tree, Add(tree, root, kImageNode, "b.jpg", true), kSectionNode, "b.jpg");
  Add(tree, Add(tree, root, kImageNode, "c.jpg"), kSectionNode, "c.jpg", true);
  TreeNode* sub = Add(tree, root, kFolderNode, "Sub");
  TreeNode* d = Add(tree, sub, kImageNode, "Sub/d.jpg");
  TreeNode* off = Add(tree, root, kFolderNode, "Off", true);
  Add(tree, off, kImageNode, "Off/e.jpg");
  Add(tree, Add(tree, off, kFolderNode, "Off/In"), kImageNode, "Off/In/f.jpg");

  struct Case {
    const char* what;
    TreeNode* node;
    // Stands for an excluded ancestor above the node where counting starts.
    bool excludedAbove;
    int32_t images, folders, excluded;
  };
  const Case cases[] = {
      // A folder below an excluded one counts by its own mark again.
      {"whole tree", root, false, 5, 3, 3},
      {"sub-folder", sub, false, 1, 1, 0},
      {"excluded folder", off, true, 1, 1, 1},
      {"single image", d, false, 1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BuildCounts counts;
    CountBuildItems(counts, *c.node, c.excludedAbove);
    EXPECT_EQ(counts.Images, c.images);
    EXPECT_EQ(counts.Folders, c.folders);
    EXPECT_EQ(counts.Excluded, c.excluded);
  }

  // These settings are made before CountBuildStats because its step count depends on the exhibit
  // type and on whether the build makes images.
  project.ExhibitType = ExhibitKind::ContactSheet;
  project.BuildMakesImages = true;
  CountBuildStats(project, *root);
  EXPECT_EQ(project.BuildImageCount, 5);
  EXPECT_EQ(project.BuildFolderCount, 3);
  EXPECT_EQ(project.BuildExcludedCount, 3);
  EXPECT_EQ(project.BuildStepCount, 3 * 2 + 3 * 2 + 5 * 2);
  NodeProject = nullptr;
}

TEST(BuildCountsTest, StepEstimateAddsWhatEachBuildWrites) {
  struct Case {
    int8_t type;
    bool makesImages, linksOriginals;
    // Each case uses 10 images, 3 folders and 7 exclusions; the 7 exclusions never show up in any
    // expected total.
    int32_t steps;  // for 3 folders and 10 images
  };
  // Read from the cases: each folder adds 2 steps for types 0 and 3 and 4 for type 4; making
  // images adds 2 per image (20); linking originals adds 1 per image (10); the parts add up, as in
  // type 4 with both at 12 + 20 + 10.
  const Case cases[] = {
      {0, false, false, 6},        {3, false, false, 6},       {4, false, false, 12},
      {5, true, false, 6 + 20},    {0, false, true, 6 + 10},   {0, true, true, 6 + 20 + 10},
      {4, true, true, 12 + 20 + 10}, {6, true, false, 6 + 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << int(c.type) << " images " << c.makesImages
                                    << " originals " << c.linksOriginals);
    CProject project;
    project.ExhibitType = static_cast<ExhibitKind>(c.type);
    project.BuildMakesImages = c.makesImages;
    project.LinkOriginalImage = c.linksOriginals;
    EXPECT_EQ(EstimateBuildSteps(project, {.Images = 10, .Folders = 3, .Excluded = 7}), c.steps);
  }
}

}  // namespace
}  // namespace glx
