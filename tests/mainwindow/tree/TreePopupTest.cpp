/*
 * Checks the menu layout that PopupLayoutFor derives from a PopupContext: which items are visible
 * in each case, which rotation item is ticked, when the crop dialog is enabled, and how Remove and
 * Exclude follow the image source. Each test builds contexts with designated initializers and
 * calls PopupLayoutFor. It then compares the layout's Visible, Checked or Enabled map with the
 * names expected. Shown and WithRotation turn maps and partial lists into name sets, so a whole
 * menu is compared in one assertion.
 */
#include "mainwindow/tree/TreePopup.h"

#include <gtest/gtest.h>

#include <set>

namespace glx {
namespace {

using Case = PopupContext::Case;

// The Rotation submenu and its items, with or without the separator before it.
std::set<std::string> WithRotation(std::set<std::string> shown, bool divider = true) {
  // The set absorbs duplicates, so a caller's list may already hold some of these names.
  shown.insert({"pumRotation", "pumNoRotate", "pumRotateL90", "pumRotateR90", "pumRotate180"});
  if (divider) shown.insert("pumDivRotate");
  return shown;
}

// Keeps only the names mapped to true; a name mapped to false and a missing name both count as not
// shown.
std::set<std::string> Shown(const PopupLayout& layout) {
  std::set<std::string> shown;
  for (const auto& [name, visible] : layout.Visible)
    if (visible) shown.insert(name);
  return shown;
}

TEST(TreePopup, ItemsShownPerCase) {
  struct Row {
    const char* what;
    PopupContext context;
    std::set<std::string> shown;
  };
  // Designated initializers must name fields in their declaration order, and every field left out
  // keeps its default.
  PopupContext root{.ProjectOpen = true, .Source = ImageSourceKind::WholeFolder, .What = Case::Folder,
                    .Root = true, .ThumbnailViewShown = true};
  PopupContext section{.ProjectOpen = true, .Source = ImageSourceKind::WholeFolder,
                       .What = Case::ImageOrSection, .Kind = kSectionNode, .SingleImageViewShown = true};
  PopupContext several{.ProjectOpen = true, .Source = ImageSourceKind::SelectedImages, .What = Case::Several,
                       .ThumbnailViewShown = true};
  PopupContext selectedImage{.ProjectOpen = true, .Source = ImageSourceKind::SelectedImages,
                             .What = Case::ImageOrSection, .Kind = kImageNode, .ThumbnailViewShown = true};
  PopupContext empty{.ProjectOpen = true, .What = Case::None, .TreeEmpty = true};
  const Row rows[] = {
      {"root folder", root,
       WithRotation({"pumTreeRefresh", "pumDivRoot", "pumTreeBuildAll", "pumTreeHtml", "pumDivCrop",
                     "pumCropping", "pumDivDelete", "pumRebuildThumbnails", "pumExclude"})},
      {"section", section,
       WithRotation({"pumTreeImage", "pumTreeHtml", "pumDivCrop", "pumCropping", "pumDivSection",
                     "pumRenameSection", "pumRemoveSection"})},
      {"several", several,
       WithRotation({"pumCropping", "pumDivDelete", "pumDelete", "pumDivExclude", "pumRemove"}, false)},
      {"selected image", selectedImage,
       WithRotation({"pumTreeImage", "pumTreeHtml", "pumFullView", "pumDivFullView", "pumDivCrop",
                     "pumCropping", "pumDivSection", "pumAddSection", "pumDivDelete", "pumDelete",
                     "pumDivRefreshBrowser", "pumRefreshThumbnail", "pumDivExclude", "pumRemove"})},
      {"empty tree", empty, {"pumTreeRefresh"}},
  };
  // The row's label is streamed into the failure message, so a mismatch says which case broke.
  for (const Row& row : rows) EXPECT_EQ(Shown(PopupLayoutFor(row.context)), row.shown) << row.what;
}

TEST(TreePopup, TheImagesRotationIsTickedAndStrayValuesTickNoRotation) {
  struct Row {
    int32_t rotation;
    const char* ticked;
  };
  // The values 3 and -1 are outside the four named rotations, and both must tick pumNoRotate just
  // as kNotRotated does.
  for (const Row row : {Row{kRotateClockwise, "pumRotateR90"}, Row{kRotateHalf, "pumRotate180"},
                        Row{kRotateCounterClockwise, "pumRotateL90"}, Row{kNotRotated, "pumNoRotate"},
                        Row{3, "pumNoRotate"}, Row{-1, "pumNoRotate"}}) {
    PopupContext c{.ProjectOpen = true, .What = Case::ImageOrSection, .Kind = kSectionNode,
                   .Rotation = row.rotation};
    std::set<std::string> ticked;
    for (const auto& [name, checked] : PopupLayoutFor(c).Checked)
      if (checked) ticked.insert(name);
    // A one-name set means exactly one item is ticked, not merely that the expected one is.
    EXPECT_EQ(ticked, std::set<std::string>{row.ticked}) << row.rotation;
  }
  // A folder's items keep their ticks.
  PopupContext folder{.ProjectOpen = true, .What = Case::Folder};
  // For a folder the Checked map is empty, so the layout sets no item's tick either way.
  EXPECT_TRUE(PopupLayoutFor(folder).Checked.empty());
}

TEST(TreePopup, SetCropRectangleOnlyInTheImageViewInCropMode) {
  struct Row {
    bool thumbnails, cropMode, enabled;
  };
  // The three rows are the image view in crop mode (enabled), the image view without crop mode,
  // and the thumbnail view in crop mode (both disabled).
  for (const Row row : {Row{false, true, true}, Row{false, false, false}, Row{true, true, false}}) {
    PopupContext c{.ProjectOpen = true, .What = Case::ImageOrSection, .Kind = kImageNode,
                   .ThumbnailViewShown = row.thumbnails, .SingleImageViewShown = !row.thumbnails,
                   .CropMode = row.cropMode};
    // at() throws on a missing key, so this also requires pumCropDialog to be in Enabled for every
    // such context.
    EXPECT_EQ(PopupLayoutFor(c).Enabled.at("pumCropDialog"), row.enabled);
  }
  PopupContext folder{.ProjectOpen = true, .What = Case::Folder};
  EXPECT_FALSE(PopupLayoutFor(folder).Enabled.at("pumCropDialog"));
}

TEST(TreePopup, RemoveOnlyForSelectedImagesExcludeOnlyForFolders) {
  // Each case is tried with both sources: under WholeFolder Remove is hidden, and under
  // SelectedImages Exclude is hidden.
  for (Case what : {Case::Folder, Case::ImageOrSection, Case::Several}) {
    PopupContext c{.ProjectOpen = true, .Source = ImageSourceKind::WholeFolder, .What = what};
    EXPECT_FALSE(PopupLayoutFor(c).Visible.at("pumRemove"));
    c.Source = ImageSourceKind::SelectedImages;
    EXPECT_FALSE(PopupLayoutFor(c).Visible.at("pumExclude"));
  }
}

}  // namespace
}  // namespace glx
