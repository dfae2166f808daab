// Every edit command of the main window over a saved project marks it
// modified: closing with No leaves the project file as it was, Yes keeps the
// change through a reopening, and a save that fails on a full disk keeps the
// project open with its working copy and its changes.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>
#include <QTreeView>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "FakeChoosers.h"
#include "FakeModalRunner.h"
#include "GeneratedPhotos.h"
#include "MainWindowFixture.h"
#include "PrivateHome.h"
#include "WindowDriving.h"
#include "controls/RichEdit.h"
#include "dialogs/properties/PropertiesDialog.h"
#include "gui/services/GuiServices.h"
#include "mainwindow/captions/CaptionPane.h"
#include "mainwindow/commands/AddRemove.h"
#include "mainwindow/views/ImageCell.h"
#include "mainwindow/views/ImagePane.h"
#include "mainwindow/tree/NodeTreeModel.h"
#include "mainwindow/views/ThumbnailView.h"
#include "model/message/Message.h"
#include "model/project/tree/ImageRotation.h"
#include "platform/ProgramContext.h"
#include "support/FileBytes.h"
#include "support/QtWaitUntil.h"
#include "support/RecordingMessageHost.h"
#include "support/ScopedFileSizeLimit.h"

namespace glx {
namespace {

namespace fs = std::filesystem;

void Trigger(TfrmMain& window, const char* name) {
  QAction* action = window.findChild<QAction*>(name);
  ASSERT_NE(action, nullptr) << name;
  action->trigger();
}

void Select(TfrmMain& window, TreeNode* node) {
  ASSERT_NE(node, nullptr);
  window.SelectNode(node);
  QCoreApplication::processEvents();
  ASSERT_EQ(window.TreeView().GetCurrentNode(), node);
}

class UnsavedEditsTest : public test::MainWindowFixture {
 protected:
  UnsavedEditsTest() {
    photos_ = home_.Path("photos") + "/";
    MakeProject(wholeFolder_, false);
    MakeProject(selected_, true);
  }

  // Photos a, b and c; a project over them in manual order, user captions,
  // a section "1" of a, b cropped, c captioned. A whole-folder project
  // lists all three, a selected-images project a and b.
  void MakeProject(std::string& pristine, bool selected) {
    RestorePhotos();
    const std::string path = Path(selected);
    {
      CProject project;
      ASSERT_TRUE(project.Open(path));
      project.ExhibitFolder = home_.Path("exhibit");
      fs::create_directories(project.ExhibitFolder);
      project.SourceFolder = home_.Path("photos");
      project.ImageSource = selected ? ImageSourceKind::SelectedImages : ImageSourceKind::WholeFolder;
      project.AutoSort = false;
      project.FileNameAsCaption = false;
      EXPECT_FALSE(project.Save(path, false).Failed());
    }
    TfrmMain window(path);
    ASSERT_TRUE(test::StartAndWaitForPane(window));
    if (selected) {
      ASSERT_EQ(window.AddRemove().AddFiles({photos_ + "a.jpg", photos_ + "b.jpg"}), 2);
    }
    ASSERT_EQ(test::TreeTexts(window), selected ? "Exhibit|a.jpg|b.jpg" : "photos|a.jpg|b.jpg|c.jpg");
    Select(window, Image(window, "a.jpg"));
    window.TreeView().AddSection();
    Image(window, "b.jpg")->Data()->Crop = CropRect{1, 2, 30, 40};
    if (TreeNode* c = Image(window, "c.jpg")) window.Project().WriteNodeRecord(c->Data()->GetKey() + "CAPTION", "{\\rtf1 c}");
    ASSERT_FALSE(window.ProjectCommands().Save(false));
    window.close();
    pristine = test::ReadFileBytes(path);
  }

  std::string Path(bool selected) const { return home_.Path(selected ? "home/Selected.gpf" : "home/Whole.gpf"); }

  void RestorePhotos() const {
    fs::create_directories(photos_);
    int n = 0;
    for (const char* name : {"a.jpg", "b.jpg", "c.jpg"}) {
      if (!fs::exists(photos_ + name)) {
        EXPECT_TRUE(test::WriteGeneratedPhoto(photos_ + name, n));
      }
      ++n;
    }
  }

