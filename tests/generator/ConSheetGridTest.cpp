/*
 * Checks the geometry and CSS rules TConSheet derives for a folder's thumbnails from project
 * settings. The fixture fixes selected border 1, padding 5, one caption row, four columns and a
 * 200-pixel list column. Each test builds a sheet over the root's images, changes one or two
 * settings per case, and compares sizes or rule text against values worked out from those
 * settings.
 */
#include "generator/consheet/ConSheetGrid.h"

#include "PageFixture.h"
#include "model/project/tree/NodeData.h"

namespace glx {
namespace {

using test::PageWriterTest;

class ConSheetGridTest : public PageWriterTest {
 protected:
  void SetUp() override {
    PageWriterTest::SetUp();
    project.SelectedBorderWidth = 1;
    project.ThumbnailPadding = 5;
    project.CaptionRows = 1;
    project.ContactSheetColumns = 4;
    project.ListColumnWidth = 200;
  }
};

TEST_F(ConSheetGridTest, SizesCellsRowsAndSheet) {
  const std::vector<CNodeData*> list = BuildImagesOf(root);
  const int32_t line = project.ThumbnailCaptionFont.GetTextHeight();
  // Column counts of zero or below fall back to one column. The text-list style, list style 1,
  // keeps the count as given.
  const struct {
    int32_t columns;
    int8_t listStyle;
    int32_t expectedColumns;
  } cases[] = {{4, 0, 4}, {0, 0, 1}, {-3, 0, 1}, {4, 1, 4}, {1, 1, 1}};
  for (const auto& c : cases) {
    // Packs both settings into one trace number; for example, 4 columns with list style 1 shows as
    // 41.
    SCOPED_TRACE(c.columns * 10 + c.listStyle);
    project.ContactSheetColumns = c.columns;
    project.ThumbnailListStyle = static_cast<ThumbnailListKind>(c.listStyle);
    project.ThumbnailsDiv.Margin = {3, 3, 3, 3, BlockAlign::Centre};
    TConSheet sheet(project, *root->Data(), list);
    const PixelSize largest = project.GetMaxThumbnailSize(list);
    ASSERT_GT(largest.Height, 0);
    EXPECT_EQ(sheet.GetLargestThumbnail(), largest);
    EXPECT_EQ(sheet.GetColumns(), c.expectedColumns);
    // The cell is the largest thumbnail plus 7 each way, with one caption line added to the
    // height. For a 100 by 75 thumbnail and a 16-pixel line that is 107 by 98.
    EXPECT_EQ(sheet.GetCellSize(), (PixelSize{largest.Width + 7, largest.Height + 7 + line}));
    // A row is 10 more than a cell each way, repeated across the columns. With the same thumbnail
    // and 4 columns, the width is 117 * 4 = 468.
    EXPECT_EQ(sheet.GetRowSize(), (PixelSize{(largest.Width + 17) * c.expectedColumns, largest.Height + 17 + line}));
    // This is a ceiling division of the two images by the column count: 4 columns give one row, 1
    // column gives two.
    const int32_t rows = (2 + c.expectedColumns - 1) / c.expectedColumns;
    if (c.listStyle == 1) {
      // Each column carries the layout's frame; the sheet adds none.
      EXPECT_EQ(sheet.GetOuterSize(false), (PixelSize{206 * c.expectedColumns, rows * line + 6}));
      EXPECT_EQ(sheet.GetOuterSize(true), sheet.GetOuterSize(false));
      EXPECT_EQ(sheet.GetListColumnHeight(), rows * line);
    } else {
      const PixelSize plain = sheet.GetOuterSize(false);
      EXPECT_EQ(plain, (PixelSize{sheet.GetRowSize().Width, sheet.GetRowSize().Height * rows}));
      // Passing true adds the margins on both sides, 6 per axis, but only in the thumbnail style.
      EXPECT_EQ(sheet.GetOuterSize(true), (PixelSize{plain.Width + 6, plain.Height + 6}));
    }
  }
}

// With no images the largest thumbnail is zero and there are no rows, so the height is 0 and
// includes no frame.
TEST_F(ConSheetGridTest, EmptyFolderHasNoHeight) {
  const std::vector<CNodeData*> none;
  TConSheet sheet(project, *root->Data(), none);
  EXPECT_EQ(sheet.GetLargestThumbnail(), (PixelSize{0, 0}));
  EXPECT_EQ(sheet.GetOuterSize(false).Height, 0);
}

TEST_F(ConSheetGridTest, SheetRuleMarginsFloatAndListClearing) {
  const std::vector<CNodeData*> list = BuildImagesOf(root);
  project.ThumbnailsDiv.Margin = {4, 2, 6, 8, BlockAlign::Centre};
  project.ThumbnailsDiv.Border = {1, 1, 1, 1, 0, 0x123456};
  // The margin is given as left, top, right, bottom, as the expected "2px 6px 8px 4px" shows.
  // Without a caption the side margins become auto. The cases check that position 1 floats left, 3
  // floats right and 2 does not float.
  const struct {
    bool prolog;
    int8_t position;
    int8_t listStyle;
    const char* margin;
    const char* floatText;
    const char* border;
  } cases[] = {
      {false, 1, 0, "margin: 2px auto 8px auto;", "float: none;", "border-width: 0px 0px 0px 0px;"},
      {true, 1, 0, "margin: 2px 6px 8px 4px;", "float: left;", "border-color: #000000;"},
      {true, 3, 0, "margin: 2px 6px 8px 4px;", "float: right;", "border-style: none;"},
      {true, 2, 0, "margin: 2px 6px 8px 4px;", "float: none;", "border-style: none;"},
      {false, 0, 1, "margin: 0px auto 0px auto;", "float: none;", "padding: 0px 0px 0px 0px;"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.margin) + c.floatText);
    // A caption on the root turns the prolog on for the cases that want it; an empty caption turns
    // it off.
    Caption(root, c.prolog ? "Folder" : "");
    project.ContactPrologPosition = static_cast<Placement>(c.position);
    project.ThumbnailListStyle = static_cast<ThumbnailListKind>(c.listStyle);
    TConSheet sheet(project, *root->Data(), list);
    const std::string rule = sheet.GetSheetRule();
    EXPECT_NE(rule.find(c.margin), std::string::npos) << rule;
    EXPECT_NE(rule.find(c.floatText), std::string::npos) << rule;
    EXPECT_NE(rule.find(c.border), std::string::npos) << rule;
    const std::string style = sheet.GetStyle();
    EXPECT_EQ(style.find(".GS_LISTCOL") != std::string::npos, c.listStyle == 1);
    EXPECT_EQ(style.find(".GS_CONCELL") != std::string::npos, c.listStyle == 0);
    if (c.listStyle == 1) {
      // In the list style the sheet rule's margin becomes "0px auto 0px auto", and the configured
      // margins move to the list-column rule instead.
      EXPECT_NE(style.find("  margin: 2px 6px 8px 4px;\n"), std::string::npos) << style;
    }
  }
}

}  // namespace
}  // namespace glx
