/*
 * Tests the HTML help lookup. InitHtmlHelp reads an index that maps context numbers and topic
 * names to pages in its folder, and ShowHelpContext and ShowHelpTopic hand the resolved page path
 * to the registered viewer. A RecordingViewer registers itself for the test's lifetime and records
 * each page instead of showing it. The tests can then check which pages were resolved and that no
 * page outside the help folder ever reaches the viewer. Load failures surface as an HtmlError with
 * a code.
 */
#include "model/system/desktop/Help.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "SystemFixture.h"

namespace glx {
namespace {

class RecordingViewer : public IHelpViewer {
 public:
  RecordingViewer() { SetHelpViewer(this); }
  ~RecordingViewer() override { SetHelpViewer(nullptr); }
  void ShowPage(WindowHandle owner, const std::string& page_path) override {
    pages.push_back(page_path);
  }
  std::vector<std::string> pages;
};

class HelpTest : public test::SystemFixture {
 protected:
  // Releases the loaded help after each test so no index carries over into the next.
  ~HelpTest() override { FreeHtmlHelp(); }
  // A help folder with an index and two pages, and a page beside it.
  std::string MakeHelp(const std::string& index) {
    MakeFile("help/intro.htm");
    MakeFile("help/sub/page.htm");
    // secret.htm lies beside the help folder as a target that lookups must never reach.
    MakeFile("secret.htm");
    return MakeFile("help/index.txt", index);
  }
  RecordingViewer viewer_;
};

TEST_F(HelpTest, MissingIndexThrowsAndLeavesNoHelp) {
  std::string index = MakeHelp("1 intro.htm\n");
  ASSERT_TRUE(InitHtmlHelp(index));
  try {
    InitHtmlHelp(Path("nothing.txt"));
    FAIL() << "no error";
  } catch (const HtmlError& error) {
    EXPECT_EQ(error.Code(), 1);
    EXPECT_EQ(error.Text(), "The help index file was not found.");
  }
  // The failed load also dropped the index loaded just before it, so context 1 no longer shows
  // anything.
  ShowHelpContext(nullptr, 1);
  EXPECT_TRUE(viewer_.pages.empty());
}

TEST_F(HelpTest, WithoutAViewerHelpIsNotAvailable) {
  std::string index = MakeHelp("1 intro.htm\n");
  SetHelpViewer(nullptr);
  try {
    InitHtmlHelp(index);
    FAIL() << "no error";
  } catch (const HtmlError& error) {
    EXPECT_EQ(error.Code(), 2);
    EXPECT_FALSE(error.Text().empty());
  }
  // Registers the viewer again so the rest of the test and its teardown see it as before.
  SetHelpViewer(&viewer_);
}

TEST_F(HelpTest, ContextsAndTopicsResolveToPagesOfTheHelpFolder) {
  // Lines starting with '#' and blank lines are skipped. Each entry is a context number or a topic
  // name, followed by a page relative to the index's folder.
  std::string index = MakeHelp(
      "# comment\n"
      "\n"
      "7 intro.htm\n"
      "8 sub/page.htm\n"
      "dialog.htm sub/page.htm\n");
  ASSERT_TRUE(InitHtmlHelp(index));
  // Pages are reported under the canonical path of the help folder.
  std::string folder = std::filesystem::canonical(Path("help")).string();
  ShowHelpContext(nullptr, 7);
  ShowHelpContext(nullptr, 8);
  ShowHelpContext(nullptr, 9);  // unknown: nothing
  // Text after '>' does not change the page: dialog.htm maps to sub/page.htm.
  ShowHelpTopic(nullptr, index + "::/dialog.htm>main");
  ShowHelpTopic(nullptr, index + "::/intro.htm");  // not in the index: the page itself
  EXPECT_EQ(viewer_.pages, (std::vector<std::string>{folder + "/intro.htm", folder + "/sub/page.htm",
                                                     folder + "/sub/page.htm", folder + "/intro.htm"}));
}

TEST_F(HelpTest, PagesOutsideTheHelpFolderAreRefused) {
  // Each entry tries a different escape: a parent step, an absolute path, a link out of the
  // folder, a folder rather than a page, and a missing file.
  std::string index = MakeHelp(
      "1 ../secret.htm\n"
      "2 /etc/passwd\n"
      "3 linked.htm\n"
      "4 sub\n"
      "5 missing.htm\n");
  ASSERT_EQ(symlink(Path("secret.htm").c_str(), Path("help/linked.htm").c_str()), 0);
  ASSERT_TRUE(InitHtmlHelp(index));
  for (int context = 1; context <= 5; ++context) ShowHelpContext(nullptr, context);
  // The topics try the same through '..', a link and percent-encoded dots.
  for (const char* topic : {"::/../secret.htm", "::/sub/../../secret.htm", "::/linked.htm", "::/%2e%2e/x"})
    ShowHelpTopic(nullptr, index + topic);
  EXPECT_TRUE(viewer_.pages.empty());
}

// Every context number and topic the program's windows ask for has a page
// in the shipped help.
TEST_F(HelpTest, ShippedHelpAnswersEveryContextAndTopic) {
  ASSERT_TRUE(InitHtmlHelp(std::string(GLX_PROGRAM_DIR) + "/" + kHelpIndexName));
  const int contexts[] = {4,  8,  9,  21, 29, 31, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44,
                          45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 59, 60, 70};
  for (int context : contexts) {
    size_t before = viewer_.pages.size();
    ShowHelpContext(nullptr, context);
    EXPECT_EQ(viewer_.pages.size(), before + 1) << "context " << context;
  }
  for (const char* topic :
       {"select_folder_dialog.htm", "ftp_dialog.htm", "ftp_profiles_dialog.htm", "ftp_chmod_dialog.htm"}) {
    size_t before = viewer_.pages.size();
    // The part before '::' here is 'help', not the index path, yet each topic must still resolve
    // to exactly one page.
    ShowHelpTopic(nullptr, std::string("help::/") + topic + ">main");
    EXPECT_EQ(viewer_.pages.size(), before + 1) << topic;
  }
}

}  // namespace
}  // namespace glx
