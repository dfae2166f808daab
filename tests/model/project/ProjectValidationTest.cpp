/*
 * Tests ValidateProject, which checks a project's source and exhibit folders, start page, page
 * title, host link, background image and list style in that order. It stops at the first failure
 * with one message and returns which check failed. Each case builds a fresh Scene: real folders in
 * a scratch folder, a project that passes every check, a recording message host whose Answer
 * supplies the reply to a question, and probes through which a test replaces the drive lookup.
 * Expected texts come from the same message file, so the tests compare exact texts and box styles.
 */
#include "model/project/properties/ProjectValidation.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "model/message/Message.h"
#include "model/message/MessageIds.h"
#include "platform/threads/MainThreadQueue.h"
#include "support/ScratchFolder.h"
#include "support/RecordingMessageHost.h"

namespace glx {
namespace {

// These are the box styles the tests expect: kQuestion for the offers to create a folder, kNotice
// for every refusal.
constexpr unsigned kQuestion = 0x34;
constexpr unsigned kNotice = 0x30;

// The first bytes that tell each image type apart.
const std::string kGif = "GIF89a";
const std::string kPng = "\x89PNG\r\n\x1A\n";
const std::string kJpeg = "\xFF\xD8\xFF\xE0";
const std::string kBmp = "BM" + std::string(30, '\0');  // file and info headers
const std::string kTiff = std::string("II*\0", 4);
const std::string kPsd = std::string("8BPS\0\x01", 6);

// A drive probe that puts every path on a CD-ROM.
DriveType EverythingOnCdRom(const std::string&) { return DriveType::CdRom; }

// A scratch folder with a source and an exhibit folder, a project naming
// them that passes every check, and a recording message host.
class Scene {
 public:
  Scene() {
    // The test thread is registered as the main thread before any message is shown.
    MainThreadQueue::SetMainThread();
    EXPECT_TRUE(CMessage::SetMessageFile(GLX_PROGRAM_DIR "/messages.cst"));
    // Both folders exist, so the untouched scene passes.
    project.SourceFolder = MakeFolder("photos");
    project.ExhibitFolder = MakeFolder("exhibit");
  }
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  std::string Path(const std::string& relative) const { return root_ + "/" + relative; }
  std::string MakeFolder(const std::string& relative) const {
    std::filesystem::create_directories(Path(relative));
    return Path(relative);
  }
  std::string MakeFile(const std::string& relative, const std::string& content = "x") const {
    std::ofstream(Path(relative), std::ios::binary) << content;
    return Path(relative);
  }
  std::string MakeLink(const std::string& relative, const std::string& target) const {
    EXPECT_EQ(symlink(target.c_str(), Path(relative).c_str()), 0);
    return Path(relative);
  }
  // A spelling of the absolute path target that climbs out of the scratch
  // folder with "..", so that it does not begin like target.
  std::string Climbing(const std::string& target) const {
    std::string path = Path("photos");
    const std::filesystem::path parts = std::filesystem::path(path).relative_path();
    // Worked example: for "/tmp/x/photos" the parts tmp, x and photos give three "/.." steps, and
    // the appended "/usr/share" is then reached from the filesystem root.
    for (auto depth = std::distance(parts.begin(), parts.end()); depth > 0; --depth) path += "/..";
    return path + target;
  }

  // The options default to the properties dialog's set, under which the folders are required.
  ValidationResult Validate(uint8_t options = kValidateFromPropertiesDialog) {
    return ValidateProject(project, options, probes);
  }

  // The text the user sees for a numbered message.
  static std::string Text(MessageNumber number, const std::string& insert = {}) {
    // The text comes from the message file loaded in the constructor, with the insert filled in.
    return CMessage(0).GetTextWith(number, insert);
  }

