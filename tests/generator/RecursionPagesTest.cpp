/*
 * Tests the index page and style sheet written for a folder that has sub-folders.
 * FolderIndexPageTest adds more folders to the page fixture's tree. WriteIndex then builds one
 * TRecursionExhibit layout for a node, writes the page with TRecursionHtml and the sheet with
 * TRecursionCss into that node's folder below the exhibit, and keeps the sheet's cell and row
 * sizes in fields. Project settings changed before WriteIndex decide what is written, so the tests
 * set them and then check the page's bytes against golden files or search them for pieces of
 * markup.
 */
#include <gtest/gtest.h>

#include <string>

#include "PageFixture.h"
#include "generator/folderindex/RecursionCss.h"
#include "generator/folderindex/RecursionExhibit.h"
#include "generator/folderindex/RecursionHtml.h"
#include "generator/pages/HtmlFile.h"
#include "support/FileBytes.h"

namespace glx {
namespace {

using test::PageWriterTest;

// Each search restarts one byte past the last match, so overlapping pieces count too: "aa" in
// "aaa" counts 2.
size_t CountOf(const std::string& text, const std::string& piece) {
  size_t count = 0;
  for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) ++count;
  return count;
}

// The fixture's tree, with more sub-folders beside "sub" at the root:
//   My Trip/ (no images of its own) inner/ e.jpg
//   empty/ (no image at any depth)
//   gone/ f.jpg (excluded)
class FolderIndexPageTest : public PageWriterTest {
 protected:
  // Only "My Trip" gets a directory on disk; "empty" has no image at any depth, and "gone" is
  // excluded, so neither of them adds a picture to a page.
  void SetUp() override {
    PageWriterTest::SetUp();
    std::filesystem::create_directories(exhibit / "My Trip");
    trip = test::AddNode(tree, root, kFolderNode, "My Trip", &images);
    TreeNode* inner = test::AddNode(tree, trip, kFolderNode, "My Trip/inner", &images);
    test::AddNode(tree, inner, kImageNode, "My Trip/inner/e.jpg", &images);
    test::AddNode(tree, root, kFolderNode, "empty", &images);
    TreeNode* gone = test::AddNode(tree, root, kFolderNode, "gone", &images);
    test::AddNode(tree, gone, kImageNode, "gone/f.jpg", &images);
    gone->Data()->Excluded = true;
    // Base settings (user captions, annotations, three columns) that single tests override.
    project.FolderPageCaption = FolderCaptionKind::UserCaption;
    project.FolderPageAnnotation = true;
    project.FolderPageColumns = 3;
  }

  // Writes node's index page and style sheet; returns the page's bytes.
  std::string WriteIndex(TreeNode* node) {
    // The page and the sheet share this one layout, so the sizes read from the sheet describe the
    // same grid the page uses.
    TRecursionExhibit layout(project, *node->Data());
    const std::string relative = node->Data()->GetRelativePath(false);
    // The root's relative path is empty; exhibit / "" would leave a trailing separator, so the
    // root's folder is used as it is.
    const std::string folder = relative.empty() ? exhibit.string() : (exhibit / relative).string();
    TRecursionHtml page(layout);
    EXPECT_TRUE(page.Write(folder, node));
    page.Close();
    TRecursionCss css(layout);
    EXPECT_TRUE(css.Write(*node->Data()));
    css.Close();
    cell = css.CellSize;
    row = css.RowSize;
    return test::ReadFileBytes(page.PageFileName(folder, node->Level()));
  }
  // With an empty relative path this reads the root's sheet.
  std::string StyleSheetOf(const std::string& relative) {
    return test::ReadFileBytes(exhibit / relative / "gss~styles.css");
  }

