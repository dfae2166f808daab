/*
 * Drives the resequencing dialog through a FakeModalRunner. Each queued handler runs when the next
 * dialog is shown modally, works its controls by object name and returns the result.
 * RecordingMessageHost answers and records the message boxes. The fixture opens a project on a
 * private home whose Source folder holds three images, one of them captioned, so a run renames
 * real files and moves node records. Settings left by one showing are read back by the next.
 */
#include "dialogs/files/ResequenceDialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QMenu>
#include <QToolButton>
#include <filesystem>
#include <functional>

#include "FakeModalRunner.h"
#include "PrivateHome.h"
#include "Screenshot.h"
#include "controls/ComboBox.h"
#include "dialogs/files/LowerCaseDialog.h"
#include "dialogs/folders/FolderSelectDialog.h"
#include "model/message/Message.h"
#include "model/message/MessageIds.h"
#include "model/project/Project.h"
#include "support/RecordingMessageHost.h"

namespace glx {
namespace fs = std::filesystem;
namespace {

class ResequenceDialogTest : public ::testing::Test {
 protected:
  // Each file holds its own name as content. The message file is loaded so the CMessage texts the
  // tests compare against resolve to the dialog's wording.
  ResequenceDialogTest() {
    CMessage::SetMessageFile(GLX_PROGRAM_DIR "/messages.cst");
    for (const char* name : {"b.jpg", "A.jpg", "c.JPG"}) home.Write(std::string("Source/") + name, name);
    EXPECT_TRUE(project.Open(home.Path("p.gpf")));
    project.ImageSource = ImageSourceKind::WholeFolder;
    project.SourceFolder = home.Path("Source");
    // Captions are stored under the file name followed by CAPTION, so a rename has to carry this
    // record over to the new name.
    project.WriteNodeRecord("A.jpgCAPTION", "caption of A");
  }
  template <typename T>
  T* Find(QDialog& dialog, const char* name) {
    return dialog.findChild<T*>(QString::fromLatin1(name));
  }
  // The boxes as the user would set them for prefix IMG_, 1 and width 3.
  void Fill(QDialog& d) {
    Find<QComboBox>(d, "cboPrefix")->addItem(QStringLiteral("IMG_"));
    Find<QLineEdit>(d, "ebxFirstNumber")->setText(QStringLiteral("1"));
    // Index 2 is the width that the next showing displays as 3, giving three-digit numbers such as
    // 001.
    Find<QComboBox>(d, "cboWidth")->setCurrentIndex(2);
    Find<QComboBox>(d, "cboFileType")->setCurrentText(QStringLiteral("jpg"));
  }

  test::PrivateHome home;
  test::RecordingMessageHost boxes;
  test::FakeModalRunner runner;
  CProject project;
};

TEST_F(ResequenceDialogTest, ARunRenamesMovesTheCaptionsAndDoneGivesOk) {
  TdlgResequence dialog;
  dialog.Project = &project;
  runner.Queue([&](QDialog& d) {
    EXPECT_EQ(Find<QLineEdit>(d, "ebxSourceFolder")->text().toStdString(), home.Path("Source"));
    EXPECT_FALSE(Find<QCheckBox>(d, "ckbReset")->isEnabled());
    Fill(d);
    // Answers Yes in advance to the single confirmation that the resequence click will ask.
    boxes.Answer(MsgBox::kIdYes);
    EXPECT_EQ(Find<QLabel>(d, "lblExample")->text(), "IMG_001.jpg");
    Find<QPushButton>(d, "btnResequence")->click();
    // Three files were numbered 1 to 3, so the first number moves on to 4.
    EXPECT_EQ(Find<QLineEdit>(d, "ebxFirstNumber")->text(), "4");
    EXPECT_EQ(Find<QPushButton>(d, "btnOk")->text(), "Done");
    EXPECT_FALSE(Find<QPushButton>(d, "btnResequence")->isEnabled());
    test::SaveScreenshot(d, QStringLiteral("resequence_dialog"));
    Find<QPushButton>(d, "btnOk")->click();
    return d.result();
  });
  // RunModal reports the Done click as 1.
  EXPECT_EQ(RunModal(dialog), 1);
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Boxes()[0].text, CMessage(0).GetTextWith(msg::kResequenceConfirm, "jpg"));
  // The third number exists, so c.JPG was counted under the jpg type too. A.jpg's caption now sits
  // under IMG_001.jpg, so A.jpg was numbered first.
  EXPECT_TRUE(fs::exists(home.Path("Source/IMG_003.jpg")));
  EXPECT_EQ(project.ReadNodeRecord("IMG_001.jpgCAPTION"), "caption of A");

