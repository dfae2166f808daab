/*
 * Checks the original-image page and its style sheet, which are written into the originals folder
 * under the node's own folder path. It also checks the link and the opener script that reach that
 * page. SetUp names the originals folder and makes sub/deep below it. WriteBoth builds the image
 * list as an engine does, writes the page with TFullResHtml, and then writes the sheet with
 * TFullResCss over a TExhibitBase layout. Results are checked against golden files or by
 * substring.
 */
#include "generator/pages/FullResCss.h"
#include "generator/pages/FullResHtml.h"

#include "PageFixture.h"
#include "generator/pages/ExhibitBase.h"
#include "model/project/tree/NodeData.h"
#include "support/FileBytes.h"

namespace glx {
namespace {

using test::AddNode;
using test::PageWriterTest;

class OriginalImagePageTest : public PageWriterTest {
 protected:
  void SetUp() override {
    PageWriterTest::SetUp();
    SetOriginalsFolderName("g~original_images");
    std::filesystem::create_directories(exhibit / "g~original_images" / "sub" / "deep");
    project.PageTitle = "Summer";
  }

  // Writes the page and the sheet of the folder at node as an engine does,
  // with the engine's list of a build of `built` (the folder or one image).
  void WriteBoth(TreeNode* node, TreeNode* built = nullptr) {
    // The list comes from `built` when one is given. The page still lists the folder's images
    // either way, as the one-image build test shows.
    const std::vector<CNodeData*> engineList = BuildImagesOf(built ? built : node);
    {
      TFullResHtml page(project, engineList);
      EXPECT_TRUE(page.Write(node));
    }
    TExhibitBase layout(project, *node->Data());
    TFullResCss css(layout);
    EXPECT_TRUE(css.Write(*node->Data()));
  }
  std::string Originals(const std::string& file) { return test::ReadFileBytes(exhibit / "g~original_images" / file); }
};

TEST_F(OriginalImagePageTest, RootPageAndSheetMatchGolden) {
  // The caption's \\b … \\b0 becomes a bold SPAN and its \\par becomes a P tag. The file size
  // 1234567 is printed as '1,234,567'.
  Caption(root->Item(0), "It's \\b big\\b0\\par and </wide>");
  root->Item(0)->Data()->FileSize = 1234567;
  project.LinkFont.Face = "Verdana";
  project.LinkFont.Size = "10pt";
  project.LinkFont.Colour = 0x00336699;
  project.ExhibitBackground.SetImageFile("/pictures/paper.jpg");
  project.ExhibitBackground.ImagePosition = BackgroundPlacement::Left;
  WriteBoth(root);
  const std::string page = Originals("goi~image.htm");
  ExpectGolden("original/root_page.htm", page);
  ExpectGolden("original/root_styles.css", Originals("gss~styles.css"));
  // The caption stays one valid script string that no text can close early.
  EXPECT_NE(page.find("ImgData[0] = new Array('a.jpg', 'It\\'s \\x3CSPAN STYLE=\"font-weight : bold; \">big\\x3C/SPAN>"
                      "\\x3CP>and \\x3C/wide>', 'a.jpg', '1,234,567', '', '1200 x 800');"),
            std::string::npos);
  EXPECT_NE(page.find("ImgData[1] = new Array('b.jpg', '', 'b.jpg', '1,000', '', '800 x 1200');"),
            std::string::npos);
}

TEST_F(OriginalImagePageTest, FilesLieInTheFolderPartOfTheOriginalsFolder) {
  project.HtmlExtension = PageExtension::Html;
  project.ExhibitBackground.SetImageFile("/pictures/paper.jpg");
  // With PageExtension::Html the page name ends in .html, and deep's files lie at sub/deep inside
  // the originals folder.
  WriteBoth(deep);
  const std::filesystem::path folder = exhibit / "g~original_images" / "sub" / "deep";
  EXPECT_TRUE(std::filesystem::exists(folder / "goi~image.html"));
  // One more step up than the folder's own pages take.
  EXPECT_NE(test::ReadFileBytes(folder / "gss~styles.css").find("background-image: url(../../../gbg~paper.jpg);"),
            std::string::npos);
  EXPECT_NE(test::ReadFileBytes(folder / "goi~image.html").find("ImgData[0] = new Array('d.jpg', '', 'd.jpg'"),
            std::string::npos);
}

TEST_F(OriginalImagePageTest, BuildOfOneImageStillListsEveryImageOfTheFolder) {
  // Building only b.jpg, the second image, still lists a.jpg and b.jpg and adds no third entry.
  WriteBoth(root, root->Item(1));
  const std::string page = Originals("goi~image.htm");
  EXPECT_NE(page.find("ImgData[0] = new Array('a.jpg'"), std::string::npos);
  EXPECT_NE(page.find("ImgData[1] = new Array('b.jpg'"), std::string::npos);
  EXPECT_EQ(page.find("ImgData[2]"), std::string::npos);
}

TEST_F(OriginalImagePageTest, LowerCaseNamesThePageAndEveryCopyButKeepsTheShownFileName) {
  // Lower case renames the folder to trip and makes the address big%20day%20%231.jpg, with each
  // space as %20 and # as %23. The shown name stays "Big Day #1.JPG".
  project.ForceLowerCase = true;
  TreeNode* trip = AddNode(tree, root, kFolderNode, "Trip", &images);
  AddNode(tree, trip, kImageNode, "Trip/Big Day #1.JPG", &images);
  std::filesystem::create_directories(exhibit / "g~original_images" / "trip");
  WriteBoth(trip);
  const std::filesystem::path folder = exhibit / "g~original_images" / "trip";
  ASSERT_TRUE(std::filesystem::exists(folder / "gss~styles.css"));
  EXPECT_NE(test::ReadFileBytes(folder / "goi~image.htm").find("ImgData[0] = new Array('big%20day%20%231.jpg', '', "
                                                    "'Big Day #1.JPG'"),
            std::string::npos);
}

TEST_F(OriginalImagePageTest, WritesNothingWhereTheOriginalsFolderIsMissing) {
  std::filesystem::remove_all(exhibit / "g~original_images");
  const std::vector<CNodeData*> list = BuildImagesOf(root);
  TFullResHtml page(project, list);
  // The page's Write still reports true and the sheet's reports false, and neither one makes the
  // folder again.
  EXPECT_TRUE(page.Write(root));
  TExhibitBase layout(project, *root->Data());
  TFullResCss css(layout);
  EXPECT_FALSE(css.Write(*root->Data()));
  EXPECT_FALSE(std::filesystem::exists(exhibit / "g~original_images"));
}

TEST_F(OriginalImagePageTest, SheetLeavesTheLayoutObjectAndTheLinkBlockAlone) {
  project.BannerAutoWidth = false;
  project.BannerWidth = 900;
  project.LinksDiv.Posize.Width = 123;
  WriteBoth(root);
  // Writing the sheet with a fixed banner width must leave the project's link block width as it
  // was.
  EXPECT_EQ(project.LinksDiv.Posize.Width, 123);
}

TEST_F(OriginalImagePageTest, OpenerAddressesThePageAsTheBuildWritesIt) {
  TreeNode* trip = AddNode(tree, root, kFolderNode, "Trip", &images);
  struct Case {
    TreeNode* folder;
    bool lowerCase;
    int8_t extension;
    std::string link;
  };
  // Links are relative to the folder's own page: no steps up at the root and two steps up from
  // deep. Extension 1 with lower case gives trip/goi~image.html.
  const Case cases[] = {
      {root, false, 0, "g~original_images/goi~image.htm"},
      {deep, false, 0, "../../g~original_images/sub/deep/goi~image.htm"},
      {trip, true, 1, "../g~original_images/trip/goi~image.html"},
      {trip, false, 0, "../g~original_images/Trip/goi~image.htm"},
  };
  for (const Case& c : cases) {
    project.ForceLowerCase = c.lowerCase;
    project.HtmlExtension = static_cast<PageExtension>(c.extension);
    EXPECT_EQ(OriginalImagePageLink(project, *c.folder->Data()), c.link);
    const std::string opener = MakeOriginalImageOpener(project, *c.folder->Data());
    EXPECT_NE(opener.find("var url = '" + c.link + "?' + ID"), std::string::npos) << opener;
    // The unload handler tests a variable the script declares.
    EXPECT_EQ(opener.rfind("var ImageWin = null\n", 0), 0u);
  }
}

}  // namespace
}  // namespace glx
