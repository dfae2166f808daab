/*
 * Checks how TExhibitBase gathers a folder's images and display flags, and the markup, style and
 * height of TLinkBar and of the image-page bar TImgWinLinkBar. The PageWriterTest fixture supplies
 * the project, the root, sub and deep nodes, and the Caption, Annotation and ExpectGolden helpers.
 * OneMoreLinkBar adds one link through GetExtraLinks, which shows how a kind's own links join the
 * bar through SeparatorPending.
 */
#include "generator/pages/ExhibitBase.h"

#include "PageFixture.h"
#include "generator/pages/LinkBar.h"

namespace glx {
namespace {

using test::PageWriterTest;

class ExhibitBaseTest : public PageWriterTest {};

TEST_F(ExhibitBaseTest, CollectsTheImagesAndTakesTheFlags) {
  project.ShowHitCount = true;
  project.HitCountText = "Seen %s times";
  project.IncludeProductLink = true;
  Annotation(sub, "about sub");
  const struct {
    TreeNode* node;
    size_t images;
    bool root, hits, product, footer, text;
  } cases[] = {
      {root, 2, true, true, true, true, false},
      {sub, 1, false, false, false, false, true},
  };
  // The hit count and product link show only at the root. The sub-folder has text only through its
  // annotation. Each layout has a group, and neither has a link bar yet.
  for (const auto& c : cases) {
    TExhibitBase layout(project, *c.node->Data());
    EXPECT_EQ(layout.Images.size(), c.images);
    EXPECT_EQ(layout.Node, c.node);
    EXPECT_EQ(layout.IsRoot, c.root);
    EXPECT_EQ(layout.ShowsHitCount(), c.hits);
    EXPECT_EQ(layout.ShowsProductLink, c.product);
    EXPECT_EQ(layout.HasFooterArea(), c.footer);
    EXPECT_EQ(layout.HasText, c.text);
    ASSERT_TRUE(layout.Group);
    EXPECT_FALSE(layout.LinkBar);
  }
  // A footer with text makes a footer area below the root too; a hit-count
  // text without "%s" shows no counter.
  project.IncludeFooter = true;
  project.FooterText = "{\\rtf1 x}";
  project.HitCountText = "Seen";
  TExhibitBase below(project, *sub->Data());
  EXPECT_TRUE(below.HasFooterArea());
  TExhibitBase top(project, *root->Data());
  EXPECT_FALSE(top.ShowsHitCount());
}

// A kind's bar with one further link, as the kinds add theirs.
class OneMoreLinkBar : public TLinkBar {
 public:
  using TLinkBar::TLinkBar;
  // A separator goes first only when an earlier link left SeparatorPending set. Setting the flag
  // afterwards makes whatever follows be separated from this link.
  std::string GetExtraLinks() override {
    std::string links = SeparatorPending ? Separator : std::string();
    SeparatorPending = true;
    return links + "<A HREF=\"x\">More</A>";
  }
};

TEST_F(ExhibitBaseTest, LinkBarMarkup) {
  // Back links climb to the parent's page. Sub's parent is the root, whose page is the start page,
  // while deep's parent page is exhibit.htm. The root has no back link; it shows the Prolog link
  // because of its caption, placed after the host link when that link is on.
  project.ExhibitType = ExhibitKind::NavBarTop;
  project.StartPage = "Start.htm";
  Caption(root, "Welcome");
  const struct {
    TreeNode* node;
    bool host;
    const char* markup;
  } cases[] = {
      {sub, false, "<DIV class=\"GS_LINKS\">\n <A CLASS=\"link\" HREF=\"../Start.htm\" TITLE=\"Back\">Back</A></DIV>"},
      {deep, false, "<DIV class=\"GS_LINKS\">\n <A CLASS=\"link\" HREF=\"../exhibit.htm\" TITLE=\"Back\">Back</A></DIV>"},
      {root, false,
       "<DIV class=\"GS_LINKS\">\n<span ID=\"GID_PROLOG\" class=\"GS_PROLOGLINK\" "
       "onClick=\"SetSelected('GID_PROLOG')\">Prolog</span></DIV>"},
      {root, true,
       "<DIV class=\"GS_LINKS\">\n<A HREF=\"http://h/\">Home</A>&nbsp;&nbsp;|&nbsp;&nbsp<span ID=\"GID_PROLOG\" "
       "class=\"GS_PROLOGLINK\" onClick=\"SetSelected('GID_PROLOG')\">Prolog</span></DIV>"},
  };
  for (const auto& c : cases) {
    project.IncludeHostLink = c.host;
    project.HostLinkLabel = "Home";
    project.HostLinkUrl = "http://h/";
    TLinkBar bar(project, *c.node->Data());
    EXPECT_EQ(bar.GetMarkup(), c.markup);
  }
  // Nothing to show at the root of another kind.
  project.ExhibitType = ExhibitKind::ContactSheet;
  project.IncludeHostLink = false;
  TLinkBar empty(project, *root->Data());
  EXPECT_EQ(empty.GetMarkup(), "<DIV class=\"GS_LINKS\">\n</DIV>");
  // A second call begins with the separator pending.
  OneMoreLinkBar more(project, *sub->Data());
  const std::string first = more.GetMarkup();
  // Sub's Back link comes first, so the extra link follows a separator.
  EXPECT_NE(first.find("</A>&nbsp;&nbsp;|&nbsp;&nbsp<A HREF=\"x\">"), std::string::npos);
  OneMoreLinkBar alone(project, *root->Data());
  // At the root nothing comes before the extra link on the first call. The flag that call left set
  // puts a separator in front of it on the next call.
  EXPECT_EQ(alone.GetMarkup(), "<DIV class=\"GS_LINKS\">\n<A HREF=\"x\">More</A></DIV>");
  EXPECT_EQ(alone.GetMarkup(), "<DIV class=\"GS_LINKS\">\n&nbsp;&nbsp;|&nbsp;&nbsp<A HREF=\"x\">More</A></DIV>");
  project.PrologCaption = "About";
  project.OriginalLinkCaption = "Full size";
  // The prolog and original-image links take their captions from the project. An empty
  // original-image caption falls back to "View Original Image".
  EXPECT_EQ(empty.GetPrologLink().find(">About</span>") != std::string::npos, true);
  EXPECT_NE(empty.GetOriginalLink().find("ID=\"GID_FRLINK\"class=\"GS_FRLINK\""), std::string::npos);
  EXPECT_NE(empty.GetOriginalLink().find(">Full size</SPAN>"), std::string::npos);
  project.OriginalLinkCaption.clear();
  EXPECT_NE(empty.GetOriginalLink().find(">View Original Image</SPAN>"), std::string::npos);
}

TEST_F(ExhibitBaseTest, LinkBarStyleAndHeight) {
  project.ExhibitType = ExhibitKind::NavBarLeft;
  Caption(root, "Welcome");
  project.LinkOriginalImage = true;
  CHtmlFont& font = project.LinkFont;
  font.SetFace("Arial");
  font.SetSize("10pt");
  font.Underline = true;
  font.Colour = 0x0000FF;
  font.VisitedColour = 0x00FF00;
  font.ActiveColour = 0xFF0000;
  font.HoverColour = 0x123456;
  project.LinksDiv.Margin = {1, 2, 3, 4, BlockAlign::Centre};
  project.LinksDiv.Padding = {5, 6, 7, 8, BlockAlign::Centre};
  project.LinksDiv.Border = {9, 10, 11, 12, 0, 0xABCDEF};
  TImgWinLinkBar imagePage(project, *root->Data());
  TLinkBar bar(project, *root->Data());
  // Both sheets are compared as one golden text, split by a line of "====".
  ExpectGolden("link_bar_style.css", bar.GetStyle() + "====\n" + imagePage.GetStyle());
  // A 10pt line of the fixed metrics is 16 pixels; no border style, so the
  // stored widths do not count.
  EXPECT_EQ(bar.GetHeight(), 16 + 2 + 4 + 6 + 8);
  // With a border style set, the second and fourth border widths, 10 and 12, are added as well.
  project.LinksDiv.Border.Style = 1;
  EXPECT_EQ(bar.GetHeight(), 16 + 2 + 4 + 6 + 8 + 10 + 12);
}

TEST_F(ExhibitBaseTest, ImagePageBarCells) {
  const struct {
    bool separateWindow;
    int32_t perPage;
    bool original;
    const char* start;
    const char* end;
  } cases[] = {
      {true, 0, false, "<DIV class=\"GS_CONIPNAVCELL\" onclick=\"CloseWindow()\">Close</DIV>\n<DIV",
       "GS_CONIPNAVTEXT\"></DIV>\n</DIV>\n"},
      {false, 20, false, "<DIV class=\"GS_CONIPNAVCELL\" onclick=\"back()\">Back</DIV><DIV", "</DIV>\n</DIV>\n"},
      {false, 0, true,
       "<DIV class=\"GS_CONIPNAVCELL\"><a href=\"javascript:history.go(-1)\" class=\"GS_CONIPNAVCELL\">Back</a>"
       "</DIV><DIV",
       "<DIV class=\"GS_CONIPNAVSPCR\"></DIV><DIV class=\"GS_CONIPNAVCELL\" onclick=\"OpenFullRes(sCurId)\" "
       "title=\"View In Full Resolution\">View Original Image</DIV></DIV>\n"},
  };
  // The bar opens with a Close cell for a separate window. Otherwise it opens with a Back cell,
  // which calls back() with 20 thumbnails per page and is a history link with 0. The
  // original-image cell ends the bar only when originals are linked, and every case holds the
  // First cell between spacers.
  for (const auto& c : cases) {
    project.SeparateImageWindow = c.separateWindow;
    project.ThumbnailListStyle = ThumbnailListKind::Thumbnails;
    project.MaxThumbnailsPerPage = c.perPage;
    project.LinkOriginalImage = c.original;
    TImgWinLinkBar bar(project, *sub->Data());
    const std::string markup = bar.GetMarkup();
    EXPECT_EQ(markup.find(std::string("<DIV class=\"GS_CONIPNAV\">\n") + c.start), 0u) << markup;
    EXPECT_EQ(markup.substr(markup.size() - std::string(c.end).size()), c.end) << markup;
    EXPECT_NE(markup.find("<DIV class=\"GS_CONIPNAVSPCR\"></DIV>\n|<DIV class=\"GS_CONIPNAVCELL\" "
                          "onclick=\"FirstImage()\">First</DIV>|\n"),
              std::string::npos);
  }
}

}  // namespace
}  // namespace glx
