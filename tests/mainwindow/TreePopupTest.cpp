/*
 * Tests PopupLayoutFor, which maps a PopupContext (project state, image source, what is selected,
 * node kind, shown view, crop mode) to maps from the tree popup's item names to visible and
 * enabled flags. One table compares the exact set of shown items for each case. The other tests
 * check when the crop dialog is enabled and which of remove and exclude appears for each image
 * source.
 */
#include "mainwindow/TreePopup.h"

#include <gtest/gtest.h>

#include <set>

namespace glx {
namespace {

using Case = PopupContext::Case;

// Only names whose Visible flag is true are collected, so a hidden item and an item missing from
// the map look the same here.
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
  // Fields left out of the designated initializers keep their defaults, so each context sets only
  // what its case needs.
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
       {"pumTreeRefresh", "pumDivRoot", "pumTreeBuildAll", "pumTreeHtml", "pumDivCrop", "pumCropping",
        "pumDivDelete", "pumRebuildThumbnails", "pumExclude"}},
      {"section", section,
       {"pumTreeImage", "pumTreeHtml", "pumDivCrop", "pumCropping", "pumDivSection", "pumRenameSection",
        "pumRemoveSection"}},
      {"several", several, {"pumCropping", "pumDivDelete", "pumDelete", "pumDivExclude", "pumRemove"}},
      {"selected image", selectedImage,
       {"pumTreeImage", "pumTreeHtml", "pumFullView", "pumDivFullView", "pumDivCrop", "pumCropping",
        "pumDivSection", "pumAddSection", "pumDivDelete", "pumDelete", "pumDivRefreshBrowser",
        "pumRefreshThumbnail", "pumDivExclude", "pumRemove"}},
      {"empty tree", empty, {"pumTreeRefresh"}},
  };
  for (const Row& row : rows) EXPECT_EQ(Shown(PopupLayoutFor(row.context)), row.shown) << row.what;
}

TEST(TreePopup, SetCropRectangleOnlyInTheImageViewInCropMode) {
  struct Row {
    bool thumbnails, cropMode, enabled;
  };
  // An image view in crop mode enables the item; the image view without crop mode does not, and
  // neither does the thumbnail view in crop mode.
  for (const Row row : {Row{false, true, true}, Row{false, false, false}, Row{true, true, false}}) {
    PopupContext c{.ProjectOpen = true, .What = Case::ImageOrSection, .Kind = kImageNode,
                   .ThumbnailViewShown = row.thumbnails, .SingleImageViewShown = !row.thumbnails,
                   .CropMode = row.cropMode};
    EXPECT_EQ(PopupLayoutFor(c).Enabled.at("pumCropDialog"), row.enabled);
  }
  PopupContext folder{.ProjectOpen = true, .What = Case::Folder};
  EXPECT_FALSE(PopupLayoutFor(folder).Enabled.at("pumCropDialog"));
}

TEST(TreePopup, RemoveOnlyForSelectedImagesExcludeOnlyForFolders) {
  // For every selection case, pumRemove is hidden for a whole-folder source and pumExclude for
  // selected images; at() throws if either name is missing from the map.
  for (Case what : {Case::Folder, Case::ImageOrSection, Case::Several}) {
    PopupContext c{.ProjectOpen = true, .Source = ImageSourceKind::WholeFolder, .What = what};
    EXPECT_FALSE(PopupLayoutFor(c).Visible.at("pumRemove"));
    c.Source = ImageSourceKind::SelectedImages;
    EXPECT_FALSE(PopupLayoutFor(c).Visible.at("pumExclude"));
  }
}

}  // namespace
}  // namespace glx
