/*
 * Checks that FMCrop::ClearChildCrops clears the crops of a folder's own images, reaches images in
 * sub-folders only when recursive, and leaves sections' crops in place.
 */
#include "mainwindow/commands/CropCommands.h"

#include <gtest/gtest.h>

#include "NodeFixture.h"

namespace glx {
namespace {

using test::AddRecord;

TEST(CropCommands, ClearChildCropsReachesSubFoldersOnlyWhenRecursiveAndNeverSections) {
  for (bool recursive : {false, true}) {
    SCOPED_TRACE(recursive);
    NodeTree tree;
    const CropRect crop{1, 2, 30, 40};
    TreeNode* top = AddRecord(tree, nullptr, "top", kFolderNode);
    TreeNode* own = AddRecord(tree, top, "own.jpg", kImageNode);
    TreeNode* section = AddRecord(tree, own, "own_1", kSectionNode);
    TreeNode* sub = AddRecord(tree, top, "sub", kFolderNode);
    TreeNode* deep = AddRecord(tree, sub, "deep.jpg", kImageNode);
    // The folder itself gets no crop; only the two images and the section start with one.
    for (TreeNode* node : {own, section, deep}) node->Data()->Crop = crop;
    FMCrop::ClearChildCrops(*top, recursive);
    EXPECT_EQ(own->Data()->Crop, CropRect{});
    // A section under a cleared image keeps its crop either way.
    EXPECT_EQ(section->Data()->Crop, crop);
    EXPECT_EQ(deep->Data()->Crop, recursive ? CropRect{} : crop);
  }
}

}  // namespace
}  // namespace glx
