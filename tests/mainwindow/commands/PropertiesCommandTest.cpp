// The properties command of the main window: what it does around the
// properties dialog's OK.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QCoreApplication>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "FakeChoosers.h"
#include "FakeModalRunner.h"
#include "MainWindowFixture.h"
#include "WindowDriving.h"
#include "PrivateHome.h"
#include "controls/RichEdit.h"
#include "dialogs/project/OptionsDialog.h"
#include "dialogs/properties/PropertiesDialog.h"
#include "dialogs/properties/RadioGroup.h"
#include "mainwindow/captions/CaptionPane.h"
#include "mainwindow/app/MainWindow.h"
#include "mainwindow/commands/PropertiesCommand.h"
#include "model/system/files/UserFolders.h"
#include "platform/MessageHost.h"

namespace glx {
namespace {

namespace fs = std::filesystem;

TEST(DeleteOldStartPageTest, DeletesExactlyTheOneNamedFileBelowTheFolder) {
  test::PrivateHome home;
  // The file literally named "*.htm" shows whether a wildcard name is matched as a pattern or
  // taken as one name, and outside.htm sits one level above the folder for the "../" case.
  for (const char* name : {"exhibit/old.htm", "exhibit/other.htm", "exhibit/*.htm", "outside.htm"})
    home.Write(name, "x");
  const std::string folder = home.Path("exhibit");
  struct Case {
    const char* name;
    bool deleted;
  };
  // The order of the cases matters: "*.htm" runs before "old.htm". If it were matched as a
  // pattern, old.htm and other.htm would already be gone, so the last case would return false and
  // the check on other.htm would fail.
  for (const Case& c : {Case{"../outside.htm", false}, Case{"sub/old.htm", false}, Case{"..", false},
                        Case{"", false}, Case{"missing.htm", false}, Case{"*.htm", true}, Case{"old.htm", true}})
    EXPECT_EQ(DeleteOldStartPage(folder, c.name), c.deleted) << c.name;
  // outside.htm surviving shows that "../outside.htm" was refused, not followed out of the folder.
  EXPECT_TRUE(fs::exists(home.Path("outside.htm")));
  EXPECT_TRUE(fs::exists(home.Path("exhibit/other.htm")));
  EXPECT_FALSE(fs::exists(home.Path("exhibit/old.htm")));
}

// Before each test the fixture writes a project file to disk. In it, a.jpg sits both at the top of
// the photo folder and in Sub, each with its own caption record. The exhibit folder holds the old
// start page exhibit.htm and an unrelated index.htm, which must survive.
class PropertiesCommandTest : public test::MainWindowFixture {
 protected:
  PropertiesCommandTest() {
    home_.Write("photos/a.jpg", "x");
    home_.Write("photos/Sub/a.jpg", "x");
    home_.Write("exhibit/exhibit.htm", "old");
    home_.Write("exhibit/index.htm", "keep");
    CProject project;
    EXPECT_TRUE(project.Open(path));
    project.ImageSource = ImageSourceKind::WholeFolder;
    project.Recurse = true;
    project.SourceFolder = home_.Path("photos");
    project.ExhibitFolder = home_.Path("exhibit");
    // Node record keys are the image's path relative to the source folder, with a backslash before
    // the file name, followed by "CAPTION"; the top image's key is its bare name.
    project.WriteNodeRecord("a.jpgCAPTION", "top caption");
    project.WriteNodeRecord("Sub\\a.jpgCAPTION", "sub caption");
    EXPECT_FALSE(project.Save(path, false).Failed());
  }
  void Start() {
    // The project path goes in double quotes as the window's command line; show and processEvents
    // let pending startup events run before the test drives the window.
    window = std::make_unique<TfrmMain>("\"" + path + "\"");
    window->show();
    QCoreApplication::processEvents();
  }

