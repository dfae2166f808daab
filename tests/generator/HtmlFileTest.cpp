/*
 * Tests the page writer: TFileBase, whose file keeps its old bytes until Close replaces it whole,
 * and CHtmlFile, which writes the head, banner, link row, script image data, footer and body end
 * of an exhibit page. HtmlFileTest drives CHtmlFile through WritePage in the order the exhibit
 * kinds use, then compares the bytes with golden files or searches them for fragments. The
 * TFileBase tests cover line ends, replacement when a writer is killed, and how a write failure is
 * kept and reported. PageWriterTest supplies the project, the nodes root, sub and deep, image
 * sizes and the exhibit folder.
 */
#include "generator/pages/HtmlFile.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <random>

#include "PageFixture.h"
#include "generator/pages/FileBase.h"
#include "model/system/files/FileDates.h"
#include "platform/Format.h"
#include "platform/StringTable.h"
#include "support/FileBytes.h"
#include "support/ScopedFileSizeLimit.h"
#include "support/ScratchFolder.h"

namespace glx {
namespace {

using test::PageWriterTest;

// RTF that the banner and footer are made from; the bold control words give the golden page markup
// to check.
constexpr char kBannerRtf[] = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 Summer \\b trip\\b0\\par}";
constexpr char kFooterRtf[] = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs18 Taken by me\\par}";

class HtmlFileTest : public PageWriterTest {
 protected:
  // Writes a page of node the way the exhibit kinds do, with the shared
  // pieces only, and returns its bytes.
  std::string WritePage(TreeNode* node, const std::string& name = "page.htm") {
    const std::vector<CNodeData*> list = BuildImagesOf(node);
    {
      // The inner scope destroys the writer before the read, because the page only gets its new
      // bytes when the writer closes. The two string-table texts bracket the image data as the
      // exhibit kinds write them.
      CHtmlFile page(project, list);
      EXPECT_TRUE(page.Open((exhibit / name).string(), node));
      page.WriteHead(project.PageTitle);
      page.WriteString("<BODY>", 1);
      page.WriteBanner();
      page.WriteLinkRow("");
      page.WriteString(LoadStr(1013), 1);
      page.WriteImageData();
      page.WriteString(LoadStr(1014), 0);
      page.WriteFooter(*node->Data());
      page.WriteBodyEnd();
    }
    return test::ReadFileBytes(GeneratedPathOf(name));
  }
  // Mirrors the writer's lower-casing of A to Z so the test reads the file actually written. For
  // example, Deep.HTM is read back as deep.htm when ForceLowerCase is set.
  std::filesystem::path GeneratedPathOf(const std::string& name) {
    std::string lower = name;
    if (project.ForceLowerCase) {
      for (char& c : lower) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
    return exhibit / lower;
  }
  // Turns on every optional part. The host address holds a space, a query and double quotes, so
  // the golden page shows how each is escaped in the link.
  void ShowEverything() {
    project.PageTitle = "Summer";
    project.IncludeBanner = true;
    project.BannerText = kBannerRtf;
    project.IncludeFooter = true;
    project.FooterText = kFooterRtf;
    project.ShowHitCount = true;
    project.HitCountText = "Visitors: %s";
    project.IncludeProductLink = true;
    project.IncludeHostLink = true;
    project.HostLinkLabel = "Home";
    project.HostLinkUrl = "http://example.com/my pages/?a=1&b=\"2\"";
  }
};

// The second argument is the number of CRLFs written before the piece; an empty piece writes
// nothing, not even its line ends, and an LF inside a piece stays bare. The trace is: "\r\n"
// "a\nb", nothing, "c", "\r\n\r\n" "d", then "\r\n".
TEST(FileBase, WritesLineEndsBeforePiecesAndNothingForAnEmptyPiece) {
  const test::ScratchFolder scratch("glx-filebase");
  const std::string path = scratch.Write("test.txt", "old");
  {
    TFileBase file;
    ASSERT_TRUE(file.Open(path));
    file.WriteString("a\nb", 1);
    file.WriteString("", 3);
    file.WriteString("c", 0);
    file.WriteString("d", 2);
    file.WriteLineEnds(1);
    // The file is replaced whole when the writer closes, not before.
    EXPECT_EQ(test::ReadFileBytes(path), "old");
  }
  EXPECT_EQ(test::ReadFileBytes(path), "\r\na\nbc\r\n\r\nd\r\n");
  TFileBase missing;
  EXPECT_FALSE(missing.Open("/nonexistent-folder/x.htm"));
}

// A build killed while it writes a page leaves the old page or the new
// one, never a part of either: a child process replaces a page of a few
// megabytes over and over with one of two texts and is killed at a random
// moment.
TEST(FileBase, AWriterKilledAtAnyMomentLeavesTheOldPageOrTheNew) {
  const test::ScratchFolder scratch("glx-filebase");
  // Two 4 MiB texts of different bytes make any torn or mixed file show up as a mismatch with
  // both.
  const std::string texts[] = {std::string(4 << 20, 'a'), std::string(4 << 20, 'b')};
  const std::string path = scratch.Write("exhibit.htm", texts[0]);
  std::mt19937 random(20261215);
  for (int round = 0; round < 20; ++round) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // The child never leaves this loop; it alternates between the two texts until it is killed.
      for (size_t i = 1;; ++i) {
        TFileBase page;
        page.Open(path);
        page.WriteString(texts[i % 2], 0);
        page.Close();
      }
    }
    // Waits from 1000 to 30999 microseconds, so the kill lands at a different point of a write in
    // each round.
    usleep(useconds_t(1000 + random() % 30000));
    kill(child, SIGKILL);
    int status = 0;
    // The child is reaped before the read, so no writer can still be changing the file.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    const std::string now = test::ReadFileBytes(path);
    EXPECT_TRUE(now == texts[0] || now == texts[1]) << "round " << round << ": " << now.size() << " bytes";
  }
}

