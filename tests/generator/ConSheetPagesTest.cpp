/*
 * Writes a folder's contact-sheet page, image page and style sheet with the same writer classes
 * the engine uses, then checks them against golden files or specific fragments. WriteFolder builds
 * one TConExhibit per folder and passes it to the sheet, image-page and CSS writers in that order.
 * It reads the three files back only after the writers are gone. The fixture sets up a two-column
 * sheet with user captions on the root's two images. Helpers add folders of same-sized images and
 * count the items in each list column.
 */
#include <functional>

#include "PageFixture.h"
#include "generator/consheet/ConSheetCss.h"
#include "generator/consheet/ConSheetExhibit.h"
#include "generator/consheet/ConSheetHtml.h"
#include "generator/consheet/ConSheetImageHtml.h"
#include "generator/pages/GeneratedPaths.h"
#include "model/project/tree/NodeData.h"
#include "support/FileBytes.h"

namespace glx {
namespace {

using test::PageWriterTest;

class ConSheetPagesTest : public PageWriterTest {
 protected:
  void SetUp() override {
    PageWriterTest::SetUp();
    project.PageTitle = "Sheet";
    project.ContactSheetColumns = 2;
    project.ThumbnailPadding = 4;
    project.SelectedBorderWidth = 2;
    project.SelectedBorderColour = 0x0000FF;
    project.CaptionRows = 1;
    project.ListColumnWidth = 120;
    project.ThumbnailsDiv.Margin = {3, 3, 3, 3, BlockAlign::Centre};
    project.ThumbnailCaptionFont.SetFace("Arial");
    project.ThumbnailCaption = ThumbnailCaptionKind::UserCaption;
    Caption(root->Item(0), "Barn's door");
    Caption(root->Item(1), "Hill");
  }

  // The three files of a folder, written as the engine writes them.
  struct Files {
    std::string sheet, image, styles;
  };
  Files WriteFolder(TreeNode* node) {
    CNodeData& folder = *node->Data();
    const std::string path = folder.GetExhibitFolderPath(true);
    std::string sheetName, imageName;
    {
      TConExhibit exhibit(project, folder);
      TConSheetHtml sheet(exhibit);
      EXPECT_TRUE(sheet.Write(path, node));
      TConImagePage image(exhibit);
      EXPECT_TRUE(image.Write(path, node));
      TConSheetCss css(exhibit);
      EXPECT_TRUE(css.Write(folder));
      // The names come from the writers' own PageFileName, so the test reads whatever names the
      // settings produced. The sheet's name also depends on the node's level.
      sheetName = GeneratedPath(project, sheet.PageFileName(path, node->Level()));
      imageName = GeneratedPath(project, image.PageFileName(path));
    }
    return {test::ReadFileBytes(sheetName), test::ReadFileBytes(imageName),
            test::ReadFileBytes(std::filesystem::path(path) / "gss~styles.css")};
  }

  // A folder below the root with count images of one size.
  TreeNode* AddFolder(const std::string& folderName, int count) {
    // Each image is entered in the fake source's size table as 800 by 600 under "/src/", so every
    // thumbnail in the folder has one size.
    std::filesystem::create_directories(exhibit / folderName);
    TreeNode* folder = AddNode(tree, root, kFolderNode, folderName, &images);
    for (int i = 0; i < count; ++i) {
      // Numbering from 100 keeps every name three digits wide; the thirtieth image is p129.
      const std::string name = folderName + "/p" + std::to_string(100 + i) + ".jpg";
      images.Sizes["/src/" + name] = {800, 600};
      AddNode(tree, folder, kImageNode, name, &images);
    }
    return folder;
  }

  // The number of items in each list column of a sheet page.
  static std::vector<int> ListColumnItems(const std::string& page) {
    std::vector<int> items;
    // A column runs from its GS_LISTCOL mark to the next "</DIV>", and its count is the number of
    // GS_LISTITEM marks before that point. A page with no columns yields an empty vector.
    for (size_t at = page.find("GS_LISTCOL"); at != std::string::npos; at = page.find("GS_LISTCOL", at + 1)) {
      const size_t end = page.find("</DIV>", at);
      int count = 0;
      for (size_t item = page.find("GS_LISTITEM", at); item < end; item = page.find("GS_LISTITEM", item + 1)) ++count;
      items.push_back(count);
    }
    return items;
  }

