// The Tools menu of the main window reaching its dialogs (answered by the
// fake runner) and what the window does after each, offscreen over a
// project in a private home; and the default template a first New takes.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>
#include <QToolButton>
#include <QTreeView>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>

#include "FakeModalRunner.h"
#include "GeneratedPhotos.h"
#include "HeldInput.h"
#include "MainWindowFixture.h"
#include "PrivateHome.h"
#include "SpellAnswers.h"
#include "TrueThumbnails.h"
#include "WindowDriving.h"
#include "controls/RichEdit.h"
#include "gui/services/GuiServices.h"
#include "mainwindow/captions/CaptionDock.h"
#include "mainwindow/captions/CaptionPane.h"
#include "dialogs/AboutBox.h"
#include "mainwindow/app/MainWindow.h"
#include "mainwindow/views/ImageCell.h"
#include "mainwindow/views/ThumbnailView.h"
#include "model/imaging/Image.h"
#include "model/project/ProjectPaths.h"
#include "model/project/tree/ImageData.h"
#include "model/richtext/RtToHtml.h"
#include "model/thumbnails/ThumbnailFile.h"
#include "platform/ProgramContext.h"
#include "support/FileBytes.h"
#include "support/HeldBudget.h"
#include "support/QtWaitUntil.h"
#include "support/RecordingMessageHost.h"

namespace glx {
namespace {

namespace fs = std::filesystem;
using test::Start;
using test::TreeTexts;
using Strings = std::vector<std::string>;

class ToolCommandsTest : public test::MainWindowFixture {
 protected:
  ToolCommandsTest() {
    photos_ = home_.Path("photos");
    fs::create_directories(home_.Path("exhibit"));
  }

  // An 8 x 4 picture in the photos folder.
  void WritePicture(const std::string& name) {
    fs::create_directories(photos_);
    const std::vector<uint8_t> rgb(8 * 4 * 3, 200);
    CImage picture;
    picture.SetPixels(rgb.data(), 8, 4);
    ASSERT_TRUE(picture.SavePng(photos_ + "/" + name, 8, 4, kNotRotated));
  }

  // A whole-folder project over the photos, opened in a started window;
  // excluded: the key of a sub-folder stored as excluded, so that the
  // folder above it lists its own images.
  std::string MakeProject(const std::string& excluded = {}) {
    const std::string path = home_.Path("home/Trip.gpf");
    fs::remove(path);  // a project of the test's own, not one an earlier case saved
    CProject project;
    EXPECT_TRUE(project.Open(path));
    project.ImageSource = ImageSourceKind::WholeFolder;
    project.Recurse = true;
    project.SourceFolder = photos_;
    project.ExhibitFolder = home_.Path("exhibit");
    if (!excluded.empty()) {
      t_FolderData folder;
      folder.Excluded = true;
      project.WriteFolderData(excluded, folder);
    }
    EXPECT_FALSE(project.Save(path, false).Failed());
    return path;
  }


  static void Trigger(TfrmMain& window, const char* action) {
    QAction* found = window.findChild<QAction*>(action);
    ASSERT_NE(found, nullptr) << action;
    found->trigger();
  }

  template <typename T>
  static T* Find(QDialog& dialog, const char* name) {
    T* found = dialog.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
  }

  // A stand-in cache file of folder (given with its trailing '/').
  static std::string PlantCache(const std::string& folder) {
    const std::string path = GetThumbnailFilePath(folder);
    std::ofstream(path) << "x";
    return path;
  }

  // The planted cache was dropped: the file is gone, or the thumbnail view
  // has already made the folder's cache anew.
  static bool PlantedCacheGone(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return !in || std::string(std::istreambuf_iterator<char>(in), {}) != "x";
  }

