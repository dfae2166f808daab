// The project commands, the folder tree and the caption editors of the main
// window, offscreen over projects in a private home.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <filesystem>
#include <functional>
#include <fstream>

#include "FakeChoosers.h"
#include "FakeModalRunner.h"
#include "MainWindowFixture.h"
#include "PrivateHome.h"
#include "Screenshot.h"
#include "WindowDriving.h"
#include "controls/RichEdit.h"
#include "dialogs/properties/PropertiesDialog.h"
#include "gui/services/AppEvent.h"
#include "gui/services/GuiServices.h"
#include "mainwindow/app/MainWindow.h"
#include "mainwindow/captions/CaptionDock.h"
#include "mainwindow/captions/CaptionPane.h"
#include "mainwindow/tree/NodeTreeModel.h"
#include "model/project/ProjectPaths.h"
#include "platform/ProgramContext.h"
#include "support/FileBytes.h"
#include "support/RecordingMessageHost.h"

namespace glx {
namespace {

namespace fs = std::filesystem;
using test::Start;
using test::TreeTexts;

class ProjectCommandsTest : public test::MainWindowFixture {
 protected:
  ProjectCommandsTest() {
    photos_ = home_.Path("photos");
    for (const char* name : {"a.jpg", "B.JPG", ".c.jpg", "notes.txt", "Sub/d.png", ".hidden/e.jpg"})
      home_.Write("photos/" + std::string(name), "x");
    fs::create_directory_symlink(photos_, photos_ + "/loop");
    fs::create_directories(home_.Path("exhibit"));
  }

  // A whole-folder project over the photos; exhibit: its exhibit folder.
  // Sub is excluded, so the photos folder lists its own images beside it.
  std::string MakeProject(const std::string& name, const std::string& exhibit) {
    const std::string path = home_.Path("home/" + name);
    CProject project;
    EXPECT_TRUE(project.Open(path));
    project.ImageSource = ImageSourceKind::WholeFolder;
    project.Recurse = true;
    project.SourceFolder = photos_;
    project.ExhibitFolder = exhibit;
    project.ExhibitBackground.Colour = 0xF0FFFF;  // the editors take it: ivory
    t_FolderData sub;
    sub.Excluded = true;
    project.WriteFolderData("Sub\\", sub);
    EXPECT_FALSE(project.Save(path, false).Failed());
    return path;
  }

