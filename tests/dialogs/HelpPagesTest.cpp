// The help the program ships: every context number and topic the windows
// and dialogs ask for leads, through the shipped index, to a written page,
// and every link between the pages leads somewhere.

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "dialogs/files/CropDialog.h"
#include "dialogs/files/LowerCaseDialog.h"
#include "dialogs/files/ResequenceDialog.h"
#include "dialogs/files/RotateDialog.h"
#include "dialogs/project/OptionsDialog.h"
#include "dialogs/project/TemplateRetainDialog.h"
#include "dialogs/project/TemplatesDialog.h"
#include "dialogs/text/DefaultTextDialog.h"
#include "dialogs/text/HyperlinkDialog.h"
#include "model/system/desktop/Help.h"
#include "properties/PropertiesFixture.h"
#include "support/FileBytes.h"

namespace glx {
namespace {

const std::string kHelpFolder = GLX_PROGRAM_DIR "/help/";

// A page a user can read: there, with its heading, and more than the
// placeholder every page began as.
void ExpectWritten(const std::string& path) {
  SCOPED_TRACE(path);
  ASSERT_TRUE(std::filesystem::is_regular_file(path));
  const std::string text = test::ReadFileBytes(path);
  EXPECT_EQ(text.find("still being written"), std::string::npos);
  EXPECT_NE(text.find("<h1>"), std::string::npos);
  EXPECT_GT(text.size(), 800u);
}

class RecordingHelpViewer : public IHelpViewer {
 public:
  void ShowPage(WindowHandle, const std::string& page) override { pages.push_back(page); }
  std::vector<std::string> pages;
};

// The program's help object over the shipped index, showing into a recorder.
class ShippedHelp {
 public:
  ShippedHelp() {
    SetHelpViewer(&viewer);
    InitHtmlHelp(kHelpFolder + kIndex);
  }
  ~ShippedHelp() {
    FreeHtmlHelp();
    SetHelpViewer(nullptr);
  }
  ShippedHelp(const ShippedHelp&) = delete;
  ShippedHelp& operator=(const ShippedHelp&) = delete;

  static constexpr const char* kIndex = "index.txt";
  RecordingHelpViewer viewer;
};

TEST(HelpPagesTest, EveryContextAndTopicShowsAWrittenPage) {
  ShippedHelp help;
  const int32_t kMainWindow = 29;  // the main window's own context (F1 and Help, Help)
  const int32_t contexts[] = {kMainWindow,
                              TdlgCase::kHelpContext,
                              TdlgCrop::kHelpContext,
                              TdlgDefaultText::kHelpContext,
                              TdlgHyperLink::kHelpContext,
                              TdlgOptions::kHelpContext,
                              TdlgResequence::kHelpContext,
                              TdlgRotate::kHelpContext,
                              TdlgTemplates::kHelpContext,
                              TdlgTemplatesRetain::kHelpContext};
  for (int32_t context : contexts) {
    help.viewer.pages.clear();
    ShowHelpContext(nullptr, context);
    ASSERT_EQ(help.viewer.pages.size(), 1u) << "context " << context;
    ExpectWritten(help.viewer.pages[0]);
  }
  // The folder selection dialog and the FTP library name their pages as
  // topics, in the form "<index>::/<page>>window".
  for (const char* page :
       {"select_folder_dialog.htm", "ftp_dialog.htm", "ftp_profiles_dialog.htm", "ftp_chmod_dialog.htm"}) {
    help.viewer.pages.clear();
    ShowHelpTopic(nullptr, kHelpFolder + ShippedHelp::kIndex + "::/" + page + ">main");
    ASSERT_EQ(help.viewer.pages.size(), 1u) << page;
    EXPECT_EQ(help.viewer.pages[0], kHelpFolder + page);
    ExpectWritten(help.viewer.pages[0]);
  }
}

class PropertiesHelpTest : public test::PropertiesFixture {};

// Help from every node of the properties tree: a page of that sheet's own,
// never the dialog's general page in its place.
TEST_F(PropertiesHelpTest, EverySheetHasAWrittenPageOfItsOwn) {
  ShippedHelp help;
  Open();
  auto* tree = dialog->findChild<QTreeWidget*>("tvProperties");
  auto* button = dialog->findChild<QPushButton*>("btnHelp");
  ASSERT_TRUE(tree && button);
  int nodes = 0;
  for (QTreeWidgetItemIterator it(tree); *it; ++it, ++nodes) {
    tree->setCurrentItem(*it);
    button->click();
    ASSERT_EQ(help.viewer.pages.size(), size_t(nodes + 1)) << (*it)->text(0).toStdString();
    EXPECT_NE(help.viewer.pages.back(), kHelpFolder + "properties_dialog.htm") << (*it)->text(0).toStdString();
    ExpectWritten(help.viewer.pages.back());
  }
  EXPECT_GT(nodes, 30);
}

// Each page's links (other pages, the style sheet) lead to shipped files.
TEST(HelpPagesTest, EveryPageIsWrittenAndItsLinksLeadToShippedFiles) {
  const std::regex link(R"re((?:href|src)="([^"#:]+)(?:#[^"]*)?")re");
  int pages = 0;
  for (const auto& entry : std::filesystem::directory_iterator(kHelpFolder)) {
    if (entry.path().extension() != ".htm") continue;
    ++pages;
    ExpectWritten(entry.path().string());
    const std::string text = test::ReadFileBytes(entry.path().string());
    for (std::sregex_iterator it(text.begin(), text.end(), link), end; it != end; ++it)
      EXPECT_TRUE(std::filesystem::is_regular_file(kHelpFolder + (*it)[1].str()))
          << entry.path().filename() << " links to " << (*it)[1];
  }
  EXPECT_EQ(pages, 34);
}

}  // namespace
}  // namespace glx