  // Exactly one box is allowed, and both its text and its style must match.
  void ExpectOnlyBox(MessageNumber number, const std::string& insert, unsigned style) const {
    auto boxes = host.Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, Text(number, insert));
    EXPECT_EQ(boxes[0].style, style);
  }
  // No message, or only the one given.
  void ExpectOutcome(MessageNumber number, const std::string& insert) const {
    if (number == 0)
      EXPECT_TRUE(host.Boxes().empty());
    else
      ExpectOnlyBox(number, insert, kNotice);
  }

  test::RecordingMessageHost host;
  CProject project;
  ValidationProbes probes;

 private:
  test::ScratchFolder scratch_{"glx-validation"};
  // root_ is set from scratch_, which is declared just above it, so the path is ready before the
  // constructor body makes folders.
  const std::string root_ = scratch_.path();
};

// One row of the folder table: the setup applied to a fresh scene, and the result and message
// expected.
struct FolderCase {
  const char* name;
  std::function<void(Scene&, CProject&)> setup;
  ValidationResult result;
  MessageNumber message;    // 0 when the project passes
  bool insert_is_exhibit;   // else the source folder text
};

// Names taken from the working or home folder are refused as not folders. "/" passes as a source
// but not as an exhibit. System trees are refused however they are reached, by link or by "..".
// One folder spelt with a slash, with dots or through a link is caught as the same folder, while
// names that differ only in case are two folders.
TEST(ProjectValidation, RefusesWhatCannotBeASourceOrExhibitFolder) {
  using R = ValidationResult;
  const std::vector<FolderCase> cases = {
      {"source is a file", [](Scene& s, CProject& p) { p.SourceFolder = s.MakeFile("file"); },
       R::SourceFolder, msg::kSourceFolderNotFolder, false},
      {"source is a system tree", [](Scene&, CProject& p) { p.SourceFolder = "/usr"; },
       R::SourceFolder, msg::kSourceFolderInSystemFolder, false},
      {"source inside a system tree", [](Scene&, CProject& p) { p.SourceFolder = "/etc/ssl/"; },
       R::SourceFolder, msg::kSourceFolderInSystemFolder, false},
      {"source reaches a system tree by a link",
       [](Scene& s, CProject& p) { p.SourceFolder = s.MakeLink("etc-link", "/etc"); },
       R::SourceFolder, msg::kSourceFolderInSystemFolder, false},
      {"source climbs into a system tree",
       [](Scene& s, CProject& p) { p.SourceFolder = s.Climbing("/usr/share"); },
       R::SourceFolder, msg::kSourceFolderInSystemFolder, false},
      {"source named from the working folder", [](Scene&, CProject& p) { p.SourceFolder = "Photos"; },
       R::SourceFolder, msg::kSourceFolderNotFolder, false},
      {"source named from the home folder", [](Scene&, CProject& p) { p.SourceFolder = "~/Photos"; },
       R::SourceFolder, msg::kSourceFolderNotFolder, false},
      {"root as source", [](Scene&, CProject& p) { p.SourceFolder = "/"; }, R::Valid, 0, false},
      {"exhibit is a file", [](Scene& s, CProject& p) { p.ExhibitFolder = s.MakeFile("file"); },
       R::ExhibitFolder, msg::kExhibitFolderNotFolder, true},
      {"exhibit named from the working folder", [](Scene&, CProject& p) { p.ExhibitFolder = "~/Exhibits"; },
       R::ExhibitFolder, msg::kExhibitFolderNotFolder, true},
      {"root as exhibit", [](Scene&, CProject& p) { p.ExhibitFolder = "/"; },
       R::ExhibitFolder, msg::kExhibitFolderRootOrSystem, true},
      {"exhibit climbs to the root", [](Scene& s, CProject& p) { p.ExhibitFolder = s.Climbing("/"); },
       R::ExhibitFolder, msg::kExhibitFolderRootOrSystem, true},
      {"exhibit in a system tree", [](Scene&, CProject& p) { p.ExhibitFolder = "/usr/share"; },
       R::ExhibitFolder, msg::kExhibitFolderRootOrSystem, true},
      {"exhibit reaches a system tree by a link",
       [](Scene& s, CProject& p) { p.ExhibitFolder = s.MakeLink("run-link", "/run"); },
       R::ExhibitFolder, msg::kExhibitFolderRootOrSystem, true},
      {"no source, every image of the folder",
       [](Scene&, CProject& p) { p.SourceFolder = "", p.ImageSource = ImageSourceKind::WholeFolder; },
       R::SourceFolder, msg::kSourceFolderEmpty, false},
      {"no source, selected images",
       [](Scene&, CProject& p) { p.SourceFolder = "", p.ImageSource = ImageSourceKind::SelectedImages; }, R::Valid, 0, false},
      {"no exhibit", [](Scene&, CProject& p) { p.ExhibitFolder = ""; },
       R::ExhibitFolder, msg::kExhibitFolderEmpty, false},
      {"same folder", [](Scene&, CProject& p) { p.ExhibitFolder = p.SourceFolder + "/"; },
       R::SourceFolder, msg::kSameSourceAndExhibitFolder, false},
      {"two folders whose names differ in letter case",
       [](Scene& s, CProject& p) {
         p.SourceFolder = s.MakeFolder("Shots");
         p.ExhibitFolder = s.MakeFolder("shots");
       },
       R::Valid, 0, false},
      {"same folder spelt with dots",
       [](Scene& s, CProject& p) { p.ExhibitFolder = s.Path("exhibit/.././photos/."); },
       R::SourceFolder, msg::kSameSourceAndExhibitFolder, false},
      {"same folder through a link",
       [](Scene& s, CProject& p) { p.ExhibitFolder = s.MakeLink("alias", p.SourceFolder); },
       R::SourceFolder, msg::kSameSourceAndExhibitFolder, false},
      {"exhibit inside the source folder",
       [](Scene& s, CProject& p) { p.ExhibitFolder = s.MakeFolder("photos/web"); }, R::Valid, 0,
       false},
  };
  // A fresh Scene per case keeps folders, links and messages from leaking into the next case.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Scene s;
    c.setup(s, s.project);
    EXPECT_EQ(s.Validate(), c.result);
    // The insert is read after setup, so it is the folder text the case set.
    s.ExpectOutcome(c.message, c.insert_is_exhibit ? s.project.ExhibitFolder : s.project.SourceFolder);
  }
}