  // The resequence dialog run over the jpg files (IMG_001.jpg on) and,
  // unless told otherwise, closed with Done.
  void RunResequence(QDialog& d, bool done = true) {
    Find<QComboBox>(d, "cboPrefix")->addItem(QStringLiteral("IMG_"));
    Find<QComboBox>(d, "cboPrefix")->setCurrentText(QStringLiteral("IMG_"));
    Find<QLineEdit>(d, "ebxFirstNumber")->setText(QStringLiteral("1"));
    Find<QComboBox>(d, "cboWidth")->setCurrentIndex(2);
    Find<QComboBox>(d, "cboFileType")->setCurrentText(QStringLiteral("jpg"));
    boxes_.Answer(MsgBox::kIdYes);
    Find<QPushButton>(d, "btnResequence")->click();
    if (done) Find<QPushButton>(d, "btnOk")->click();
  }

  // The rotate dialog that opens next turns the flagged images and closes
  // with "Exit".
  void QueueRotateRun() {
    runner_.Queue([](QDialog& d) {
      Find<QPushButton>(d, "btnRotate")->click();
      Find<QPushButton>(d, "btnCancel")->click();  // "Exit" after the run
      return d.result();
    });
  }

  Strings BoxTexts() const {
    Strings texts;
    for (const test::RecordedBox& box : boxes_.Boxes()) texts.push_back(box.text);
    return texts;
  }

