/*
 * Tests the options dialog TdlgOptions over a TOptionsState whose three folders point into a
 * private home. The projects folder holds a project file, a subfolder and a dot file. Open builds
 * a new dialog over that same state each time. PressOk calls the OK handler directly and reports
 * whether the dialog accepted. A recording host answers message boxes in queue order and keeps
 * what they showed. The tests cover the sound table, switches stored in CConfig and read back,
 * folder checks that keep the dialog open, moving folder contents, the refusals and partial
 * failures of a move, recent-project paths, and the folder chooser button.
 */
#include "dialogs/project/OptionsDialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "FakeModalRunner.h"
#include "PrivateHome.h"
#include "Screenshot.h"
#include "model/message/Message.h"
#include "model/message/MessageIds.h"
#include "model/settings/Config.h"
#include "model/settings/ConfigRecords.h"
#include "support/FileBytes.h"
#include "support/RecordingMessageHost.h"

namespace glx {
namespace fs = std::filesystem;
namespace {

class OptionsDialogTest : public ::testing::Test {
 protected:
  OptionsDialogTest() {
    CMessage::SetMessageFile(GLX_PROGRAM_DIR "/messages.cst");
    home.Write("Projects/trip.gpf", "project");
    home.Write("Projects/Summer/notes.txt", "notes");
    // The dot file lets the move tests show that dot files stay behind.
    home.Write("Projects/.settings", "hidden");
    fs::create_directories(home.Path("Images"));
    fs::create_directories(home.Path("Sounds"));
    // Each folder starts as an existing folder, so OK with no edits asks nothing.
    state.ProjectsFolder = home.QPath("Projects");
    state.BackgroundImagesFolder = home.QPath("Images");
    state.BackgroundSoundsFolder = home.QPath("Sounds");
  }

  template <typename T>
  T* Find(const char* name) {
    return dialog->findChild<T*>(QString::fromLatin1(name));
  }
  QLineEdit* Edit(const char* name) { return Find<QLineEdit>(name); }
  void Open() {
    // Building a new unique_ptr destroys any earlier dialog. The state is shared, so a reopened
    // dialog shows what the last OK wrote into it.
    dialog = std::make_unique<TdlgOptions>(state);
    dialog->show();
  }
  // OK pressed; true when the dialog closed with OK.
  bool PressOk() {
    // The OK handler is called directly. When a check fails it leaves the dialog open, and the
    // result is then not kResultOk.
    dialog->bntOkClick();
    return dialog->result() == GDialog::kResultOk;
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const auto& box : boxes.Boxes()) texts.push_back(box.text);
    return texts;
  }
  std::string Text(MessageNumber number, const std::string& insert) {
    return CMessage(0).GetTextWith(number, insert);
  }