// A missing folder two levels deep brings a question. Yes creates it, parent included, and passes;
// no refuses with that folder's result and creates nothing.
TEST(ProjectValidation, CreatesAMissingFolderOnlyWhenTheUserAgrees) {
  struct Case {
    bool exhibit;
    int answer;
    ValidationResult result;
  };
  for (const Case& c : {Case{false, MsgBox::kIdNo, ValidationResult::SourceFolder},
                        Case{false, MsgBox::kIdYes, ValidationResult::Valid},
                        Case{true, MsgBox::kIdNo, ValidationResult::ExhibitFolder},
                        Case{true, MsgBox::kIdYes, ValidationResult::Valid}}) {
    SCOPED_TRACE(std::string(c.exhibit ? "exhibit" : "source") + " answered " +
                 std::to_string(c.answer));
    Scene s;
    std::string& folder = c.exhibit ? s.project.ExhibitFolder : s.project.SourceFolder;
    folder = s.Path("new/deeper");
    // The reply is set before validation, since the question comes during it.
    s.host.Answer(c.answer);
    EXPECT_EQ(s.Validate(), c.result);
    s.ExpectOnlyBox(c.exhibit ? msg::kExhibitFolderCreate : msg::kSourceFolderCreate, folder,
                    kQuestion);
    EXPECT_EQ(std::filesystem::is_directory(folder), c.answer == MsgBox::kIdYes);
  }
}