  // The next showing takes the stored settings; its close box gives 2.
  TdlgResequence again;
  // This dialog gets no Project, yet its example already uses the stored next number 4 and width
  // 3.
  runner.Queue([&](QDialog& d) {
    EXPECT_EQ(Find<QComboBox>(d, "cboPrefix")->currentText(), "IMG_");
    EXPECT_EQ(Find<QLineEdit>(d, "ebxFirstNumber")->text(), "4");
    EXPECT_EQ(Find<QComboBox>(d, "cboWidth")->currentText(), "3");
    auto* types = Find<QComboBox>(d, "cboFileType");
    EXPECT_EQ(types->count(), 7);
    EXPECT_EQ(types->currentText(), "jpg");
    EXPECT_EQ(Find<QLabel>(d, "lblExample")->text(), "IMG_004.jpg");
    d.reject();
    return d.result();
  });
  EXPECT_EQ(RunModal(again), 2);
}

TEST_F(ResequenceDialogTest, TheFirstFailingCheckIsToldAndNothingIsAsked) {
  const struct {
    const char* name;
    std::function<void(QDialog&)> spoil;
    std::string text;
    // Names the control that should hold the focus after the warning. The folder case leaves it
    // null, and its focus is not checked.
    const char* focus;
  } cases[] = {
      {"folder", [&](QDialog& d) { Find<QLineEdit>(d, "ebxSourceFolder")->setText(home.QPath("Nowhere")); },
       CMessage(0).GetTextWith(msg::kFolderNotFound, home.Path("Nowhere")), nullptr},
      {"prefix", [&](QDialog& d) { Find<QComboBox>(d, "cboPrefix")->clear(); },
       CMessage(0).GetText(msg::kResequencePrefixEmpty), "cboPrefix"},
      {"number", [&](QDialog& d) { Find<QLineEdit>(d, "ebxFirstNumber")->setText(QStringLiteral(" ")); },
       CMessage(0).GetText(msg::kResequenceFirstNumberEmpty), "ebxFirstNumber"},
      {"type", [&](QDialog& d) { Find<QComboBox>(d, "cboFileType")->clear(); },
       CMessage(0).GetText(msg::kResequenceFileTypeEmpty), "cboFileType"},
  };
  // Each case fills valid values, spoils one field and calls OnResequence directly. Exactly one
  // exclamation box must follow with that field's text, and no confirmation is asked.
  for (const auto& c : cases) {
    TdlgResequence dialog;
    dialog.Project = &project;
    runner.Queue([&](QDialog& d) {
      Fill(d);
      c.spoil(d);
      // Counting from before the call separates this case's box from those of earlier cases.
      const size_t before = boxes.Boxes().size();
      dialog.OnResequence();
      const auto shown = boxes.Boxes();
      EXPECT_EQ(shown.size(), before + 1) << c.name;
      EXPECT_EQ(shown.back().text, c.text) << c.name;
      EXPECT_EQ(shown.back().style & MsgBox::kIconMask, MsgBox::kIconExclamation);
      if (c.focus) {
        EXPECT_EQ(d.focusWidget(), Find<QWidget>(d, c.focus)) << c.name;
      }
      d.reject();
      return d.result();
    });
    EXPECT_EQ(RunModal(dialog), 2) << c.name;
  }
  // No case reached renaming, so the original file is still there.
  EXPECT_TRUE(fs::exists(home.Path("Source/A.jpg")));
}

TEST_F(ResequenceDialogTest, EveryPrefixCanBeEditedAndDeleted) {
  TdlgResequence dialog;
  runner.Queue([&](QDialog& d) {
    auto* prefixes = Find<YwComboBox>(d, "cboPrefix");
    // Clearing and refilling gives a known two-item list regardless of any stored prefixes.
    prefixes->clear();
    // QComboBox's: YwComboBox's own addItem is its signal.
    static_cast<QComboBox*>(prefixes)->addItems({QStringLiteral("IMG_"), QStringLiteral("DSC_")});
    prefixes->setCurrentIndex(0);
    prefixes->OnPopupMenu();
    // OnPopupMenu builds the menu, and its second action is enabled while a prefix is selected.
    EXPECT_TRUE(prefixes->PopupMenu()->actions().at(1)->isEnabled());  // "Edit"
    // Deleting the current IMG_ leaves DSC_ as the only item and the current one.
    prefixes->OnDeleteItem();
    EXPECT_EQ(prefixes->count(), 1);
    EXPECT_EQ(prefixes->currentText(), "DSC_");
    d.reject();
    return d.result();
  });
  RunModal(dialog);
}

// The folder buttons of the renaming dialogs open the program's own folder
// dialog at the folder typed, without preview, and take the folder chosen.
TEST_F(ResequenceDialogTest, FolderButtonsOpenTheProgramsFolderDialog) {
  // Creates the folder that the nested folder dialog will pick by name.
  fs::create_directories(home.Path("Source/Chosen"));
  TdlgResequence resequence;
  TdlgCase lowerCase;
  const struct {
    GDialog* dialog;
    const char* edit;
    const char* button;
  } cases[] = {{&resequence, "ebxSourceFolder", "btnSourceFolder"}, {&lowerCase, "ebxPath", "btnSelFolder"}};
  // Each case queues two handlers. The first drives the renaming dialog and clicks its folder
  // button, which shows the folder dialog modally. The second drives that nested dialog before the
  // first handler goes on.
  for (const auto& c : cases) {
    runner.Queue([&](QDialog& d) {
      Find<QLineEdit>(d, c.edit)->setText(home.QPath("Source"));
      Find<QToolButton>(d, c.button)->click();
      EXPECT_EQ(Find<QLineEdit>(d, c.edit)->text().toStdString(), home.Path("Source/Chosen")) << c.edit;
      d.reject();
      return d.result();
    });
    runner.Queue([&](QDialog& d) {
      auto* folders = dynamic_cast<TdlgSelectFolderEx*>(&d);
      EXPECT_NE(folders, nullptr) << c.edit;
      if (folders == nullptr) return d.result();
      EXPECT_EQ(folders->ListedFolder().toStdString(), home.Path("Source")) << c.edit;
      EXPECT_EQ(d.windowTitle(), "Select Folder");
      // The thumbnails panel stays hidden, so the folder dialog opens without preview.
      EXPECT_FALSE(Find<QWidget>(d, "pbThumbnails")->isVisible());
      Find<QLineEdit>(d, "ebxNewFolder")->setText(QStringLiteral("Chosen"));
      Find<QPushButton>(d, "btnOk")->click();
      return d.result();
    });
    RunModal(*c.dialog);
  }
  // Two cases of two dialogs each make four modal runs.
  EXPECT_EQ(runner.Runs().size(), 4u);
}

}  // namespace
}  // namespace glx
