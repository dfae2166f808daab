// The small seams: font faces, screen sizes and help pages.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

#include "PrivateHome.h"
#include "UrlRecorder.h"
#include "gui/services/DesktopHelpViewer.h"
#include "gui/services/GuiServices.h"
#include "gui/services/QtFontFaceSource.h"
#include "gui/services/QtShell.h"
#include "gui/services/ScreenSizeWatcher.h"
#include "model/settings/WinPos.h"
#include "model/system/desktop/Fonts.h"
#include "model/system/desktop/Help.h"
#include "model/system/desktop/Screen.h"
#include "platform/threads/MainThreadQueue.h"

namespace glx {
namespace {

// Leaving the block destroys GuiServices, after which both getters must return null again.
TEST(GuiServices, InstallTheGuiSeamsWhileTheyLive) {
  {
    GuiServices services;
    EXPECT_NE(dynamic_cast<QtMessageHost*>(GetMessageHost()), nullptr);
    EXPECT_NE(dynamic_cast<QtShell*>(GetShell()), nullptr);
    EXPECT_TRUE(MainThreadQueue::IsMainThread());
  }
  EXPECT_EQ(GetMessageHost(), nullptr);
  EXPECT_EQ(GetShell(), nullptr);
}

TEST(QtFontFaceSource, OffersTheInstalledScalableFaces) {
  QtFontFaceSource source;
  SetFontFaceSource(&source);
  std::vector<std::string> names;
  FillFontNameList(names);
  SetFontFaceSource(nullptr);
  ASSERT_FALSE(names.empty());
  // The default-font entry comes first, ahead of the installed faces; Liberation Sans has to be
  // installed where the test runs.
  EXPECT_EQ(names.front(), " (Default Font)");
  EXPECT_NE(std::find(names.begin(), names.end(), "Liberation Sans"), names.end());
}

// The sizes are the screen's while a watcher lives, and what they were
// once it goes (a test's watcher leaves no sizes for the next test).
TEST(ScreenSizeWatcher, TellsTheCoreTheScreensSizeWhileItLives) {
  const ScreenSize screen = GetScreenSize();
  const ScreenSize all = GetVirtualScreenSize();
  // The test sets sizes no screen has, 1 by 1 and 2 by 2. The checks inside the block then show
  // the watcher replaced them, and the checks after it show the watcher put them back.
  SetScreenSize({1, 1});
  SetVirtualScreenSize({2, 2});
  {
    ScreenSizeWatcher watcher;
    const QSize primary = QGuiApplication::primaryScreen()->size();
    EXPECT_EQ(GetScreenSize().width, primary.width());
    EXPECT_EQ(GetScreenSize().height, primary.height());
    EXPECT_EQ(GetVirtualScreenSize().width, QGuiApplication::primaryScreen()->virtualSize().width());
  }
  EXPECT_EQ(GetScreenSize().width, 1);
  EXPECT_EQ(GetVirtualScreenSize().width, 2);
  // Puts back the sizes the process had before the test.
  SetScreenSize(screen);
  SetVirtualScreenSize(all);
}

TEST(DesktopHelpViewer, ContextHelpOpensThePageInTheBrowser) {
  test::PrivateHome home;
  // The index maps help context 4000 to crop_dialog.htm. Context 4001 has no entry, so the second
  // call opens nothing and exactly one URL is recorded.
  home.Write("help/index.txt", "4000 crop_dialog.htm\n");
  home.Write("help/crop_dialog.htm", "<html></html>");
  QtShell shell;
  DesktopHelpViewer viewer;
  SetShell(&shell);
  SetHelpViewer(&viewer);
  // Only file URLs are captured, since the help page is a local file.
  test::UrlRecorder browser({"file"});
  ASSERT_TRUE(InitHtmlHelp(home.Path("help/index.txt")));
  ShowHelpContext(nullptr, 4000);
  ShowHelpContext(nullptr, 4001);
  FreeHtmlHelp();
  SetHelpViewer(nullptr);
  SetShell(nullptr);
  ASSERT_EQ(browser.opened.size(), 1u);
  EXPECT_EQ(browser.opened[0].toLocalFile(), home.QPath("help/crop_dialog.htm"));
}

}  // namespace
}  // namespace glx