TEST(ProjectValidation, AFolderThatCannotBeCreatedFailsAfterTheSystemsReport) {
  Scene s;
  // The path runs through a regular file, so creating it fails even after the user agrees.
  s.project.ExhibitFolder = s.MakeFile("file") + "/exhibit";
  s.host.Answer(MsgBox::kIdYes);
  EXPECT_EQ(s.Validate(), ValidationResult::ExhibitFolder);
  auto boxes = s.host.Boxes();
  ASSERT_GE(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].text, Scene::Text(msg::kExhibitFolderCreate, s.project.ExhibitFolder));
  // The question comes first and a system error box last, with at least two boxes in all.
  EXPECT_EQ(boxes.back().caption, "System Error");
}

// The CD-ROM test comes before the root test: "/" as exhibit gets the CD-ROM message, not the root
// one, while "/" as source on a CD-ROM passes.
TEST(ProjectValidation, RefusesACdRomExhibitBeforeTheRootAndSystemTests) {
  Scene s;
  s.probes.drive_type = EverythingOnCdRom;
  s.project.SourceFolder = "/";  // a source folder may lie on a CD-ROM
  s.project.ExhibitFolder = "/";
  EXPECT_EQ(s.Validate(), ValidationResult::ExhibitFolder);
  s.ExpectOnlyBox(msg::kExhibitFolderOnCdRom, "/", kNotice);
}

// The new folder is created on yes and then tested for CD-ROM like any other, which gives a second
// box; it stays created although validation fails.
TEST(ProjectValidation, TestsAFolderJustCreatedLikeOneThatWasThere) {
  Scene s;
  s.probes.drive_type = EverythingOnCdRom;
  s.project.ExhibitFolder = s.Path("new");
  s.host.Answer(MsgBox::kIdYes);
  EXPECT_EQ(s.Validate(), ValidationResult::ExhibitFolder);
  auto boxes = s.host.Boxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[1].text, Scene::Text(msg::kExhibitFolderOnCdRom, s.project.ExhibitFolder));
  EXPECT_TRUE(std::filesystem::is_directory(s.project.ExhibitFolder));
}

// With the no-requirements option, empty folders pass without a message; the options are stored in
// the project and replaced by the next call.
TEST(ProjectValidation, OptionBitZeroSkipsTheFolderRequirementsAndIsKept) {
  Scene s;
  s.project.SourceFolder = "";
  s.project.ImageSource = ImageSourceKind::WholeFolder;
  s.project.ExhibitFolder = "";
  EXPECT_EQ(s.Validate(kValidateNoFolderRequirements), ValidationResult::Valid);
  EXPECT_EQ(s.project.ValidationOptions, kValidateNoFolderRequirements);
  EXPECT_TRUE(s.host.Boxes().empty());
  EXPECT_EQ(s.Validate(kValidateFromPropertiesDialog), ValidationResult::SourceFolder);
  EXPECT_EQ(s.project.ValidationOptions, kValidateFromPropertiesDialog);
}

TEST(ProjectValidation, TrimsTheStartPageGivesItThePageExtensionOrRefusesIt) {
  struct Case {
    std::string name;
    int8_t extension;
    std::string stored;     // StartPage afterwards
    MessageNumber message;  // 0 when it passes
  };
  // Traced: surrounding spaces and tabs go first. Choice 0 then sets ".htm" and choice 1 ".html",
  // in place of either ending in any case. "my.page.htm" keeps its name, and an unknown choice
  // changes nothing. A blank name is stored empty and refused. Names with a slash, backslash,
  // colon, angle brackets, quote or bar are refused after trimming.
  const std::vector<Case> cases = {
      {"index.HTML", 0, "index.htm", 0},
      {"  welcome \t", 1, "welcome.html", 0},
      {"page.htm", 1, "page.html", 0},
      {"my.page.htm", 0, "my.page.htm", 0},
      {"index.HTML", 7, "index.HTML", 0},  // an unknown extension choice keeps the name
      {"", 0, "", msg::kStartPageEmpty},
      {"   ", 0, "", msg::kStartPageEmpty},
      {" sub/index.htm ", 0, "sub/index.htm", msg::kStartPageInvalid},
      {"sub\\index.htm", 0, "sub\\index.htm", msg::kStartPageInvalid},
      {"/index.htm", 0, "/index.htm", msg::kStartPageInvalid},
      {"a:b.htm", 0, "a:b.htm", msg::kStartPageInvalid},
      {"a<b>.htm", 0, "a<b>.htm", msg::kStartPageInvalid},
      {"say\"hi\".htm", 0, "say\"hi\".htm", msg::kStartPageInvalid},
      {"a|b.htm", 0, "a|b.htm", msg::kStartPageInvalid},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("\"" + c.name + "\"");
    Scene s;
    s.project.StartPage = c.name;
    s.project.HtmlExtension = static_cast<PageExtension>(c.extension);
    EXPECT_EQ(s.Validate(), c.message == 0 ? ValidationResult::Valid : ValidationResult::StartPage);
    EXPECT_EQ(s.project.StartPage, c.stored);
    // The message inserts the name as stored, after trimming.
    s.ExpectOutcome(c.message, c.stored);
  }
}