  TreeNode* trip = nullptr;
  t_posize cell, row;
};

// Caption markup, an ampersand and angle brackets in the title all reach the golden files, which
// are compared byte for byte.
TEST_F(FolderIndexPageTest, GridPageAndStyleSheetMatchGolden) {
  Caption(root, "\\b Holidays\\b0");
  Caption(sub, "Summer & sea");
  Annotation(sub, "First line\\par second line");
  project.PageTitle = "Trips <2026>";
  ExpectGolden("folderindex/root_grid.htm", WriteIndex(root));
  ExpectGolden("folderindex/root_grid.css", StyleSheetOf(""));
}

TEST_F(FolderIndexPageTest, SimpleListPageBelowTheRootMatchesGolden) {
  project.FolderPageSimpleList = true;
  project.ForceLowerCase = true;
  test::AddNode(tree, sub, kFolderNode, "sub/Other Place", &images);
  ExpectGolden("folderindex/sub_list.htm", WriteIndex(sub));
  ExpectGolden("folderindex/sub_list.css", StyleSheetOf("sub"));
}

TEST_F(FolderIndexPageTest, EntriesFillRowsOrListColumnsInTreeOrder) {
  struct Case {
    int32_t columns;
    int extraFolders;  // beside the fixture's three shown sub-folders
    bool simpleList;
    size_t rows, cells;
  };
  // Worked numbers: sub, My Trip and empty are shown, so adding 4 folders gives 7 entries. A grid
  // of 3 columns holds rows of 3, 3 and 1. A simple list has one row of 3 cells holding 3, 2 and 2
  // entries.
  const Case cases[] = {
      {3, 4, false, 3, 7},  // rows of 3, 3 and 1
      {3, 4, true, 1, 3},   // one row: cells of 3, 2 and 2 entries
      {4, 0, true, 1, 3},   // fewer entries than columns: one cell each
      {0, 0, false, 3, 3},  // no columns counts as one
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.columns << " columns, list " << c.simpleList);
    std::vector<TreeNode*> extra;
    for (int i = 0; i < c.extraFolders; ++i)
      extra.push_back(test::AddNode(tree, root, kFolderNode, "x" + std::to_string(i), &images));
    project.FolderPageColumns = c.columns;
    project.FolderPageSimpleList = c.simpleList;
    const std::string page = WriteIndex(root);
    EXPECT_EQ(CountOf(page, "class=\"GS_RECURROW\""), c.rows);
    EXPECT_EQ(CountOf(page, "CLASS=\"GS_RECURCELL\""), c.cells);
    // The excluded folder never appears, and entries keep tree order: sub comes before My Trip.
    EXPECT_EQ(page.find("gone"), std::string::npos);
    EXPECT_LT(page.find("sub/exhibit.htm"), page.find("My%20Trip/exhibit.htm"));
    if (c.simpleList) {
      // 3 columns, 7 entries: 3, then 2 and 2, each entry after the first
      // of its cell behind a break.
      EXPECT_EQ(CountOf(page, "<br>"), c.extraFolders == 4 ? 4u : 0u);
      EXPECT_EQ(cell.Height, (c.extraFolders == 4 ? 3 : 1) * project.FolderCaptionFont.GetTextHeight());
    }
    // The extra folders are removed, so the next case starts again from the three shown ones.
    for (TreeNode* node : extra) tree.Delete(node);
  }
}