// A 100-byte file size limit makes the 200-byte write fail with EFBIG. Close then returns false,
// and the old bytes, the error and the path are all kept.
TEST(FileBase, KeepsTheFirstFailureAndReportsItOnClose) {
  const test::ScratchFolder scratch("glx-filebase");
  const std::string path = scratch.Write("full.txt", "old");
  TFileBase file;
  {
    test::ScopedFileSizeLimit full(100);
    ASSERT_TRUE(file.Open(path));
    file.WriteString(std::string(200, 'x'), 0);
    EXPECT_FALSE(file.Close());
  }
  EXPECT_EQ(test::ReadFileBytes(path), "old") << "a page that could not be written whole leaves the old one";
  EXPECT_EQ(file.Error(), EFBIG);
  EXPECT_EQ(file.Path(), path);
  EXPECT_FALSE(file.Close()) << "the failure stays until the next Open";
  // Opening again clears the kept error, so a good write closes with true and error 0.
  ASSERT_TRUE(file.Open(path));
  file.WriteString("y", 0);
  EXPECT_TRUE(file.Close());
  EXPECT_EQ(file.Error(), 0);

  // A failed Open records ENOENT and the path, and Close then reports the failure.
  TFileBase missing;
  EXPECT_FALSE(missing.Open("/nonexistent-folder/x.htm"));
  EXPECT_FALSE(missing.Close());
  EXPECT_EQ(missing.Error(), ENOENT);
  EXPECT_EQ(missing.Path(), "/nonexistent-folder/x.htm");
}

// Captions with RTF bold and line-break control words, an apostrophe and trailing backslashes, and
// an annotation holding a closing script tag, check every escape in one golden page.
TEST_F(HtmlFileTest, RootPageWithEveryPartMatchesGolden) {
  ShowEverything();
  Caption(root->Item(0), "It's \\b bold\\b0\\line second line");
  Annotation(root->Item(0), "See </SCRIPT> here");
  Caption(root->Item(1), "end\\\\");
  Annotation(root->Item(1), "only a note");
  ExpectGolden("root_page.htm", WritePage(root));
}

// The page is asked for as Deep.HTM and read back through GeneratedPathOf as deep.htm. The image
// name mixes spaces, '#', an apostrophe and multi-byte letters, so both its encoded link and its
// caption appear in the golden file.
TEST_F(HtmlFileTest, FolderPageLowerCasedWithPageExtensionMatchesGolden) {
  project.ForceLowerCase = true;
  project.HtmlExtension = PageExtension::Html;
  project.PageTitle = "Deep";
  test::AddNode(tree, deep, kImageNode, "sub/deep/My Photo #1's \xC3\xA9t\xC3\xA9.jpg", &images);
  images.Sizes["/src/sub/deep/My Photo #1's \xC3\xA9t\xC3\xA9.jpg"] = {300, 200};
  // No footer at all below the root without a footer text.
  project.IncludeProductLink = true;
  project.ShowHitCount = true;
  project.HitCountText = "%s";
  ExpectGolden("deep_page.htm", WritePage(deep, "Deep.HTM"));
}

// The caption gains "<br>" and the source file's date text inside the script string, after its
// apostrophe has been escaped.
TEST_F(HtmlFileTest, CaptionWithFileDateGainsTheSourceFileDate) {
  const std::string source = (exhibit / "source.jpg").string();
  std::ofstream(source) << "x";
  CNodeData& c = *sub->GetFirstChild()->Data();
  c.SetSourcePath(source);
  Caption(sub->GetFirstChild(), "It's");
  project.CaptionWithFileDate = true;
  const std::string date = GetFileCreationDateText(source).value();
  EXPECT_NE(WritePage(sub).find("'gip~c.jpg', 'It\\'s<br>" + date + "', ''"), std::string::npos);
}