  test::FakeModalRunner runner_;
  test::FakeChoosers choosers_;
  std::string photos_;
};

TEST_F(ProjectCommandsTest, OpeningBuildsTheTreeWithoutHiddenEntriesOrLinks) {
  const std::string path = MakeProject("Trip.gpf", home_.Path("exhibit"));
  TfrmMain window("\"" + path + "\"");
  Start(window);
  EXPECT_EQ(TreeTexts(window), "photos|Sub|d.png|a.jpg|B.JPG");
  ASSERT_NE(window.TextNode, nullptr);
  EXPECT_EQ(window.TextNode->Text(), "photos");
  EXPECT_TRUE(window.Captions().Caption().isEnabled());
  EXPECT_FALSE(window.Recent().MostRecent() == path);
  EXPECT_TRUE(runner_.Runs().empty());
  test::SaveScreenshot(window, "main_window_tree");

  // Sub included: its images drop out of the tree when it is next built.
  window.TreeView().SelectNode(window.GetProjectTree()->GetFirstNode()->Item(0));
  window.findChild<QAction*>("actExclude")->trigger();
  EXPECT_EQ(TreeTexts(window), "photos|Sub|d.png|a.jpg|B.JPG");
  window.findChild<QAction*>("pumTreeRefresh")->trigger();
  EXPECT_EQ(TreeTexts(window), "photos|Sub|d.png");
}

// A project named from a terminal's working folder is opened, saved and
// remembered by its whole path, so that neither a save nor a later start
// from another folder takes another file of that name.
TEST_F(ProjectCommandsTest, AProjectNamedFromTheWorkingFolderIsKeptByItsWholePath) {
  const std::string path = MakeProject("Trip.gpf", home_.Path("exhibit"));
  const fs::path before = fs::current_path();
  fs::current_path(home_.Path("home"));
  {
    TfrmMain window("Trip.gpf");
    Start(window);
    fs::current_path(before);
    EXPECT_EQ(window.Project().GetFileName(), path);
    window.Project().SetModified(1);
    window.ProjectCommands().Save(false);
    EXPECT_TRUE(choosers_.file_requests.empty()) << "saved in place, no name asked";
    EXPECT_FALSE(window.Project().IsModified());
    ASSERT_TRUE(window.ProjectCommands().CloseProject(true));
    EXPECT_EQ(window.Recent().MostRecent(), path);
  }
  fs::current_path(before);
}

TEST_F(ProjectCommandsTest, MissingExhibitFolderOffersOpenCancelAndDelete) {
  for (int result : {1, 2, 3}) {
    const std::string path = MakeProject("Lame.gpf", home_.Path("gone"));
    TfrmMain window("");
    Start(window);
    runner_.Queue([result](QDialog& dialog) {
      dialog.done(result);
      return result;
    });
    const size_t runs = runner_.Runs().size();
    window.ProjectCommands().OpenProject(path);
    // Opening anyway ends in the properties dialog (cancelled here).
    ASSERT_EQ(runner_.Runs().size() - runs, result == 1 ? 2u : 1u) << result;
    if (result == 1) {
      EXPECT_EQ(runner_.Runs().back().title, "Properties");
    }
    EXPECT_EQ(window.Project().IsDataFileOpen(), result == 1) << result;
    EXPECT_EQ(window.Project().GetFileName().empty(), result != 1) << result;
    EXPECT_EQ(fs::exists(path), result != 3) << result;
    EXPECT_EQ(window.Recent().MostRecent() == path, result == 2) << result;
    EXPECT_EQ(TreeTexts(window).empty(), result != 1) << result;
    window.ProjectCommands().CloseProject(false);
  }
}

TEST_F(ProjectCommandsTest, NewAndOpeningDespiteMissingFoldersShowThePropertiesFirstPage) {
  const std::string exhibit = home_.Path("exhibit");
  const std::string path = MakeProject("Lame.gpf", home_.Path("gone"));
  TfrmMain window("");
  Start(window);
  // The folder mended in the properties is a change still to be saved.
  runner_.Queue([](QDialog& dialog) {
    dialog.done(1);
    return 1;
  });
  runner_.Queue([&](QDialog& d) {
    auto& dialog = dynamic_cast<TdlgProperties&>(d);
    EXPECT_EQ(dialog.CurrentNodeId(), 0);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);  // the opening is over
    dialog.findChild<QLineEdit*>("ebxTargetFolder")->setText(QString::fromStdString(exhibit));
    dialog.OnOK();
    return dialog.result();
  });
  LastPropertiesNode = 4;
  window.ProjectCommands().OpenProject(path);
  ASSERT_EQ(runner_.Runs().size(), 2u);
  EXPECT_EQ(window.Project().ExhibitFolder, exhibit);
  EXPECT_TRUE(window.Project().IsModified());

