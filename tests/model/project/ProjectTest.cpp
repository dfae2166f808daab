/*
 * Unit tests for CProject's defaults, its reset and assignment, its two modification flag words
 * and a few derived queries. Each test builds its own project, sets fields directly, calls one
 * method and checks fields afterwards, so the tests share no state. The assignment test walks
 * every entry of ProjectProperties() through EncodeProperty, which covers stored properties not
 * named here.
 */
#include <gtest/gtest.h>

#include "model/project/Project.h"
#include "model/project/properties/ProjectProperties.h"

namespace glx {
namespace {

TEST(Project, NewProjectHasItsDefaults) {
  const CProject p;
  EXPECT_EQ(p.StartPage, "exhibit.htm");
  EXPECT_EQ(p.PageTitle, "Exhibit");
  EXPECT_EQ(p.PrologCaption, "Prolog");
  EXPECT_EQ(p.OriginalLinkCaption, "View Original Image");
  EXPECT_EQ(p.ThumbnailSize, 100);
  EXPECT_EQ(p.MaxImageWidth, 600);
  EXPECT_EQ(p.MaxImageHeight, 600);
  EXPECT_EQ(p.ContactSheetColumns, 4);
  EXPECT_EQ(p.ListColumnWidth, 200);
  EXPECT_EQ(p.SelectedBorderColour, 0xFFFF);
  EXPECT_EQ(p.SlideInactiveColour, 0x646464);
  EXPECT_EQ(p.ImagePosition, Placement::Left);
  EXPECT_EQ(p.FolderPageCaption, FolderCaptionKind::None);
  EXPECT_TRUE(p.ForceLowerCase);
  EXPECT_TRUE(p.FolderPageThumbnails);
  EXPECT_TRUE(p.BuildMakesImages);
  EXPECT_EQ(p.FooterFont.Size, "9pt");
  // The comparison is exact, so the leading space belongs to the default face.
  EXPECT_EQ(p.FooterFont.Face, " (Default Font)");
  // Taking addresses lets one EXPECT cover nine fonts; a failure prints the fonts but not which
  // member it was.
  for (const CHtmlFont* font : {&p.BannerFont, &p.HitCountFont, &p.LinkFont, &p.ThumbnailCaptionFont,
                                &p.ImageCaptionFont, &p.ImageAnnotationFont, &p.FolderCaptionFont,
                                &p.FolderAnnotationFont, &p.SlideShowFont})
    EXPECT_EQ(*font, CHtmlFont());
  EXPECT_EQ(p.ProductLinkFont.Face, "arial");
  EXPECT_EQ(p.ProductLinkFont.Size, "8pt");
  EXPECT_EQ(p.ExhibitDiv, TDivData());
  EXPECT_TRUE(p.PageBackground.UseContainer);
}

// ExhibitDiv, HitCountText, SlideShowFont, SideTextArea, FooterBackground and Reserved41 are
// expected to keep their values, while BannerFont, FooterFont, ThumbnailSize, the file and
// start-page paths, the build fields and both flag words return to a new project's values.
TEST(Project, SetDefaultsLeavesLayoutsAndSomeTextsAlone) {
  CProject p;
  p.ExhibitDiv.Posize.Width = 800;
  p.HitCountText = "Visitors";
  p.SlideShowFont.SetFace("webdings");
  p.SideTextArea.Width = 40;
  p.FooterBackground.Colour = 5;
  p.Reserved41 = 41;
  p.BannerFont.SetFace("Georgia");
  p.FooterFont.SetSize("20pt");
  p.ThumbnailSize = 33;
  p.ProjectFileName = "/p/a.gpf";
  p.WorkingCopyPath = "/tmp/GlxProj0.tmp";
  p.LoadedStartPage = "x.htm";
  p.BuildImageCount = 4;
  p.BuildMakesImages = false;
  p.SetModified(3);
  p.SetDefaults();
  EXPECT_EQ(p.ExhibitDiv.Posize.Width, 800);
  EXPECT_EQ(p.HitCountText, "Visitors");
  EXPECT_EQ(p.SlideShowFont.Face, "webdings");
  EXPECT_EQ(p.SideTextArea.Width, 40);
  EXPECT_EQ(p.FooterBackground.Colour, 5u);
  EXPECT_EQ(p.Reserved41, 41);
  EXPECT_EQ(p.BannerFont, CHtmlFont());
  EXPECT_EQ(p.FooterFont.Size, "9pt");
  EXPECT_EQ(p.ThumbnailSize, 100);
  EXPECT_EQ(p.ProjectFileName, "");
  EXPECT_EQ(p.WorkingCopyPath, "");
  EXPECT_EQ(p.LoadedStartPage, "");
  EXPECT_EQ(p.BuildImageCount, 0);
  EXPECT_TRUE(p.BuildMakesImages);
  EXPECT_EQ(p.ModifiedFlags, 0);
  EXPECT_EQ(p.ChangeFlags, 0);
}

TEST(Project, AssignCopiesPropertiesButNotFileState) {
  CProject source;
  source.PageTitle = "Copied";
  source.LinksDiv.Border.Style = 4;
  source.ContactPrologHeight = 12;
  source.Reserved43 = 43;
  source.HitCountFont.Bold = true;
  source.BuildStepCount = 17;
  source.BuildMakesImages = false;
  source.LoadedStartPage = "old.htm";
  source.ProjectFileName = "/p/source.gpf";
  source.WorkingCopyPath = "/tmp/w";
  source.FileVersion = 2;
  source.IncludeProductLink = true;
  source.ProductLinkFont.SetFace("other");
  source.SetModified(3);

  CProject target;
  target.ProjectFileName = "/p/target.gpf";
  // The target's own file name is expected to survive assignment, while the working copy, file
  // version, product link settings and flag words stay at the target's defaults.
  target = source;
  // Every stored property arrives.
  for (const PropertyInfo& info : ProjectProperties())
    EXPECT_EQ(EncodeProperty(target, info), EncodeProperty(source, info)) << info.Name;
  EXPECT_EQ(target.BuildStepCount, 17);
  EXPECT_FALSE(target.BuildMakesImages);
  EXPECT_EQ(target.LoadedStartPage, "old.htm");
  EXPECT_EQ(target.ProjectFileName, "/p/target.gpf");
  EXPECT_EQ(target.WorkingCopyPath, "");
  EXPECT_EQ(target.FileVersion, 0);
  EXPECT_FALSE(target.IncludeProductLink);
  EXPECT_EQ(target.ProductLinkFont.Face, "arial");
  EXPECT_EQ(target.ModifiedFlags, 0);
  EXPECT_EQ(target.ChangeFlags, 0);
}

// Traced: 1 then 2 give ModifiedFlags 3. Zero then clears ModifiedFlags but leaves ChangeFlags at
// 3. Next, 5 gives ModifiedFlags 3 and ChangeFlags 7, which is 3 OR 5. After ChangeFlags is zeroed
// by hand, -1 leaves it at -1.
TEST(Project, SetModifiedAccumulatesChanges) {
  CProject p;
  p.SetModified(1);
  p.SetModified(2);
  EXPECT_EQ(p.ModifiedFlags, 3);
  p.SetModified(0);
  EXPECT_EQ(p.ModifiedFlags, 0);
  EXPECT_EQ(p.ChangeFlags, 3);
  p.SetModified(5);
  EXPECT_EQ(p.ModifiedFlags, 3);
  EXPECT_EQ(p.ChangeFlags, 7);
  p.ChangeFlags = 0;
  p.SetModified(-1);
  EXPECT_EQ(p.ModifiedFlags, 3);
  EXPECT_EQ(p.ChangeFlags, -1);
}

// A file name that begins with "Untitled" in any letter case counts; a name that merely ends in
// it, a folder so named and an empty name do not.
TEST(Project, NamesAndExtensions) {
  const struct {
    const char* file;
    bool untitled;
  } names[] = {{"/p/Untitled3.gpf", true}, {"UNTITLED", true}, {"/p/MyUntitled.gpf", false},
               {"/Untitled/a.gpf", false}, {"", false}};
  for (const auto& n : names) {
    CProject p;
    p.ProjectFileName = n.file;
    EXPECT_EQ(p.IsUntitled(), n.untitled) << n.file;
  }

  // Choice 0 gives ".htm" and choice 1 gives ".html", replacing either ending or adding one to a
  // bare name. Choice 2 leaves the name alone, and the dot in the folder "a.b" is not taken for an
  // ending.
  const struct {
    int8_t choice;
    const char* page;
    const char* result;
  } pages[] = {{0, "index.html", "index.htm"}, {1, "index.htm", "index.html"},
               {0, "index", "index.htm"},      {0, "a.b/index", "a.b/index.htm"},
               {2, "index.html", "index.html"}};
  for (const auto& c : pages) {
    CProject p;
    p.HtmlExtension = static_cast<PageExtension>(c.choice);
    EXPECT_EQ(p.ApplyHtmlExtension(c.page), c.result) << c.page;
  }

  CProject p;
  p.ExhibitFolder = "/srv/www/trip.2009";
  // The last path part loses its text from the dot on: "trip.2009" gives "trip".
  EXPECT_EQ(p.GetExhibitFolderName(), "trip");
}

// Float 2 at position 1 uses the float area; without float, positions 0 and 2 pick the vertical
// area, 1 and 3 the side area, and 4 none.
TEST(Project, TextAreaFollowsImagePlacement) {
  const struct {
    int8_t floating, position;
    t_TextArea CProject::*area;
  } cases[] = {{2, 1, &CProject::FloatTextArea}, {0, 0, &CProject::VerticalTextArea},
               {0, 2, &CProject::VerticalTextArea}, {0, 1, &CProject::SideTextArea},
               {0, 3, &CProject::SideTextArea},    {0, 4, nullptr}};
  for (const auto& c : cases) {
    CProject p;
    p.ImageFloat = static_cast<ImageFloatKind>(c.floating);
    p.ImagePosition = static_cast<Placement>(c.position);
    // Member pointers give each case's expected address on its own fresh project; a null pointer
    // expects nullptr.
    EXPECT_EQ(p.GetTextArea(), c.area ? &(p.*c.area) : nullptr) << int(c.floating) << int(c.position);
  }
}

TEST(Project, SmallQueries) {
  CProject p;
  p.IncludeHostLink = true;
  p.HostLinkLabel = "Home";
  EXPECT_FALSE(p.HasHostLink());
  p.HostLinkUrl = "http://example.org/";
  EXPECT_TRUE(p.HasHostLink());
  p.HostLinkLabel.clear();
  EXPECT_FALSE(p.HasHostLink());

  p.MaxThumbnailsPerPage = 12;
  EXPECT_EQ(p.GetMaxThumbnailsPerPage(), 12);
  p.ThumbnailListStyle = ThumbnailListKind::TextList;
  // With the text list style the limit reads as 0, whatever MaxThumbnailsPerPage holds.
  EXPECT_EQ(p.GetMaxThumbnailsPerPage(), 0);

  // Running from -1 to 6 checks both edges of the range 0 to 3 that counts as a navigation bar
  // exhibit.
  for (int8_t type = -1; type <= 6; ++type) {
    p.ExhibitType = static_cast<ExhibitKind>(type);
    EXPECT_EQ(p.IsNavBarExhibit(), type >= 0 && type <= 3) << int(type);
  }
  EXPECT_FALSE(p.HasProjectFile());
  p.ProjectFileName = GLX_SOURCE_DIR "/CMakeLists.txt";
  EXPECT_TRUE(p.HasProjectFile());
}

}  // namespace
}  // namespace glx
