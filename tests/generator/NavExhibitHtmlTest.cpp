/*
 * Tests the page the navigation-bar layout writes for a folder. Golden comparisons cover page and
 * style sheet for each of the four bar positions, with and without original-image links. Targeted
 * checks cover the script data and first selection, thumbnail cell markup, the original-image link
 * URL, the link bar, caption escaping and a page whose folder is missing. SetUp fixes fonts,
 * colours and sizes. Baseline puts back what one golden case changes before the next. WritePage
 * builds a TNavExhibit for the folder, writes the page and, on request, the sheet from that same
 * layout, then reads the files back.
 */
#include "generator/navbar/NavExhibitHtml.h"

#include "PageFixture.h"
#include "generator/navbar/NavExhibit.h"
#include "generator/navbar/NavExhibitCss.h"
#include "generator/pages/GeneratedPaths.h"
#include "generator/pages/HtmlEscape.h"
#include "model/project/tree/NodeData.h"
#include "support/FileBytes.h"

namespace glx {
namespace {

using test::PageWriterTest;

// Substring test, used so the checks do not depend on the rest of the generated page.
bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

class NavExhibitHtmlTest : public PageWriterTest {
 protected:
  void SetUp() override {
    PageWriterTest::SetUp();
    project.ThumbnailSize = 100;
    project.MaxImageWidth = project.MaxImageHeight = 400;
    project.SelectedBorderWidth = 2;
    project.SelectedBorderColour = 0x0000FF;  // red
    project.CaptionRows = 1;
    project.ThumbnailCaptionFont.Size = "8pt";
    project.LinkFont.Colour = 0xFF0000;  // blue
    project.PageTitle = "Garden & Sea";
    project.StartPage = "index.htm";
    project.IncludeProductLink = false;
    SetOriginalsFolderName("g~original_images");
  }

  // What the golden cases change, back to the project's defaults.
  void Baseline() {
    project.ThumbnailListStyle = ThumbnailListKind::Thumbnails;
    project.ThumbnailCaption = ThumbnailCaptionKind::FileName;
    project.ThumbnailPadding = 5;
    project.ImagePosition = Placement::Left;
    project.ImageFloat = ImageFloatKind::None;
    project.ForceLowerCase = false;
    project.HtmlExtension = PageExtension::Htm;
    project.IncludeHostLink = false;
    project.IncludeBanner = false;
    project.BannerAutoWidth = true;
    for (TreeNode* folder : {root, sub, deep}) {
      SetFolderText(folder, "", "");
      // Clears the texts of each folder's direct children too, so a caption such as "Dawn" on
      // root's first image does not leak into later cases.
      for (size_t i = 0; i < folder->Count(); ++i) SetFolderText(folder->Item(i), "", "");
    }
  }

  std::string PagePath(TreeNode* node) const {
    // Root writes index.htm and every other folder exhibit.htm; ApplyHtmlExtension lets the
    // HtmlExtension setting change the suffix.
    const std::string name = project.ApplyHtmlExtension(node->Level() == 0 ? "index.htm" : "exhibit.htm");
    return GeneratedPath(project, node->Data()->GetExhibitFolderPath(true) + name);
  }

  // The folder's page, and its style sheet when css is given.
  std::string WritePage(TreeNode* node, std::string* css = nullptr) {
    // Page and sheet are written from one layout; each writer is destroyed in its own block before
    // its file is read back.
    TNavExhibit layout(project, *node->Data());
    {
      TNavExhibitHtml page(layout);
      EXPECT_TRUE(page.Write(node->Data()->GetExhibitFolderPath(true), node));
    }
    if (css) {
      {
        TNaveExhibitCss sheet(layout);
        EXPECT_TRUE(sheet.Write(*node->Data()));
      }
      *css = test::ReadFileBytes(GeneratedPath(project, node->Data()->GetExhibitFolderPath(true) + "gss~styles.css"));
    }
    return test::ReadFileBytes(PagePath(node));
  }

  // Caption and annotation RTF bodies of a node; an empty one is deleted.
  void SetFolderText(TreeNode* node, const std::string& caption, const std::string& annotation) {
    Caption(node, caption);
    Annotation(node, annotation);
  }