  test::FakeModalRunner runner_;
  std::string photos_;
};

TEST_F(ToolCommandsTest, SpellCheckingTheCurrentTextsAndTheWholeExhibit) {
  WritePicture("a.png");
  TfrmMain window(MakeProject());
  Start(window);
  EXPECT_FALSE(window.findChild<QToolButton*>("ftbSpellCheck")->isVisible());
  TreeNode* root = window.TextNode;
  ASSERT_NE(root, nullptr);
  YwRichEdit& annotation = window.Captions().Annotation();
  annotation.setPlainText("teh view");
  test::SpellAnswers answers(runner_);

  answers.Press("btnChange", "the");
  Trigger(window, "actSpellCheck");
  EXPECT_EQ(answers.asked, Strings({"teh"}));
  EXPECT_EQ(annotation.toPlainText(), "the view");
  EXPECT_EQ(BoxTexts(), Strings({"Spelling check completed."}));
  EXPECT_EQ(window.Project().ModifiedFlags & 1, 1);

  // The whole exhibit: the tree's nodes in turn, then the banner; the
  // corrected text of the node checked before is stored on the way.
  window.Project().BannerText = "{\\rtf1\\ansi sunsett\\par}";
  answers.Press("btnChange", "sunset");
  Trigger(window, "ActSpellCheckAll");
  EXPECT_EQ(answers.asked, Strings({"teh", "sunsett"}));
  EXPECT_EQ(RtToHtml().GetPlainText(window.Project().BannerText), "sunset");
  EXPECT_EQ(window.TextNode, root);
  EXPECT_EQ(annotation.toPlainText(), "the view");
  EXPECT_EQ(window.Captions().AnnotationLabel().text(), " Annotation");
  YwRichEdit stored;
  window.Project().ReadAnnotation(root->Data()->GetKey(), &stored);
  EXPECT_EQ(stored.toPlainText(), "the view");

  // The tool button with Shift held checks the whole exhibit.
  window.Project().BannerText = "{\\rtf1\\ansi fjordd\\par}";
  answers.Press("btnIgnore");
  QTest::mouseClick(window.findChild<QToolButton*>("tbbSpell"), Qt::LeftButton, Qt::ShiftModifier);
  test::LetGoOfInput();
  EXPECT_EQ(answers.asked.back(), "fjordd");
}

TEST_F(ToolCommandsTest, DefaultTextStoresTheEditorsFirstAndReloadsThemAfterAReset) {
  WritePicture("a.png");
  TfrmMain window(MakeProject());
  Start(window);
  TreeNode* root = window.TextNode;
  ASSERT_NE(root, nullptr);
  window.Captions().Annotation().setPlainText("typed");
  window.Captions().Annotation().document()->setModified(true);
  for (bool reset : {false, true}) {
    window.Project().ModifiedFlags = 0;
    runner_.Queue([&](QDialog& d) {
      YwRichEdit stored;
      window.Project().ReadAnnotation(root->Data()->GetKey(), &stored);
      EXPECT_EQ(stored.toPlainText(), "typed");
      if (reset) {
        // What the editor must show after the reset: the stored text.
        YwRichEdit other;
        other.setPlainText("stored");
        window.Project().WriteAnnotation(root->Data()->GetKey(), other);
        Find<QCheckBox>(d, "ckbAll")->click();
        Find<QPushButton>(d, "btnReset")->click();
      }
      Find<QPushButton>(d, "btnCancel")->click();
      return d.result();
    });
    Trigger(window, "mnuDefaultText");
    EXPECT_EQ(window.Project().ModifiedFlags, reset ? 1 : 0) << reset;
    EXPECT_EQ(window.Captions().Annotation().toPlainText(), reset ? "stored" : "typed") << reset;
  }
  EXPECT_EQ(runner_.Runs().size(), 2u);
}

TEST_F(ToolCommandsTest, ResequencingDropsTheCachesAndRebuildsTheTree) {
  for (const char* name : {"b.jpg", "A.jpg"}) home_.Write("photos/" + std::string(name), "x");
  home_.Write("photos/Sub/c.jpg", "x");
  const std::string project = MakeProject("Sub\\");
  const std::string top = PlantCache(photos_ + "/");
  const std::string sub = PlantCache(photos_ + "/Sub/");
  TfrmMain window(project);
  Start(window);
  ASSERT_EQ(TreeTexts(window), "photos|Sub|c.jpg|A.jpg|b.jpg");
  // A caption typed for a file and not yet stored follows it to its new name.
  window.TreeView().SelectNode(test::NodeNamed(window, "A.jpg"));
  ASSERT_EQ(window.TextNode, test::NodeNamed(window, "A.jpg"));
  window.Captions().Annotation().setPlainText("typed for A");
  window.Captions().Annotation().document()->setModified(true);
  window.Project().ModifiedFlags = 0;
  runner_.Queue([&](QDialog& d) {
    RunResequence(d);
    return d.result();
  });
  Trigger(window, "mnuResequenceFileNames");
  ASSERT_EQ(runner_.Runs().size(), 1u);
  EXPECT_EQ(TreeTexts(window), "photos|Sub|c.jpg|IMG_001.jpg|IMG_002.jpg");
  EXPECT_TRUE(PlantedCacheGone(top));
  EXPECT_TRUE(PlantedCacheGone(sub));
  EXPECT_FALSE(window.Project().IsModified()) << "saved with the files' new names";
  EXPECT_EQ(window.Project().ChangeFlags, 3) << "the exhibit is still to be built";
  YwRichEdit stored;
  window.Project().ReadAnnotation("IMG_001.jpg", &stored);
  EXPECT_EQ(stored.toPlainText(), "typed for A");

  // Cancel changes nothing.
  window.Project().ModifiedFlags = 0;
  Trigger(window, "mnuResequenceFileNames");
  EXPECT_EQ(window.Project().ModifiedFlags, 0);
}

// Resequence File Names over the source folder and its sub-folders while
// a sub-folder's thumbnails are being made: the load holds the sub-folder's
// cache, with thumbnails stored under the old names, and closes it only
// after the run, which never waits for it. New photos put under the old
// names later show their own pictures, in the grid and in the cache, as do
// the renamed ones.
TEST_F(ToolCommandsTest, ResequencingMidLoadLeavesNoThumbnailUnderAnOldName) {
  const std::string sub = photos_ + "/Sub/";
  fs::create_directories(sub);
  const Strings old = {"DSC_01.jpg", "DSC_02.jpg", "DSC_03.jpg", "DSC_04.jpg", "DSC_05.jpg", "DSC_06.jpg"};
  for (size_t i = 0; i < old.size(); ++i) ASSERT_TRUE(test::WriteGeneratedPhoto(sub + old[i], static_cast<int>(i)));
  const std::string path = MakeProject();
  {
    // Three thumbnails are made and stored before the fourth decode is held.
    test::HeldDecode held(3);
    TfrmMain window(path, held.Budget());
    ASSERT_TRUE(test::StartAndWaitForPane(window));
    window.TreeView().SelectNode(test::NodeNamed(window, "Sub"));
    const std::string cache = sub + CThumbnailFile::kFileName;
    ASSERT_TRUE(test::QtWaitUntil([&] { return held.Held() && test::StoresAThumbnail(cache); }, std::chrono::seconds(20),
                                  "a thumbnail stored and the fourth decode started"));
    runner_.Queue([&](QDialog& d) {
      Find<QCheckBox>(d, "ckbRecurse")->setChecked(true);
      RunResequence(d);
      return d.result();
    });
    Trigger(window, "mnuResequenceFileNames");
    ASSERT_EQ(runner_.Runs().size(), 1u);
    EXPECT_TRUE(held.Held()) << "the run waited for the decode";
    EXPECT_TRUE(held.LetGo());
    EXPECT_EQ(TreeTexts(window),
              "photos|Sub|IMG_001.jpg|IMG_002.jpg|IMG_003.jpg|IMG_004.jpg|IMG_005.jpg|IMG_006.jpg");
    window.close();
  }
  for (size_t i = 0; i < old.size(); ++i)
    ASSERT_TRUE(test::WriteGeneratedPhoto(sub + old[i], 10 + static_cast<int>(i)));
  TfrmMain reopened(path);
  ASSERT_TRUE(test::StartAndWaitForPane(reopened));
  TreeNode* folder = test::NodeNamed(reopened, "Sub");
  reopened.TreeView().SelectNode(folder);
  ASSERT_TRUE(test::QtWaitUntil([&] { return !reopened.Pane().Controller().Loading(); }, std::chrono::seconds(20),
                                "the sub-folder's thumbnails"));
  ASSERT_TRUE(test::QtWaitForQueuedCalls(std::chrono::seconds(20)));
  ASSERT_EQ(folder->Count(), 12u);
  test::ExpectTrueThumbnails(reopened.Pane().Thumbnails(), *folder);
}

TEST_F(ToolCommandsTest, RotatingTurnsTheFileDropsItsFoldersCacheAndSavesTheProject) {
  WritePicture("a.png");
  TfrmMain window(MakeProject());
  Start(window);
  TreeNode* image = window.TreeView().NextNode(window.TextNode, false);
  ASSERT_NE(image, nullptr);
  image->Data()->Rotation = kRotateClockwise;
  const std::string cache = PlantCache(photos_ + "/");
  window.Project().SetModified(1);
  QueueRotateRun();
  Trigger(window, "mnuRotateOriginal");
  ASSERT_EQ(runner_.Runs().size(), 1u);
  const ImageSize turned = CImage::GetFileDimensions(photos_ + "/a.png");
  EXPECT_EQ(turned, (ImageSize{4, 8}));
  EXPECT_TRUE(PlantedCacheGone(cache));
  EXPECT_FALSE(window.Project().IsModified());
}

// Rotate Original Images with one photo shown alone, opened from its
// thumbnail as a new user would: once the run is over, the folder shown
// again holds the turned photo's thumbnail in its grid, as does its cache.
TEST_F(ToolCommandsTest, RotatingWithOnePhotoShownLeavesTheGridShownNextTrue) {
  fs::create_directories(photos_);
  for (int i = 0; i < 4; ++i)
    ASSERT_TRUE(test::WriteGeneratedPhoto(photos_ + "/p" + std::to_string(i) + ".jpg", i));
  TfrmMain window(MakeProject());
  ASSERT_TRUE(test::StartAndWaitForPane(window));
  TreeNode* folder = window.ProjectTree().GetFirstNode();
  TreeNode* photo = test::NodeNamed(window, "p1.jpg");
  photo->Data()->Rotation = kRotateClockwise;
  TImageCtrl* cell = window.Pane().Thumbnails().FindChild(photo);
  ASSERT_NE(cell, nullptr);
  QTest::mouseClick(cell, Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
  test::DoubleClick(cell, QPoint(50, 50));
  ASSERT_TRUE(window.SingleImageViewShown);
  ASSERT_TRUE(test::WaitForPicture(window));

  QueueRotateRun();
  Trigger(window, "mnuRotateOriginal");
  ASSERT_EQ(runner_.Runs().size(), 1u);
  ASSERT_EQ(CImage::GetFileDimensions(photo->Data()->GetSourcePath()), (ImageSize{320, 480}));
  ASSERT_TRUE(window.SingleImageViewShown);
  ASSERT_TRUE(test::WaitForPicture(window));

  window.TreeView().SelectNode(folder);
  QCoreApplication::processEvents();
  ASSERT_TRUE(window.ThumbnailViewShown);
  ASSERT_TRUE(test::QtWaitUntil([&] { return !window.Pane().Controller().Loading(); }, std::chrono::seconds(20),
                                "the folder's thumbnails"));
  ASSERT_TRUE(test::QtWaitForQueuedCalls(std::chrono::seconds(20)));
  test::ExpectTrueThumbnails(window.Pane().Thumbnails(), *folder);
}

// A real photo cut to 60 % of its bytes and flagged for a turn: the run
// leaves every byte of it and names it with why, and the project the run
// saves keeps its mark, so a later run can try again. The same photo with
// zero fill before its end mark, as some phones write it, turns beside it,
// unnamed; the dialog counts one of the two as turned and says that not
// all were.
TEST_F(ToolCommandsTest, RotatingLeavesAPhotoCutShortAsItWasAndNamesIt) {
  fs::create_directories(photos_);
  const std::string whole = test::ReadFileBytes(GLX_SOURCE_DIR "/examples/photos/Red Barn.jpg");
  const std::string photo = whole.substr(0, whole.size() * 6 / 10);
  std::ofstream(photos_ + "/barn.jpg", std::ios::binary) << photo;
  std::string padded = whole;
  padded.insert(padded.size() - 2, std::string(64, '\0'));
  std::ofstream(photos_ + "/padded.jpg", std::ios::binary) << padded;
  const std::string path = MakeProject();
  {
    TfrmMain window(path);
    Start(window);
    TreeNode* image = test::NodeNamed(window, "barn.jpg");
    TreeNode* turning = test::NodeNamed(window, "padded.jpg");
    ASSERT_NE(image, nullptr);
    ASSERT_NE(turning, nullptr);
    image->Data()->Rotation = kRotateClockwise;
    turning->Data()->Rotation = kRotateClockwise;
    window.ProjectCommands().Save(false);
    QString state, progress;
    runner_.Queue([&](QDialog& d) {
      Find<QPushButton>(d, "btnRotate")->click();
      state = Find<QLabel>(d, "lblRotate")->text();
      progress = Find<QLabel>(d, "lblProgress")->text();
      Find<QPushButton>(d, "btnCancel")->click();  // "Exit" after the run
      return d.result();
    });
    Trigger(window, "mnuRotateOriginal");
    ASSERT_EQ(runner_.Runs().size(), 1u);
    EXPECT_EQ(state, "Rotating Original Canceled,\nNot all flagged images were rotated.");
    EXPECT_EQ(progress, "1 of 2");
    const std::string note = "This image was not rotated, and it is left as it was:\n" + photos_ +
                             "/barn.jpg\n    the file ends before its picture does";
    EXPECT_EQ(BoxTexts(), Strings{note});
    EXPECT_TRUE(test::ReadFileBytes(photos_ + "/barn.jpg") == photo) << "the cut photo was rewritten";
    EXPECT_EQ(image->Data()->Rotation, kRotateClockwise);
    EXPECT_EQ(CImage::GetFileDimensions(photos_ + "/padded.jpg"), (ImageSize{240, 320}));
    EXPECT_EQ(turning->Data()->Rotation, kNotRotated);
    EXPECT_FALSE(fs::exists(path + "~turning"));
    EXPECT_FALSE(window.Project().IsModified());
    ASSERT_TRUE(window.ProjectCommands().CloseProject(true));
  }
  TfrmMain reopened(path);
  Start(reopened);
  TreeNode* image = test::NodeNamed(reopened, "barn.jpg");
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->Data()->Rotation, kRotateClockwise);
  EXPECT_EQ(test::NodeNamed(reopened, "padded.jpg")->Data()->Rotation, kNotRotated);
}

// The close box after a run that changed files counts as the dialog's
// Done: the project follows the files, and File, Close offers to save it.
// Each run renames or rewrites files at once, so it saves the project
// itself: even No to "Save changes?" leaves no record behind its file.
TEST_F(ToolCommandsTest, ClosingRotateOrResequenceByTheCloseBoxKeepsProjectAndFilesInStep) {
  const struct {
    const char* action;
    std::function<void(QDialog&)> run;
    std::function<void(TfrmMain&)> check;  // on the reopened project
  } cases[] = {
      {"mnuRotateOriginal", [&](QDialog& d) { Find<QPushButton>(d, "btnRotate")->click(); },
       [&](TfrmMain& reopened) {
         EXPECT_EQ(CImage::GetFileDimensions(photos_ + "/a.png"), (ImageSize{4, 8}));
         TreeNode* image = test::NodeNamed(reopened, "a.png");
         ASSERT_NE(image, nullptr);
         EXPECT_EQ(image->Data()->Rotation, kNotRotated);
       }},
      {"mnuResequenceFileNames", [&](QDialog& d) { RunResequence(d, false); },
       [&](TfrmMain& reopened) {
         EXPECT_EQ(TreeTexts(reopened), "photos|IMG_001.jpg");
         YwRichEdit stored;
         reopened.Project().ReadAnnotation("IMG_001.jpg", &stored);
         EXPECT_EQ(stored.toPlainText(), "typed for a");
       }},
  };
  for (const auto& c : cases)
  for (const int answer : {MsgBox::kIdYes, MsgBox::kIdNo}) {
    SCOPED_TRACE(std::string(c.action) + (answer == MsgBox::kIdYes ? " Yes" : " No"));
    fs::remove_all(photos_);
    WritePicture(c.action == std::string("mnuRotateOriginal") ? "a.png" : "a.jpg");
    const std::string path = MakeProject();
    {
      TfrmMain window(path);
      Start(window);
      TreeNode* image = window.TreeView().NextNode(window.TextNode, false);
      ASSERT_NE(image, nullptr);
      image->Data()->Rotation = kRotateClockwise;
      window.TreeView().SelectNode(image);
      window.Captions().Annotation().setPlainText("typed for a");
      window.Captions().Annotation().document()->setModified(true);
      window.ProjectCommands().Save(false);
      runner_.Queue([&](QDialog& d) {
        c.run(d);
        d.reject();  // the close box
        return d.result();
      });
      Trigger(window, c.action);
      if (window.Project().IsModified()) boxes_.Answer(answer);  // "Save changes?"
      ASSERT_TRUE(window.ProjectCommands().CloseProject(true));
    }
    TfrmMain reopened(path);
    Start(reopened);
    c.check(reopened);
  }
}

TEST_F(ToolCommandsTest, HelpAboutShowsTheAboutBox) {
  TfrmMain window("");
  Start(window);
  bool shown = false;
  runner_.Queue([&](QDialog& d) {
    shown = dynamic_cast<TfrmAbout*>(&d) != nullptr;
    return GDialog::kResultOk;
  });
  Trigger(window, "mnuAbout");
  EXPECT_EQ(runner_.Runs().size(), 1u);
  EXPECT_TRUE(shown);
}

TEST_F(ToolCommandsTest, OptionsHandTheWindowsFoldersOverAndTakeThemBackOnOk) {
  const std::string projects = home_.Path("projects");
  fs::create_directories(projects);
  TfrmMain window("");
  Start(window);
  const MainSettings before = window.Settings();
  fs::create_directories(before.BackgroundImagesFolder);  // else OK asks to create it
  for (bool ok : {false, true}) {
    runner_.Queue([&](QDialog& d) {
      EXPECT_EQ(Find<QLineEdit>(d, "ebxProjectFolder")->text().toStdString(), before.ProjectsFolder);
      EXPECT_FALSE(Find<QCheckBox>(d, "cbxLoadMru")->isChecked());
      Find<QLineEdit>(d, "ebxProjectFolder")->setText(QString::fromStdString(projects));
      Find<QCheckBox>(d, "cbxLoadMru")->setChecked(true);
      Find<QCheckBox>(d, "cbxEditWinOnTop")->setChecked(true);
      Find<QPushButton>(d, ok ? "bntOk" : "btnCancel")->click();
      return d.result();
    });
    Trigger(window, "mnuOptions");
    EXPECT_EQ(window.Settings().ProjectsFolder, ok ? projects : before.ProjectsFolder) << ok;
    EXPECT_EQ(window.Settings().BackgroundImagesFolder, before.BackgroundImagesFolder) << ok;
    EXPECT_EQ(window.findChild<QAction*>("mnuReopenAtStartup")->isChecked(), ok) << ok;
    EXPECT_EQ(window.Settings().EditWindowOnTop, ok) << ok;
    EXPECT_EQ(window.Dock().EditWindowOnTop, ok) << ok;
  }
  EXPECT_EQ(runner_.Runs().size(), 2u);
}

TEST_F(ToolCommandsTest, LowerCaseRunOnTheSourceFolderRebuildsTheTree) {
  for (const char* name : {"Sub/B.JPG", "Sub/C.jpg"}) home_.Write("photos/" + std::string(name), "x");
  TfrmMain window(MakeProject());
  Start(window);
  ASSERT_EQ(TreeTexts(window), "photos|Sub|B.JPG|C.jpg");
  window.Project().ModifiedFlags = 0;
  // Closed without a run: nothing changes.
  Trigger(window, "mnuToolsLowerCase");
  EXPECT_EQ(window.Project().ModifiedFlags, 0);
  runner_.Queue([&](QDialog& d) {
    EXPECT_EQ(Find<QLineEdit>(d, "ebxPath")->text().toStdString(), photos_);
    Find<QCheckBox>(d, "ckbRecurse")->setChecked(true);
    boxes_.Answer(MsgBox::kIdYes);
    Find<QPushButton>(d, "btnSet")->click();
    d.reject();  // the close box after the run
    return d.result();
  });
  Trigger(window, "mnuToolsLowerCase");
  ASSERT_EQ(runner_.Runs().size(), 2u);
  EXPECT_EQ(TreeTexts(window), "photos|sub|b.jpg|c.jpg");
  EXPECT_FALSE(window.Project().IsModified()) << "saved with the files' new names";
  EXPECT_EQ(window.Project().ChangeFlags, 3) << "the exhibit is still to be built";
}

// A selected image renamed by the run stays in the project with its texts,
// and the project file follows the files at once: No at closing loses it
// neither.
TEST_F(ToolCommandsTest, LowerCasedSelectedImagesStayInTheProject) {
  home_.Write("photos/Trip/B.JPG", "x");
  const std::string path = MakeProject();
  {
    CProject project;
    ASSERT_TRUE(project.Open(path));
    project.ImageSource = ImageSourceKind::SelectedImages;
    TImageData image;
    image.SetSourcePath(photos_ + "/Trip/B.JPG");
    project.WriteImageData("B.JPG", image);
    project.WriteNodeRecord("B.JPGANNOTATION", "{\\rtf1 about B}");
    EXPECT_FALSE(project.Save(path, false).Failed());
  }
  {
    TfrmMain window(path);
    Start(window);
    ASSERT_EQ(TreeTexts(window), "Exhibit|B.JPG");
    runner_.Queue([&](QDialog& d) {
      Find<QCheckBox>(d, "ckbRecurse")->setChecked(true);
      boxes_.Answer(MsgBox::kIdYes);
      Find<QPushButton>(d, "btnSet")->click();
      d.reject();
      return d.result();
    });
    Trigger(window, "mnuToolsLowerCase");
    ASSERT_TRUE(fs::exists(photos_ + "/trip/b.jpg"));
    EXPECT_EQ(TreeTexts(window), "Exhibit|b.jpg");
    if (window.Project().IsModified()) boxes_.Answer(MsgBox::kIdNo);  // "Save changes?"
    ASSERT_TRUE(window.ProjectCommands().CloseProject(true));
  }
  TfrmMain reopened(path);
  Start(reopened);
  EXPECT_EQ(TreeTexts(reopened), "Exhibit|b.jpg");
  EXPECT_EQ(reopened.Project().ReadAnnotationText("b.jpg"), "about B");
}

// Renaming the files rebuilds the tree from the working copy: an exclusion
// and an annotation made just before, not yet saved, are still there after.
TEST_F(ToolCommandsTest, RenamingCommandsKeepUnsavedTreeChanges) {
  struct Case {
    const char* action;
    std::function<void(QDialog&)> run;
    const char* renamed;  // what B.jpg is called afterwards
  };
  const Case cases[] = {
      {"mnuToolsLowerCase",
       [&](QDialog& d) {
         boxes_.Answer(MsgBox::kIdYes);
         Find<QPushButton>(d, "btnSet")->click();
         d.reject();
       },
       "b.jpg"},
      {"mnuResequenceFileNames",
       [&](QDialog& d) { RunResequence(d); },
       "IMG_001.jpg"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action);
    fs::remove_all(photos_);
    for (const char* name : {"B.jpg", "c.jpg"}) home_.Write("photos/" + std::string(name), "x");
    TfrmMain window(MakeProject());
    Start(window);
    window.TreeView().SelectNode(test::NodeNamed(window, "B.jpg"));
    Trigger(window, "actExclude");
    ASSERT_TRUE(test::NodeNamed(window, "B.jpg")->Data()->Excluded);
    window.Captions().Annotation().setPlainText("typed for B");
    window.Captions().Annotation().document()->setModified(true);
    runner_.Queue([&](QDialog& d) {
      c.run(d);
      return d.result();
    });
    Trigger(window, c.action);
    TreeNode* renamed = test::NodeNamed(window, c.renamed);
    ASSERT_NE(renamed, nullptr) << TreeTexts(window);
    EXPECT_TRUE(renamed->Data()->Excluded);
    YwRichEdit stored;
    window.Project().ReadAnnotation(c.renamed, &stored);
    EXPECT_EQ(stored.toPlainText(), "typed for B");
  }
}

TEST_F(ToolCommandsTest, ANewProjectOnAFreshHomeTakesTheShippedTemplate) {
  ASSERT_FALSE(fs::exists(GetDefaultTemplatePath()));
  TfrmMain window("");
  Start(window);
  EXPECT_TRUE(fs::exists(GetDefaultTemplatePath()));
  Trigger(window, "actFileNew");
  CProject shipped;
  ASSERT_TRUE(shipped.Open(GetShippedDefaultTemplatePath(GLX_PROGRAM_DIR)));
  EXPECT_NE(window.Project().PageBackground.Colour, 0u);
  EXPECT_EQ(window.Project().PageBackground, shipped.PageBackground);
  EXPECT_TRUE(boxes_.Boxes().empty());
}

TEST_F(ToolCommandsTest, AMissingShippedTemplateIsToldOnceAtTheStart) {
  const std::string folder = home_.Path("program/");
  fs::create_directories(folder);
  fs::copy_file(GLX_PROGRAM_DIR "/messages.cst", folder + "messages.cst");
  ProgramContext::SetProgramFolder(folder);
  TfrmMain window("");
  Start(window);
  Trigger(window, "actFileNew");
  Trigger(window, "actFileNew");
  const Strings texts = BoxTexts();
  EXPECT_EQ(std::count(texts.begin(), texts.end(),
                       "The program's default template is missing: " + folder + "templates/_DEFAULT.gpf"),
            1)
      << texts.size();
}

}  // namespace
}  // namespace glx
