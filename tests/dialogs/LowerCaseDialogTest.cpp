/*
 * Tests the lower-case rename dialog TdlgCase on real files under a private home. The fixture
 * loads the shipped message file and writes upper-case names below Source. Message boxes go
 * through a recording host, whose queued answers stand in for the user's replies. The tests cover
 * which confirmation is asked for each recursive setting, that No leaves names alone, and that Yes
 * renames what lies below the typed folder but not the folder itself. They also cover that a
 * missing folder is reported without a question, and that Enter acts as Cancel.
 */
#include "dialogs/files/LowerCaseDialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <filesystem>

#include "FakeModalRunner.h"
#include "PrivateHome.h"
#include "Screenshot.h"
#include "model/message/Message.h"
#include "model/message/MessageIds.h"
#include "support/RecordingMessageHost.h"

namespace glx {
namespace fs = std::filesystem;
namespace {

class LowerCaseDialogTest : public ::testing::Test {
 protected:
  LowerCaseDialogTest() {
    // Loading the message file lets Text() and the dialog's boxes use the same texts, so the tests
    // compare against message numbers rather than wording.
    CMessage::SetMessageFile(GLX_PROGRAM_DIR "/messages.cst");
    home.Write("Source/Trip/IMG_1.JPG", "x");
    home.Write("Source/Top.JPG", "x");
  }
  std::string Source() const { return home.Path("Source"); }
  template <typename T>
  T* Find(const char* name) {
    return dialog.findChild<T*>(QString::fromLatin1(name));
  }
  std::string Text(MessageNumber number) { return CMessage(0).GetText(number); }

  test::PrivateHome home;
  test::RecordingMessageHost boxes;
  test::FakeModalRunner runner;
  TdlgCase dialog;
};

TEST_F(LowerCaseDialogTest, TheQuestionFollowsRecursiveAndNoKeepsTheNames) {
  // One dialog runs OnSet twice, with a No answer queued for each round; the confirmation text
  // depends only on the recurse box.
  for (const bool recursive : {false, true}) {
    dialog.SetPath(QString::fromStdString(Source()));
    Find<QCheckBox>("ckbRecurse")->setChecked(recursive);
    boxes.Answer(MsgBox::kIdNo);
    dialog.OnSet();
  }
  const auto asked = boxes.Boxes();
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[0].text, Text(msg::kLowerCaseConfirm));
  EXPECT_EQ(asked[1].text, Text(msg::kLowerCaseConfirmRecursive));
  // Two No answers leave Top.JPG under its upper-case name.
  EXPECT_TRUE(fs::exists(home.Path("Source/Top.JPG")));
}

TEST_F(LowerCaseDialogTest, YesRenamesBelowTheTypedFolderButNotTheFolderItself) {
  home.Write("Other/ABC.TXT", "x");
  home.Write("Other/abc.txt", "taken");
  runner.Queue([&](QDialog& d) {
    // This path, set inside the modal run, replaces the Source path set before RunModal, so this
    // run works on Other.
    dialog.SetPath(QString::fromStdString(home.Path("Other")));  // typed over the source folder
    Find<QCheckBox>("ckbRecurse")->setChecked(true);
    boxes.Answer(MsgBox::kIdYes);
    Find<QPushButton>("btnSet")->click();
    // After a run, Set stays disabled and Cancel reads Done, so a dialog cannot be run twice.
    EXPECT_FALSE(Find<QPushButton>("btnSet")->isEnabled());
    EXPECT_EQ(Find<QPushButton>("btnCancel")->text(), "Done");
    test::SaveScreenshot(d, QStringLiteral("lower_case_dialog"));
    d.close();  // the close box after a run gives 1 as well
    return d.result();
  });
  dialog.SetPath(QString::fromStdString(Source()));
  EXPECT_EQ(RunModal(dialog), 1);
  EXPECT_TRUE(fs::exists(home.Path("Other/ABC.TXT")));  // its lower-case name is taken
  EXPECT_TRUE(fs::exists(home.Path("Source/Top.JPG")));
  home.Write("Source/Trip/IMG_2.JPG", "x");
  // A new dialog is used because the first one's Set is disabled, and that first run left Source
  // untouched.
  TdlgCase second;
  second.SetPath(QString::fromStdString(Source()));
  second.findChild<QCheckBox*>(QStringLiteral("ckbRecurse"))->setChecked(true);
  boxes.Answer(MsgBox::kIdYes);
  second.OnSet();
  // Recursion lower-cases both the subfolder Trip and the file inside it.
  EXPECT_TRUE(fs::exists(home.Path("Source/trip/img_1.jpg")));
  EXPECT_TRUE(fs::exists(home.Path("Source/top.jpg")));
  EXPECT_TRUE(fs::exists(home.Path("Source")));  // the top folder keeps its name
}

TEST_F(LowerCaseDialogTest, AMissingFolderIsReportedAndNothingIsAsked) {
  dialog.show();
  // The path is padded with spaces. The reported path below has none, so the typed text is trimmed
  // before the folder is checked.
  Find<QLineEdit>("ebxPath")->setText(QString::fromStdString("  " + home.Path("Nowhere") + " "));
  dialog.OnSet();
  const auto shown = boxes.Boxes();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, CMessage(0).GetTextWith(msg::kFolderNotFound, home.Path("Nowhere")));
  EXPECT_EQ(shown[0].style & MsgBox::kIconMask, MsgBox::kIconExclamation);
  // After the report, focus returns to the path edit so the user can correct it.
  EXPECT_EQ(dialog.focusWidget(), Find<QLineEdit>("ebxPath"));
}

TEST_F(LowerCaseDialogTest, EnterPressesCancel) {
  dialog.SetPath(QString::fromStdString(Source()));
  runner.Queue([&](QDialog& d) {
    // Cancel holds the focus at start.
    EXPECT_EQ(d.focusWidget(), Find<QPushButton>("btnCancel"));
    Find<QLineEdit>("ebxPath")->setFocus();
    // Return in the path edit still ends the dialog with 2, the Cancel result, and asks nothing.
    QTest::keyClick(Find<QLineEdit>("ebxPath"), Qt::Key_Return);
    return d.result();
  });
  EXPECT_EQ(RunModal(dialog), 2);
  EXPECT_TRUE(boxes.Boxes().empty());
}

}  // namespace
}  // namespace glx
