// The Build menu of the main window over a real engine, offscreen: the
// progress dialog answered by the fake runner, the preview's browser by a
// recorder of the addresses it is handed.

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "FakeModalRunner.h"
#include "MainWindowFixture.h"
#include "PrivateHome.h"
#include "UrlRecorder.h"
#include "WindowDriving.h"
#include "generator/engine/BuildDriver.h"
#include "gui/services/GuiServices.h"
#include "mainwindow/app/MainWindow.h"
#include "model/imaging/Image.h"
#include "model/settings/Config.h"
#include "model/settings/ConfigRecords.h"
#include "platform/MessageHost.h"
#include "platform/ProgramContext.h"
#include "support/FileBytes.h"
#include "support/RecordingMessageHost.h"
#include "support/ScopedFileSizeLimit.h"

namespace glx {
namespace {

namespace fs = std::filesystem;
using test::Start;

class BuildCommandsTest : public test::MainWindowFixture {
 protected:
  BuildCommandsTest() {
    fs::create_directories(home_.Path("exhibit"));
    fs::create_directories(home_.Path("photos"));
    const std::vector<uint8_t> rgb(8 * 4 * 3, 200);
    CImage picture;
    picture.SetPixels(rgb.data(), 8, 4);
    for (const char* name : {"a.png", "b.png"})
      EXPECT_TRUE(picture.SavePng(home_.Path("photos/") + name, 8, 4, kNotRotated));
  }

  std::string MakeProject() {
    const std::string path = home_.Path("home/Trip.gpf");
    CProject project;
    EXPECT_TRUE(project.Open(path));
    project.ImageSource = ImageSourceKind::WholeFolder;
    project.SourceFolder = home_.Path("photos");
    project.ExhibitFolder = home_.Path("exhibit");
    project.StartPage = "pages/start";  // the folder part is never used
    EXPECT_FALSE(project.Save(path, false).Failed());
    return path;
  }

  static void Trigger(TfrmMain& window, const char* action) { window.findChild<QAction*>(action)->trigger(); }

  // The progress dialog's answer: waits for the end, then presses OK.
  void FinishAndPressOk() {
    modal_.Queue([this](QDialog& dialog) {
      QPushButton& ok = test::WaitForBuildEnd(dialog);
      const QLabel* status = dialog.findChild<QLabel*>("lblStatusVal");
      statuses_.push_back(status->text().toStdString());
      const QListWidget* list = dialog.findChild<QListWidget*>("lbxWarnings");
      for (int i = 0; i < list->count(); ++i) warnings_.push_back(list->item(i)->text().toStdString());
      statusFits_ = statusFits_ && status->height() >= status->sizeHint().height() &&
                    status->geometry().bottom() < ok.geometry().top();
      ok.click();
      return dialog.result();
    });
  }