  // OK in the properties dialog with "Selected Images" chosen.
  void SwitchToSelectedImages() {
    // The runner calls this function with the next modal dialog and uses its return value as that
    // dialog's result, so it must be queued before the menu action opens the dialog.
    runner.Queue([](QDialog& d) {
      auto& dialog = dynamic_cast<TdlgProperties&>(d);
      dialog.findChild<QAbstractButton*>("rbtnSelectedImages")->click();
      dialog.OnOK();
      return dialog.result();
    });
    window->findChild<QAction*>("mnuProperties")->trigger();
  }

  // The first image a.jpg in tree order.
  TreeNode* Image() const {
    // NextNode(nullptr, true) yields the first node and NextNode(node, false) each following one
    // in tree order; the result is null when no node reads "a.jpg".
    for (TreeNode* node = window->TreeView().NextNode(nullptr, true); node;
         node = window->TreeView().NextNode(node, false))
      if (node->Text() == "a.jpg") return node;
    return nullptr;
  }

  test::FakeModalRunner runner;
  // The project file lives in the private home's "home" folder, beside the photos and exhibit
  // folders written above.
  const std::string path = home_.Path("home/Trip.gpf");
  // Held by pointer so a test can reset it to close the window before it reopens the saved project
  // file.
  std::unique_ptr<TfrmMain> window;
};

TEST_F(PropertiesCommandTest, RenamingTheStartPageDeletesTheOldOneAndAsksToUpdate) {
  Start();
  TfrmMain& window = *this->window;
  runner.Queue([](QDialog& d) {
    auto& dialog = dynamic_cast<TdlgProperties&>(d);
    // The dialog's pages are picked by node id; the start page field is edited with node 1 shown.
    dialog.ShowNode(1);
    dialog.findChild<QLineEdit*>("ebxInitialPage")->setText("start.htm");
    dialog.OnOK();
    return dialog.result();
  });
  window.findChild<QAction*>("mnuProperties")->trigger();
  EXPECT_EQ(window.Project().StartPage, "start.htm");
  // The start page renamed from exhibit.htm is deleted, but index.htm in the same folder is left
  // alone.
  EXPECT_FALSE(fs::exists(home_.Path("exhibit/exhibit.htm")));
  EXPECT_TRUE(fs::exists(home_.Path("exhibit/index.htm")));
  ASSERT_FALSE(boxes_.Boxes().empty());
  // The message fake records every box in order, so the last one is the question asked after this
  // OK.
  EXPECT_EQ(boxes_.Boxes().back().text,
            "Some properties have changed indicating the need to update the HTML.\n\nUpdate HTML?");

  // Cancel changes nothing.
  window.findChild<QAction*>("mnuProperties")->trigger();
  EXPECT_EQ(window.Project().StartPage, "start.htm");

  // Renamed together with a move to another exhibit folder, the old start
  // page goes from the folder it was built in; the new folder's file of
  // that name is the user's own.
  home_.Write("exhibit/start.htm", "built");
  // If the old name were looked up in the new folder, this user's file would be deleted; the
  // checks at the end show that only exhibit/start.htm goes.
  home_.Write("website/start.htm", "the user's");
  runner.Queue([&](QDialog& d) {
    auto& dialog = dynamic_cast<TdlgProperties&>(d);
    dialog.ShowNode(1);
    dialog.findChild<QLineEdit*>("ebxInitialPage")->setText("gallery.htm");
    // Node 0 holds the target folder, so the rename and the move reach the command in a single OK.
    dialog.ShowNode(0);
    dialog.findChild<QLineEdit*>("ebxTargetFolder")->setText(QString::fromStdString(home_.Path("website")));
    dialog.OnOK();
    return dialog.result();
  });
  window.findChild<QAction*>("mnuProperties")->trigger();
  EXPECT_EQ(window.Project().StartPage, "gallery.htm");
  EXPECT_EQ(window.Project().ExhibitFolder, home_.Path("website"));
  EXPECT_FALSE(fs::exists(home_.Path("exhibit/start.htm")));
  EXPECT_TRUE(fs::exists(home_.Path("website/start.htm")));
}

TEST_F(PropertiesCommandTest, OkWithoutAProjectOpensAnUntitledOneWithTheProperties) {
  window = std::make_unique<TfrmMain>("");
  window->show();
  QCoreApplication::processEvents();
  // A project opened at startup is closed first, so the OK has to open an untitled project itself.
  if (window->Project().IsDataFileOpen()) window->ProjectCommands().CloseProject(false);
  const std::string exhibit = home_.Path("exhibit");
  runner.Queue([&](QDialog& d) {
    auto& dialog = dynamic_cast<TdlgProperties&>(d);
    // The lambda runs only when the action fires, after LastPropertiesNode is set to 4 below, so
    // the dialog opens on that node.
    EXPECT_EQ(dialog.CurrentNodeId(), 4);  // from the menu: where it was left
    dialog.findChild<QLineEdit*>("ebxTargetFolder")->setText(QString::fromStdString(exhibit));
    dialog.findChild<QLineEdit*>("ebxTagTitle")->setText("Untitled trip");
    dialog.OnOK();
    return dialog.result();
  });
  LastPropertiesNode = 4;
  window->findChild<QAction*>("mnuProperties")->trigger();
  EXPECT_TRUE(window->Project().IsDataFileOpen());
  EXPECT_EQ(window->Project().ExhibitFolder, exhibit);
  EXPECT_EQ(window->Project().PageTitle, "Untitled trip");
}

TEST_F(PropertiesCommandTest, SwitchingToSelectedImagesNeverOverwritesASameNamedImagesTexts) {
  Start();
  SwitchToSelectedImages();
  CProject& project = window->Project();
  // The switch is asserted first because the checks below only mean something once the project
  // really holds selected images.
  ASSERT_EQ(project.ImageSource, ImageSourceKind::SelectedImages);
  const auto caption = project.ReadNodeRecord("a.jpgCAPTION");
  ASSERT_TRUE(caption.has_value());
  // Only the leading 11 characters are compared, so whatever the record stores after the caption
  // text does not matter.
  EXPECT_EQ(caption->substr(0, 11), "top caption");
  EXPECT_TRUE(project.ReadNodeRecord("Sub\\a.jpgCAPTION").has_value());
  const auto boxTexts = boxes_.Boxes();
  ASSERT_FALSE(boxTexts.empty());
  // The first box names the Sub image, the one that could not keep the bare name a.jpg among the
  // selected images.
  EXPECT_NE(boxTexts.front().text.find(home_.Path("photos/Sub/a.jpg")), std::string::npos);
}

// Images that share a bare name keep their own texts through a switch to
// the selected images and back, once saved and opened again; the switch
// names the one left under its folder.
class SameNamedImagesTest : public PropertiesCommandTest {
 protected:
  // Switches to the selected images and back to the folder, then saves and
  // closes the window; the text of the first message box.
  std::string SwitchToSelectedImagesAndBack() {
    Start();
    for (ImageSourceKind source : {ImageSourceKind::SelectedImages, ImageSourceKind::WholeFolder}) {
      const bool selected = source == ImageSourceKind::SelectedImages;
      // selected is captured by reference; this works only because the trigger below runs the
      // lambda inside the same loop pass.
      runner.Queue([&](QDialog& d) {
        auto& dialog = dynamic_cast<TdlgProperties&>(d);
        dialog.ShowNode(0);
        dialog.findChild<QAbstractButton*>(selected ? "rbtnSelectedImages" : "rbtnImageFolder")->click();
        if (!selected)
          dialog.findChild<QLineEdit*>("ebxSourceFolder")->setText(QString::fromStdString(home_.Path("photos")));
        dialog.OnOK();
        return dialog.result();
      });
      window->findChild<QAction*>("mnuProperties")->trigger();
      EXPECT_EQ(window->Project().ImageSource, source);
    }
    // The save comes before reset, so ExpectCaptions reads what the window wrote when it closed.
    window->ProjectCommands().Save(false);
    window.reset();
    // An empty string when no box came up, so the find checks in the tests fail instead of reading
    // past the end.
    return boxes_.Boxes().empty() ? std::string() : boxes_.Boxes().front().text;
  }