TEST(ProjectValidation, HostLinkNeedsBothPartsOrNeither) {
  struct Case {
    bool include;
    std::string label, url;
    ValidationResult result;
    MessageNumber message;
  };
  using R = ValidationResult;
  // With the switch on, label and address must both be given or both left empty, and each missing
  // part has its own result and message; with the switch off, a lone label passes.
  for (const Case& c :
       {Case{true, "Home", "", R::HostLinkUrl, msg::kHostLinkAddressMissing},
        Case{true, "", "https://example.org/", R::HostLinkLabel, msg::kHostLinkLabelMissing},
        Case{true, "", "", R::Valid, 0}, Case{true, "Home", "https://example.org/", R::Valid, 0},
        Case{false, "Home", "", R::Valid, 0}}) {
    SCOPED_TRACE(c.label + "|" + c.url);
    Scene s;
    s.project.IncludeHostLink = c.include;
    s.project.HostLinkLabel = c.label;
    s.project.HostLinkUrl = c.url;
    EXPECT_EQ(s.Validate(), c.result);
    // These messages take no insert.
    s.ExpectOutcome(c.message, "");
  }
}

TEST(ProjectValidation, BackgroundImageMustBeAnExistingBmpGifJpegOrPng) {
  struct Case {
    const char* file;
    std::string content;    // empty: the file is not made
    MessageNumber message;  // 0 when it passes
  };
  // The content, not the file name, decides: a .png file holding text gets the unknown-type
  // message, and TIFF and PSD headers are recognised but refused.
  for (const Case& c : {Case{"back.gif", kGif, 0}, Case{"back.png", kPng, 0},
                        Case{"back.jpg", kJpeg, 0}, Case{"back.bmp", kBmp, 0},
                        Case{"back.tif", kTiff, msg::kBackgroundImageWrongType},
                        Case{"back.psd", kPsd, msg::kBackgroundImageWrongType},
                        Case{"back.png", "not an image", msg::kBackgroundImageUnknownType},
                        Case{"missing.gif", "", msg::kBackgroundImageMissing}}) {
    SCOPED_TRACE(c.file);
    Scene s;
    // Empty content means no file is made, so the path names a missing file.
    const std::string path = c.content.empty() ? s.Path(c.file) : s.MakeFile(c.file, c.content);
    s.project.ExhibitBackground.SetImageFile(path);
    EXPECT_EQ(s.Validate(),
              c.message == 0 ? ValidationResult::Valid : ValidationResult::ExhibitBackground);
    // Each message inserts the background's path.
    s.ExpectOutcome(c.message, path);
  }
}