// The page's script data carries the caption: its '<' is escaped there, the
// address is not touched.
TEST_F(HtmlFileTest, CaptionLinkToAWebAddressKeepsItsQueryAndFragment) {
  // The hidden (\\v) runs carry the link's markers and address around the visible word "map". The
  // anchor's '<' comes out as \x3C, and the address's '&' becomes &amp; inside the attribute.
  Caption(sub->GetFirstChild(),
          "the \\v ~@^-0~\\v0 map\\v ~@^-1~https://example.org/?a=1&b=2#map=15/51.5/-0.1~@^-2~\\v0 ");
  EXPECT_NE(WritePage(sub).find("'the \\x3CA   HREF=\"https://example.org/?a=1&amp;b=2#map=15/51.5/-0.1\">map\\x3C/A>'"),
            std::string::npos);
}

// A file name shown as a caption is text wherever it lands: escaped as
// markup, then as a script string; its link keeps a backslash in the name.
TEST_F(HtmlFileTest, FileNamesAsCaptionsAreTextNotMarkup) {
  // Each row gives a file name, its expected link (gip~ prefix, EncodeUrlPath form) and its
  // expected caption (EscapeHtml, then EscapeScriptText). For example, back\\slash gives %5C in
  // the link and a doubled backslash in the caption.
  const struct {
    const char* file;
    const char* source;
    const char* caption;
  } cases[] = {
      {"plain.jpg", "gip~plain.jpg", "plain.jpg"},
      {"<img src=x onerror=alert(1)>.jpg", "gip~%3Cimg%20src=x%20onerror=alert(1)%3E.jpg",
       "&lt;img src=x onerror=alert(1)&gt;.jpg"},
      {"<svg onload=alert(2)>.jpg", "gip~%3Csvg%20onload=alert(2)%3E.jpg", "&lt;svg onload=alert(2)&gt;.jpg"},
      {"<!--<script>.jpg", "gip~%3C!--%3Cscript%3E.jpg", "&lt;!--&lt;script&gt;.jpg"},
      {"&amp;.jpg", "gip~%26amp;.jpg", "&amp;amp;.jpg"},
      {"it's \"q\".jpg", "gip~it%27s%20%22q%22.jpg", "it\\'s &quot;q&quot;.jpg"},
      {"back\\slash.jpg", "gip~back%5Cslash.jpg", "back\\\\slash.jpg"},
      {"line\xE2\x80\xA8" "end.jpg", "gip~line%E2%80%A8end.jpg", "line\\u2028end.jpg"},
  };
  TreeNode* folder = AddNode(tree, root, kFolderNode, "names", &images);
  for (const auto& c : cases) AddNode(tree, folder, kImageNode, std::string("names/") + c.file, &images);
  project.FileNameAsCaption = true;
  project.CaptionWithExtension = true;
  const std::string page = WritePage(folder);
  // Each entry carries its index twice, so this also checks that the rows stay in the order they
  // were added.
  for (size_t i = 0; i < std::size(cases); ++i) {
    const std::string entry =
        Format("ImgData[%d] = new Array(%d, '%s', '%s', '');", int(i), int(i), cases[i].source, cases[i].caption);
    EXPECT_NE(page.find(entry), std::string::npos) << entry;
  }
  // The thumbnail's caption too; a caption the user wrote stays markup.
  project.ThumbnailCaption = ThumbnailCaptionKind::FileNameWithExtension;
  // Item(1) is the second row, whose name is escaped as markup in the thumbnail caption too.
  EXPECT_EQ(CHtmlFile::CaptionHtml(*folder->Item(1)->Data(), 0), "&lt;img src=x onerror=alert(1)&gt;.jpg");
  Caption(folder->GetFirstChild(), "Tom & Jerry");
  project.ThumbnailCaption = ThumbnailCaptionKind::UserCaption;
  const CNodeData& captioned = *folder->GetFirstChild()->Data();
  EXPECT_EQ(CHtmlFile::CaptionHtml(captioned, 0), project.GetThumbnailCaptionHtml(captioned.GetKey()));
  EXPECT_EQ(CHtmlFile::CaptionHtml(captioned, 0), "Tom & Jerry");
}

// The page starts with a CRLF before the doctype, and a bare LF stays between <HTML> and <HEAD>.
TEST_F(HtmlFileTest, HeadBeginsWithLineEndAndKeepsTheBareLineFeed) {
  const std::string page = WritePage(sub);
  EXPECT_EQ(page.rfind("\r\n<!DOCTYPE", 0), 0u);
  EXPECT_NE(page.find("\r\n\r\n<HTML>\n<HEAD>\r\n  <TITLE>"), std::string::npos);
  EXPECT_NE(page.find("CONTENT=\"Glimmerax, 3.5.0.141, \">"), std::string::npos);
  EXPECT_NE(page.find("CONTENT=\"March 7, 2026, 09:05:03\">"), std::string::npos);
}

