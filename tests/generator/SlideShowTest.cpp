/*
 * Checks the slide show writers on a PageWriterTest fixture. TSlideExhibit lays out a folder,
 * TSlideShowHtml and TSlideShowCss write its page and style sheet from that layout, and
 * TSlideShowCtrlBar measures the control bar the layout makes room for. SetUp fixes timings,
 * colours, margins, padding and border so that whole pages and sheets can be compared with stored
 * golden files. Audio files are made beside the exhibit folder and removed in TearDown. The free
 * functions for audio MIME types and transition filter texts are checked on their own, the filter
 * texts also under a locale with a decimal comma.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "PageFixture.h"
#include "generator/slideshow/SlideShowControlBar.h"
#include "generator/slideshow/SlideShowCss.h"
#include "generator/slideshow/SlideShowExhibit.h"
#include "generator/slideshow/SlideShowHtml.h"
#include "generator/slideshow/SlideShowImageGroup.h"
#include "model/project/tree/NodeData.h"
#include "support/FileBytes.h"

namespace glx {
namespace {

using test::PageWriterTest;

class SlideShowTest : public PageWriterTest {
 protected:
  void SetUp() override {
    PageWriterTest::SetUp();
    project.StartPage = "index.htm";
    project.PageTitle = "Slides";
    // Timings are in tenths of a second; the filter tests below show 2 tenths written as
    // duration=0.20.
    project.SlideDurationTenths = 4;
    project.SlideTransitionTenths = 2;
    project.SlideShowFont.Colour = 0x00332211;
    project.SlideInactiveColour = 0x00808080;
    project.SlideMouseoverColour = 0x000000FF;
    project.ImageDiv.Margin = {.Left = 6, .Top = 8, .Right = 6, .Bottom = 4};
    project.ImageDiv.Padding = {.Left = 3, .Top = 3, .Right = 3, .Bottom = 3};
    project.ImageDiv.Border.Style = 1;
    project.ImageDiv.Border.Left = project.ImageDiv.Border.Top = 1;
    project.ImageDiv.Border.Right = project.ImageDiv.Border.Bottom = 1;
  }

  // An audio file in the source tree's place, outside the exhibit.
  std::string MakeAudio(const std::string& name) {
    // The folder takes the exhibit folder's name with _audio added, so it sits next to the exhibit
    // and never inside it.
    const auto folder = exhibit.parent_path() / (exhibit.filename().string() + "_audio");
    std::filesystem::create_directories(folder);
    std::ofstream(folder / name, std::ios::binary) << "ID3";
    // Each folder made is recorded so that TearDown can remove it.
    audio_.push_back(folder);
    return (folder / name).string();
  }
  void TearDown() override {
    // Removes every audio folder before the fixture's own teardown runs.
    for (const auto& folder : audio_) std::filesystem::remove_all(folder);
    PageWriterTest::TearDown();
  }

  // Builds the folder's page and style sheet as the engine does; returns
  // the page and the sheet, and the audio paths the page found missing.
  struct Written {
    // Both files are read back whole, as bytes.
    std::string page, sheet;
    // Each path handed to the page's missing-audio callback, in the order of the calls.
    std::vector<std::string> missing;
  };
  // The callback captures out by reference, so any paths it gets land in the returned value; each
  // writer is closed before both files are read back.
  Written Build(TreeNode* folder) {
    Written out;
    CNodeData& data = *folder->Data();
    TSlideExhibit layout(project, data);
    TSlideShowHtml page(layout, [&](const std::string& path) { out.missing.push_back(path); });
    EXPECT_TRUE(page.Write(data.GetExhibitFolderPath(true), folder));
    page.Close();
    TSlideShowCss sheet(layout);
    EXPECT_TRUE(sheet.Write(data));
    sheet.Close();
    const std::filesystem::path dir = data.GetExhibitFolderPath(true);
    out.page = test::ReadFileBytes(dir / project.StartPage);
    out.sheet = test::ReadFileBytes(dir / "gss~styles.css");
    return out;
  }

 private:
  std::vector<std::filesystem::path> audio_;
};

// Each bar position and label style, with and without audio, the blend on
// and off, at the root and below it.
TEST_F(SlideShowTest, PagesAndSheetsMatchGolden) {
  // The numbers are cast straight to SlideControlPlace and SlideControlLabels; the four cases
  // cover positions 0 to 3 and styles 0 to 2.
  const struct {
    const char* name;
    int32_t position, style;
    bool blend, audio;
    int folder;  // 0 root, 1 sub
  } cases[] = {
      {"blend_top_text", 0, 0, true, false, 0},
      {"filter_bottom_symbol", 1, 1, false, false, 0},
      {"blend_left_webdings_audio", 2, 2, true, true, 0},
      {"filter_right_text_audio_sub", 3, 0, false, true, 1},
  };
  // Gives the built pages the caption and annotation texts the golden files expect.
  Caption(root->Item(0), "Red \\b barn\\b0");
  Annotation(root->Item(1), "It's late");
  Caption(sub, "Sub folder");
  // One audio file serves every audio case; it exists, so no case reports a missing path.
  const std::string audio = MakeAudio("Theme Song.MP3");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    project.SlideControlPosition = static_cast<SlideControlPlace>(c.position);
    project.SlideControlStyle = static_cast<SlideControlLabels>(c.style);
    project.SlideCrossBrowserBlend = c.blend;
    project.SlideAudioFile = c.audio ? audio : "";
    // The transition is held at 9 so that only the bar, the labels, the blend and the audio differ
    // between cases.
    project.SlideTransition = 9;
    const Written out = Build(c.folder == 0 ? root : sub);
    EXPECT_TRUE(out.missing.empty());
    ExpectGolden(std::string("slideshow/") + c.name + ".htm", out.page);
    ExpectGolden(std::string("slideshow/") + c.name + ".css", out.sheet);
  }
}

TEST_F(SlideShowTest, AudioIsCopiedOnceToTheRootAndLinkedFromEveryDepth) {
  project.SlideAudioFile = MakeAudio("song.mp3");
  // The += appends the file name to the last part of the path rather than adding a folder, so
  // song.mp3 gives exhibit/gau~song.mp3.
  const std::filesystem::path copy = exhibit / "gau~" += std::filesystem::path(project.SlideAudioFile).filename();
  // From deep, two folders below the root, the page reaches the root's copy through ../../, and
  // the copy holds the source's bytes.
  EXPECT_NE(Build(deep).page.find("data=\"../../gau~"), std::string::npos);
  EXPECT_EQ(test::ReadFileBytes(copy), "ID3");
  // An existing copy is never replaced, even by a changed source.
  std::ofstream(project.SlideAudioFile, std::ios::binary) << "changed";
  // From the root the link has no ../ prefix, and the copy still holds the first bytes.
  EXPECT_NE(Build(root).page.find("data=\"gau~"), std::string::npos);
  EXPECT_EQ(test::ReadFileBytes(copy), "ID3");
}

TEST_F(SlideShowTest, MissingAudioIsReportedAndThePageGoesWithoutIt) {
  // The path lies inside the exhibit but no file is made there.
  project.SlideAudioFile = (exhibit / "nowhere.mp3").string();
  const Written out = Build(root);
  // The missing path is reported exactly once, through the callback.
  EXPECT_EQ(out.missing, std::vector<std::string>{project.SlideAudioFile});
  EXPECT_EQ(out.page.find("AudioObj"), std::string::npos);
  // OnLoad then calls Init as its first line, with no audio set-up before it.
  EXPECT_NE(out.page.find("function OnLoad()\n{\n  Init()\n"), std::string::npos);
  // The layout was made with audio: the sheet still styles its box.
  EXPECT_NE(out.sheet.find(".GS_SS_AUDIO"), std::string::npos);
}

// The start page's name in every folder, as stored unless names are
// lower-cased; the host link only with both its texts; an empty folder
// shows no image and an empty list.
TEST_F(SlideShowTest, PageNameHostLinkAndEmptyFolder) {
  // A mixed-case name shows what ForceLowerCase does: Show.HTML is written as stored when it is
  // false, show.html when it is true.
  project.StartPage = "Show.HTML";
  project.IncludeHostLink = true;
  project.HostLinkUrl = "http://example.com/";
  for (const bool lower : {false, true}) {
    project.ForceLowerCase = lower;
    // The label is empty in the first pass, so the link shows only in the lower-case pass, where
    // both URL and label are set.
    project.HostLinkLabel = lower ? "Home" : "";
    TSlideExhibit layout(project, *sub->Data());
    // Made without a callback, as no audio is set here.
    TSlideShowHtml page(layout);
    ASSERT_TRUE(page.Write(sub->Data()->GetExhibitFolderPath(true), sub));
    page.Close();
    EXPECT_EQ(page.ShowHostLink, lower);
    const std::string written = test::ReadFileBytes(exhibit / "sub" / (lower ? "show.html" : "Show.HTML"));
    ASSERT_FALSE(written.empty()) << lower;
    EXPECT_EQ(written.find("GS_LINKS") != std::string::npos, lower);
  }
  TreeNode* empty = test::AddNode(tree, root, kFolderNode, "empty", &images);
  // The empty folder's exhibit directory is made by hand before its page is written into it.
  std::filesystem::create_directories(exhibit / "empty");
  project.ForceLowerCase = false;
  project.StartPage = "index.htm";
  const std::string page = Build(empty).page;
  // With no images the pause image's src is a single space, LastImageNdx is -1, one below a count
  // of zero, and the data array is empty right up to the script's close.
  EXPECT_NE(page.find("src=\" \" alt=\"pause\""), std::string::npos);
  EXPECT_NE(page.find("  LastImageNdx = -1\n"), std::string::npos);
  EXPECT_NE(page.find("var ImgData = new Array();\r\n//-->"), std::string::npos);
}

TEST_F(SlideShowTest, ControlBarSizes) {
  // cell and pauseCell are what GetCellSize and GetPauseWidth give for the false form, and bar is
  // GetBarSize(false, true); in the first case that bar adds up to 70 + 35 + 56 + 42 + 28 + 28 =
  // 259 wide by 16 high.
  const struct {
    int32_t position, style;
    bool audio;
    int32_t cell, pauseCell, audioWidth;
    PixelSize bar;
  } cases[] = {
      // Plain words at 10pt: 7 pixels a letter, 16 high; "Previous" is widest.
      {0, 0, false, 56, 42, 0, {5 * 14 + 35 + 56 + 42 + 28 + 28, 16}},
      // Symbols are measured as written without entities: "|<" twice.
      {1, 1, false, 14, 14, 0, {5 * 14 + 14 + 14 + 14 + 7 + 14, 16}},
      // A vertical bar with audio widens narrow cells to 36 and its audio
      // box is 46 wide.
      {2, 1, true, 36, 36, 46, {46, 5 * 16 + 50 + 16 + 10}},
      {3, 0, false, 56, 56, 66, {66, 5 * 16 + 50}},
      // Style 3 and up measures plain words.
      {2, 7, false, 56, 56, 66, {66, 5 * 16 + 50}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.position << "/" << c.style << "/" << c.audio);
    project.SlideControlPosition = static_cast<SlideControlPlace>(c.position);
    project.SlideControlStyle = static_cast<SlideControlLabels>(c.style);
    // The path is never opened here, so no file is needed; only whether it is empty changes the
    // measures.
    project.SlideAudioFile = c.audio ? "/x.mp3" : "";
    TSlideShowCtrlBar bar(project);
    bar.Measure(*root->Data());
    EXPECT_EQ(bar.GetCellSize(false).Width, c.cell);
    EXPECT_EQ(bar.GetPauseWidth(false), c.pauseCell);
    // In every case the true form of GetPrevWidth is 14 wider than the false form.
    EXPECT_EQ(bar.GetPrevWidth(true), bar.GetPrevWidth(false) + 14);
    // AudioSize is checked only for vertical bars; a horizontal bar's audio width depends on the
    // images, as the next test shows.
    if (bar.IsVertical()) {
      EXPECT_EQ(bar.AudioSize.Width, c.audioWidth);
    }
    const PixelSize size = bar.GetBarSize(false, true);
    EXPECT_EQ(size.Width, c.bar.Width);
    EXPECT_EQ(size.Height, c.bar.Height);
  }
}

TEST_F(SlideShowTest, HorizontalAudioBoxTakesWhatTheImageLeavesEvenBelowZero) {
  project.SlideAudioFile = "/x.mp3";
  TSlideShowCtrlBar bar(project);
  bar.Measure(*root->Data());
  const PixelSize outer = bar.GetBarSize(true, false);
  const int32_t widest = root->Data()->GetMaxChildSize().Width;
  // With audio and a horizontal bar, the audio box takes the widest child's width less the bar's
  // outer width, capped at 180.
  EXPECT_EQ(bar.AudioSize.Width, std::min(widest - outer.Width, 180));
  // A folder of narrow images leaves less than nothing; the page keeps it.
  CNodeData& narrow = *deep->Data();
  project.SlideControlStyle = SlideControlLabels::Words;
  // A 60pt font with word labels makes the bar far wider than deep's images, so the difference
  // goes below zero and is kept as it is, not clamped.
  project.SlideShowFont.SetSize("60pt");
  TSlideShowCtrlBar wide(project);
  wide.Measure(narrow);
  EXPECT_LT(wide.AudioSize.Width, 0);
  EXPECT_EQ(wide.AudioSize.Width, narrow.GetMaxChildSize().Width - wide.GetBarSize(true, false).Width);
}

TEST_F(SlideShowTest, BarMarginsByPosition) {
  project.SlideAudioFile.clear();
  // Top is a pixel count and the other sides are CSS texts; a right bar (3) moves the 6px side
  // margin from the left to the right, centring a top bar sets both sides to auto, and position 9,
  // outside the named places, gets top 0 with 0px on right and bottom.
  const struct {
    int32_t position;
    bool centred;
    int32_t top;
    const char *right, *bottom, *left;
  } cases[] = {
      {0, false, 8, "0px", "0px", "6px"},    {1, false, 0, "0px", "4px", "6px"},
      {2, false, 4, "0px", "auto", "6px"},   {3, false, 4, "6px", "auto", "0px"},
      {0, true, 8, "auto", "0px", "auto"},   {9, false, 0, "0px", "0px", "6px"},
  };
  for (const auto& c : cases) {
    project.SlideControlPosition = static_cast<SlideControlPlace>(c.position);
    project.SlideControlCentred = c.centred;
    TSlideShowCtrlBar bar(project);
    bar.Measure(*root->Data());
    const BarMargins m = bar.GetBarMargins({600, 500});
    EXPECT_EQ(m.Top, c.top) << c.position;
    EXPECT_EQ(m.Right, c.right) << c.position;
    EXPECT_EQ(m.Bottom, c.bottom) << c.position;
    EXPECT_EQ(m.Left, c.left) << c.position;
  }
  // A centred vertical bar sits halfway down the group: 500 / 2 - bar / 2.
  project.SlideControlPosition = SlideControlPlace::Left;
  project.SlideControlCentred = true;
  TSlideShowCtrlBar bar(project);
  bar.Measure(*root->Data());
  const int32_t height = bar.GetBarSize(false, true).Height;
  EXPECT_EQ(bar.GetBarMargins({600, 500}).Top, 250 - height / 2);
  EXPECT_EQ(bar.GetBarMargins({600, 500}).Bottom, "auto");
}

// The extension is matched whatever its case, as Theme.MP3 shows; an extension not in the table,
// or no extension, gives an empty string.
TEST(SlideShowAudio, MimeTypeByExtensionInAnyCase) {
  const struct {
    const char *name, *type;
  } cases[] = {{"Theme.MP3", "audio/mpeg"}, {"a.f4a", " audio/mp4"}, {"a.kar", "audio/midi"},
               {"a.rpm", " audio/x-pn-realaudio-plugin"}, {"a.wma", "audio/x-ms-wma"},
               {"a.ogg", ""}, {"noextension", ""}};
  for (const auto& c : cases) EXPECT_EQ(AudioMimeType(c.name), c.type) << c.name;
}

// A locale with a decimal comma, made where the system can make one.
class CommaLocale {
 public:
  // The locale is compiled with localedef into a temporary folder and LOCPATH points setlocale
  // there; if it cannot be made, setlocale returns null and Active stays false.
  CommaLocale() {
    const auto dir = std::filesystem::temp_directory_path() / "glx_comma_locale";
    std::filesystem::create_directories(dir);
    const std::string make = "localedef -i de_DE -f UTF-8 " + (dir / "de_DE.UTF-8").string() + " >/dev/null 2>&1";
    // A locale compiled by an earlier run is reused rather than made again.
    if (!std::filesystem::exists(dir / "de_DE.UTF-8")) (void)std::system(make.c_str());
    ::setenv("LOCPATH", dir.c_str(), 1);
    active_ = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
  }
  ~CommaLocale() {
    // Puts back the C locale so that later tests format numbers with a point.
    std::setlocale(LC_ALL, "C");
    ::unsetenv("LOCPATH");
  }
  bool Active() const { return active_; }

 private:
  bool active_ = false;
};

// Each case runs twice, first under the default locale and then under the comma locale, and must
// give the same text both times.
TEST(SlideShowTransitions, FilterTextsWithAPointWhateverTheLocale) {
  const struct {
    int32_t transition, tenths;
    const char* filter;
  } cases[] = {
      {0, 2, "BlendTrans(duration=0.20)"},
      {1, 5, "RevealTrans(duration=0.50,transition=9)"},
      {9, 5, "RevealTrans(duration=0.50,transition=21)"},
      {23, 5, "RevealTrans(duration=0.50,transition=4)"},
      {-1, 5, "RevealTrans(duration=0.50,transition=0)"},
      {24, 10, "progid:DXImageTransform.Microsoft.Barn(duration=1.00)"},
      {28, 10, "progid:DXImageTransform.Microsoft.GradientWipe(duration=1.00)"},
      {40, 15, "progid:DXImageTransform.Microsoft.Zigzag(duration=1.50)"},
      {41, 15, "progid:DXImageTransform.Microsoft.0(duration=1.50)"},
  };
  // The duration is tenths divided by ten with two decimals: 15 gives 1.50.
  for (const auto& c : cases) EXPECT_EQ(SlideTransitionFilter(c.transition, c.tenths), c.filter);
  CommaLocale comma;
  // The test is skipped, not failed, where no comma locale can be made.
  if (!comma.Active()) GTEST_SKIP() << "no locale with a decimal comma can be made here";
  ASSERT_EQ(std::string(std::localeconv()->decimal_point), ",");
  for (const auto& c : cases) EXPECT_EQ(SlideTransitionFilter(c.transition, c.tenths), c.filter);
}

TEST_F(SlideShowTest, GroupAddsTheBarToTheImageGroup) {
  // For positions 0 and 1 the bar's outer height is added to the group's height, for 2 and 3 its
  // outer width to the group's width, and position 4 adds nothing.
  for (const int32_t position : {0, 1, 2, 3, 4}) {
    project.SlideControlPosition = static_cast<SlideControlPlace>(position);
    TImageTextGroup plain(project, *root->Data());
    TSlideShowCtrlBar bar(project);
    TSlideShowImgTxtGrp group(project, *root->Data(), {}, bar);
    const PixelSize outer = bar.GetBarSize(true, true);
    const PixelSize before = plain.GetImageGroupSize();
    const PixelSize after = group.GetImageGroupSize();
    EXPECT_EQ(after.Width, before.Width + (position == 2 || position == 3 ? outer.Width : 0)) << position;
    EXPECT_EQ(after.Height, before.Height + (position == 0 || position == 1 ? outer.Height : 0)) << position;
  }
}

TEST_F(SlideShowTest, ExhibitIsNeverNarrowerThanTheGroup) {
  Caption(root, "Holiday");
  project.SlidePrologWidth = 100;
  const struct {
    int8_t prologPosition;
    bool autoWidth;
  } cases[] = {{0, false}, {2, false}, {1, false}, {7, false}, {0, true}};
  // Each prolog placement, with a fixed width of 100 and with auto width, leaves the exhibit
  // exactly as wide as the group's outer box.
  for (const auto& c : cases) {
    project.ContactPrologPosition = static_cast<Placement>(c.prologPosition);
    project.SlidePrologAutoWidth = c.autoWidth;
    TSlideExhibit layout(project, *root->Data());
    TSlideShowCss sheet(layout);
    ASSERT_TRUE(sheet.Write(*root->Data()));
    EXPECT_EQ(sheet.ExhibitSize.Width, sheet.GroupOuterSize.Width) << int(c.prologPosition);
  }
  // An automatic prolog spans the group less its own frame.
  project.ThumbnailsDiv.Margin = {.Left = 10, .Top = 10, .Right = 10, .Bottom = 10};
  project.ThumbnailsDiv.Padding = {.Left = 5, .Top = 5, .Right = 5, .Bottom = 5};
  project.ThumbnailsDiv.Border.Left = project.ThumbnailsDiv.Border.Right = 1;
  TSlideExhibit layout(project, *root->Data());
  TSlideShowCss sheet(layout);
  // The group's size is set directly so the worked numbers do not depend on the measured images:
  // 700 less margins 10 + 10, padding 5 + 5 and borders 1 + 1 gives 668, and the outer size adds
  // those 32 back to reach 700.
  sheet.GroupOuterSize = {700, 500};
  sheet.CalcPrologSize();
  EXPECT_EQ(sheet.PrologSize.Width, 668);
  EXPECT_EQ(sheet.GetPrologOuterSize().Width, 700);
}

}  // namespace
}  // namespace glx