// A bar above or below the image lays its cells out as thumbnails, which
// the list style never makes; a navigation bar or a contact sheet lays out
// thumbnail cells, which the slide show's style never makes: only those
// pairs are refused, each naming the list style.
TEST(ProjectValidation, RefusesAListStyleTheExhibitTypeCannotShow) {
  using K = ExhibitKind;
  using L = ThumbnailListKind;
  constexpr MessageNumber kSideBar = msg::kListStyleNeedsSideBar;
  constexpr MessageNumber kSlideShow = msg::kListStyleSlideShowOnly;
  const struct {
    K type;
    L style;
    MessageNumber refusal;  // 0: accepted
  } cases[] = {
      {K::NavBarTop, L::TextList, kSideBar},     {K::NavBarBottom, L::TextList, kSideBar},
      {K::NavBarLeft, L::TextList, 0},           {K::NavBarRight, L::TextList, 0},
      {K::ContactSheet, L::TextList, 0},         {K::NavBarTop, L::Thumbnails, 0},
      {K::NavBarBottom, L::Thumbnails, 0},       {K::NavBarLeft, L::SlideShow, kSlideShow},
      {K::NavBarTop, L::SlideShow, kSlideShow},  {K::NavBarRight, L::SlideShow, kSlideShow},
      {K::NavBarBottom, L::SlideShow, kSlideShow}, {K::ContactSheet, L::SlideShow, kSlideShow},
      {K::SlideShow, L::SlideShow, 0},
  };
  // The two traces give the kind and the style as numbers.
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    SCOPED_TRACE(static_cast<int>(c.style));
    Scene s;
    s.project.ExhibitType = c.type;
    s.project.ThumbnailListStyle = c.style;
    EXPECT_EQ(s.Validate(), c.refusal != 0 ? ValidationResult::ListStyle : ValidationResult::Valid);
    s.ExpectOutcome(c.refusal, "");
  }
}

// Every check fails at first; mending them one by one shows that each runs
// only after the ones before it pass, with one message per run.
TEST(ProjectValidation, RunsTheChecksInOrderAndStopsAtTheFirstFailure) {
  Scene s;
  CProject& p = s.project;
  p.SourceFolder = s.MakeFile("source-file");
  p.ExhibitFolder = s.MakeFile("exhibit-file");
  p.StartPage = " sub/start.html ";
  // An empty page title fails the check that runs between the start page and the host link.
  p.PageTitle = "";
  p.IncludeHostLink = true;
  p.HostLinkLabel = "Home";
  p.ExhibitBackground.SetImageFile(s.MakeFile("back.tif", kTiff));
  p.ExhibitType = ExhibitKind::NavBarBottom;
  p.ThumbnailListStyle = ThumbnailListKind::TextList;

  using R = ValidationResult;
  // Each step mends one check and names the result the next run must give; the first step changes
  // nothing.
  const std::vector<std::pair<std::function<void()>, R>> steps = {
      {[] {}, R::SourceFolder},
      {[&] { p.SourceFolder = s.MakeFolder("photos"); }, R::ExhibitFolder},
      {[&] { p.ExhibitFolder = s.MakeFolder("exhibit"); }, R::StartPage},
      {[&] { p.StartPage = " start.html "; }, R::PageTitle},
      {[&] { p.PageTitle = "Trip"; }, R::HostLinkUrl},
      {[&] { p.HostLinkUrl = "https://example.org/"; }, R::ExhibitBackground},
      {[&] { p.ExhibitBackground.SetImageFile(s.MakeFile("back.gif", kGif)); }, R::ListStyle},
      {[&] { p.ExhibitType = ExhibitKind::NavBarRight; }, R::Valid},
  };
  size_t boxes = 0;
  // The host keeps every box, so each failing run must add one to the running count and the
  // passing run none.
  for (const auto& [mend, result] : steps) {
    mend();
    EXPECT_EQ(s.Validate(), result);
    const size_t expected = boxes + (result == R::Valid ? 0 : 1);
    EXPECT_EQ(s.host.Boxes().size(), expected);
    boxes = s.host.Boxes().size();
  }
  // The start page, trimmed and given ".htm", stayed repaired while the
  // later checks failed.
  EXPECT_EQ(p.StartPage, "start.htm");
}

}  // namespace
}  // namespace glx
