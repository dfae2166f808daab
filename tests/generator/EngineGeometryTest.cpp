/*
 * Checks the engine's geometry helpers table by table: margin texts by block alignment, size
 * texts, the outer pixel size of a block with its frame, a contrast colour against whichever
 * background shows, and the head rows of a folder page. Each case goes through one helper, and a
 * failure is tagged with the case's value or name. FakeFolderTexts answers the folder text lookups
 * from two maps and gives an empty string for a key it lacks.
 */
#include "generator/engine/EngineGeometry.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "model/project/FakeNodeSource.h"
#include "model/project/Project.h"
#include "model/project/properties/Background.h"
#include "model/project/properties/DivData.h"

namespace glx {
namespace {

// Alignment 0 keeps only the left margin as pixels and alignment 2 keeps only the right. Alignment
// 1 and the unnamed value 7 leave both sides auto, so the 12 and the -3 are dropped for them.
TEST(EngineGeometry, HorzMarginsLeaveTheFreeSideAuto) {
  const struct {
    uint8_t alignment;
    const char* left;
    const char* right;
  } cases[] = {
      {0, "12px", "auto"}, {1, "auto", "auto"}, {2, "auto", "-3px"}, {7, "auto", "auto"},
  };
  for (const auto& each : cases) {
    TDivData div;
    div.Margin.Left = 12;
    div.Margin.Right = -3;
    div.Margin.Alignment = static_cast<BlockAlign>(each.alignment);
    const HorzMargins margins = GetHorzMargins(div);
    EXPECT_EQ(margins.Left, each.left) << int(each.alignment);
    EXPECT_EQ(margins.Right, each.right) << int(each.alignment);
  }
}

// Only exactly -1 reads as auto. 0 and other negatives are printed as pixels, so -2 gives "-2px",
// and the height is printed on its own.
TEST(EngineGeometry, SizeTextsAreAutoOnlyForMinusOne) {
  const struct {
    int32_t value;
    const char* text;
  } cases[] = {{-1, "auto"}, {0, "0px"}, {640, "640px"}, {-2, "-2px"}};
  for (const auto& each : cases) {
    t_posize posize;
    posize.Width = each.value;
    posize.Height = 480;
    const SizeTexts texts = GetSizeTexts(posize);
    EXPECT_EQ(texts.Width, each.text);
    EXPECT_EQ(texts.Height, "480px");
  }
}

TEST(EngineGeometry, OuterSizeAddsTheFrameOnlyToASizedBlock) {
  TDivData div;
  // Of each four values, the first and third add to the width and the second and fourth to the
  // height. For a width of 50, the margin adds 1+3=4, the padding 10+30=40 and the border
  // 100+300=400.
  div.Margin = {1, 2, 3, 4, BlockAlign::Centre};
  div.Padding = {10, 20, 30, 40, BlockAlign::Centre};
  div.Border = {100, 200, 300, 400, 1, 0};
  const struct {
    int32_t width, height;
    uint8_t border_style;
    bool with_frame;
    PixelSize size;
  } cases[] = {
      {50, 60, 1, true, {50 + 400 + 4 + 40, 60 + 600 + 6 + 60}},
      {50, 60, 0, true, {50 + 4 + 40, 60 + 6 + 60}},
      {50, 60, 1, false, {50, 60}},
      {0, 60, 1, true, {0, 60}},
      {50, -1, 1, true, {50, -1}},
  };
  // The frame is added only when it is asked for and both sides are sized. A width of 0 or a
  // height of -1 returns the stored pair as it is. Border style 0 drops the border widths but
  // keeps the margin and padding.
  for (const auto& each : cases) {
    div.Posize.Width = each.width;
    div.Posize.Height = each.height;
    div.Border.Style = each.border_style;
    EXPECT_EQ(GetOuterSize(div, each.with_frame), each.size) << each.width << " " << each.height;
  }
}

TEST(EngineGeometry, ContrastColourComplementsTheEffectiveBackground) {
  t_Background own;
  t_Background container;
  own.UseContainer = false;
  own.Colour = 0x00FFFFFF;
  EXPECT_EQ(GetContrastColor(own, container), 0u);
  own.Colour = 0xFF000000;  // the top byte never shows
  EXPECT_EQ(GetContrastColor(own, container), 0x00FFFFFFu);
  own.Colour = 0x00123456;
  // Each of the low three bytes becomes 0xFF minus itself, so 0x12, 0x34 and 0x56 become 0xED,
  // 0xCB and 0xA9.
  EXPECT_EQ(GetContrastColor(own, container), 0x00EDCBA9u);
  // An image's average colour stands for the image.
  own.SetImageFile("/pictures/paper.jpg");
  own.ImageColour = 0x00FF0000;
  EXPECT_EQ(GetContrastColor(own, container), 0x0000FFFFu);
  // The container's background stands in for its own.
  own.UseContainer = true;
  // The container's colour wins here even though the own background still holds an image.
  container.Colour = 0x000000FF;
  EXPECT_EQ(GetContrastColor(own, container), 0x00FFFF00u);
}

class FakeFolderTexts : public FolderTextSource {
 public:
  std::map<std::string, std::string> captions, annotations;
  std::string GetFolderCaptionHtml(const std::string& key) const override {
    return Find(captions, key);
  }
  std::string GetFolderAnnotationHtml(const std::string& key) const override {
    return Find(annotations, key);
  }

 private:
  static std::string Find(const std::map<std::string, std::string>& texts, const std::string& key) {
    auto it = texts.find(key);
    return it == texts.end() ? std::string() : it->second;
  }
};

TEST(EngineGeometry, FolderHeadRowsCountTheLinkRowAndTheTextRow) {
  CProject project;
  NodeTree tree;
  TreeNode* root = test::AddNode(tree, nullptr, kFolderNode, "");
  TreeNode* sub = test::AddNode(tree, root, kFolderNode, "trip");
  const struct {
    const char* name;
    TreeNode* node;
    bool host_link;
    const char* caption;
    const char* annotation;
    bool has_text;
    int rows;
  } cases[] = {
      {"bare root", root, false, "", "", false, 0},
      {"root with a host link", root, true, "", "", false, 1},
      {"root with a caption", root, false, "<b>Home</b>", "", true, 1},
      {"sub-folder: back link", sub, false, "", "", false, 1},
      {"sub-folder with an annotation", sub, false, "", "Summer", true, 2},
      {"sub-folder, both texts and a host link", sub, true, "Trip", "Summer", true, 2},
  };
  // A folder page has at most one link row, which the host link and a sub-folder's back link
  // share, and at most one text row, which the caption and annotation share. The root with neither
  // has no rows.
  for (const auto& each : cases) {
    SCOPED_TRACE(each.name);
    project.IncludeHostLink = each.host_link;
    project.HostLinkLabel = "Home";
    project.HostLinkUrl = "http://example.org/";
    FakeFolderTexts texts;
    // Empty caption and annotation texts count as no text, as the bare root and back-link cases
    // show.
    texts.captions[each.node->Data()->GetKey()] = each.caption;
    texts.annotations[each.node->Data()->GetKey()] = each.annotation;
    EXPECT_EQ(HasFolderText(texts, *each.node->Data()), each.has_text);
    EXPECT_EQ(CountFolderHeadRows(project, texts, *each.node->Data()), each.rows);
  }
}

}  // namespace
}  // namespace glx