// The text works as a format with exactly one %s, which takes the counter script, and %% gives a
// single %. In the third row, %.7s keeps only the seven characters <script of the counter markup.
TEST_F(HtmlFileTest, HitCounterFollowsTheTextTheUserGave) {
  const struct {
    const char* text;
    const char* expected;  // empty: no counter
  } cases[] = {
      {"Visitors: %s", "\r\n<span CLASS=\"GS_EXHIBITHITS\">Visitors: <script type=\"text/javascript\" "
                       "src=\"g~hit_count/_g~counter.pl?datafile=g~hits.txt\"></script>\r\n</span>"},
      {"100%% of %s", "\">100% of <script"},
      {"%%s%.7s", "\">%s<script\r\n</span>"},
      {"no placeholder", ""},
      // The formatter would refuse these: no counter, and no element left open.
      {"%d visits %s", ""},
      {"%s and %s", ""},
      {"%%s%999999s", ""},
  };
  project.ShowHitCount = true;
  for (const auto& c : cases) {
    project.HitCountText = c.text;
    const std::string page = WritePage(root);
    // An empty expectation means the page must not hold the counter's class at all.
    if (*c.expected) {
      EXPECT_NE(page.find(c.expected), std::string::npos) << c.text;
    } else {
      EXPECT_EQ(page.find("GS_EXHIBITHITS"), std::string::npos) << c.text;
    }
  }
}

TEST_F(HtmlFileTest, BackLinksAndPageNames) {
  project.StartPage = "Index.htm";
  project.HtmlExtension = PageExtension::Html;
  // The exhibit page takes the .html extension. At level 1, the back link goes to the start page
  // with its own extension, lower-cased under ForceLowerCase.
  EXPECT_EQ(MakeBackLink(project, 2), " <A CLASS=\"link\" HREF=\"../exhibit.html\" TITLE=\"Back\">Back</A>");
  EXPECT_EQ(MakeBackLink(project, 1), " <A CLASS=\"link\" HREF=\"../Index.htm\" TITLE=\"Back\">Back</A>");
  project.ForceLowerCase = true;
  EXPECT_EQ(MakeBackLink(project, 1), " <A CLASS=\"link\" HREF=\"../index.htm\" TITLE=\"Back\">Back</A>");

  const std::vector<CNodeData*> none;
  CHtmlFile page(project, none);
  const struct {
    const char* start;
    int32_t level;
    const char* expected;
  } cases[] = {
      {"exhibit.htm", 0, "/x/exhibit.html"},
      {"exhibit.htm", 2, "/x/exhibit.html"},
      {"Index.htm", 1, "/x/exhibit.html"},
      {"Index.htm", 0, "/x/Index.html"},
      // A start page never leaves its folder.
      {"../../etc/evil.htm", 0, "/x/evil.html"},
  };
  // Only level 0 uses the start page, with the page extension. Other levels use exhibit.html, and
  // only the start page's last path part is used.
  for (const auto& c : cases) {
    project.StartPage = c.start;
    EXPECT_EQ(page.PageFileName("/x", c.level), c.expected) << c.start << " " << c.level;
  }
}

TEST_F(HtmlFileTest, BreaksAndNumbers) {
  const std::vector<CNodeData*> none;
  CHtmlFile page(project, none);
  ASSERT_TRUE(page.Open((exhibit / "breaks.htm").string(), sub));
  page.WriteBreaks(3, 3);
  page.WriteBreaks(2, 0);
  page.WriteBreaks(0, 1);
  page.Close();
  EXPECT_EQ(test::ReadFileBytes(exhibit / "breaks.htm"),
            "\r\n<BR CLEAR=\"all\"><br><br><br><br>\r\n<BR CLEAR=\"left\">");

  const struct {
    int64_t value;
    const char* text;
  } numbers[] = {{1234567, "1,234,567"}, {-1234, "-1,234"}, {123, "123"}, {1000, "1,000"}, {-100, "-100"}, {0, "0"}};
  // Digits are grouped by threes, with a minus sign kept in front of the groups. InsertThousands
  // groups only the part before the decimal point.
  for (const auto& n : numbers) EXPECT_EQ(CHtmlFile::FormatNumber(n.value), n.text);
  EXPECT_EQ(CHtmlFile::InsertThousands("1234.5678"), "1,234.5678");
  // GetUpPath repeats "..", each followed by the given separator, once per level.
  EXPECT_EQ(CHtmlFile::GetUpPath(2, '\\'), "..\\..\\");
}

}  // namespace
}  // namespace glx