  void ExpectCaptions(const std::vector<std::pair<std::string, std::string>>& captions) {
    CProject reopened;
    ASSERT_TRUE(reopened.Open(path));
    for (const auto& [key, text] : captions) {
      // A missing record reads as "(none)", so a failure shows the key and not an empty caption;
      // only the expected text's length is compared.
      const std::string caption = reopened.ReadNodeRecord(key + "CAPTION").value_or("(none)");
      EXPECT_EQ(caption.substr(0, text.size()), text) << key;
    }
  }

  // Sub\a.jpg and Sub2\a.jpg, each with its own caption.
  void MakeTwoSubFolders() {
    // With the top a.jpg and its caption gone, the bare name is contested only between Sub and
    // Sub2, and Sub2 gets a caption of its own.
    fs::remove(home_.Path("photos/a.jpg"));
    home_.Write("photos/Sub2/a.jpg", "x");
    CProject project;
    ASSERT_TRUE(project.Open(path));
    project.DeleteRecord("a.jpgCAPTION");
    project.WriteNodeRecord("Sub2\\a.jpgCAPTION", "sub2 caption");
    EXPECT_FALSE(project.Save(path, false).Failed());
  }
};

TEST_F(SameNamedImagesTest, InTwoSubFolders) {
  MakeTwoSubFolders();
  const std::string box = SwitchToSelectedImagesAndBack();
  // Sub keeps the bare name and Sub2's image is the one named, so only Sub2's path appears in the
  // box.
  EXPECT_NE(box.find(home_.Path("photos/Sub2/a.jpg")), std::string::npos) << box;
  EXPECT_EQ(box.find(home_.Path("photos/Sub/a.jpg")), std::string::npos) << box;
  ExpectCaptions({{"Sub\\a.jpg", "sub caption"}, {"Sub2\\a.jpg", "sub2 caption"}});
}

// Among the selected images the bare name's node is its holder's alone: the
// image left under its folder gets none, and a caption typed into the other
// leaves its texts as they were.
TEST_F(SameNamedImagesTest, OnlyTheBareNamesHolderIsASelectedImage) {
  MakeTwoSubFolders();
  Start();
  // File names as captions are turned off, so the caption pane below is expected to show the
  // stored caption text.
  window->Project().FileNameAsCaption = false;
  SwitchToSelectedImages();
  ASSERT_EQ(window->Project().ImageSource, ImageSourceKind::SelectedImages);
  TreeNode* image = Image();
  ASSERT_NE(image, nullptr) << test::TreeTexts(*window);
  // No sibling means only one a.jpg node exists among the selected images, and its source path
  // shows it is Sub's.
  EXPECT_EQ(image->GetNextSibling(), nullptr) << test::TreeTexts(*window);
  EXPECT_EQ(image->Data()->GetSourcePath(), home_.Path("photos/Sub/a.jpg"));
  window->TreeView().SelectNode(image);
  QCoreApplication::processEvents();
  YwRichEdit& caption = window->Captions().Caption();
  EXPECT_EQ(caption.GetPlainText(), "sub caption");
  caption.setFocus();
  // The keys land before the existing text, which gives "new sub caption" once it is saved.
  QTest::keyClicks(&caption, "new ");
  window->ProjectCommands().Save(false);
  window.reset();
  // Sub2's record under its own key must come through the save unchanged.
  ExpectCaptions({{"Sub2\\a.jpg", "sub2 caption"}});
  CProject reopened;
  ASSERT_TRUE(reopened.Open(path));
  // The edited caption is stored under the bare name a.jpg, the key its holder uses among the
  // selected images.
  EXPECT_EQ(reopened.ReadCaptionText("a.jpg"), "new sub caption");
}

TEST_F(SameNamedImagesTest, BesideALeftOutTopImage) {
  const std::string box = SwitchToSelectedImagesAndBack();
  // With the top a.jpg holding the bare name, the Sub image is the one named in the box.
  EXPECT_NE(box.find(home_.Path("photos/Sub/a.jpg")), std::string::npos) << box;
  ExpectCaptions({{"a.jpg", "top caption"}, {"Sub\\a.jpg", "sub caption"}});
}

// A change of the image source rebuilds the tree: an exclusion set or
// cleared just before, not yet saved, is still so after it.
TEST_F(PropertiesCommandTest, ChangingTheImageSourceKeepsUnsavedExclusions) {
  // Removing Sub leaves a single a.jpg for Image() to find, and copy is the same photos under
  // another folder for the last step.
  fs::remove_all(home_.Path("photos/Sub"));
  fs::copy(home_.Path("photos"), home_.Path("copy"));
  Start();
  // actExclude toggles exclusion on the selected node; the assert confirms the toggle before the
  // image source changes.
  auto toggleImage = [this](bool excluded) {
    TreeNode* image = Image();
    ASSERT_NE(image, nullptr) << test::TreeTexts(*window);
    window->TreeView().SelectNode(image);
    window->findChild<QAction*>("actExclude")->trigger();
    ASSERT_EQ(image->Data()->Excluded, excluded);
  };
  auto runProperties = [this](const std::function<void(TdlgProperties&)>& change) {
    runner.Queue([change](QDialog& d) {
      auto& dialog = dynamic_cast<TdlgProperties&>(d);
      change(dialog);
      dialog.OnOK();
      return dialog.result();
    });
    window->findChild<QAction*>("mnuProperties")->trigger();
  };
  auto folderMode = [](const std::string& folder) {
    return [folder](TdlgProperties& dialog) {
      dialog.ShowNode(0);
      dialog.findChild<QAbstractButton*>("rbtnImageFolder")->click();
      dialog.findChild<QLineEdit*>("ebxSourceFolder")->setText(QString::fromStdString(folder));
    };
  };
  struct Step {
    const char* change;
    bool excluded;
    std::function<void(TdlgProperties&)> run;
    ImageSourceKind source;
  };
  // Each step toggles the image and then changes the source with nothing saved, so excluded
  // alternates true, false, true, and every rebuild must carry over the state set just before it.
  const Step steps[] = {
      {"to the selected images", true,
       [](TdlgProperties& dialog) { dialog.findChild<QAbstractButton*>("rbtnSelectedImages")->click(); },
       ImageSourceKind::SelectedImages},
      {"back to the folder", false, folderMode(home_.Path("photos")), ImageSourceKind::WholeFolder},
      {"to another folder", true, folderMode(home_.Path("copy")), ImageSourceKind::WholeFolder},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.change);
    toggleImage(step.excluded);
    runProperties(step.run);
    ASSERT_EQ(window->Project().ImageSource, step.source);
    ASSERT_NE(Image(), nullptr) << test::TreeTexts(*window);
    EXPECT_EQ(Image()->Data()->Excluded, step.excluded);
  }
  // After the last step the project points at the copy; the exclusion checks there show the state
  // followed a file with the same name in another folder.
  EXPECT_EQ(window->Project().SourceFolder, home_.Path("copy"));
}

// A folder whose name differs only in letter case is another folder: its
// photo of the same name does not take the selected image's texts.
TEST_F(PropertiesCommandTest, TheImageFolderTakesOnlyItsOwnImagesTexts) {
  // Photos differs from photos only in letter case; the tests treat the two as separate folders.
  home_.Write("Photos/a.jpg", "x");
  {
    CProject project;
    ASSERT_TRUE(project.Open(path));
    project.ImageSource = ImageSourceKind::SelectedImages;
    TImageData image;
    image.SetSourcePath(home_.Path("photos/a.jpg"));
    // The selected image is stored under its bare name with a source path in photos, not in
    // Photos.
    project.WriteImageData("a.jpg", image);
    EXPECT_FALSE(project.Save(path, false).Failed());
  }
  window = std::make_unique<TfrmMain>(path);
  // Opened with the unquoted path, and the test waits for the pane before it looks for the image.
  ASSERT_TRUE(test::StartAndWaitForPane(*window));
  ASSERT_NE(Image(), nullptr) << test::TreeTexts(*window);
  runner.Queue([&](QDialog& d) {
    auto& dialog = dynamic_cast<TdlgProperties&>(d);
    dialog.ShowNode(0);
    dialog.findChild<QAbstractButton*>("rbtnImageFolder")->click();
    dialog.findChild<QLineEdit*>("ebxSourceFolder")->setText(QString::fromStdString(home_.Path("Photos")));
    dialog.OnOK();
    return dialog.result();
  });
  window->findChild<QAction*>("mnuProperties")->trigger();
  ASSERT_EQ(window->Project().SourceFolder, home_.Path("Photos"));
  // Photos/a.jpg is another file, so no caption record appears under a.jpg after the switch.
  EXPECT_EQ(window->Project().ReadNodeRecord("a.jpgCAPTION"), std::nullopt);
}

// What decides that the tree is built anew: the source folder compared
// exactly (another letter case is another folder here), the image source,
// and Recurse, which the slide show clears.
TEST_F(PropertiesCommandTest, TheTreeFollowsTheSourceFolderExactlyAndRecurse) {
  // b.jpg exists only in Photos, so the tree text shows which of the two folders was read.
  home_.Write("Photos/b.jpg", "x");
  Start();
  // TreeTexts joins the node texts with "|"; Sub shows up because the fixture set Recurse.
  ASSERT_EQ(test::TreeTexts(*window), "photos|Sub|a.jpg");
  struct Row {
    const char* change;
    std::function<void(TdlgProperties&)> run;
    const char* tree;
  };
  const Row rows[] = {
      {"the source folder's letter case",
       [this](TdlgProperties& dialog) {
         dialog.ShowNode(0);
         dialog.findChild<QLineEdit*>("ebxSourceFolder")->setText(QString::fromStdString(home_.Path("Photos")));
       },
       "Photos|b.jpg"},
      {"back, with Recurse", [this](TdlgProperties& dialog) {
         dialog.ShowNode(0);
         dialog.findChild<QLineEdit*>("ebxSourceFolder")->setText(QString::fromStdString(home_.Path("photos")));
       },
       "photos|Sub|a.jpg"},
      {"the slide show, which clears Recurse",
       [](TdlgProperties& dialog) {
         dialog.ShowNode(3);
         // Button 2 of the thumbnail list group is the choice that checks btnNavSlideShow; the
         // assert makes sure it did before OK.
         dialog.findChild<TRadioGroup*>("rbgTnList")->Buttons()->button(2)->click();
         ASSERT_TRUE(dialog.findChild<QAbstractButton*>("btnNavSlideShow")->isChecked());
       },
       "photos|a.jpg"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.change);
    // row is captured by reference, which holds because the trigger in the same pass runs the
    // lambda.
    runner.Queue([&row](QDialog& d) {
      auto& dialog = dynamic_cast<TdlgProperties&>(d);
      row.run(dialog);
      dialog.OnOK();
      return dialog.result();
    });
    window->findChild<QAction*>("mnuProperties")->trigger();
    EXPECT_EQ(test::TreeTexts(*window), row.tree);
  }
  // The last row cleared Recurse, which is why its tree lacks Sub.
  EXPECT_FALSE(window->Project().Recurse);
}

// "Rebuild All?" answered Yes builds at once: Build All's own question is
// not asked again.
TEST_F(PropertiesCommandTest, YesToRebuildAllAsksNothingMore) {
  Start();
  // Every box is answered Yes, so any extra question would still show up in the list below.
  boxes_.Answer(MsgBox::kIdYes);
  runner.Queue([](QDialog& d) {
    auto& dialog = dynamic_cast<TdlgProperties&>(d);
    dialog.ShowNode(18);
    auto* width = dialog.findChild<QSpinBox*>("ebxMaxWidth");
    // Raising the max width by 10 on node 18 is the change that makes the command ask to rebuild.
    width->setValue(width->value() + 10);
    dialog.OnOK();
    return dialog.result();
  });
  window->findChild<QAction*>("mnuProperties")->trigger();
  std::vector<std::string> questions;
  for (const auto& box : boxes_.Boxes()) questions.push_back(box.text);
  EXPECT_EQ(questions,
            std::vector<std::string>{"Some properties have changed indicating the need to rebuild.\n\nRebuild All?"});
  // The build ran: its progress dialog came up after the properties.
  EXPECT_EQ(runner.Runs().size(), 2u);
}

// The background image and audio choosers start in the folders chosen in
// Options in the same run; a folder that is gone starts where the settings
// would put it.
TEST_F(PropertiesCommandTest, ChoosersStartInTheFoldersOfOptions) {
  Start();
  const std::string images = home_.Path("backgrounds");
  fs::create_directories(images);
  const std::string gone = home_.Path("sounds-gone");
  runner.Queue([&](QDialog& d) {
    // The project folder is kept inside the private home; audio is pointed at a folder that does
    // not exist.
    d.findChild<QLineEdit*>("ebxProjectFolder")->setText(QString::fromStdString(home_.Path("home")));
    d.findChild<QLineEdit*>("ebxBkImageFolder")->setText(QString::fromStdString(images));
    d.findChild<QLineEdit*>("ebxAudioFolder")->setText(QString::fromStdString(gone));
    static_cast<TdlgOptions&>(d).bntOkClick();
    return d.result();
  });
  window->findChild<QAction*>("mnuOptions")->trigger();
  // The settings hold the new background folder before Properties opens, so the choosers can start
  // there in this same run.
  ASSERT_EQ(window->Settings().BackgroundImagesFolder, images);

  // The fake records each file request with its start folder, in the order the browse buttons are
  // clicked.
  test::FakeChoosers choosers;
  runner.Queue([](QDialog& d) {
    auto& dialog = dynamic_cast<TdlgProperties&>(d);
    dialog.ShowNode(28);
    dialog.findChild<QLineEdit*>("ebxBkImage")->clear();
    dialog.findChild<QAbstractButton*>("btnBkImage")->click();
    // The audio belongs to the slide show.
    dialog.ShowNode(3);
    // The slide show is chosen first because the audio page belongs to it.
    dialog.findChild<TRadioGroup*>("rbgTnList")->Buttons()->button(2)->click();
    dialog.ShowNode(36);
    dialog.findChild<QLineEdit*>("ebxSsAudio")->clear();
    dialog.findChild<QAbstractButton*>("btnSsBrowseAudio")->click();
    // Cancel is returned, so only the two chooser requests matter and the project keeps its
    // properties.
    return static_cast<int>(GDialog::kResultCancel);
  });
  window->findChild<QAction*>("mnuProperties")->trigger();
  ASSERT_EQ(choosers.file_requests.size(), 2u);
  EXPECT_EQ(choosers.file_requests[0].start.toStdString(), images);
  // The audio folder that does not exist falls back to My Music/Background Sounds under the
  // documents folder.
  EXPECT_EQ(choosers.file_requests[1].start.toStdString(),
            GetMyDocumentsFolder() + "/My Music/Background Sounds");
}

}  // namespace
}  // namespace glx