  TreeNode* Image(TfrmMain& window, const std::string& name) const {
    return window.TreeView().FindNodeBySourcePath(photos_ + name);
  }

  // The photos and the whole-folder or selected-images project as made.
  void RestoreProject(bool selected) const {
    RestorePhotos();
    std::ofstream(Path(selected), std::ios::binary | std::ios::trunc) << (selected ? selected_ : wholeFolder_);
  }

  // A click on node's thumbnail, as a user gives it.
  static void ClickThumbnail(TfrmMain& window, TreeNode* node, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    TImageCtrl* cell = window.Pane().Thumbnails().FindChild(node);
    ASSERT_NE(cell, nullptr);
    QTest::mouseClick(cell, Qt::LeftButton, modifiers, QPoint(50, 50));
  }

  test::FakeModalRunner runner_;
  test::FakeChoosers choosers_;
  std::string photos_;
  std::string wholeFolder_;
  std::string selected_;
};

TEST_F(UnsavedEditsTest, EveryEditAsksOnCloseAndAFailedSaveKeepsTheProjectOpen) {
  using Window = TfrmMain;
  struct Case {
    const char* name;
    bool selected;
    std::function<void(Window&)> edit;
    // On the project opened again after Yes.
    std::function<void(Window&)> expectKept;
  };
  const Case cases[] = {
      {"add", true,
       [&](Window& w) {
         choosers_.files.push_back(QStringList{QString::fromStdString(photos_ + "c.jpg")});
         Trigger(w, "actAddImages");
       },
       [&](Window& w) { EXPECT_NE(Image(w, "c.jpg"), nullptr); }},
      {"remove", true,
       [&](Window& w) {
         Select(w, Image(w, "b.jpg"));
         Trigger(w, "actRemoveImages");
       },
       [&](Window& w) { EXPECT_EQ(Image(w, "b.jpg"), nullptr); }},
      {"remove section", false,
       [&](Window& w) {
         Select(w, Image(w, "a.jpg")->Item(0));
         Trigger(w, "actRemoveSection");
       },
       [&](Window& w) { EXPECT_EQ(Image(w, "a.jpg")->Count(), 0u); }},
      {"delete", false,
       [&](Window& w) {
         Select(w, Image(w, "c.jpg"));
         Trigger(w, "pumDelete");
       },
       [&](Window& w) { EXPECT_EQ(w.Project().ReadNodeRecord("c.jpgCAPTION"), std::nullopt); }},
      {"exclude", false,
       [&](Window& w) {
         Select(w, Image(w, "b.jpg"));
         Trigger(w, "actExclude");
       },
       [&](Window& w) { EXPECT_TRUE(Image(w, "b.jpg")->Data()->Excluded); }},
      {"crop", false, [&](Window& w) { Trigger(w, "pumClearCropping"); },
       [&](Window& w) { EXPECT_EQ(Image(w, "b.jpg")->Data()->Crop, CropRect{}); }},
      {"rotation mark", false,
       [&](Window& w) {
         Select(w, Image(w, "b.jpg"));
         Trigger(w, "pumRotateR90");
       },
       [&](Window& w) { EXPECT_EQ(Image(w, "b.jpg")->Data()->Rotation, kRotateClockwise); }},
      {"reorder", false,
       [&](Window& w) { w.Pane().Thumbnails().MoveNodeToPosition(Image(w, "c.jpg"), 0); },
       [&](Window& w) { EXPECT_EQ(test::TreeTexts(w), "photos|c.jpg|a.jpg|1|b.jpg"); }},
      {"caption typing", false,
       [&](Window& w) {
         Select(w, Image(w, "b.jpg"));
         YwRichEdit& caption = w.Captions().Caption();
         caption.setFocus();
         QTest::keyClicks(&caption, "Hello");
         Select(w, Image(w, "a.jpg"));  // moving on commits it to the working copy
       },
       [&](Window& w) { EXPECT_EQ(w.Project().ReadCaptionText("b.jpg"), "Hello"); }},
      {"property", false,
       [&](Window& w) {
         runner_.Queue([](QDialog& d) {
           auto& dialog = dynamic_cast<TdlgProperties&>(d);
           dialog.findChild<QLineEdit*>("ebxTagTitle")->setText("Changed");
           dialog.OnOK();
           return dialog.result();
         });
         boxes_.Answer(MsgBox::kIdNo);  // no update of the pages now
         Trigger(w, "mnuProperties");
       },
       [&](Window& w) { EXPECT_EQ(w.Project().PageTitle, "Changed"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = Path(c.selected);
    const std::string& pristine = c.selected ? selected_ : wholeFolder_;
    // Opens the pristine project and makes the edit.
    const auto edited = [&](Window& window) {
      RestoreProject(c.selected);
      ASSERT_TRUE(test::StartAndWaitForPane(window));
      c.edit(window);
      ASSERT_TRUE(window.Project().IsModified());
    };
    // The question is asked (a full disk may show other boxes first).
    const auto closeWith = [&](Window& window, int answer) {
      const size_t before = boxes_.Boxes().size();
      boxes_.Answer(answer);
      window.close();
      const std::vector<test::RecordedBox> shown = boxes_.Boxes();
      const std::string question = "Save Exhibit " + fs::path(path).filename().string() + " ?";
      EXPECT_TRUE(std::any_of(shown.begin() + static_cast<std::ptrdiff_t>(before), shown.end(),
                              [&](const test::RecordedBox& box) { return box.text == question; }));
    };
    {
      Window window(path);
      edited(window);
      closeWith(window, MsgBox::kIdNo);
      EXPECT_FALSE(window.isVisible());
      EXPECT_EQ(test::ReadFileBytes(path), pristine) << "No leaves the file as it was";
    }
    {
      Window window(path);
      edited(window);
      closeWith(window, MsgBox::kIdYes);
      EXPECT_FALSE(window.isVisible());
    }
    {
      Window window(path);
      ASSERT_TRUE(test::StartAndWaitForPane(window));
      c.expectKept(window);
      EXPECT_FALSE(window.Project().IsModified());
      window.close();
    }
    {
      Window window(path);
      edited(window);
      const std::string workingCopy = window.Project().WorkingCopyPath;
      {
        test::ScopedFileSizeLimit fullDisk(4096);
        closeWith(window, MsgBox::kIdYes);
      }
      EXPECT_TRUE(window.isVisible());
      EXPECT_TRUE(window.Project().IsDataFileOpen());
      EXPECT_TRUE(window.Project().IsModified());
      EXPECT_TRUE(fs::exists(workingCopy));
      EXPECT_EQ(test::ReadFileBytes(path), pristine);
      EXPECT_EQ(boxes_.Boxes().back().text, "The project could not be saved to " + path +
                                                "\nFile too large\nIt stays open with all its changes.");
      closeWith(window, MsgBox::kIdNo);
      EXPECT_FALSE(window.isVisible());
      EXPECT_FALSE(fs::exists(workingCopy));
    }
  }
}

// A thumbnail clicked makes its image the current node; deleting or
// removing it then must let go of it before it is freed (run under the
// asan preset too).
TEST_F(UnsavedEditsTest, DeletingTheImageClickedInTheGridLetsGoOfIt) {
  struct Case {
    const char* name;
    bool selected;
    const char* command;
  };
  for (const Case& c : {Case{"delete", false, "pumDelete"}, Case{"remove", true, "actRemoveImages"}}) {
    SCOPED_TRACE(c.name);
    RestoreProject(c.selected);
    TfrmMain window(Path(c.selected));
    ASSERT_TRUE(test::StartAndWaitForPane(window));
    TreeNode* b = Image(window, "b.jpg");
    ClickThumbnail(window, b);
    ASSERT_EQ(window.TextNode, b);
    window.Captions().Caption().setPlainText("typed for b");
    window.Captions().Caption().document()->setModified(true);
    Trigger(window, c.command);
    EXPECT_EQ(Image(window, "b.jpg"), nullptr);
    EXPECT_NE(window.TextNode, nullptr);
    EXPECT_EQ(window.Project().ReadNodeRecord("b.jpgCAPTION"), std::nullopt) << "the text went with it";
    boxes_.Answer(MsgBox::kIdNo);
    window.close();
  }
}

// A caption cleared with Shift+Delete and Yes stays cleared once another
// node is chosen, and the project counts as changed.
TEST_F(UnsavedEditsTest, ACaptionClearedWithShiftDeleteStaysCleared) {
  RestoreProject(false);
  TfrmMain window(Path(false));
  ASSERT_TRUE(test::StartAndWaitForPane(window));
  TreeNode* c = Image(window, "c.jpg");
  Select(window, c);
  ASSERT_EQ(window.Captions().Caption().toPlainText().toStdString(), "c");
  window.Captions().Caption().setFocus();
  boxes_.Answer(MsgBox::kIdYes);  // "Clearing the edit box cannot be undone."
  QTest::keyClick(&window.Captions().Caption(), Qt::Key_Delete, Qt::ShiftModifier);
  ASSERT_EQ(window.Captions().Caption().toPlainText().toStdString(), "");
  Select(window, Image(window, "a.jpg"));
  const std::optional<std::string> stored = window.Project().ReadNodeRecord(c->Data()->GetKey() + "CAPTION");
  EXPECT_TRUE(!stored || stored->find(" c}") == std::string::npos) << *stored;
  EXPECT_TRUE(window.Project().IsModified());
  Select(window, c);
  EXPECT_EQ(window.Captions().Caption().toPlainText().toStdString(), "");
  // Shift let go: a later window would read it as held (Clear Cropping
  // would then ask before reaching sub-folders).
  QTest::keyClick(&window.Captions().Caption(), Qt::Key_Shift);
  boxes_.Answer(MsgBox::kIdNo);
  window.close();
}

// Undoing, redoing and text an input method commits are edits as typing
// is: the project counts as changed, so closing asks.
TEST_F(UnsavedEditsTest, UndoRedoAndInputMethodTextMarkTheProjectChanged) {
  RestoreProject(false);
  TfrmMain window(Path(false));
  ASSERT_TRUE(test::StartAndWaitForPane(window));
  Select(window, Image(window, "c.jpg"));
  YwRichEdit& caption = window.Captions().Caption();
  caption.setFocus();
  QTest::keyClicks(&caption, "x");
  const std::function<void()> edits[] = {
      [&] { QTest::keyClick(&caption, Qt::Key_Z, Qt::ControlModifier); },
      [&] { QTest::keyClick(&caption, Qt::Key_Y, Qt::ControlModifier); },
      [&] {
        QInputMethodEvent committed;
        committed.setCommitString(QStringLiteral("ü"));
        QCoreApplication::sendEvent(&caption, &committed);
      },
  };
  for (const auto& edit : edits) {
    window.Project().SetModified(0);
    const QString before = caption.toPlainText();
    edit();
    EXPECT_NE(caption.toPlainText(), before);
    EXPECT_TRUE(window.Project().IsModified()) << caption.toPlainText().toStdString();
  }
  // Control let go, or the next project opened reads it as held.
  QTest::keyClick(&caption, Qt::Key_Control);
  boxes_.Answer(MsgBox::kIdNo);
  window.close();
}

// With several thumbnails selected no node owns the editors: they are
// emptied and take no typing, which would be lost; one thumbnail clicked
// again brings its own texts back.
TEST_F(UnsavedEditsTest, SeveralThumbnailsSelectedLeaveTheEditorsEmptyAndDisabled) {
  RestoreProject(false);
  TfrmMain window(Path(false));
  ASSERT_TRUE(test::StartAndWaitForPane(window));
  ClickThumbnail(window, Image(window, "c.jpg"));
  ASSERT_EQ(window.Captions().Caption().toPlainText().toStdString(), "c");
  ClickThumbnail(window, Image(window, "a.jpg"), Qt::ControlModifier);
  EXPECT_EQ(window.TextNode, nullptr);
  EXPECT_FALSE(window.Captions().Annotation().isEnabled());
  EXPECT_EQ(window.Captions().Caption().toPlainText().toStdString(), "");
  ClickThumbnail(window, Image(window, "c.jpg"));
  EXPECT_EQ(window.TextNode, Image(window, "c.jpg"));
  EXPECT_TRUE(window.Captions().Annotation().isEnabled());
  EXPECT_EQ(window.Captions().Caption().toPlainText().toStdString(), "c");
  boxes_.Answer(MsgBox::kIdNo);
  window.close();
}

// A thumbnail of one folder clicked, then another folder chosen in the
// tree and its text typed: a click on one of that folder's thumbnails
// stores the text as the folder's, never as the thumbnail clicked before.
// The working copy's disk full while the project file's has room: the
// caption that could not be stored fails the save, and nothing closes.
TEST_F(UnsavedEditsTest, ACaptionThatCannotBeStoredFailsTheSave) {
  RestoreProject(false);
  const std::string path = Path(false);
  TfrmMain window(path);
  ASSERT_TRUE(test::StartAndWaitForPane(window));
  Select(window, Image(window, "b.jpg"));
  YwRichEdit& caption = window.Captions().Caption();
  caption.setFocus();
  QTest::keyClicks(&caption, "Long");
  caption.insertPlainText(QString(40000, 'x'));
  ASSERT_TRUE(window.Project().IsModified());
  const std::string workingCopy = window.Project().WorkingCopyPath;
  {
    test::ScopedFileSizeLimit fullDisk(fs::file_size(workingCopy) + 16384);
    boxes_.Answer(MsgBox::kIdOk);  // the caption's failure as the window starts to close
    boxes_.Answer(MsgBox::kIdYes);
    window.close();
  }
  EXPECT_TRUE(window.isVisible());
  EXPECT_TRUE(window.Project().IsModified());
  EXPECT_TRUE(caption.document()->isModified());
  EXPECT_EQ(test::ReadFileBytes(path), wholeFolder_);
  EXPECT_EQ(boxes_.Boxes().back().text, "File too large\r\n" + workingCopy + "\r\n");
  boxes_.Answer(MsgBox::kIdYes);
  window.close();
  ASSERT_FALSE(window.isVisible());
  TfrmMain reopened(path);
  ASSERT_TRUE(test::StartAndWaitForPane(reopened));
  EXPECT_EQ(reopened.Project().ReadCaptionText("b.jpg").substr(0, 8), "Longxxxx");
  reopened.close();
}

TEST_F(UnsavedEditsTest, AFolderTextTypedAfterAThumbnailClickStaysTheFolders) {
  const std::string path = home_.Path("home/Folders.gpf");
  ASSERT_TRUE(test::WritePhotoProject(home_, path, {"F/a.jpg", "G/b.jpg"}, ImageSourceKind::WholeFolder, true));
  TfrmMain window(path);
  ASSERT_TRUE(test::StartAndWaitForPane(window));
  const auto node = [&](const char* name) { return window.TreeView().FindNodeBySourcePath(photos_ + name); };
  Select(window, node("F"));
  ASSERT_TRUE(test::QtWaitUntil([&] { return window.Pane().Thumbnails().FindChild(node("F/a.jpg")) != nullptr; },
                                std::chrono::seconds(20), "F's thumbnails"));
  ClickThumbnail(window, node("F/a.jpg"));
  ASSERT_EQ(window.TextNode, node("F/a.jpg"));
  Select(window, node("G"));
  ASSERT_TRUE(test::QtWaitUntil([&] { return window.Pane().Thumbnails().FindChild(node("G/b.jpg")) != nullptr; },
                                std::chrono::seconds(20), "G's thumbnails"));
  window.Captions().Annotation().setPlainText("about folder G");
  window.Captions().Annotation().document()->setModified(true);
  ClickThumbnail(window, node("G/b.jpg"));
  ASSERT_EQ(window.TextNode, node("G/b.jpg"));
  EXPECT_EQ(window.Project().ReadNodeRecord(node("F/a.jpg")->Data()->GetKey() + "ANNOTATION"), std::nullopt);
  const std::optional<std::string> stored = window.Project().ReadNodeRecord(node("G")->Data()->GetKey() + "ANNOTATION");
  ASSERT_TRUE(stored.has_value());
  EXPECT_NE(stored->find("about folder G"), std::string::npos);
  boxes_.Answer(MsgBox::kIdNo);
  window.close();
}

}  // namespace
}  // namespace glx