  test::PrivateHome home;
  test::RecordingMessageHost boxes;
  test::FakeModalRunner runner;
  TOptionsState state;
  std::unique_ptr<TdlgOptions> dialog;
};

TEST_F(OptionsDialogTest, TheSoundTableMapsStoredValuesAndUnknownOnesMeanNoSound) {
  // The stored value 32 maps to list index 5 and 0 maps to 1. Both -1 and 17, which is not in the
  // table, map to index 0.
  EXPECT_EQ(TdlgOptions::SoundIndex(32), 5);
  EXPECT_EQ(TdlgOptions::SoundIndex(-1), 0);
  EXPECT_EQ(TdlgOptions::SoundIndex(0), 1);
  EXPECT_EQ(TdlgOptions::SoundIndex(17), 0);
}

TEST_F(OptionsDialogTest, DefaultsShowFirstAndTheSwitchesAndSoundAreStoredAndReadBack) {
  Open();
  EXPECT_EQ(Find<QComboBox>("cbxDoneSound")->currentText(), "Default Beep");
  EXPECT_FALSE(Find<QCheckBox>("cbxPurge")->isChecked());
  EXPECT_TRUE(Find<QCheckBox>("cbxAutoSave")->isChecked());
  EXPECT_TRUE(Find<QCheckBox>("ckbGlimmeraxLink")->isChecked());
  EXPECT_FALSE(Find<QCheckBox>("cbxEditWinOnTop")->isChecked());
  test::SaveScreenshot(*dialog, QStringLiteral("options_dialog"));

  // Index 5 is stored as 32, as the config check below shows; SoundIndex(32) gives 5 back.
  Find<QComboBox>("cbxDoneSound")->setCurrentIndex(5);
  Find<QCheckBox>("cbxPurge")->setChecked(true);
  Find<QCheckBox>("cbxAutoSave")->setChecked(false);
  Find<QCheckBox>("ckbGlimmeraxLink")->setChecked(false);
  Find<QCheckBox>("cbxEditWinOnTop")->setChecked(true);
  // Load MRU goes into state.ReopenAtStartup and comes back through that state when the dialog
  // reopens; the other switches go through CConfig.
  Find<QCheckBox>("cbxLoadMru")->setChecked(true);
  ASSERT_TRUE(PressOk());
  EXPECT_TRUE(state.ReopenAtStartup);
  EXPECT_TRUE(state.EditWindowOnTop);
  {
    CConfig config;
    int32_t sound = 0;
    config.GetBuildSound(sound);
    EXPECT_EQ(sound, 32);
    EXPECT_TRUE(config.GetBool(cfg::kPurgeBeforeBuild, false));
    EXPECT_FALSE(config.GetBool(cfg::kSaveBeforeBuild, true));
    EXPECT_FALSE(config.GetBool(cfg::kProductLink, true));
    EXPECT_TRUE(config.GetBool(cfg::kEditorOnTop, false));
  }
  Open();
  EXPECT_EQ(Find<QComboBox>("cbxDoneSound")->currentText(), "Question");
  EXPECT_TRUE(Find<QCheckBox>("cbxLoadMru")->isChecked());
  EXPECT_TRUE(boxes.Boxes().empty());  // unchanged folders ask nothing
}

TEST_F(OptionsDialogTest, TheFirstFailingFolderKeepsTheDialogOpenWithItsEditFocused) {
  Open();
  // Qt reports hasFocus only for a widget in the active window, so the focus checks below need
  // this.
  QApplication::setActiveWindow(dialog.get());
  // There are two faults: the projects folder does not exist yet, and the image folder is a file.
  Edit("ebxProjectFolder")->setText(home.QPath("NewProjects/deep"));
  Edit("ebxBkImageFolder")->setText(home.QPath("Projects/trip.gpf"));
  // The first OK declines creating the folder and stops at the projects edit. The second agrees,
  // creates it, then stops at the image path, which is a file. That makes three boxes: create,
  // create again, not a folder.
  boxes.Answer(MsgBox::kIdNo);
  EXPECT_FALSE(PressOk());
  EXPECT_TRUE(Edit("ebxProjectFolder")->hasFocus());
  boxes.Answer(MsgBox::kIdYes);
  EXPECT_FALSE(PressOk());
  EXPECT_TRUE(Edit("ebxBkImageFolder")->hasFocus());
  EXPECT_TRUE(fs::is_directory(home.Path("NewProjects/deep")));
  const std::string file = home.Path("Projects/trip.gpf");
  EXPECT_EQ(Texts(), (std::vector<std::string>{Text(msg::kFolderCreate, home.Path("NewProjects/deep")),
                                               Text(msg::kFolderCreate, home.Path("NewProjects/deep")),
                                               Text(msg::kPathNotFolder, file)}));
  // A failed OK writes nothing into the state.
  EXPECT_EQ(state.ProjectsFolder, home.QPath("Projects"));  // nothing taken yet
}

TEST_F(OptionsDialogTest, EmptyFoldersAreAcceptedAndTheAudioFolderIsNeverTested) {
  // The sounds folder starts empty, so a new /usr has nothing to move from. The two cleared
  // folders are accepted without any box.
  state.BackgroundSoundsFolder.clear();
  Open();
  Edit("ebxProjectFolder")->clear();
  Edit("ebxBkImageFolder")->clear();
  Edit("ebxAudioFolder")->setText(QStringLiteral("/usr"));
  ASSERT_TRUE(PressOk());
  EXPECT_EQ(state.ProjectsFolder, QString());
  EXPECT_EQ(state.BackgroundSoundsFolder, QStringLiteral("/usr"));
  // Cleared folders have nowhere to move to; a folder without a previous
  // one has nothing to move and says so.
  ASSERT_EQ(Texts().size(), 1u);
  EXPECT_EQ(Texts()[0], "There is no previous folder, so no files were moved to\n\n/usr");
  EXPECT_TRUE(fs::exists(home.Path("Projects/trip.gpf")));
}

TEST_F(OptionsDialogTest, YesMovesTheContentsKeepingDotFilesAndNoStillSwitchesFolders) {
  Open();
  // The answers are used in order: first both creation questions, then one move question per
  // changed folder.
  Edit("ebxProjectFolder")->setText(home.QPath("Moved"));
  Edit("ebxBkImageFolder")->setText(home.QPath("Images2"));
  boxes.Answer(MsgBox::kIdYes);  // create Moved
  boxes.Answer(MsgBox::kIdYes);  // create Images2
  boxes.Answer(MsgBox::kIdYes);  // move the projects
  boxes.Answer(MsgBox::kIdNo);   // keep the images where they are
  ASSERT_TRUE(PressOk());
  EXPECT_EQ(Texts()[2], "Move all files and sub-folders from\n\n" + home.Path("Projects") + "\n\nto\n\n" +
                            home.Path("Moved") + "?");
  // The move question defaults to No.
  EXPECT_EQ(boxes.Boxes()[2].style, MsgBox::kYesNo | MsgBox::kIconQuestion | MsgBox::kDefButton2);
  EXPECT_TRUE(fs::exists(home.Path("Moved/trip.gpf")));
  EXPECT_TRUE(fs::exists(home.Path("Moved/Summer/notes.txt")));
  EXPECT_TRUE(fs::exists(home.Path("Projects/.settings")));
  // Dot files are not moved; Projects/.settings stays where it was.
  EXPECT_FALSE(fs::exists(home.Path("Moved/.settings")));
  EXPECT_EQ(state.ProjectsFolder, home.QPath("Moved"));
  EXPECT_EQ(state.BackgroundImagesFolder, home.QPath("Images2"));
  // Declining the move keeps Images on disk, but the state still switches to Images2.
  EXPECT_TRUE(fs::exists(home.Path("Images")));
}

TEST_F(OptionsDialogTest, MovesThatWouldReachTheOpenProjectOrNestAreRefusedWithNothingTouched) {
  struct Case {
    std::string destination;
    std::string open_project;
  } cases[] = {
      {home.Path("Projects/Summer/Inner"), ""},
      {home.Path("Elsewhere"), home.Path("Projects/trip.gpf")},
  };
  // Both destinations already exist, so no creation question comes up and each OK shows exactly
  // one box.
  fs::create_directories(home.Path("Elsewhere"));
  fs::create_directories(home.Path("Projects/Summer/Inner"));
  for (const Case& c : cases) {
    // Reset each round, because the previous OK switched ProjectsFolder to its destination.
    state.ProjectsFolder = home.QPath("Projects");
    state.OpenProject = c.open_project;
    Open();
    Edit("ebxProjectFolder")->setText(QString::fromStdString(c.destination));
    const size_t before = boxes.Boxes().size();
    ASSERT_TRUE(PressOk());
    ASSERT_EQ(boxes.Boxes().size(), before + 1) << c.destination;
    EXPECT_EQ(boxes.Boxes().back().text.find("No files were moved"), 0u) << boxes.Boxes().back().text;
    EXPECT_TRUE(fs::exists(home.Path("Projects/trip.gpf")));
    EXPECT_TRUE(fs::exists(home.Path("Projects/Summer/notes.txt")));
    // The refused move still changes the folder setting.
    EXPECT_EQ(state.ProjectsFolder, QString::fromStdString(c.destination));
  }
}

// Recent projects no longer hold a move back: those that move keep their
// place in the list under their new paths; one whose name the new folder
// already held stays where it was, and so does its entry. What stayed
// behind is named, with its cause, in one message over the dialog.
TEST_F(OptionsDialogTest, RecentProjectsMoveWithTheFolderAndWhatStaysIsNamedOnce) {
  // clash.gpf exists on both sides, and a file named Summer blocks the Summer folder. The open
  // project lies outside Projects, so the move is not refused.
  home.Write("Projects/clash.gpf", "old");
  home.Write("Moved/clash.gpf", "already there");
  home.Write("Moved/Summer", "a file where the folder would go");
  home.Write("Other/x.gpf", "elsewhere");
  state.OpenProject = home.Path("Other/x.gpf");
  // The middle entry is not normalised; after the move it is expected as Moved/trip.gpf.
  state.RecentProjects = {home.Path("Other/x.gpf"), home.Path("Projects/Summer/../trip.gpf"),
                          home.Path("Projects/clash.gpf")};
  Open();
  Edit("ebxProjectFolder")->setText(home.QPath("Moved"));
  // Moved already exists, so the only question is whether to move.
  boxes.Answer(MsgBox::kIdYes);  // move
  ASSERT_TRUE(PressOk());
  ASSERT_EQ(Texts().size(), 2u) << "the question and what stayed";
  const std::string stayed = boxes.Boxes()[1].text;
  EXPECT_EQ(stayed.find("These files and folders could not be moved and are still in\n\n" + home.Path("Projects") +
                        "\n\n"),
            0u)
      << stayed;
  EXPECT_NE(stayed.find("\nclash.gpf: the new folder already holds that name"), std::string::npos) << stayed;
  EXPECT_NE(stayed.find("\nSummer: "), std::string::npos) << stayed;
  EXPECT_EQ(boxes.Boxes()[1].style, MsgBox::kOk | MsgBox::kIconExclamation);
  // The report and the question have the same owner.
  EXPECT_EQ(boxes.Boxes()[1].owner, boxes.Boxes()[0].owner);
  // Entries keep their order. x.gpf lies outside Projects and clash.gpf did not move, so both
  // paths stay as they were.
  EXPECT_EQ(state.RecentProjects, (std::vector<std::string>{home.Path("Other/x.gpf"), home.Path("Moved/trip.gpf"),
                                                             home.Path("Projects/clash.gpf")}));
  EXPECT_TRUE(fs::exists(home.Path("Moved/trip.gpf")));
  EXPECT_EQ(test::ReadFileBytes(home.Path("Moved/clash.gpf")), "already there");
  // The existing target is not overwritten, and the blocked Summer folder keeps its contents in
  // place.
  EXPECT_EQ(test::ReadFileBytes(home.Path("Projects/Summer/notes.txt")), "notes");
}

TEST_F(OptionsDialogTest, TheFolderButtonTakesTheChosenFolderAndAShowAgainKeepsTheEdits) {
  Open();
  Edit("ebxBkImageFolder")->setText(QStringLiteral("typed by the user"));
  // The chooser answer is queued before the create answer because the chooser is shown first. Its
  // new folder Chosen is made under the current Projects folder.
  runner.Queue([](QDialog& chooser) {
    EXPECT_EQ(chooser.windowTitle(), "Projects Folder");
    chooser.findChild<QLineEdit*>(QStringLiteral("ebxNewFolder"))->setText(QStringLiteral("Chosen"));
    chooser.findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
    return chooser.result();
  });
  runner.Queue(test::FakeModalRunner::Press(QMessageBox::Yes));  // create it
  Find<QToolButton>("btnProjectFolder")->click();
  // Hiding and showing again does not reload the edits from the state, so the typed image folder
  // survives.
  dialog->hide();
  dialog->show();
  EXPECT_EQ(Edit("ebxProjectFolder")->text(), home.QPath("Projects/Chosen"));
  EXPECT_EQ(Edit("ebxBkImageFolder")->text(), "typed by the user");
}

}  // namespace
}  // namespace glx