  void UseHostLink() {
    project.IncludeHostLink = true;
    project.HostLinkLabel = "Home";
    project.HostLinkUrl = "http://example.com/";
  }
};

TEST_F(NavExhibitHtmlTest, PagesAndStyleSheetsOfTheFourBarPositionsMatchGolden) {
  // ofstream does not create folders, so this lets GLX_UPDATE_GOLDEN write the navbar golden files
  // on a fresh checkout.
  std::filesystem::create_directories(std::filesystem::path(GLX_SOURCE_DIR) / "tests/generator/golden/navbar");
  const struct {
    int8_t type;
    bool originals;
    const char* name;
    std::function<TreeNode*()> setUp;
  } cases[] = {
      {0, false, "type0", [&] {
         project.ThumbnailListStyle = ThumbnailListKind::TextList;  // a list of captions
         project.ListColumnWidth = 160;
         project.ThumbnailCaption = ThumbnailCaptionKind::UserCaption;
         Caption(root->Item(0), "Dawn");
         Caption(root->Item(1), "Dusk");
         UseHostLink();
         return root;
       }},
      {0, true, "type0_originals", [&] {
         project.ThumbnailCaption = ThumbnailCaptionKind::UserCaption;
         // An apostrophe and RTF bold check how caption markup and quotes reach the page.
         Caption(sub->Item(0), "It's {\\b here}");
         SetFolderText(sub, "About {\\i sub}", "It's a\\par folder");
         return sub;
       }},
      {1, false, "type1", [&] {
         SetFolderText(root, "Welcome", "");
         return root;
       }},
      {1, true, "type1_originals", [&] {
         project.ForceLowerCase = true;
         project.HtmlExtension = PageExtension::Html;
         return deep;
       }},
      {2, false, "type2", [&] {
         project.ImageFloat = ImageFloatKind::Left;
         project.ImagePosition = Placement::Left;
         return root;
       }},
      {2, true, "type2_originals", [&] {
         project.ThumbnailListStyle = ThumbnailListKind::TextList;
         project.ListColumnWidth = 120;
         return root;
       }},
      {3, false, "type3", [&] {
         project.ThumbnailPadding = 5;
         project.ImagePosition = Placement::Right;
         return sub;
       }},
      {3, true, "type3_originals", [&] {
         UseHostLink();
         project.IncludeBanner = true;
         project.BannerAutoWidth = false;
         project.BannerWidth = 900;
         SetFolderText(root, "", "Only a note");
         return root;
       }},
  };
  for (const auto& c : cases) {
    Baseline();
    project.ExhibitType = static_cast<ExhibitKind>(c.type);
    project.LinkOriginalImage = c.originals;
    // ExhibitType and LinkOriginalImage are already set when the lambda runs; it changes the rest
    // and returns the folder whose page is compared.
    TreeNode* node = c.setUp();
    std::string css;
    const std::string page = WritePage(node, &css);
    ExpectGolden(std::string("navbar/") + c.name + ".htm", page);
    ExpectGolden(std::string("navbar/") + c.name + ".css", css);
  }
}

TEST_F(NavExhibitHtmlTest, ScriptDataAndSelectionOfTheFirstRow) {
  std::filesystem::create_directories(exhibit / "empty");
  // A folder with no images: its page has no rows, so MaxID is -1 and onload selects '0'.
  TreeNode* empty = AddNode(tree, root, kFolderNode, "empty", &images);
  const struct {
    TreeNode* node;
    const char* caption;
    const char* annotation;
    const char* onload;
    const char* maxId;
  } cases[] = {
      {empty, "", "", "0", "-1"},  // no rows: onload selects nothing
      {root, "Cap", "Ann", "GID_PROLOG", "1"},
      {root, "", "It's", "GID_PROLOG", "1"},
      {root, "Cap", "", "GID_PROLOG", "1"},
      {sub, "", "", "0", "0"},
  };
  for (const auto& c : cases) {
    // Each case sets both texts, so a root case replaces whatever the case before it left on root.
    SetFolderText(c.node, c.caption, c.annotation);
    const std::string page = WritePage(c.node);
    EXPECT_TRUE(Has(page, std::string("  SetSelected( '") + c.onload + "' )\n")) << c.node->Text();
    EXPECT_TRUE(Has(page, std::string("var MaxID = ") + c.maxId + "\n"));
    // A prolog row exists only when the folder has a caption or an annotation.
    const bool prolog = *c.caption || *c.annotation;
    EXPECT_EQ(Has(page, "GID_PROLOG','"), prolog);
    if (!prolog) continue;
    // The prolog is the last row, after the images; the annotation starts a
    // paragraph only after a caption.
    std::string caption = project.GetImageCaptionHtml(c.node->Data()->GetKey());
    std::string annotation = project.GetImageAnnotationHtml(c.node->Data()->GetKey());
    // The expected row is built the way the page builds it: caption, then the annotation opened
    // with <P> only when a caption comes before it, both escaped for script.
    if (!caption.empty() && !annotation.empty()) annotation = "<P>" + annotation;
    EscapeScriptText(caption);
    EscapeScriptText(annotation);
    // Root's two images fill rows 0 and 1, so the prolog is row 2, which is why MaxID is 1 and
    // onload selects GID_PROLOG.
    EXPECT_TRUE(Has(page, "ImgData[2] = new Array('GID_PROLOG','','" + caption + "','" + annotation +
                              "');\r\n\r\nvar SelectedNdx = 0"))
        << page;
  }
}

TEST_F(NavExhibitHtmlTest, HorizontalCellsStandOnOneBottomLineAndScrollKeepsTheirFrame) {
  project.ExhibitType = ExhibitKind::NavBarBottom;
  project.ThumbnailPadding = 5;
  const std::string page = WritePage(root);
  // a.jpg gives a thumbnail 100 x 67, b.jpg 67 x 100.
  EXPECT_TRUE(Has(page, "<DIV ID=\"GID_TNDIV0\" CLASS=\"GS_NAVCELL\" STYLE=\"width: 104px;\">\r\n"
                        "<IMG ID=\"GIMG0\" CLASS=\"GS_THUMBNAIL\" STYLE=\"margin-top: 33px\" "
                        "onClick=\"SetSelected('0')\" SRC=\"gtn~a.jpg\" ALT=\"\" >"));
  // b.jpg's thumbnail is 100 high, the tallest, so it needs no top margin; a.jpg's 67 gets 100 -
  // 67 = 33, so both cells end on one line.
  EXPECT_TRUE(Has(page, "STYLE=\"margin-top: 0px\" onClick=\"SetSelected('1')\""));
  // The scroll code adds the same 9 to an element's width as it takes off its position.
  EXPECT_TRUE(Has(page, "ElementWidth = document.getElementById( sID ).clientWidth + 9\n"));
  EXPECT_TRUE(Has(page, "var pos = ElementPos - 9\n"));
}

TEST_F(NavExhibitHtmlTest, OriginalPageLinkNamesThePageTheBuildWrites) {
  project.LinkOriginalImage = true;
  const struct {
    TreeNode* node;
    bool lower;
    int8_t extension;
    const char* url;
  } cases[] = {
      {root, false, 0, "g~original_images/goi~image.htm"},
      {deep, false, 0, "../../g~original_images/sub/deep/goi~image.htm"},
      {deep, true, 1, "../../g~original_images/sub/deep/goi~image.html"},
  };
  for (const auto& c : cases) {
    project.ForceLowerCase = c.lower;
    project.HtmlExtension = static_cast<PageExtension>(c.extension);
    const std::string page = WritePage(c.node);
    // A deep folder climbs two levels to the exhibit root and mirrors sub/deep under the originals
    // folder; extension 1 gives .html. The image ID follows '?'.
    EXPECT_TRUE(Has(page, std::string("    var url = '") + c.url + "?' + ID\n")) << c.url;
    // The window the unload handler closes is declared.
    EXPECT_TRUE(Has(page, "var ImageWin = null\n"));
    EXPECT_TRUE(Has(page, "<BODY onLoad=\"if (window.PageLoaded) PageLoaded()\" "
                          "onunload=\"if (window.PageUnloaded) PageUnloaded()\">"));
  }
}

TEST_F(NavExhibitHtmlTest, PageWithOriginalsAlwaysCarriesTheOriginalLink) {
  const struct {
    bool originals, hostLink;
    bool linkBar;
  } cases[] = {
      {false, false, false},
      {true, false, true},  // its script reaches for the link at once
      {false, true, true},
  };
  for (const auto& c : cases) {
    project.LinkOriginalImage = c.originals;
    project.IncludeHostLink = c.hostLink;
    project.HostLinkLabel = "Home";
    project.HostLinkUrl = "http://example.com/";
    const std::string page = WritePage(root);
    EXPECT_EQ(Has(page, "<DIV class=\"GS_LINKS\">"), c.linkBar) << c.originals << c.hostLink;
    EXPECT_EQ(Has(page, "ID=\"GID_FRLINK\""), c.originals);
    EXPECT_EQ(Has(page, "document.getElementById( 'GID_FRLINK' )"), c.originals);
  }
}

TEST_F(NavExhibitHtmlTest, FileNameCaptionsAreEscapedAndUserCaptionsKept) {
  project.ExhibitType = ExhibitKind::NavBarLeft;
  // FakeNodeSource looks the size up by this source path; without it the odd image would have no
  // size.
  images.Sizes["/src/Tom & <Jerry>.jpg"] = {300, 200};
  TreeNode* odd = AddNode(tree, root, kImageNode, "Tom & <Jerry>.jpg", &images);
  Caption(odd, "Fish & Chips");
  const struct {
    int8_t captionKind;
    std::string written;
  } cases[] = {
      {0, "SRC=\"gtn~Tom%20%26%20%3CJerry%3E.jpg\" ALT=\"\" ><br>Tom &amp; &lt;Jerry&gt;\r\n</DIV>"},
      // The user's caption is markup already and goes in as it is.
      {2, "<br>" + project.GetThumbnailCaptionHtml(odd->Data()->GetKey()) + "\r\n</DIV>"},
  };
  for (const auto& c : cases) {
    project.ThumbnailCaption = static_cast<ThumbnailCaptionKind>(c.captionKind);
    EXPECT_TRUE(Has(WritePage(root), c.written)) << int(c.captionKind);
  }
}

TEST_F(NavExhibitHtmlTest, PageThatCannotBeCreatedIsPassedOver) {
  std::filesystem::remove_all(exhibit);
  TNavExhibit layout(project, *root->Data());
  TNavExhibitHtml page(layout);
  // A page that cannot be created counts as written: Write reports true and no file appears,
  // unlike the style sheet's false.
  EXPECT_TRUE(page.Write(root->Data()->GetExhibitFolderPath(true), root));
  EXPECT_FALSE(std::filesystem::exists(PagePath(root)));
}

}  // namespace
}  // namespace glx