TEST_F(FolderIndexPageTest, EntryTextFollowsCaptionModeThumbnailsAndAnnotation) {
  Caption(sub, "Sea");
  Annotation(sub, "Waves\\par and sand");
  struct Case {
    int8_t captionMode;
    bool thumbnails, annotation;
    std::vector<std::string> present, absent;
  };
  // Mode 2 with thumbnails puts the folder's picture path in NAME and writes no caption. Mode 2
  // without thumbnails links the folder name. Mode 0 shows the folder name and the shortened
  // annotation. Mode 1 shows the user caption "Sea".
  const Case cases[] = {
      {2, true, false, {"<A HREF=\"sub/exhibit.htm\" NAME=\"sub\\deep\\d.jpg\">", "GID_RT0"},
       {"GS_RECURCAPTION", "GS_RECURANNOTATION"}},
      {2, false, true, {"<A CLASS=\"GS_RECURCAPTIONLINK\" HREF=\"sub/exhibit.htm\" NAME=\"sub\\deep\\d.jpg\">\r\nsub\r\n</A>"},
       {"GID_RT0", "Waves"}},
      {0, true, true, {"<span CLASS=\"GS_RECURCAPTION\">\r\nsub\r\n</span>", "<P CLASS=\"GS_RECURANNOTATION\">\r\nWaves ...\r\n</P>"},
       {"Sea"}},
      {1, false, true, {"\r\nSea\r\n</A>", "<P CLASS=\"GS_RECURANNOTATION\">\r\nWaves ..."}, {"GID_RT0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "caption mode " << int(c.captionMode) << " thumbnails " << c.thumbnails);
    project.FolderPageCaption = static_cast<FolderCaptionKind>(c.captionMode);
    project.FolderPageThumbnails = c.thumbnails;
    project.FolderPageAnnotation = c.annotation;
    const std::string page = WriteIndex(root);
    for (const std::string& piece : c.present) EXPECT_NE(page.find(piece), std::string::npos) << piece;
    for (const std::string& piece : c.absent) EXPECT_EQ(page.find(piece), std::string::npos) << piece;
  }
}

TEST_F(FolderIndexPageTest, ThumbnailsComeFromImagesThatLeafBuildsMakeRelativeToThePage) {
  project.FolderPageThumbnails = true;
  const std::string rootPage = WriteIndex(root);
  // sub has an image of its own, but as an index folder its images are not
  // built: its picture is the first one of a leaf below it.
  EXPECT_NE(rootPage.find("SRC=\"sub/deep/gtn~d.jpg\""), std::string::npos);
  EXPECT_EQ(rootPage.find("gtn~c.jpg"), std::string::npos);
  EXPECT_NE(rootPage.find("SRC=\"My%20Trip/inner/gtn~e.jpg\""), std::string::npos);
  // A folder without any image keeps its link, without a picture.
  EXPECT_NE(rootPage.find("<A HREF=\"empty/exhibit.htm\" NAME=\"\">\r\n</A>"), std::string::npos);
  const std::string subPage = WriteIndex(sub);
  EXPECT_NE(subPage.find("SRC=\"deep/gtn~d.jpg\""), std::string::npos);
  // A photo the leaf's build could not read has no thumbnail: the next one
  // that was made stands in, and a leaf with none built shows no picture.
  TreeNode* inner = trip->Item(0);
  test::AddNode(tree, inner, kImageNode, "My Trip/inner/g.jpg", &images);
  inner->Item(0)->Data()->Unreadable = true;
  deep->Item(0)->Data()->Unreadable = true;
  const std::string leftOut = WriteIndex(root);
  EXPECT_NE(leftOut.find("SRC=\"My%20Trip/inner/gtn~g.jpg\""), std::string::npos);
  EXPECT_EQ(leftOut.find("gtn~e.jpg"), std::string::npos);
  EXPECT_NE(leftOut.find("<A HREF=\"sub/exhibit.htm\" NAME=\"\">\r\n</A>"), std::string::npos);
  // Forced lower case also lower-cases the link to the folder.
  project.ForceLowerCase = true;
  EXPECT_NE(WriteIndex(root).find("HREF=\"my%20trip/exhibit.htm\""), std::string::npos);
}

// The list styles make no thumbnails: a folder's picture is then the display
// image its leaf's build made, drawn at its thumbnail's size.
TEST_F(FolderIndexPageTest, WithoutThumbnailsAFolderShowsItsDisplayImageAtThumbnailSize) {
  project.FolderPageThumbnails = true;
  // The thumbnail size is computed from the photo's own data, so the expected WIDTH and HEIGHT
  // follow the fixture's image.
  const PixelSize thumbnail = deep->Item(0)->Data()->GetThumbnailSize(true);
  ASSERT_GT(thumbnail.Width, 0);
  const std::string picture = "SRC=\"sub/deep/gip~d.jpg\" WIDTH=\"" + std::to_string(thumbnail.Width) +
                              "\" HEIGHT=\"" + std::to_string(thumbnail.Height) + "\" ALT=\"\">";
  for (const ThumbnailListKind style : {ThumbnailListKind::TextList, ThumbnailListKind::SlideShow}) {
    SCOPED_TRACE(static_cast<int>(style));
    project.ThumbnailListStyle = style;
    const std::string page = WriteIndex(root);
    EXPECT_NE(page.find(picture), std::string::npos) << page;
    EXPECT_NE(page.find("SRC=\"My%20Trip/inner/gip~e.jpg\""), std::string::npos);
    // No gtn~ file is named at all, since the list styles make no thumbnails.
    EXPECT_EQ(page.find("gtn~"), std::string::npos);
  }
}

TEST_F(FolderIndexPageTest, ShortenTextKeepsTheFirstLineUpTo300BytesOnCharacterBoundaries) {
  // 400 bytes of "word " repeated; byte 299 is a blank, so the cut lands there and the trailing
  // blank is dropped before " ..." is added.
  const std::string words = [] {
    std::string text;
    while (text.size() < 400) text += "word ";
    return text.substr(0, 400);
  }();
  // A two-byte UTF-8 character. With 299 'a's it fills bytes 299 and 300 and is dropped; with 298
  // 'a's it ends at byte 300 and is kept.
  const std::string e = "\xC3\xA9";  // é
  struct Case {
    const char* what;
    std::string in, out;
  };
  const Case cases[] = {
      {"empty", "", ""},
      {"unchanged", "short", "short"},
      {"two lines", "first\nsecond", "first ..."},
      {"trimmed", "  padded \t", "padded ..."},
      {"long with blanks", words, words.substr(0, 299) + " ..."},
      {"long without blanks", std::string(400, 'x'), std::string(400, 'x')},
      // The last break byte at or before 300 begins a character that runs
      // past 300: the cut goes before it.
      {"character across 300", std::string(299, 'a') + e + std::string(100, 'b'), std::string(299, 'a') + " ..."},
      {"character ending at 300", std::string(298, 'a') + e + std::string(100, 'b'),
       std::string(298, 'a') + e + " ..."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string text = c.in;
    TRecursionHtml::ShortenText(text);
    EXPECT_EQ(text, c.out);
  }
}

TEST_F(FolderIndexPageTest, StyleSheetSizesFollowColumnsPaddingAndBorders) {
  struct Case {
    int32_t columns;
    bool borders;
    int32_t cellWidth, rowWidth, rowHeight;
    const char* cellFloat;
  };
  // Cell width and height stay 22. A row is 48 wide per column with borders and 46 without. Zero
  // columns behaves like one column, and cells float left only when there is more than one column.
  const Case cases[] = {
      {1, true, 22, 48, 48, "float: none;"},
      {3, true, 22, 3 * 48, 48, "float: left;"},
      {0, true, 22, 48, 48, "float: none;"},
      {1, false, 22, 46, 46, "float: none;"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.columns << " columns, borders " << c.borders);
    project.FolderPageColumns = c.columns;
    project.FolderPageCellBorders = c.borders;
    WriteIndex(root);
    EXPECT_EQ(cell.Width, c.cellWidth);
    EXPECT_EQ(cell.Height, 22);
    EXPECT_EQ(row.Width, c.rowWidth);
    EXPECT_EQ(row.Height, c.rowHeight);
    const std::string css = StyleSheetOf("");
    EXPECT_NE(css.find(c.cellFloat), std::string::npos);
    EXPECT_NE(css.find(c.borders ? "padding: 10px;\n  border-width: 1px;" : "padding: 10px;\n  border-width: 0px;"),
              std::string::npos);
  }
  // A centred margin writes auto for both sides, with 5px and 7px as the other two values.
  project.FolderPageDiv.Margin = {0, 5, 0, 7, BlockAlign::Centre};
  WriteIndex(root);
  EXPECT_NE(StyleSheetOf("").find("margin: 5px auto 7px auto;"), std::string::npos);
}

}  // namespace
}  // namespace glx
