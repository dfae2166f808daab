/*
 * Drives the real main window offscreen: what a fresh start shows and saves, how settings, the
 * toolbar popup, the command line, the recent-projects menu, start-up file checks, the zoom and
 * font menus and the status bar behave, and the splash closing itself. Each fixture test gets a
 * private home and a recording message host from MainWindowFixture (home_ and boxes_), so config
 * writes and message boxes stay inside the test and can be checked. Most tests build a TfrmMain,
 * call test::Start so its first activation runs, then trigger actions by object name and check
 * widgets, window fields, the config file or the recorded boxes.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <filesystem>
#include <fstream>

#include <sys/stat.h>

#include "GeneratedPhotos.h"
#include "HeldInput.h"
#include "MainWindowFixture.h"
#include "PrivateHome.h"
#include "Screenshot.h"
#include "WindowDriving.h"
#include "gui/services/GuiServices.h"
#include "mainwindow/views/ImageCell.h"
#include "mainwindow/views/ImagePane.h"
#include "mainwindow/app/MainWindow.h"
#include "mainwindow/views/SingleImageView.h"
#include "mainwindow/views/MarkerPanel.h"
#include "mainwindow/app/Splash.h"
#include "mainwindow/views/ThumbnailView.h"
#include "model/settings/Config.h"
#include "platform/ProgramContext.h"
#include "support/RecordingMessageHost.h"
#include "support/ScopedFileSizeLimit.h"

namespace glx {
namespace {

// Adds two helpers to the fixture: a saved project file that opens without questions, and lookup
// of a window action by its object name.
class MainWindowTest : public test::MainWindowFixture {
 protected:
  // Shows the window and lets its first activation run.
  // A saved project file of that name in the private home.
  std::string MakeProject(const std::string& name) {
    // Opening a path that does not exist yet is expected to succeed, giving a new project for that
    // file.
    const std::string path = home_.Path("home/" + name);
    CProject project;
    EXPECT_TRUE(project.Open(path));
    // Its folders exist, so opening it asks nothing.
    project.ExhibitFolder = home_.Path("exhibit");
    std::filesystem::create_directories(project.ExhibitFolder);
    EXPECT_FALSE(project.Save(path, false).Failed());
    return path;
  }

  static QAction* Action(TfrmMain& window, const char* name) {
    QAction* action = window.findChild<QAction*>(name);
    // Records a failure naming the action when the window has none of that name.
    EXPECT_NE(action, nullptr) << name;
    return action;
  }
};

TEST_F(MainWindowTest, FreshStartShowsEverythingAndSavesTheFullMask) {
  {
    TfrmMain window("");
    ASSERT_FALSE(window.StartFailed());
    test::Start(window);
    // Each widget and menu is looked up by object name, so renaming one fails this list.
    for (const char* name :
         {"tvImages", "pnlImage", "pnlText", "spltrXAxis", "spltrYAxis", "StatusBar", "tlbrBuild",
          "tbbSave", "pnlScale", "ckbFixedScale", "cbxImageScale"})
      EXPECT_NE(window.findChild<QWidget*>(name), nullptr) << name;
    for (const char* name :
         {"mnuFile", "mnuView", "mnuExhibit", "mnuBuild", "mnuTools", "mnuZoomPercent"})
      EXPECT_NE(window.findChild<QMenu*>(name), nullptr) << name;
    EXPECT_EQ(window.windowTitle(), "Glimmerax");
    // With no saved placement, a fresh start maximises the window.
    EXPECT_TRUE(window.isMaximized());
    EXPECT_FALSE(Action(window, "mnuReopenAtStartup")->isChecked());
    for (const char* name : {"tbbSave", "tbbCrop", "tbbSection", "tbbRemoveImage"})
      EXPECT_FALSE(Action(window, name)->isEnabled()) << name;
    EXPECT_TRUE(Action(window, "actFileOpen")->isEnabled());
    EXPECT_TRUE(Action(window, "tbbNewProject")->isVisible());
    EXPECT_EQ(Action(window, "tbbSave")->toolTip(), "Save");
    EXPECT_EQ(Action(window, "tbbSave")->statusTip(), "Save the exhibit project");
    test::SaveScreenshot(window, "main_window_no_project");
    window.close();
  }
  CConfig config;
  // With no button hidden, the saved toolbar record is the full mask; any box shown during the run
  // becomes a failure carrying its text.
  EXPECT_EQ(config.ReadRecordId(cfg::kToolbarButtons), std::string("\xFE\xFF\x01\x00", 4));
  for (const auto& box : boxes_.Boxes()) ADD_FAILURE() << box.text;
}

// Closing on a full disk writes some twenty settings, and all fail alike:
// the user hears of it once, and the settings saved before stay.
TEST_F(MainWindowTest, ClosingOnAFullDiskTellsOfTheSettingsOnce) {
  TfrmMain window("");
  test::Start(window);
  // A first save writes every setting, so the file exists and has a size to limit against.
  window.SaveSettings();
  // Hiding one button changes the toolbar mask, giving the second save something new to write.
  Action(window, "tbaShowSaveExhibit")->trigger();
  const auto size = static_cast<rlim_t>(std::filesystem::file_size(home_.SettingsFile()));
  {
    // A file-size limit one byte below the current size makes the second save's writes fail.
    test::ScopedFileSizeLimit full(size - 1);
    window.SaveSettings();
  }
  ASSERT_EQ(boxes_.Boxes().size(), 1u);
  EXPECT_NE(boxes_.Boxes()[0].text.find(home_.SettingsFile()), std::string::npos) << boxes_.Boxes()[0].text;
  // The mask read back is still the one from the first save, before the button was hidden.
  EXPECT_EQ(CConfig().GetToolbarButtons(), 0x1FFFE);
}

TEST_F(MainWindowTest, ToolBarPopupHidesButtonsAndTheirDivider) {
  TfrmMain window("");
  test::Start(window);
  QAction* divider = Action(window, "tbdFile");
  // The divider stays visible while any of save, new and open still shows; it hides once all three
  // are hidden and returns when open is shown again.
  Action(window, "tbaShowSaveExhibit")->trigger();
  EXPECT_FALSE(Action(window, "tbbSave")->isVisible());
  EXPECT_TRUE(divider->isVisible());
  Action(window, "tbaShowNewExhibit")->trigger();
  Action(window, "tbaShowOpenExhibit")->trigger();
  EXPECT_FALSE(divider->isVisible());
  Action(window, "tbaShowOpenExhibit")->trigger();
  EXPECT_TRUE(divider->isVisible());
  window.SaveSettings();
  // The two buttons still hidden, save and new, each clear one bit of the full mask.
  EXPECT_EQ(CConfig().GetToolbarButtons(), 0x1FFFE & ~(0x2 | 0x8));
}

TEST_F(MainWindowTest, QuotedCommandLineOpensTheProject) {
  const std::string path = MakeProject("My Trip.gpf");
  {
    // The path is wrapped in double quotes, as a command line passes a name containing a space,
    // and the window still opens the file.
    TfrmMain window("\"" + path + "\"");
    test::Start(window);
    EXPECT_EQ(window.windowTitle(), "Glimmerax - My Trip.gpf");
    EXPECT_TRUE(window.Project().IsDataFileOpen());
    EXPECT_TRUE(Action(window, "tbbSave")->isEnabled());
    test::SaveScreenshot(window, "main_window_project");
    window.close();
    // Closed, the project heads the recent list.
    EXPECT_EQ(window.Recent().MostRecent(), path);
    // The recent menu entry shows the file name without its extension.
    EXPECT_EQ(Action(window, "mnuMru0")->text(), "My Trip");
  }
  // Closing wrote the recent list, so a fresh config reads the path from slot 0.
  EXPECT_EQ(CConfig().GetRecentProject(0), path);
}

TEST_F(MainWindowTest, AWholeFolderProjectShowsItsThumbnails) {
  std::vector<std::string> names;
  for (int i = 0; i < 7; ++i) names.push_back("beach_" + std::to_string(i) + ".jpg");
  const std::string path = home_.Path("home/Beach.gpf");
  ASSERT_TRUE(test::WritePhotoProject(home_, path, names, ImageSourceKind::WholeFolder, false));
  TfrmMain window(path);
  test::Start(window);
  // Thumbnails load in the background; the controller's Loading flag turning false marks the grid
  // filled, with a 20 s limit.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !window.Pane().Controller().Loading(); }, 20000));
  QCoreApplication::processEvents();
  EXPECT_TRUE(window.ThumbnailViewShown);
  ThumbnailScrollView& grid = window.Pane().Thumbnails();
  int shown = 0;
  // Counts the cells that are not hidden, which should come to one per photo.
  for (int i = 0; i < grid.Count(); ++i) shown += grid.GetChild(i)->isHidden() ? 0 : 1;
  EXPECT_EQ(shown, 7);
  // A click on a thumbnail makes its image the current node.
  QTest::mouseClick(grid.GetChild(2), Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
  ASSERT_NE(window.TextNode, nullptr);
  EXPECT_EQ(window.TextNode, grid.GetChild(2)->Node());
  test::SaveScreenshot(window, "main_window_thumbnails");
  // A double click shows the image; one on the image returns to the grid
  // with its cell selected.
  TreeNode* image = grid.GetChild(2)->Node();
  test::DoubleClick(grid.GetChild(2), QPoint(50, 50));
  EXPECT_TRUE(window.SingleImageViewShown);
  EXPECT_EQ(window.TextNode, image);
  // The single image is decoded off the GUI thread, so the test waits for it before
  // double-clicking the image cell.
  ASSERT_TRUE(test::WaitForPicture(window));
  ImageScrollView& single = window.Pane().Image();
  test::DoubleClick(&single.Cell(), QPoint(5, 5));
  EXPECT_TRUE(window.ThumbnailViewShown);
  EXPECT_EQ(grid.SelectedTreeNode(), image);
  window.close();
}

// A command-line path to a file that does not exist is passed over silently: no project and no
// box.
TEST_F(MainWindowTest, CommandLineNamingNoFileOpensNothing) {
  TfrmMain window(home_.Path("home/missing.gpf"));
  test::Start(window);
  EXPECT_FALSE(window.Project().IsDataFileOpen());
  EXPECT_EQ(window.windowTitle(), "Glimmerax");
  EXPECT_TRUE(boxes_.Boxes().empty());
}

// A name that is there but no project file is refused by name, as the
// headless driver refuses it, and the window starts without a project.
TEST_F(MainWindowTest, CommandLineNamingAFolderPipeOrDeviceIsRefusedByName) {
  const std::string pipe = home_.Path("home/pipe.gpf");
  // mkfifo makes a named pipe at a .gpf path, so the name looks like a project file but is not a
  // regular file.
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  const struct {
    std::string path;
    const char* reason;
  } cases[] = {
      {home_.Path("home"), "is a folder, not a project file."},
      {pipe, "is a named pipe, not a project file."},
      {"/dev/null", "is a device, not a project file."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const size_t before = boxes_.Boxes().size();
    TfrmMain window(c.path);
    test::Start(window);
    EXPECT_FALSE(window.Project().IsDataFileOpen());
    EXPECT_EQ(window.windowTitle(), "Glimmerax");
    // Each start adds exactly one box, holding the path and then the reason on the next line.
    ASSERT_EQ(boxes_.Boxes().size(), before + 1);
    EXPECT_EQ(boxes_.Boxes().back().text, c.path + "\n" + c.reason);
    window.close();
  }
}

TEST_F(MainWindowTest, ReopenMenuSwapsProjectsAndClears) {
  const std::string a = MakeProject("A.gpf");
  const std::string b = MakeProject("B.gpf");
  TfrmMain window(a);
  test::Start(window);
  window.AddRecentProject(b);
  // AddRecentProject put B at the head of the list, so mnuMru0 opens B; A, just closed, then heads
  // the list, and B, now open, leaves it, so slot 1 is empty.
  Action(window, "mnuMru0")->trigger();
  EXPECT_EQ(window.windowTitle(), "Glimmerax - B.gpf");
  EXPECT_EQ(window.Recent().MostRecent(), a);
  EXPECT_TRUE(window.Recent().Slot(1).Path.empty());
  Action(window, "mnuMru0")->trigger();  // back to A; B heads the list
  EXPECT_EQ(window.Recent().MostRecent(), b);
  window.SaveSettings();
  EXPECT_EQ(CConfig().GetRecentProject(0), b);
  // Clearing hides the first menu entry and writes the empty slot 0 to the config straight away,
  // without a SaveSettings call.
  Action(window, "pumMruClearList")->trigger();
  EXPECT_FALSE(Action(window, "mnuMru0")->isVisible());
  EXPECT_TRUE(CConfig().GetRecentProject(0).empty());
}

TEST_F(MainWindowTest, MostRecentProjectOpensAtStartWhenAsked) {
  const std::string path = MakeProject("Recent.gpf");
  {
    // The config is written in its own scope before the window starts, so the start reads both
    // settings.
    CConfig config;
    config.SetBool(cfg::kOpenMostRecent, true);
    config.SetRecentProject(path, 0);
  }
  {
    TfrmMain window("");
    test::Start(window);
    EXPECT_EQ(window.windowTitle(), "Glimmerax - Recent.gpf");
    // An open project is not in the list.
    EXPECT_TRUE(window.Recent().MostRecent().empty());
    window.close();
  }
  // With the project deleted and slot 0 set to its path again, the next start tries to open a
  // missing file and shows one box naming it.
  std::filesystem::remove(path);
  {
    CConfig config;
    config.SetString(path, cfg::kRecentProject0);
  }
  TfrmMain window("");
  test::Start(window);
  EXPECT_FALSE(window.Project().IsDataFileOpen());
  ASSERT_EQ(boxes_.Boxes().size(), 1u);
  EXPECT_NE(boxes_.Boxes()[0].text.find(path), std::string::npos);
}

// A read-only file in the user's config folder gets owner write permission from constructing the
// window alone, without Start.
TEST_F(MainWindowTest, ReadOnlyUserFilesBecomeWritable) {
  home_.Write("config/Glimmerax/Default.gpf", "x");
  const std::filesystem::path file = home_.Path("config/Glimmerax/Default.gpf");
  std::filesystem::permissions(file, std::filesystem::perms::owner_read);
  TfrmMain window("");
  EXPECT_NE(std::filesystem::status(file).permissions() & std::filesystem::perms::owner_write,
            std::filesystem::perms::none);
}

TEST_F(MainWindowTest, MissingMessageFileStopsTheStart) {
  // Pointing the program folder at a folder without messages.cst leaves the message file missing,
  // so construction fails with exactly one box.
  ProgramContext::SetProgramFolder(home_.Path("home/"));
  TfrmMain window("");
  EXPECT_TRUE(window.StartFailed());
  ASSERT_EQ(boxes_.Boxes().size(), 1u);
  EXPECT_EQ(boxes_.Boxes()[0].text,
            "Failure opening the message file              \nGlimmerax could not start.");
  EXPECT_EQ(boxes_.Boxes()[0].style, 16u);
}

TEST_F(MainWindowTest, MissingHelpOnlyWarns) {
  // Only the message file is copied beside the program, so the start goes on without help and
  // shows a single warning.
  const std::string folder = home_.Path("program/");
  std::filesystem::create_directories(folder);
  std::filesystem::copy_file(GLX_PROGRAM_DIR "/messages.cst", folder + "messages.cst");
  ProgramContext::SetProgramFolder(folder);
  TfrmMain window("");
  EXPECT_FALSE(window.StartFailed());
  ASSERT_EQ(boxes_.Boxes().size(), 1u);
  EXPECT_TRUE(boxes_.Boxes()[0].text.starts_with(
      "Failure loading the help file,\nGlimmerax help will not be available.\n\n"))
      << boxes_.Boxes()[0].text;
  // The box ends with the failure's own text, so only the prefix and a lower bound on the length
  // are checked.
  EXPECT_GT(boxes_.Boxes()[0].text.size(), 70u);  // the failure's own text follows
  EXPECT_EQ(boxes_.Boxes()[0].style, 48u);
}

// Transfer Files without the FTP library beside the program says which
// file is missing and why, and a later command tries again.
TEST_F(MainWindowTest, TransferWithoutTheFtpLibraryNamesTheFileAndTheReason) {
  const std::string folder = home_.Path("program/");
  std::filesystem::create_directories(folder);
  std::filesystem::copy_file(GLX_PROGRAM_DIR "/messages.cst", folder + "messages.cst");
  ProgramContext::SetProgramFolder(folder);
  TfrmMain window("");
  test::Start(window);
  // The library is looked for in the program folder under this name.
  const std::string library = folder + "libferrylink.so";
  const std::string expected = "The FTP library could not be loaded:\n\n" + library + "\n";
  size_t before = boxes_.Boxes().size();
  Action(window, "mnuUpload")->trigger();
  ASSERT_EQ(boxes_.Boxes().size(), before + 1);
  // With no file there, the box ends with the dynamic loader's text for a missing file.
  EXPECT_EQ(boxes_.Boxes().back().text, expected + "cannot open shared object file: No such file or directory");
  EXPECT_EQ(boxes_.Boxes().back().style, 16u);

  // A file there that is no library: the loader's own reason.
  std::ofstream(library) << "not a library";
  before = boxes_.Boxes().size();
  // The toolbar button runs the same command as the menu and tries loading again rather than
  // reusing the first failure.
  Action(window, "tbbUpload")->trigger();
  ASSERT_EQ(boxes_.Boxes().size(), before + 1);
  const std::string text = boxes_.Boxes().back().text;
  EXPECT_TRUE(text.starts_with(expected)) << text;
  EXPECT_GT(text.size(), expected.size()) << text;
  window.close();
}

TEST_F(MainWindowTest, ZoomMenuSelectsTheScale) {
  TfrmMain window(MakeProject("Zoom.gpf"));
  test::Start(window);
  // The spy records each ImageScaleChanged emission; the test reads the scale from its second
  // argument.
  QSignalSpy scale(&window, &TfrmMain::ImageScaleChanged);
  // Ticking fixed scale enables the scale combo box.
  Action(window, "mnuFixedScale")->trigger();
  auto* combo = window.findChild<QComboBox*>("cbxImageScale");
  EXPECT_TRUE(combo->isEnabled());
  Action(window, "mnuFixedScale150")->trigger();
  EXPECT_EQ(combo->currentText(), "150%");
  EXPECT_EQ(window.FixedScaleValue, 150);
  ASSERT_FALSE(scale.isEmpty());
  EXPECT_EQ(scale.last().at(1).toInt(), 150);
  const qsizetype signals_before = scale.size();
  // Choosing the scale already in effect emits no further signal.
  Action(window, "mnuFixedScale150")->trigger();
  EXPECT_EQ(scale.size(), signals_before);
}

TEST_F(MainWindowTest, FontSizeMenuTicksTheSizeAndTellsTheViews) {
  TfrmMain window(MakeProject("Font.gpf"));
  test::Start(window);
  QSignalSpy sizes(&window, &TfrmMain::EditorFontSizeChanged);
  // The large size is 12 points; the tick, the window's font and the signal all follow it.
  Action(window, "mnuFontLarge")->trigger();
  EXPECT_TRUE(Action(window, "mnuFontLarge")->isChecked());
  EXPECT_FALSE(Action(window, "mnuFontNormal")->isChecked());
  EXPECT_EQ(window.font().pointSize(), 12);
  ASSERT_FALSE(sizes.isEmpty());
  EXPECT_EQ(sizes.last().at(0).toInt(), 12);
  Action(window, "tbaShowToolBar")->trigger();
  EXPECT_FALSE(window.findChild<QToolBar*>("tlbrBuild")->isVisible());
  window.SaveSettings();
  // After SaveSettings, Settings() holds the font size chosen from the menu.
  EXPECT_EQ(window.Settings().EditorFontSize, 12);
}

TEST_F(MainWindowTest, StatusBarShowsSizesCountsAndMarkers) {
  TfrmMain window(MakeProject("Status.gpf"));
  test::Start(window);
  // A tree built here, outside the window's project, is fed to the status bar by setting TextNode
  // directly and calling UpdateCommands.
  NodeTree tree;
  TreeNode* folder = tree.AddChild(nullptr, "folder");
  auto folderData = std::make_unique<CNodeData>(folder);
  folderData->Kind = kFolderNode;
  folder->SetData(std::move(folderData));
  for (const char* name : {"a.jpg", "b.jpg"}) {
    TreeNode* image = tree.AddChild(folder, name);
    auto data = std::make_unique<CNodeData>(image);
    data->Width = 640;
    data->Height = 480;
    data->Excluded = std::string_view(name) == "b.jpg";
    image->SetData(std::move(data));
  }
  auto* panel1 = window.findChild<QLabel*>("StatusPanel1");
  auto* panel2 = window.findChild<MarkerPanel*>("StatusPanel2");
  window.TextNode = folder;
  window.UpdateCommands();
  // A folder shows the count of its images; the marker panel has only its second slot set, since
  // the single marker below the folder is b.jpg's exclusion.
  EXPECT_EQ(panel1->text(), " 2");
  EXPECT_EQ(panel2->SlotIcons(), (std::array<int, 5>{-1, 9, -1, -1, -1}));
  window.TextNode = folder->Item(0);
  window.UpdateCommands();
  // An image shows its width and height, and a current image enables the section button.
  EXPECT_EQ(panel1->text(), " 640 x 480");
  EXPECT_TRUE(Action(window, "tbbSection")->isEnabled());
  window.TextNode = nullptr;
  // With no current node and the grid shown, the first panel shows ThumbnailSelectionCount and the
  // status panel reads Multiple Selection.
  window.ThumbnailViewShown = true;
  window.ThumbnailSelectionCount = 3;
  window.UpdateCommands();
  EXPECT_EQ(panel1->text(), " 3");
  EXPECT_EQ(window.findChild<QLabel*>("StatusPanel0")->text(), "  Multiple Selection");
  // TextNode is cleared because the local tree, declared after the window, is destroyed first, and
  // the window must hold no pointer into it.
  window.TextNode = nullptr;
}

TEST(Splash, ClosesItselfAfterItsTime) {
  // The splash is held through QPointer, which turns null once the splash deletes itself after
  // kShownMs; the wait allows 5 s more.
  QPointer<Splash> splash = Splash::ShowSplash();
  ASSERT_TRUE(splash);
  EXPECT_TRUE(splash->isVisible());
  EXPECT_EQ(splash->windowFlags() & Qt::WindowStaysOnTopHint, Qt::WindowStaysOnTopHint);
  test::SaveScreenshot(*splash, "splash");
  EXPECT_TRUE(QTest::qWaitFor([&] { return splash.isNull(); }, Splash::kShownMs + 5000));
}

}  // namespace
}  // namespace glx