  test::FakeModalRunner modal_;
  test::UrlRecorder browser_{{"file"}};
  std::vector<std::string> statuses_;
  std::vector<std::string> warnings_;  // of every build, in their order
  bool statusFits_ = true;  // every status shown had the room for all its lines
};

TEST_F(BuildCommandsTest, HtmlOnlyBuildsThenPreviewOpensExactlyTheStartPage) {
  TfrmMain window(MakeProject());
  Start(window);
  int ended = 0;
  QObject::connect(&window.BuildCommands(), &FMBuildCommands::BuildEnded, [&] { ++ended; });
  window.Project().ChangeFlags = kPagesChanged;

  Trigger(window, "mnuBuildPreview");  // nothing built yet, nothing changed: the page is missing
  EXPECT_TRUE(browser_.opened.empty());
  // The question to update the HTML, not answered Yes, then the missing page.
  ASSERT_EQ(boxes_.Boxes().size(), 2u);
  EXPECT_EQ(boxes_.Boxes()[0].style, MsgBox::kYesNoCancel | MsgBox::kIconQuestion);
  EXPECT_EQ(boxes_.Boxes()[1].text, "The exhibit has not been built yet.");

  FinishAndPressOk();
  Trigger(window, "mnuBuildHTMLOnly");
  EXPECT_EQ(statuses_, std::vector<std::string>{"Done"});
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(window.Project().ChangeFlags, 0);
  EXPECT_TRUE(window.TreeView().TreeChangesEnabled);
  const std::string page = TBuildDriver::StartPagePath(window.Project());
  EXPECT_EQ(fs::path(page).parent_path(), fs::path(home_.Path("exhibit")));
  ASSERT_TRUE(fs::exists(page));

  Trigger(window, "mnuBuildPreview");
  ASSERT_EQ(browser_.opened.size(), 1u);
  EXPECT_EQ(browser_.opened[0].toLocalFile().toStdString(), page);
}

TEST_F(BuildCommandsTest, ACancelledBuildAllKeepsTheChangeFlagsAndFreesTheTree) {
  TfrmMain window(MakeProject());
  Start(window);
  window.Project().ChangeFlags = kPagesChanged | kImagesChanged;
  boxes_.Answer(MsgBox::kIdYes);  // "Continue with build all ?"
  // No answer queued: the fake runner closes the dialog at once, which asks
  // to cancel the running build.
  Trigger(window, "mnuBuildAll");
  ASSERT_FALSE(boxes_.Boxes().empty());
  EXPECT_EQ(boxes_.Boxes()[0].text, "Continue with build all ?        ");
  EXPECT_EQ(window.Project().ChangeFlags, kPagesChanged | kImagesChanged);
  EXPECT_TRUE(window.TreeView().TreeChangesEnabled);
}

// An exhibit folder named from the working folder (a project from an older
// file) is no folder a build may write into: the build is refused, naming
// it, instead of ending "Done" with nothing written.
TEST_F(BuildCommandsTest, AnExhibitFolderWithoutItsWholePathIsRefused) {
  TfrmMain window(MakeProject());
  Start(window);
  const fs::path before = fs::current_path();
  fs::current_path(home_.Path(""));
  window.Project().ExhibitFolder = "exhibit";
  window.Project().ChangeFlags = kPagesChanged | kImagesChanged;
  boxes_.Answer(MsgBox::kIdYes);  // "Continue with build all ?"
  FinishAndPressOk();
  Trigger(window, "mnuBuildAll");
  fs::current_path(before);
  EXPECT_TRUE(statuses_.empty());
  ASSERT_FALSE(boxes_.Boxes().empty());
  EXPECT_EQ(boxes_.Boxes().back().text, "The exhibit folder does not exist:\nexhibit");
  EXPECT_EQ(window.Project().ChangeFlags, kPagesChanged | kImagesChanged);
  EXPECT_TRUE(fs::is_empty(home_.Path("exhibit")));
}

// Update HTML with an image selected writes the pages of its folder, with
// or without its full-resolution link (which alone used to give the build
// steps to count).
TEST_F(BuildCommandsTest, UpdateHtmlOnAnImageWritesItsFoldersPages) {
  TfrmMain window(MakeProject());
  Start(window);
  const std::string page = TBuildDriver::StartPagePath(window.Project());
  for (const bool linked : {false, true}) {
    SCOPED_TRACE(linked);
    window.Project().LinkOriginalImage = linked;
    fs::remove(page);
    window.TreeView().SelectNode(window.ProjectTree().GetFirstNode()->Item(0));
    FinishAndPressOk();
    Trigger(window, "mnuUpdateHtml");
    EXPECT_TRUE(fs::exists(page));
  }
  EXPECT_EQ(statuses_, (std::vector<std::string>{"Done", "Done"}));
}

// With the purge before building on, a build the checks refuse (its
// source folder gone, say) deletes nothing of the exhibit built before.
TEST_F(BuildCommandsTest, APurgeWaitsForTheBuildsChecks) {
  CConfig().SetBool(cfg::kPurgeBeforeBuild, true);
  TfrmMain window(MakeProject());
  Start(window);
  boxes_.Answer(MsgBox::kIdYes);  // "Continue with build all ?"
  FinishAndPressOk();
  Trigger(window, "mnuBuildAll");
  const auto built = [&] {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(home_.Path("exhibit"))) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  };
  const std::vector<std::string> exhibit = built();
  ASSERT_GT(exhibit.size(), 3u);
  fs::remove_all(home_.Path("photos"));
  const struct {
    const char* action;
    bool asks;
  } builds[] = {{"mnuBuildAll", true}, {"mnuBuildHTMLOnly", false}, {"mnuUpdateHtml", false}};
  for (const auto& build : builds) {
    SCOPED_TRACE(build.action);
    if (build.asks) boxes_.Answer(MsgBox::kIdYes);  // "Continue with build all ?"
    Trigger(window, build.action);
    ASSERT_FALSE(boxes_.Boxes().empty());
    EXPECT_EQ(boxes_.Boxes().back().text, "The source folder does not exist:\n" + home_.Path("photos"));
    EXPECT_EQ(built(), exhibit);
  }
}

// Preview after a rebuild it offered shows nothing when the rebuild failed
// or was cancelled: the pages there are not the ones the user asked for.
TEST_F(BuildCommandsTest, PreviewAfterARebuildThatDidNotFinishOpensNothing) {
  TfrmMain window(MakeProject());
  Start(window);
  FinishAndPressOk();
  Trigger(window, "mnuBuildHTMLOnly");
  ASSERT_TRUE(fs::exists(TBuildDriver::StartPagePath(window.Project())));
  for (const bool cancel : {false, true}) {
    SCOPED_TRACE(cancel ? "cancelled" : "failed");
    window.Project().ChangeFlags = kImagesChanged;
    boxes_.Answer(MsgBox::kIdYes);  // "Rebuild all?"
    if (cancel) {
      Trigger(window, "mnuBuildPreview");  // nothing queued: the dialog closes, cancelling
    } else {
      // A folder where an image goes (HTML Only made the image): that
      // image cannot be written.
      fs::remove(home_.Path("exhibit/gip~a.jpg"));
      fs::create_directory(home_.Path("exhibit/gip~a.jpg"));
      FinishAndPressOk();
      Trigger(window, "mnuBuildPreview");
      fs::remove(home_.Path("exhibit/gip~a.jpg"));
    }
    EXPECT_TRUE(browser_.opened.empty());
  }
}

// A full disk: the build ends as failed, naming the file it could not
// write, as does every other save that fails; the photos and the project file are as they were, and the change
// flags stay so that the next preview still asks for a build.
TEST_F(BuildCommandsTest, ABuildAllOnAFullDiskFailsNamingTheFileAndLosesNothing) {
  const std::string path = MakeProject();
  const std::string project = test::ReadFileBytes(path);
  const std::string photo = test::ReadFileBytes(home_.Path("photos/a.png"));
  TfrmMain window(path);
  Start(window);
  window.Project().ChangeFlags = kPagesChanged | kImagesChanged;
  boxes_.Answer(MsgBox::kIdYes);  // "Continue with build all ?"
  FinishAndPressOk();
  {
    const test::ScopedFileSizeLimit fullDisk(100);
    Trigger(window, "mnuBuildAll");
  }
  // Every failure besides the build's own names the file it could not write.
  for (size_t i = 1; i < boxes_.Boxes().size(); ++i)
    EXPECT_NE(boxes_.Boxes()[i].text.find(home_.Path("")), std::string::npos) << boxes_.Boxes()[i].text;
  ASSERT_EQ(statuses_.size(), 1u);
  EXPECT_NE(statuses_[0], "Done");
  EXPECT_NE(statuses_[0].find(home_.Path("exhibit")), std::string::npos) << statuses_[0];
  // The cause has a line of its own, however long the file's path.
  EXPECT_TRUE(statuses_[0].ends_with(":\nFile too large")) << statuses_[0];
  EXPECT_TRUE(statusFits_);
  EXPECT_EQ(window.Project().ChangeFlags, kPagesChanged | kImagesChanged);
  EXPECT_TRUE(window.TreeView().TreeChangesEnabled);
  EXPECT_EQ(test::ReadFileBytes(path), project);
  EXPECT_EQ(test::ReadFileBytes(home_.Path("photos/a.png")), photo);
  window.Project().SetModified(0);  // closing asks nothing
}

// A project from elsewhere may hold a slide show that recurses into
// sub-folders, which the properties dialog never leaves. The window builds
// it as the build tool does: recursion off, the source folder's own photos
// shown, and the build says why.
TEST_F(BuildCommandsTest, ASlideShowThatAsksToRecurseShowsTheSourceFoldersOwnPhotos) {
  fs::create_directories(home_.Path("photos/sub"));
  fs::copy_file(home_.Path("photos/a.png"), home_.Path("photos/sub/c.png"));
  const std::string path = MakeProject();
  {
    CProject project;
    ASSERT_TRUE(project.Open(path));
    project.ExhibitType = ExhibitKind::SlideShow;
    project.Recurse = true;
    project.StartPage = "show.htm";  // the slide show's page takes the name as it stands
    ASSERT_FALSE(project.Save(path, false).Failed());
  }
  TfrmMain window(path);
  Start(window);
  boxes_.Answer(MsgBox::kIdYes);  // "Continue with build all ?"
  FinishAndPressOk();
  Trigger(window, "mnuBuildAll");
  EXPECT_EQ(statuses_, std::vector<std::string>{"Done"});
  EXPECT_EQ(warnings_, std::vector<std::string>{"\"Recurse sub-folders\" is turned off for the slide show: it "
                                                "shows the source folder's own photos only."});
  EXPECT_FALSE(window.Project().Recurse);
  const std::string page = test::ReadFileBytes(TBuildDriver::StartPagePath(window.Project()));
  for (const char* picture : {"gip~a.jpg", "gip~b.jpg"}) {
    EXPECT_NE(page.find(picture), std::string::npos) << page;
    EXPECT_TRUE(fs::is_regular_file(home_.Path("exhibit/") + picture)) << picture;
  }
  EXPECT_FALSE(fs::exists(home_.Path("exhibit/sub"))) << "no page of a sub-folder";
}

TEST_F(BuildCommandsTest, TheProjectFileIsSavedBeforeABuildOnlyWhenTheSettingSaysSo) {
  for (const bool saveFirst : {false, true}) {
    CConfig().SetBool(cfg::kSaveBeforeBuild, saveFirst);
    const std::string path = MakeProject();
    TfrmMain window(path);
    Start(window);
    const auto written = fs::last_write_time(path);
    window.Project().PageTitle = "Changed";
    window.Project().SetModified(1);
    FinishAndPressOk();
    Trigger(window, "mnuBuildHTMLOnly");
    EXPECT_EQ(fs::last_write_time(path) != written, saveFirst) << saveFirst;
    EXPECT_EQ(statuses_.back(), "Done");
    window.Project().SetModified(0);  // closing asks nothing
  }
}

}  // namespace
}  // namespace glx