  void SetFolderText(TreeNode* node, const std::string& caption, const std::string& annotation) {
    Caption(node, caption);
    Annotation(node, annotation);
  }
};

TEST_F(ConSheetPagesTest, GoldenSheets) {
  const struct {
    const char* name;
    std::function<void()> setup;
  } cases[] = {
      {"paged_here", [&] { project.MaxThumbnailsPerPage = 1; }},
      {"paged_window", [&] { project.MaxThumbnailsPerPage = 1; project.SeparateImageWindow = true; }},
      {"unpaged_here", [] {}},
      {"unpaged_window", [&] { project.SeparateImageWindow = true; project.LinkOriginalImage = true; }},
      {"list", [&] { project.ThumbnailListStyle = ThumbnailListKind::TextList; project.MaxThumbnailsPerPage = 5; }},
      {"prolog_right", [&] {
         project.ContactPrologPosition = Placement::Right;
         project.ContactPrologAutoWidth = project.ContactPrologAutoHeight = true;
         SetFolderText(root, "Summer", "Three \\b days\\b0  out");
       }},
      {"prolog_below", [&] {
         project.ContactPrologPosition = Placement::Below;
         project.ContactPrologWidth = 150;
         project.ContactPrologHeight = 40;
         SetFolderText(root, "", "Only words");
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case first resets every setting another case changes, so no case inherits the one
    // before it, and only then applies its own setup.
    project.MaxThumbnailsPerPage = 0;
    project.SeparateImageWindow = project.LinkOriginalImage = false;
    project.ThumbnailListStyle = ThumbnailListKind::Thumbnails;
    project.ContactPrologPosition = Placement::Above;
    SetFolderText(root, "", "");
    c.setup();
    const Files files = WriteFolder(root);
    const std::string prefix = std::string("consheet/") + c.name;
    ExpectGolden(prefix + "_sheet.htm", files.sheet);
    ExpectGolden(prefix + "_image.htm", files.image);
    ExpectGolden(prefix + "_styles.css", files.styles);
  }
}

TEST_F(ConSheetPagesTest, ListColumnsTakeTheRemainderFirst) {
  project.ThumbnailListStyle = ThumbnailListKind::TextList;
  project.MaxThumbnailsPerPage = 4;  // no pages in the list style
  // Items are split as evenly as possible, with the remainder going to the first columns: 10 over
  // 4 gives 3, 3, 2, 2. 3 images over 5 columns makes only three columns, and 0 columns falls back
  // to one.
  const struct {
    int images, columns;
    std::vector<int> items;
  } cases[] = {{10, 4, {3, 3, 2, 2}}, {3, 5, {1, 1, 1}}, {4, 2, {2, 2}}, {5, 0, {5}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.images);
    project.ContactSheetColumns = c.columns;
    const Files files = WriteFolder(AddFolder("list" + std::to_string(c.images), c.images));
    EXPECT_EQ(ListColumnItems(files.sheet), c.items);
    // The list style is never paged, even at four per page, so the sheet has no onload handler and
    // no "Page:" links.
    EXPECT_EQ(files.sheet.find("onload"), std::string::npos);
    EXPECT_EQ(files.sheet.find("Page:"), std::string::npos);
  }
}

TEST_F(ConSheetPagesTest, PagedSheetWritesTheFirstPageAndLinksToEveryPage) {
  project.MaxThumbnailsPerPage = 12;
  const Files files = WriteFolder(AddFolder("many", 30));
  EXPECT_NE(files.sheet.find("<BODY onload=\"if (window.PageLoaded) PageLoaded()\">"), std::string::npos);
  // With 12 per page, the 30 images make three pages starting at 0, 12 and 24. Only the first
  // page's thumbnails are written, up to GIMG11, while TnData still lists all 30, up to index 29.
  EXPECT_NE(files.sheet.find("GIMG11\""), std::string::npos);
  EXPECT_EQ(files.sheet.find("GIMG12\""), std::string::npos);
  // The first page's link carries the selected class and the others the plain one. Each link
  // passes its starting index to Populate.
  EXPECT_NE(files.sheet.find("<DIV ID=\"GID_PAGE1\" class=\"GS_CONPGLNKCELLSEL\" onClick=\"Populate('0','GID_PAGE1')\">1</DIV>"),
            std::string::npos);
  EXPECT_NE(files.sheet.find("Populate('12','GID_PAGE2')"), std::string::npos);
  EXPECT_NE(files.sheet.find("<DIV ID=\"GID_PAGE3\" class=\"GS_CONPGLNKCELL\" onClick=\"Populate('24','GID_PAGE3')\">3</DIV>"),
            std::string::npos);
  EXPECT_EQ(files.sheet.find("GID_PAGE4"), std::string::npos);
  EXPECT_NE(files.sheet.find("TnData[29] = new Array(29, 'gtn~p129.jpg'"), std::string::npos);
  EXPECT_NE(files.sheet.find("var nDisplayCount = 12\nvar nTnDataSize = 30\n"), std::string::npos);
  // The page-link cell rule appears in the style sheet only for a paged sheet; the empty-folder
  // test checks that it is absent there.
  EXPECT_NE(files.styles.find(".GS_CONPGLNKCELL\n{\n  display: inline;\n  position: relative;\n  overflow: visible;\n"
                              "  width: 20px;\n  height: 19px;"),
            std::string::npos);
  // MaxID is the last index, 29, not the count of 30.
  EXPECT_NE(files.image.find("var MaxID = 29\nvar PerPage = 12\n"), std::string::npos);
}

TEST_F(ConSheetPagesTest, PageNamesFollowTheSettings) {
  project.MaxThumbnailsPerPage = 1;
  project.SeparateImageWindow = true;
  project.HtmlExtension = PageExtension::Html;
  project.StartPage = "Start.html";
  project.ForceLowerCase = true;
  const Files top = WriteFolder(root);
  EXPECT_NE(top.sheet.find("var url = 'gip~cs.html?' + DoFocus"), std::string::npos);
  // The start page is linked as "start.html": lower-casing applies to the link even though
  // StartPage is stored as "Start.html".
  EXPECT_NE(top.image.find("document.location.href = 'start.html?'"), std::string::npos);
  const Files below = WriteFolder(sub);
  // A sub-folder's image page returns to its own exhibit page rather than the start page, with the
  // .html extension.
  EXPECT_NE(below.image.find("document.location.href = 'exhibit.html?'"), std::string::npos);
  // The sub-folder's files are written under a lower-cased folder name with the chosen extension.
  EXPECT_TRUE(std::filesystem::exists(exhibit / "sub" / "gip~cs.html"));
}

TEST_F(ConSheetPagesTest, FolderWithoutImagesWritesAnEmptySheet) {
  project.MaxThumbnailsPerPage = 4;
  std::filesystem::create_directories(exhibit / "empty");
  TreeNode* empty = AddNode(tree, root, kFolderNode, "empty", &images);
  const Files files = WriteFolder(empty);
  // An empty folder still writes the sheet container, empty, with CRLF inside, and a TnData of
  // size 0. With no images there are no pages, so neither the page links nor their style rule
  // appear.
  EXPECT_NE(files.sheet.find("<DIV ID=\"GID_CONSHEET\" class=\"GS_CONSHEET\">\r\n</DIV>"), std::string::npos);
  EXPECT_EQ(files.sheet.find("Page:"), std::string::npos);
  EXPECT_NE(files.sheet.find("var nTnDataSize = 0"), std::string::npos);
  EXPECT_EQ(files.styles.find(".GS_CONPGLNKCELL"), std::string::npos);
}

}  // namespace
}  // namespace glx