  // File New: the template's properties, then the dialog on its first page.
  window.Project().SetModified(0);
  LastPropertiesNode = 4;
  runner_.Queue([&](QDialog& d) {
    EXPECT_EQ(dynamic_cast<TdlgProperties&>(d).CurrentNodeId(), 0);
    d.reject();
    return d.result();
  });
  window.findChild<QAction*>("actFileNew")->trigger();
  ASSERT_EQ(runner_.Runs().size(), 3u);
  EXPECT_EQ(runner_.Runs().back().title, "Properties");
  EXPECT_FALSE(window.Project().IsDataFileOpen());
}

// Escape stops a tree load only when pressed in the main window's own
// widgets: one in the floating caption window or in a dialog shown
// meanwhile is theirs, and the tree loads whole.
TEST_F(ProjectCommandsTest, EscapeStopsATreeLoadOnlyInTheMainWindow) {
  const std::string path = MakeProject("Trip.gpf", home_.Path("exhibit"));
  TfrmMain window("\"" + path + "\"");
  Start(window);
  QDialog dialog(&window);
  const struct {
    const char* where;
    std::function<QWidget*()> widget;
    const char* tree;
  } kCases[] = {
      {"the tree", [&] { return window.findChild<QTreeView*>("tvImages"); }, ""},
      {"a dialog", [&] { dialog.show(); return &dialog; }, "photos|Sub|d.png|a.jpg|B.JPG"},
      {"the floating captions",
       [&] {
         window.Dock().FloatTextPanel();
         return &window.Captions().Caption();
       },
       "photos|Sub|d.png|a.jpg|B.JPG"},
  };
  for (const auto& c : kCases) {
    bool pressed = false;
    // Runs at the scan's first turn of the event loop.
    QMetaObject::invokeMethod(
        &window,
        [&] {
          ASSERT_TRUE(window.TreeView().Busy());
          QTest::keyClick(c.widget(), Qt::Key_Escape);
          pressed = true;
        },
        Qt::QueuedConnection);
    window.BuildTree();
    EXPECT_TRUE(pressed) << c.where;
    EXPECT_EQ(TreeTexts(window), c.tree) << c.where;
  }
  EXPECT_FALSE(dialog.isVisible());  // its own Escape closed it
  window.Dock().DockTextPanel();
}

TEST_F(ProjectCommandsTest, AFolderNamedLikeAProjectIsRefusedByName) {
  const std::string path = home_.Path("home/Folder.gpf");
  fs::create_directories(path);
  TfrmMain window("");
  Start(window);
  EXPECT_FALSE(window.ProjectCommands().OpenProject(path));
  ASSERT_EQ(boxes_.Boxes().size(), 1u);
  EXPECT_EQ(boxes_.Boxes()[0].text, path + "\nis a folder, not a project file.");
  EXPECT_EQ(TreeTexts(window), "");
  EXPECT_TRUE(fs::is_directory(path));
}

TEST_F(ProjectCommandsTest, NewProjectTakesTheDefaultTemplatesProperties) {
  TfrmMain window("");
  Start(window);
  const std::string folder = GetTemplatesFolder();
  ASSERT_FALSE(folder.empty());
  fs::remove_all(folder);
  window.Project().PageTitle = "Before";
  window.ProjectCommands().NewProject();  // no templates folder: nothing at all
  EXPECT_TRUE(boxes_.Boxes().empty());
  EXPECT_EQ(window.Project().PageTitle, "Before");

  fs::create_directories(folder);
  window.ProjectCommands().NewProject();
  ASSERT_EQ(boxes_.Boxes().size(), 1u);
  EXPECT_EQ(boxes_.Boxes()[0].text, "The default project template was not found.");
  EXPECT_EQ(window.Project().PageTitle, "Before");

  {
    CProject model;
    ASSERT_TRUE(model.Open(GetDefaultTemplatePath()));
    model.PageTitle = "From the template";
    EXPECT_FALSE(model.Save(GetDefaultTemplatePath(), false).Failed());
  }
  window.ProjectCommands().NewProject();
  EXPECT_EQ(window.Project().PageTitle, "From the template");
  EXPECT_FALSE(window.Project().IsDataFileOpen());
  EXPECT_EQ(boxes_.Boxes().size(), 1u);
}

TEST_F(ProjectCommandsTest, OpenChooserSwapsProjectsButNotTheOpenOne) {
  const std::string first = MakeProject("First.gpf", home_.Path("exhibit"));
  const std::string second = MakeProject("Second.gpf", home_.Path("exhibit"));
  TfrmMain window("\"" + first + "\"");
  Start(window);
  choosers_.files.push_back(QStringList{QString::fromStdString(first)});
  window.ProjectCommands().OpenFromChooser();
  EXPECT_EQ(window.Project().GetFileName(), first);
  EXPECT_TRUE(window.Recent().MostRecent().empty());  // never closed
  EXPECT_EQ(choosers_.file_requests.back().start.toStdString(), home_.Path("home/"));

  choosers_.files.push_back(QStringList{QString::fromStdString(second)});
  window.ProjectCommands().OpenFromChooser();
  EXPECT_EQ(window.Project().GetFileName(), second);
  EXPECT_EQ(window.Recent().MostRecent(), first);
  EXPECT_EQ(window.windowTitle(), "Glimmerax - Second.gpf");
}

TEST_F(ProjectCommandsTest, SaveAsAsksAboutTheFileWithTheProjectExtension) {
  const std::string path = MakeProject("Trip.gpf", home_.Path("exhibit"));
  home_.Write("home/x.gpf", "older");
  TfrmMain window("\"" + path + "\"");
  Start(window);
  choosers_.saves.push_back(home_.QPath("home/x"));
  boxes_.Answer(MsgBox::kIdNo);
  EXPECT_FALSE(window.ProjectCommands().Save(true));
  ASSERT_EQ(boxes_.Boxes().size(), 1u);
  EXPECT_EQ(boxes_.Boxes()[0].text, "Overwrite file \" " + home_.Path("home/x.gpf") + " \" ?");
  EXPECT_EQ(window.ProjectCommands().LastSaveFolder, home_.Path("home/"));

  choosers_.saves.push_back(home_.QPath("home/x"));
  boxes_.Answer(MsgBox::kIdYes);
  EXPECT_TRUE(window.ProjectCommands().Save(true));
  EXPECT_EQ(window.Project().GetFileName(), home_.Path("home/x.gpf"));
  EXPECT_EQ(window.windowTitle(), "Glimmerax - x.gpf");
}

// A new project's untitled path lies in the projects folder, which a fresh
// home does not have yet: the save chooser starts in the folder of the last
// save while that exists, else in the projects folder, made for it, never
// in a folder that is missing (a chooser opens those in the working
// directory).
TEST_F(ProjectCommandsTest, SavingANewProjectStartsInTheLastSaveFolderElseTheProjectsFolder) {
  TfrmMain window("");
  Start(window);
  runner_.Queue([&](QDialog& d) {
    auto& dialog = dynamic_cast<TdlgProperties&>(d);
    dialog.findChild<QLineEdit*>("ebxTargetFolder")->setText(home_.QPath("exhibit"));
    dialog.OnOK();
    return dialog.result();
  });
  window.findChild<QAction*>("mnuProperties")->trigger();
  ASSERT_TRUE(window.Project().IsDataFileOpen());
  const std::string projects = window.GetProjectsFolder();
  ASSERT_FALSE(fs::exists(projects));
  fs::create_directories(home_.Path("saved"));
  const struct {
    const char* lastSave;
    std::string start;
  } kCases[] = {
      {"", projects + "/exhibit.gpf"},
      {"saved/", home_.Path("saved/exhibit.gpf")},
      {"gone/", projects + "/exhibit.gpf"},
  };
  for (const auto& c : kCases) {
    fs::remove(projects);  // made by the case before
    window.ProjectCommands().LastSaveFolder = *c.lastSave ? home_.Path(c.lastSave) : "";
    choosers_.saves.push_back(std::nullopt);
    EXPECT_FALSE(window.ProjectCommands().Save(true));
    const std::string start = choosers_.file_requests.back().start.toStdString();
    EXPECT_EQ(start, c.start) << c.lastSave;
    EXPECT_TRUE(fs::is_directory(fs::path(start).parent_path())) << start;
  }
  window.Project().SetModified(0);  // closing asks nothing
}

// An untitled project is saved under its exhibit folder's name; where
// another project already has that name the save asks for one instead of
// writing over it.
TEST_F(ProjectCommandsTest, SavingAnUntitledProjectNeverWritesOverAnotherUnasked) {
  fs::create_directories(home_.Path("Holiday"));
  const std::string other = MakeProject("Holiday.gpf", home_.Path("exhibit"));
  const std::string before = test::ReadFileBytes(other);
  const std::string path = MakeProject("Untitled trip.gpf", home_.Path("Holiday"));
  TfrmMain window("\"" + path + "\"");
  Start(window);
  window.Project().SetModified(1);
  choosers_.saves.push_back(std::nullopt);  // the dialog cancelled
  EXPECT_FALSE(window.ProjectCommands().Save(false));
  ASSERT_EQ(choosers_.file_requests.size(), 1u);
  EXPECT_EQ(choosers_.file_requests[0].start.toStdString(), other);
  EXPECT_EQ(test::ReadFileBytes(other), before);
  EXPECT_EQ(window.Project().GetFileName(), path);
  EXPECT_TRUE(window.Project().IsModified());
  window.Project().SetModified(0);  // closing asks nothing
}

TEST_F(ProjectCommandsTest, YesThenCancelledSaveKeepsTheProjectOpen) {
  // A project whose file was never written: saving needs the chooser.
  TfrmMain window("");
  Start(window);
  const std::string path = home_.Path("home/New.gpf");
  ASSERT_TRUE(window.Project().Open(path));
  window.Project().SetModified(1);
  const std::string working = window.Project().WorkingCopyPath;
  boxes_.Answer(MsgBox::kIdYes);
  EXPECT_FALSE(window.ProjectCommands().CloseProject(true));
  ASSERT_EQ(boxes_.Boxes().size(), 1u);
  EXPECT_EQ(boxes_.Boxes()[0].text, "Save Exhibit New.gpf ?");
  EXPECT_EQ(choosers_.file_requests.size(), 1u);
  EXPECT_TRUE(window.Project().IsDataFileOpen());
  EXPECT_TRUE(fs::exists(working));
  EXPECT_FALSE(fs::exists(path));
}

TEST_F(ProjectCommandsTest, CaptionTypedIsStoredWhenTheNodeChanges) {
  const std::string path = MakeProject("Trip.gpf", home_.Path("exhibit"));
  TfrmMain window("\"" + path + "\"");
  Start(window);
  TreeNode* root = window.Project().ImageSource == ImageSourceKind::WholeFolder
                       ? window.GetProjectTree()->GetFirstNode()
                       : nullptr;
  ASSERT_NE(root, nullptr);
  TreeNode* a = root->Item(1);
  TreeNode* b = root->Item(2);
  window.Project().FileNameAsCaption = false;
  window.TreeView().SelectNode(a);
  ASSERT_EQ(window.TextNode, a);
  YwRichEdit& caption = window.Captions().Caption();
  caption.setFocus();
  // Keys that type nothing leave the project unmodified.
  QTest::keyClick(&caption, Qt::Key_Right);
  QTest::keyClick(&caption, Qt::Key_C, Qt::ControlModifier);
  QTest::keyClick(&caption, Qt::Key_Shift);
  EXPECT_FALSE(window.Project().IsModified());
  QTest::keyClicks(&caption, "Hello");
  EXPECT_TRUE(window.Project().IsModified());
  window.TreeView().SelectNode(b);
  EXPECT_TRUE(caption.GetPlainText().empty());
  EXPECT_EQ(window.Project().ReadCaptionText(a->Data()->GetKey()), "Hello");
  window.TreeView().SelectNode(a);
  EXPECT_EQ(caption.GetPlainText(), "Hello");
  test::SaveScreenshot(window, "main_window_caption");

  // With the file name as caption, an image shows it read-only.
  window.Project().FileNameAsCaption = true;
  window.LoadTextEditors(true);
  EXPECT_EQ(caption.GetPlainText(), "a.jpg");
  EXPECT_TRUE(caption.isReadOnly());
  EXPECT_FALSE(window.Captions().CaptionEditable());
}

TEST_F(ProjectCommandsTest, CancelOrCloseDuringTheScanStopsIt) {
  const std::string path = MakeProject("Trip.gpf", home_.Path("exhibit"));
  {
    TfrmMain window("");
    Start(window);
    QTimer::singleShot(0, &window, [&] { window.TreeView().Cancel(false); });
    window.ProjectCommands().OpenProject(path);
    EXPECT_EQ(TreeTexts(window), "");
    EXPECT_TRUE(window.Project().IsDataFileOpen());
  }
  TfrmMain window("");
  Start(window);
  QTimer::singleShot(0, &window, [&] { window.close(); });
  window.ProjectCommands().OpenProject(path);
  EXPECT_TRUE(window.isVisible());
  QCoreApplication::processEvents();
  // Closed the usual way: the project closed and went to the recent list.
  EXPECT_FALSE(window.isVisible());
  EXPECT_FALSE(window.Project().IsDataFileOpen());
  EXPECT_EQ(window.Recent().MostRecent(), path);
}

TEST_F(ProjectCommandsTest, SectionsAreNumberedAndKeepTheirTextsWhenRenamed) {
  const std::string path = MakeProject("Trip.gpf", home_.Path("exhibit"));
  TfrmMain window("\"" + path + "\"");
  Start(window);
  window.Project().FileNameAsCaption = false;
  TreeNode* image = window.GetProjectTree()->GetFirstNode()->Item(1);
  for (int n = 0; n < 2; ++n) {
    window.TreeView().SelectNode(image);
    window.TreeView().AddSection();
  }
  ASSERT_EQ(image->Count(), 2u);
  EXPECT_EQ(image->Item(0)->Text(), "1");
  TreeNode* second = image->Item(1);
  EXPECT_EQ(second->Text(), "2");
  EXPECT_EQ(window.TextNode, second);
  window.Captions().Caption().setPlainText("Detail");
  window.Captions().Caption().document()->setModified(true);
  window.TreeView().OnEdited(*second, "1");
  EXPECT_EQ(second->Text(), "1_1");
  EXPECT_EQ(second->Data()->GetKey(), "a.jpg1_1");
  EXPECT_EQ(window.Project().ReadCaptionText("a.jpg1_1"), "Detail");
  EXPECT_EQ(window.Captions().Caption().GetPlainText(), "Detail");
}

// A removed section takes its texts along: a new section given its number
// starts empty.
TEST_F(ProjectCommandsTest, ARemovedSectionsTextsGoWithIt) {
  const std::string path = MakeProject("Trip.gpf", home_.Path("exhibit"));
  TfrmMain window("\"" + path + "\"");
  Start(window);
  window.Project().FileNameAsCaption = false;
  TreeNode* image = window.GetProjectTree()->GetFirstNode()->Item(1);
  window.TreeView().SelectNode(image);
  window.TreeView().AddSection();
  ASSERT_EQ(window.TextNode, image->Item(0));
  window.Captions().Caption().setPlainText("Detail");
  window.Captions().Caption().document()->setModified(true);
  window.TreeView().SelectNode(image);
  ASSERT_EQ(window.Project().ReadCaptionText("a.jpg1"), "Detail");
  window.TreeView().SelectNode(image->Item(0));
  window.TreeView().RemoveSection();
  ASSERT_EQ(image->Count(), 0u);
  EXPECT_EQ(window.Project().ReadCaptionText("a.jpg1"), "");
  window.TreeView().SelectNode(image);
  window.TreeView().AddSection();
  EXPECT_EQ(image->Item(0)->Text(), "1");
  EXPECT_EQ(window.Captions().Caption().GetPlainText(), "");
  window.Project().SetModified(0);  // closing asks nothing
}

TEST_F(ProjectCommandsTest, TreeChangesAreVetoedAndViewMessagesMoveTheCurrentNode) {
  const std::string path = MakeProject("Trip.gpf", home_.Path("exhibit"));
  TfrmMain window("\"" + path + "\"");
  Start(window);
  TreeNode* root = window.GetProjectTree()->GetFirstNode();
  auto* tree = window.findChild<QTreeView*>("tvImages");
  // While a build runs, a click in the tree changes nothing.
  window.TreeView().TreeChangesEnabled = false;
  window.TreeView().SelectNode(root->Item(1));
  EXPECT_EQ(window.TextNode, root);
  EXPECT_EQ(window.TreeView().Model().NodeOf(tree->currentIndex()), root);
  window.TreeView().TreeChangesEnabled = true;
  // A refused change still arms the next one.
  window.TreeView().TreeChangeArmed = false;
  window.TreeView().SelectNode(root->Item(1));
  EXPECT_EQ(window.TextNode, root);
  window.TreeView().SelectNode(root->Item(1));
  EXPECT_EQ(window.TextNode, root->Item(1));

  // Several thumbnails: no current node, the tree's selection cleared, and
  // the editors emptied and disabled at the next load.
  SendAppMessage(&window, ViewMessage(wm::view::kNodeSelected, wm::view::kSelectedThumbnails, 0, nullptr));
  EXPECT_EQ(window.TextNode, nullptr);
  EXPECT_FALSE(tree->selectionModel()->hasSelection());
  window.LoadTextEditors(false);
  EXPECT_FALSE(window.Captions().Annotation().isEnabled());
  EXPECT_EQ(window.TextNodeId, -1);

  window.Project().SetModified(2);
  SendAppMessage(&window, TMessage{wm::richedit::kTextModified, 0x100, 0, 0});
  EXPECT_FALSE(window.Project().IsModified());
}

TEST_F(ProjectCommandsTest, TabAndPageKeysMoveThroughTheTree) {
  const std::string path = MakeProject("Trip.gpf", home_.Path("exhibit"));
  TfrmMain window("\"" + path + "\"");
  Start(window);
  TreeNode* root = window.GetProjectTree()->GetFirstNode();
  TreeNode* last = root->Item(2);
  window.TreeView().SelectNode(last);
  YwRichEdit& annotation = window.Captions().Annotation();
  annotation.setFocus();
  QTest::keyClick(&annotation, Qt::Key_Tab);
  EXPECT_EQ(window.TextNode, root);  // the first node after the last
  EXPECT_TRUE(annotation.toPlainText().isEmpty());

  // From the folder to its first child, whose caption is its file name.
  QTest::keyClicks(&annotation, "note");
  YwRichEdit& caption = window.Captions().Caption();
  QTest::keyClick(&caption, Qt::Key_PageDown);
  EXPECT_EQ(window.TextNode, root->Item(0));
  QTest::keyClick(&caption, Qt::Key_PageDown);
  EXPECT_EQ(window.TextNode, root->Item(0)->Item(0));
  EXPECT_TRUE(caption.isReadOnly());
  QTest::keyClick(&caption, Qt::Key_PageUp);
  EXPECT_EQ(window.TextNode, root->Item(0));
  QTest::keyClick(&caption, Qt::Key_PageUp);
  EXPECT_EQ(window.TextNode, root);
  EXPECT_EQ(annotation.toPlainText().toStdString(), "note");
}

}  // namespace
}  // namespace glx
