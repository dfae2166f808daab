// The FTP dialog's own dialogs, offscreen: the profiles dialog over a real
// profile file, the permissions, session-log, options and folder dialogs,
// and the FTP dialog's commands that open them.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTest>
#include <QTextCursor>
#include <QToolButton>
#include <QTreeWidget>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "FakeKeyring.h"
#include "FakeModalRunner.h"
#include "PrivateHome.h"
#include "Screenshot.h"
#include "controls/ComboBox.h"
#include "ftp/profiles/FtpDataFile.h"
#include "ftp/profiles/FtpDialogInit.h"
#include "ftp/profiles/SessionPasswords.h"
#include "ftpdialogs/dialogs/ChmodDialog.h"
#include "ftpdialogs/window/FtpDialog.h"
#include "ftpdialogs/dialogs/FtpFolderDialog.h"
#include "ftpdialogs/dialogs/FtpOptionsDialog.h"
#include "ftpdialogs/dialogs/ProfilesDialog.h"
#include "ftpdialogs/dialogs/SaveLogDialog.h"
#include "ftp/protocol/TransferModes.h"
#include "platform/io/SystemError.h"
#include "support/FileBytes.h"
#include "support/RecordingMessageHost.h"
#include "support/RecordingShell.h"
#include "support/ScopedFileSizeLimit.h"

namespace glx::ftp {
namespace {

// Tests the FTP dialog's own dialogs and the FTP window's commands against files in a private
// home, with no real user or desktop. Profiles go into the profile file through FtpDataFile with
// the fixture's keyring, then are read back to check what a dialog saved. Every message box lands
// in boxes_, and boxes_.Answer queues the reply for the next question. Each modal dialog is handed
// to the next lambda queued on runner_, which clicks through it and returns its result, so a
// lambda must be queued before the command that opens the dialog.
constexpr char kProduct[] = "Glimmerax";

// Uses EXPECT rather than ASSERT, so a missing widget is reported by its object name and the
// caller still gets nullptr back.
template <typename T>
T* Find(QWidget& parent, const char* name) {
  T* widget = parent.findChild<T*>(name);
  EXPECT_NE(widget, nullptr) << name;
  return widget;
}

// Members are built in declaration order, so home_ exists before the message host, the runner and
// the keyring, and the profile files each test writes land in that private home.
class FtpOwnDialogsTest : public ::testing::Test {
 protected:
  // Each profile gets host "<name>.example.org", user "joe" and password "pw-<name>", written with
  // the fixture's keyring. The ASSERT only leaves this helper, not the calling test.
  void AddProfile(const std::string& name, bool selected) {
    FtpDataFile file(kProduct, &keyring_);
    TProfile profile(name);
    profile.Host = name + ".example.org";
    profile.UserId = "joe";
    profile.Password = "pw-" + name;
    profile.Selected = selected;
    ASSERT_TRUE(file.WriteProfile(profile));
  }

  // A failed read is reported with the profile's name, and the profile comes back holding whatever
  // the read filled in.
  TProfile Stored(const std::string& name) {
    FtpDataFile file(kProduct, &keyring_);
    TProfile profile(name);
    EXPECT_TRUE(file.ReadProfile(profile)) << name;
    return profile;
  }

  // Product name and the fixture's keyring, with the last two members left empty.
  ProfilesDialogInit Init() { return {kProduct, &keyring_, {}, {}}; }

  glx::test::PrivateHome home_;
  glx::test::RecordingMessageHost boxes_;
  glx::test::FakeModalRunner runner_;
  test::FakeKeyring keyring_;
};

// "alpha" comes before "Web", so the list does not sort by byte value, where 'W' would come first.
TEST_F(FtpOwnDialogsTest, ProfilesListSortedClearTheMarkAndCancelStillSavesSelected) {
  AddProfile("Web", true);
  AddProfile("alpha", false);
  TfrmProfiles dialog(Init());
  auto* list = Find<YwComboBox>(dialog, "cboProfile");
  ASSERT_EQ(list->count(), 2);
  EXPECT_EQ(list->itemText(0), "alpha");
  EXPECT_EQ(list->currentText(), "Web");
  EXPECT_EQ(Find<QLineEdit>(dialog, "ebxRemoteAddress")->text(), "Web.example.org");
  EXPECT_EQ(Find<QLineEdit>(dialog, "ebxPassword")->text(), "pw-Web");
  // Opening the dialog has already cleared the Selected mark in the file, even though "Web" is the
  // one shown.
  EXPECT_FALSE(Stored("Web").Selected);

  dialog.show();
  Find<QLineEdit>(dialog, "ebxOffsetHrs")->setText("-3");
  Find<QLineEdit>(dialog, "ebxOffsetMin")->setText("30");
  Find<QLineEdit>(dialog, "ebxPort")->clear();
  glx::test::SaveScreenshot(dialog, "ftp_profiles_dialog");
  auto* pages = Find<QTabWidget>(dialog, "pcProfiles");
  pages->setCurrentIndex(1);
  glx::test::SaveScreenshot(dialog, "ftp_profiles_dialog_remote_host");
  pages->setCurrentIndex(2);
  glx::test::SaveScreenshot(dialog, "ftp_profiles_dialog_on_connect");
  // Cancel still saves the shown profile: -3 hours and 30 minutes store as -3*60 - 30 = -210
  // minutes, and the emptied port stores as "21".
  Find<QPushButton>(dialog, "btnCancel")->click();
  const TProfile web = Stored("Web");
  EXPECT_TRUE(web.Selected);
  EXPECT_EQ(web.TimeOffsetMinutes, -210);
  EXPECT_EQ(web.Port, "21");
  EXPECT_FALSE(Stored("alpha").Selected);

  // A second dialog splits -210 back into "-3" and "30", so the offset survives the round trip.
  TfrmProfiles again(Init());
  again.SelectProfile("Web");
  EXPECT_EQ(Find<QLineEdit>(again, "ebxOffsetHrs")->text(), "-3");
  EXPECT_EQ(Find<QLineEdit>(again, "ebxOffsetMin")->text(), "30");
}

// The note goes with "Remember password": shown while it is ticked and no
// keyring took the password, never for a password nobody asked to keep.
TEST_F(FtpOwnDialogsTest, ProfilesNoteSaysWhenNoKeyringKeepsThePassword) {
  AddProfile("Web", true);
  // With answers set to false the keyring refuses to keep passwords, which is what brings up the
  // note.
  keyring_.answers = false;
  TfrmProfiles dialog(Init());
  dialog.show();
  auto* note = Find<QLabel>(dialog, "lblKeyring");
  auto* remember = Find<QCheckBox>(dialog, "ckbRemPassword");
  // The note stays hidden until a save has actually tried the keyring.
  EXPECT_FALSE(note->isVisible());
  Find<QLineEdit>(dialog, "ebxPassword")->setText("new secret");
  remember->setChecked(true);
  Find<QPushButton>(dialog, "btnSave")->click();
  EXPECT_TRUE(note->isVisible());
  EXPECT_TRUE(remember->isChecked());  // the wish stays; every save tries again
  // The file records that the password is not remembered, because no keyring took it.
  EXPECT_FALSE(Stored("Web").RememberPassword);
  glx::test::SaveScreenshot(dialog, "ftp_profiles_dialog_no_keyring");
  remember->setChecked(false);
  EXPECT_FALSE(note->isVisible());
  remember->setChecked(true);
  EXPECT_TRUE(note->isVisible());

  // Closing tells too, since the note goes with the dialog.
  Find<QPushButton>(dialog, "btnSelect")->click();
  // Closing with Select repeats the note as a message box.
  ASSERT_FALSE(boxes_.Boxes().empty());
  EXPECT_EQ(boxes_.Boxes().back().text, kPasswordNotRememberedText);

  // Counts the boxes so far, to show that the unticked profile adds none.
  const size_t told = boxes_.Boxes().size();
  TfrmProfiles unticked(Init());
  unticked.show();
  Find<QCheckBox>(unticked, "ckbRemPassword")->setChecked(false);
  Find<QLineEdit>(unticked, "ebxPassword")->setText("typed only");
  Find<QPushButton>(unticked, "btnSave")->click();
  EXPECT_FALSE(Find<QLabel>(unticked, "lblKeyring")->isVisible());
  Find<QPushButton>(unticked, "btnSelect")->click();
  EXPECT_EQ(boxes_.Boxes().size(), told);
}

// A keyring that answers no read while the dialog is open (locked) still
// holds the password when the dialog saves the profile on closing.
TEST_F(FtpOwnDialogsTest, ProfilesKeepTheRememberedPasswordAfterAnUnansweredRead) {
  AddProfile("Web", true);
  // The keyring leaves every read unanswered, so the dialog shows an empty password while
  // "Remember password" is still ticked.
  keyring_.unanswered_reads = 100;
  {
    TfrmProfiles dialog(Init());
    dialog.show();
    EXPECT_EQ(Find<QLineEdit>(dialog, "ebxPassword")->text(), "");
    EXPECT_TRUE(Find<QCheckBox>(dialog, "ckbRemPassword")->isChecked());
    Find<QPushButton>(dialog, "btnSelect")->click();
  }
  // Saving on close has not wiped the kept password; it stays under the lower-case key "web".
  EXPECT_EQ(keyring_.passwords, (std::map<std::string, std::string>{{"web", "pw-Web"}}));
  keyring_.unanswered_reads = 0;
  TfrmProfiles again(Init());
  EXPECT_EQ(Find<QLineEdit>(again, "ebxPassword")->text(), "pw-Web");
}

// Only the hours take a sign, and only at their start.
TEST_F(FtpOwnDialogsTest, ProfilesNumberEditsTakeASignOnlyAtTheStartOfTheHours) {
  AddProfile("Web", true);
  TfrmProfiles dialog(Init());
  dialog.show();
  const struct {
    const char* edit;
    const char* typed;
    const char* shown;
  } cases[] = {
      {"ebxOffsetHrs", "-12", "-12"}, {"ebxOffsetHrs", "1-2", "12"},  {"ebxOffsetHrs", "--1", "-1"},
      {"ebxPort", "-21", "21"},       {"ebxPort", "2a1", "21"},        {"ebxOffsetMin", "-30", "30"},
      {"ebxMaxIdleTime", "-5", "5"},
  };
  // "1-2" shows "12" and "--1" shows "-1", because a minus is taken only as the first character of
  // the hours. The port, minutes and idle time drop every minus, and the port drops letters too.
  for (const auto& row : cases) {
    SCOPED_TRACE(std::string(row.edit) + " " + row.typed);
    auto* edit = Find<QLineEdit>(dialog, row.edit);
    edit->clear();
    QTest::keyClicks(edit, row.typed);
    EXPECT_EQ(edit->text(), row.shown);
  }
}

// Notes hold 511 bytes of UTF-8 in the profile file; typing or pasting
// past that is taken back at once, whole characters only.
TEST_F(FtpOwnDialogsTest, ProfilesNotesStopAtTheStoredLengthAsTheyAreTyped) {
  AddProfile("Web", true);
  TfrmProfiles dialog(Init());
  dialog.show();
  auto* memo = Find<QPlainTextEdit>(dialog, "memo");
  // 509 bytes plus "yz" reaches the 511-byte limit, so the '!' is refused.
  memo->setPlainText(QString(509, 'x'));
  memo->moveCursor(QTextCursor::End);
  QTest::keyClicks(memo, "yz!");
  EXPECT_EQ(memo->toPlainText(), QString(509, 'x') + "yz");

  // 510 bytes plus é, which is two bytes in UTF-8, would make 512, so the whole character is
  // refused rather than split.
  memo->setPlainText(QString(510, 'x'));
  memo->moveCursor(QTextCursor::End);
  QKeyEvent accent(QEvent::KeyPress, Qt::Key_Eacute, Qt::NoModifier, QString(QChar(0xe9)));
  QApplication::sendEvent(memo, &accent);
  EXPECT_EQ(memo->toPlainText(), QString(510, 'x'));

  // "ab" plus 505 is 507 bytes, so only 4 of the 6 pasted characters fit. The text becomes
  // "a1234b..." and the cursor ends after them at 1 + 4 = 5.
  memo->setPlainText("ab" + QString(505, 'x'));
  QTextCursor cursor = memo->textCursor();
  cursor.setPosition(1);
  memo->setTextCursor(cursor);
  memo->insertPlainText("123456");
  const QString kept = "a1234b" + QString(505, 'x');
  EXPECT_EQ(memo->toPlainText(), kept);
  EXPECT_EQ(memo->textCursor().position(), 5);
  Find<QPushButton>(dialog, "btnSave")->click();
  EXPECT_EQ(Stored("Web").Notes, kept.toStdString());
}

// A password that is not remembered serves this run only: an empty box
// (it never shows such a password) keeps it, deleting the profile drops it.
TEST_F(FtpOwnDialogsTest, ProfilesKeepAPasswordThatIsNotRememberedForThisRun) {
  // The run's passwords outlive each test, so they are cleared first.
  SessionPasswords::OfThisRun().Clear();
  AddProfile("Web", true);
  // Reads the password the run holds for "Web", or an empty one.
  auto typedFor = [] {
    TProfile web("Web");
    SessionPasswords::OfThisRun().FillIn(web);
    return web.Password;
  };
  {
    TfrmProfiles dialog(Init());
    dialog.show();
    Find<QCheckBox>(dialog, "ckbRemPassword")->setChecked(false);
    Find<QLineEdit>(dialog, "ebxPassword")->setText("typed-pw");
    Find<QPushButton>(dialog, "btnSelect")->click();
  }
  // A password that is not remembered reaches neither the file nor the keyring, only the run's
  // store.
  EXPECT_EQ(Stored("Web").Password, "");
  EXPECT_TRUE(keyring_.passwords.empty());
  EXPECT_EQ(typedFor(), "typed-pw");

  TfrmProfiles again(Init());
  again.show();
  // The box is empty, and saving with it empty keeps the run's password rather than clearing it.
  EXPECT_EQ(Find<QLineEdit>(again, "ebxPassword")->text(), "");
  Find<QPushButton>(again, "btnSave")->click();
  EXPECT_EQ(typedFor(), "typed-pw");
  // The Yes answer is queued before Remove asks its question; removing the profile drops the run's
  // password with it.
  boxes_.Answer(MsgBox::kIdYes);
  Find<QPushButton>(again, "btnRemove")->click();
  EXPECT_EQ(typedFor(), "");
}

// Without a keyring both logins' passwords typed in one visit serve the run.
TEST_F(FtpOwnDialogsTest, ProfilesKeepBothLoginsPasswordsWithoutAKeyring) {
  SessionPasswords::OfThisRun().Clear();
  AddProfile("Web", true);
  // With no keyring, both passwords go to the run's store: the login one typed before ticking
  // Anonymous, and the anonymous one typed after.
  keyring_.answers = false;
  {
    TfrmProfiles dialog(Init());
    dialog.show();
    Find<QCheckBox>(dialog, "ckbRemPassword")->setChecked(true);
    Find<QLineEdit>(dialog, "ebxPassword")->setText("login-pw");
    Find<QCheckBox>(dialog, "ckbAnonymous")->click();
    Find<QLineEdit>(dialog, "ebxPassword")->setText("me@example.org");
    Find<QPushButton>(dialog, "btnSelect")->click();
  }
  EXPECT_FALSE(Stored("Web").RememberPassword);
  TProfile web("Web");
  SessionPasswords::OfThisRun().FillIn(web);
  EXPECT_EQ(web.Password, "login-pw");
  EXPECT_EQ(web.AnonymousPassword, "me@example.org");
}

TEST_F(FtpOwnDialogsTest, ProfilesNewAnonymousAndDeleteFromTheList) {
  AddProfile("Web", false);
  AddProfile("Zed", false);
  TfrmProfiles dialog(Init());
  dialog.show();
  auto* list = Find<YwComboBox>(dialog, "cboProfile");

  // While a new name is being typed, Select is off, so a profile without a name cannot be chosen.
  Find<QPushButton>(dialog, "btnNew")->click();
  EXPECT_TRUE(list->Editing());
  EXPECT_FALSE(Find<QPushButton>(dialog, "btnSelect")->isEnabled());
  Find<QLineEdit>(dialog, "ebxRemoteAddress")->setText("new.example.org");
  list->Editor()->setText("Mid");
  // Enter ends the name, and the profile is saved with the host typed before. "Mid" sorts first,
  // ahead of "Web" and "Zed".
  QTest::keyClick(list->Editor(), Qt::Key_Return);
  EXPECT_EQ(list->currentText(), "Mid");
  EXPECT_EQ(list->itemText(0), "Mid");
  EXPECT_EQ(Stored("Mid").Host, "new.example.org");

  // Anonymous puts "anonymous" in the user box and locks it.
  Find<QCheckBox>(dialog, "ckbAnonymous")->click();
  EXPECT_EQ(Find<QLineEdit>(dialog, "ebxUserId")->text(), "anonymous");
  EXPECT_FALSE(Find<QLineEdit>(dialog, "ebxUserId")->isEnabled());

  // The list drops the entry first; the deleted profile is that one.
  list->setCurrentIndex(list->findText("Web"));
  // The Yes answer has to be queued before the delete asks its question.
  boxes_.Answer(MsgBox::kIdYes);
  list->OnDeleteItem();
  ASSERT_EQ(boxes_.Boxes().back().text, "Remove this host profile?");
  FtpDataFile file(kProduct, &keyring_);
  EXPECT_FALSE(file.ProfileExists("Web"));
  EXPECT_TRUE(file.ProfileExists("Zed"));
  // After the delete, nothing in the list is selected.
  EXPECT_EQ(list->currentIndex(), -1);
}

// A new profile's name ends when the user clicks into another box, not
// only with Enter; what is typed there next belongs to the new profile.
TEST_F(FtpOwnDialogsTest, ProfilesNewNameEndedByAClickKeepsWhatIsTypedNext) {
  TfrmProfiles dialog(Init());
  dialog.show();
  // Ending the name by a click depends on focus, so the window must be active before typing.
  dialog.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
  auto* list = Find<YwComboBox>(dialog, "cboProfile");
  Find<QPushButton>(dialog, "btnNew")->click();
  QTest::keyClicks(list->Editor(), "Mid");
  Find<QTabWidget>(dialog, "pcProfiles")->setCurrentIndex(1);
  auto* port = Find<QLineEdit>(dialog, "ebxPort");
  // The click on another box alone ends the name, with no Enter pressed.
  QTest::mouseClick(port, Qt::LeftButton);
  EXPECT_EQ(list->currentText(), "Mid");
  port->selectAll();
  // Typing goes to whatever has focus after the click, so the digits reaching the port show that
  // focus moved there.
  QTest::keyClicks(QApplication::focusWidget(), "2121");
  EXPECT_EQ(port->text(), "2121");
  Find<QPushButton>(dialog, "btnSelect")->click();
  EXPECT_EQ(Stored("Mid").Port, "2121");
}

TEST_F(FtpOwnDialogsTest, ChmodBoxesFollowTheCodeAndCancelKeepsItForRecall) {
  {
    TdlgChmod dialog(kProduct, {});
    dialog.SetCode("644");
    dialog.show();
    EXPECT_EQ(dialog.pos(), QPoint(0, 0));
    // "644" gives owner read and write, group read and others read.
    EXPECT_TRUE(Find<QCheckBox>(dialog, "ckbOnrWrite")->isChecked());
    EXPECT_FALSE(Find<QCheckBox>(dialog, "ckbGrpWrite")->isChecked());
    // Owner execute adds 1 to the first digit, 6 to 7; unticking group read takes 4 from the
    // second, 4 to 0, which gives "704".
    Find<QCheckBox>(dialog, "ckbOnrExec")->click();
    EXPECT_EQ(Find<QLineEdit>(dialog, "ebxCode")->text(), "744");
    Find<QCheckBox>(dialog, "ckbGrpRead")->click();
    EXPECT_EQ(dialog.GetCode(), "704");
    auto* code = Find<QLineEdit>(dialog, "ebxCode");
    code->setFocus();
    code->end(false);
    // A fourth character is refused, so the code stays "704".
    QTest::keyClicks(code, "9");
    EXPECT_EQ(code->text(), "704");
    EXPECT_FALSE(Find<QPushButton>(dialog, "btnHelp")->isVisible());
    glx::test::SaveScreenshot(dialog, "ftp_chmod_dialog");
    // Cancel still keeps "704", which the next dialog's Recall brings back over its own "600".
    Find<QPushButton>(dialog, "btnCancel")->click();
  }
  TdlgChmod dialog(kProduct, {});
  dialog.SetCode("600");
  dialog.show();
  EXPECT_FALSE(Find<QCheckBox>(dialog, "ckbOthExec")->isChecked());
  Find<QPushButton>(dialog, "btnRecall")->click();
  EXPECT_EQ(dialog.GetCode(), "704");
  // The last digit, 4, ticks read for others.
  EXPECT_TRUE(Find<QCheckBox>(dialog, "ckbOthRead")->isChecked());
}

TEST_F(FtpOwnDialogsTest, SaveLogWritesATextFileOnceUntilANewName) {
  QPlainTextEdit log;
  log.setPlainText("Connecting\n\nConnected\n");
  const std::string folder = home_.Path("logs");
  std::filesystem::create_directories(folder);
  TdlgSaveLog dialog(kProduct);
  dialog.SetLog(&log, folder);
  // Before the user picks a name, the log is offered as FTP_Log.txt in the folder given.
  EXPECT_EQ(dialog.FileName(), folder + "/FTP_Log.txt");
  dialog.show();
  Find<QComboBox>(dialog, "cboFile")->setEditText(QString::fromStdString(folder + "/run.csv"));
  auto* save = Find<QPushButton>(dialog, "btnExport");
  save->click();
  // The chosen ".csv" is replaced by ".txt".
  EXPECT_EQ(dialog.FileName(), folder + "/run.txt");
  // The blank line is dropped, and each line ends in CRLF on disk.
  EXPECT_EQ(glx::test::ReadFileBytes(folder + "/run.txt"), "Connecting\r\nConnected\r\n");
  // Save stays off until a new name is chosen.
  EXPECT_FALSE(save->isEnabled());
  glx::test::SaveScreenshot(dialog, "ftp_save_log_dialog");
  Find<QPushButton>(dialog, "btnClose")->click();

  TdlgSaveLog next(kProduct);
  next.SetLog(&log, folder);
  next.show();
  // The next dialog offers the last file saved first.
  EXPECT_EQ(Find<QComboBox>(next, "cboFile")->itemText(0).toStdString(), folder + "/run.txt");
}

TEST_F(FtpOwnDialogsTest, SaveLogThatFailsKeepsTheOldFileAndSaysWhereAndWhy) {
  QPlainTextEdit log;
  log.setPlainText("Connecting\nConnected\n");
  const std::string folder = home_.Path("logs");
  std::filesystem::create_directories(folder);
  const std::string path = folder + "/FTP_Log.txt";
  std::ofstream(path, std::ios::binary) << "old log";
  TdlgSaveLog dialog(kProduct);
  dialog.SetLog(&log, folder);
  dialog.show();
  auto* save = Find<QPushButton>(dialog, "btnExport");
  {
    // The size limit holds only inside the braces. Writing the log runs past 4 bytes and fails
    // with EFBIG.
    const glx::test::ScopedFileSizeLimit full(4);
    save->click();
  }
  ASSERT_EQ(boxes_.Boxes().size(), 1u);
  // The message gives both the path and the system's text for the error, with the product name as
  // caption.
  EXPECT_EQ(boxes_.Boxes()[0].text, "The FTP log could not be saved to " + path + "\n" + FormatSystemError(EFBIG));
  EXPECT_EQ(boxes_.Boxes()[0].caption, kProduct);
  // The old contents remain, so the failed save left nothing partial at that path.
  EXPECT_EQ(glx::test::ReadFileBytes(path), "old log");
  // After a failure Save is on again, so the user can try again.
  EXPECT_TRUE(save->isEnabled());
}

TEST_F(FtpOwnDialogsTest, OptionsTakeKnownValuesOnly) {
  TdlgOptions dialog;
  // An empty format falls back to the first listed format, and the unknown animation 7 falls back
  // to 0.
  dialog.SetValues("", 7);
  EXPECT_EQ(dialog.GetDateTimeFormat(), "mm/dd/yyyy  hh:nn AM/PM");
  EXPECT_EQ(dialog.GetAnimation(), 0);
  dialog.SetValues("dd/mmm/yyyy  hh:mm", 3);
  EXPECT_EQ(dialog.GetDateTimeFormat(), "dd/mmm/yyyy  hh:mm");
  EXPECT_EQ(dialog.GetAnimation(), 3);
  dialog.show();
  glx::test::SaveScreenshot(dialog, "ftp_options_dialog");
  Find<QComboBox>(dialog, "cbxAnimation")->setEditText("Spinning");
  // Text that matches no listed animation reads back as -1.
  EXPECT_EQ(dialog.GetAnimation(), -1);
}

TEST_F(FtpOwnDialogsTest, FolderDialogWithoutPreviewKeepsItsPlacement) {
  const std::string start = home_.Path("photos");
  std::filesystem::create_directories(start);
  // The queued lambda moves the dialog and ends it with 2, which BrowseLocalFolder takes as not
  // chosen, so it returns false and leaves the path alone.
  runner_.Queue([](QDialog& dialog) {
    glx::test::SaveScreenshot(dialog, "ftp_folder_dialog");
    dialog.move(40, 50);
    dialog.done(2);
    return 2;
  });
  std::string path = start;
  EXPECT_FALSE(BrowseLocalFolder(nullptr, kProduct, {}, path));
  EXPECT_EQ(path, start);
  FtpDataFile file(kProduct, nullptr);
  TWinPos pos;
  // The placement is saved even though no folder was chosen.
  ASSERT_TRUE(file.ReadWinPos(FtpRecord::FolderPlacement, pos));
  EXPECT_EQ(QPoint(pos.Left, pos.Top), QPoint(40, 50));
  EXPECT_GT(pos.Width, 0);

  // A placement beyond the screen is left alone.
  pos.Left = 100000;
  file.WriteWinPos(FtpRecord::FolderPlacement, pos);
  file.Close();
  QPoint shownAt;
  runner_.Queue([&shownAt](QDialog& dialog) {
    shownAt = dialog.pos();
    dialog.done(2);
    return 2;
  });
  BrowseLocalFolder(nullptr, kProduct, {}, path);
  // The dialog is not placed at the stored left edge but somewhere on screen.
  EXPECT_LT(shownAt.x(), 10000);
}

// Fills the record with the caption and product name that every TfrmFtp here needs, and makes a
// site folder holding one file for the local list. The base fixture has no SetUp of its own, so
// nothing is skipped.
class FtpDialogCommandsTest : public FtpOwnDialogsTest {
 protected:
  void SetUp() override {
    FtpDialogInitView init(record_.Data());
    init.SetText(FtpDialogInit::kCaption, "Glimmerax FTP");
    init.SetText(FtpDialogInit::kProductName, kProduct);
    std::filesystem::create_directories(home_.Path("site"));
    std::ofstream(home_.Path("site/page.htm")) << "x";
  }
  FtpDialogInit record_;
};

TEST_F(FtpDialogCommandsTest, ProfileButtonLoadsTheChosenProfile) {
  AddProfile("Web", false);
  TfrmFtp dialog(record_.Data(), &keyring_);
  dialog.show();
  runner_.Queue([](QDialog& shown) {
    auto* list = shown.findChild<QComboBox*>("cboProfile");
    list->setCurrentIndex(list->findText("Web"));
    // setCurrentIndex does not emit activated, which Qt sends only for user choices, so the test
    // sends it as a user's pick would.
    Q_EMIT list->activated(list->currentIndex());
    shown.findChild<QPushButton*>("btnSelect")->click();
    return shown.result();
  });
  Find<QPushButton>(dialog, "btnProfile")->click();
  EXPECT_EQ(Find<QLineEdit>(dialog, "ebxProfile")->text(), "Web");
  EXPECT_TRUE(Stored("Web").Selected);
  // Choosing a profile does not connect, so the window can still close.
  EXPECT_TRUE(dialog.CanClose());
}

// The profiles dialog marks the profile it shows for the next opening, even
// on Cancel; this window keeps connecting with its own.
TEST_F(FtpDialogCommandsTest, CancelledProfilesDialogLeavesTheWindowsProfile) {
  AddProfile("Web", true);
  AddProfile("Zed", false);
  TfrmFtp dialog(record_.Data(), &keyring_);
  dialog.show();
  ASSERT_EQ(Find<QLineEdit>(dialog, "ebxProfile")->text(), "Web");
  runner_.Queue([](QDialog& shown) {
    auto* list = shown.findChild<QComboBox*>("cboProfile");
    list->setCurrentIndex(list->findText("Zed"));
    Q_EMIT list->activated(list->currentIndex());
    shown.findChild<QPushButton*>("btnCancel")->click();
    return shown.result();
  });
  Find<QPushButton>(dialog, "btnProfile")->click();
  // Leaving and coming back to the window, as after the modal dialog. Its profile box must not
  // take up the file's newly selected profile.
  for (QEvent::Type type : {QEvent::WindowDeactivate, QEvent::WindowActivate}) {
    QEvent event(type);
    QApplication::sendEvent(&dialog, &event);
  }
  EXPECT_EQ(Find<QLineEdit>(dialog, "ebxProfile")->text(), "Web");
  EXPECT_TRUE(Stored("Zed").Selected);
}

// Size and place are set before the window exists, the splitters once it is
// laid out: a window left resized, moved and split opens that way again.
// Each is read once the window is shown and laid out, as a user sees it.
TEST_F(FtpDialogCommandsTest, TheWindowOpensAsItWasLeft) {
  // Waits until the window is shown and laid out, then reads its place, its size and the two
  // splitters' sizes.
  const auto layoutOf = [](TfrmFtp& dialog) {
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QCoreApplication::processEvents();
    return std::vector<int>{dialog.x(),
                            dialog.y(),
                            dialog.width(),
                            dialog.height(),
                            Find<QSplitter>(dialog, "spltVertical")->sizes().value(0),
                            Find<QSplitter>(dialog, "spltHorizontal")->sizes().value(1)};
  };
  std::vector<int> left;
  {
    TfrmFtp dialog(record_.Data(), &keyring_);
    dialog.show();
    dialog.move(40, 30);
    dialog.resize(dialog.width() + 120, dialog.height() + 80);
    layoutOf(dialog);
    // Well above the lists' least sizes, which would hide a part that
    // shrinks at each opening, and filling each splitter, as a drag does.
    auto* views = Find<QSplitter>(dialog, "spltVertical");
    // Each splitter gets sizes that add up to its length less the handle, as a drag gives.
    views->setSizes({350, views->width() - views->handleWidth() - 350});
    auto* log = Find<QSplitter>(dialog, "spltHorizontal");
    log->setSizes({log->height() - log->handleWidth() - 140, 140});
    left = layoutOf(dialog);
    ASSERT_EQ(left[4], 350);
    ASSERT_EQ(left[5], 140);
    dialog.close();
  }
  // Three openings in a row, since a part that shrinks a little at each opening would show only
  // after several.
  for (int opening = 1; opening <= 3; ++opening) {
    TfrmFtp dialog(record_.Data(), &keyring_);
    dialog.show();
    EXPECT_EQ(layoutOf(dialog), left) << "opening " << opening;
    dialog.close();
  }
}

// Without a profile the local list opens on the documents folder; the
// host's folder is only the one offered for saving the log.
TEST_F(FtpDialogCommandsTest, WithoutAProfileTheLocalListOpensOnTheDocumentsFolder) {
  // The log folder points at the site, yet the local list still opens on the documents folder in
  // the private home.
  FtpDialogInitView(record_.Data()).SetText(FtpDialogInit::kLogFolder, home_.Path("site"));
  TfrmFtp dialog(record_.Data(), &keyring_);
  dialog.show();
  EXPECT_EQ(Find<QComboBox>(dialog, "cboLocalPath")->currentText().toStdString(), home_.Path("home"));
}

// Going away hides the window, and the list's editor still open then
// hands in its name; the dialog, half torn down, must not act on it.
TEST_F(FtpDialogCommandsTest, ClosingWhileANewFolderIsNamedMakesNoFolder) {
  {
    // Leaving the braces destroys the dialog while the new folder's name editor is open and has
    // focus.
    TfrmFtp dialog(record_.Data(), &keyring_);
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    Find<QToolButton>(dialog, "btnLclMkDir")->click();
    auto* editor = Find<QTreeWidget>(dialog, "lvLocal")->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->setText("late");
    editor->setFocus();
  }
  // Lets the editor hand in its name after the dialog is gone; no folder may appear.
  QApplication::processEvents();
  EXPECT_FALSE(std::filesystem::exists(home_.Path("home/late")));
}

TEST_F(FtpDialogCommandsTest, OptionsChangeTheDatesOfTheLocalList) {
  {
    FtpDataFile file(kProduct, nullptr);
    TProfile profile("Site");
    profile.Selected = true;
    profile.LocalFolders.SetCurrent(home_.Path("site"));
    file.WriteProfile(profile);
  }
  TfrmFtp dialog(record_.Data(), &keyring_);
  dialog.show();
  auto* local = Find<QTreeWidget>(dialog, "lvLocal");
  // The profile's local folder holds only page.htm, so the list shows one entry.
  ASSERT_EQ(local->topLevelItemCount(), 1);
  runner_.Queue([](QDialog& shown) {
    shown.findChild<QComboBox*>("cbxDateTimeFormat")->setCurrentIndex(5);  // mmm/dd/yyyy  hh:mm
    shown.findChild<QPushButton*>("btnfOk")->click();
    return shown.result();
  });
  Find<QAction>(dialog, "actOptionsDialog")->trigger();
  const QString modified = local->topLevelItem(0)->text(1);
  // With this format the modified column begins with a month name and has no AM/PM, so no "M"
  // appears.
  EXPECT_TRUE(modified.at(0).isLetter()) << modified.toStdString();
  EXPECT_EQ(modified.indexOf("M"), -1) << modified.toStdString();

  runner_.Queue([](QDialog& shown) {
    EXPECT_EQ(shown.objectName(), "dlgSaveLog");
    shown.findChild<QPushButton*>("btnClose")->click();
    return shown.result();
  });
  // Save log opens its dialog through the same runner, so two modal runs are counted.
  Find<QAction>(dialog, "pudSave")->trigger();
  EXPECT_EQ(runner_.Runs().size(), 2u);
}

TEST_F(FtpDialogCommandsTest, ModeButtonsOfferToEditTheAsciiListWhichIsLoadedAgain) {
  const std::string list = TransferModeTable::UserTablePath(kProduct);
  const std::string unreadable = "Unable to open the file that contains ASCII file extensions.\n\" " + list + " \"";
  // Building the window reads the list at once, so this single constructor reports it as
  // unreadable, with a stop icon.
  std::filesystem::create_directories(list);  // a folder in the file's place cannot be read
  {
    TfrmFtp dialog(record_.Data(), &keyring_);
    ASSERT_EQ(boxes_.Boxes().size(), 1u);
    EXPECT_EQ(boxes_.Boxes()[0].text, unreadable);
    EXPECT_EQ(boxes_.Boxes()[0].caption, kProduct);
    EXPECT_EQ(boxes_.Boxes()[0].style, MsgBox::kIconStop);
  }
  std::filesystem::remove(list);
  glx::test::RecordingShell shell;
  TfrmFtp dialog(record_.Data(), &keyring_);
  dialog.show();
  // With the folder gone, the list is made anew without any message.
  EXPECT_EQ(boxes_.Boxes().size(), 1u) << "a missing list is made anew";
  auto* menu = Find<QMenu>(dialog, "pumAsciiList");
  for (const char* name : {"rdoAuto", "rdoBinary", "rdoAscii"}) {
    QWidget* radio = Find<QRadioButton>(dialog, name);
    // A right click on each mode button opens the same menu.
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(2, 2), radio->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(radio, &click);
    EXPECT_TRUE(menu->isVisible()) << name;
    menu->hide();
  }
  QAction* edit = Find<QAction>(dialog, "pumEditAsciiList");
  EXPECT_EQ(edit->text(), "Edit ASCII type list");
  edit->trigger();
  // Edit hands the list's path to the shell to open and adds no box, because the list made anew
  // reads well.
  EXPECT_EQ(shell.opened, std::vector<std::string>{list});
  EXPECT_EQ(boxes_.Boxes().size(), 1u);
  // The list is read again at once: an unreadable one is told.
  std::filesystem::remove(list);
  std::filesystem::create_directories(list);
  // A folder again in the file's place now brings a second box with the same text.
  edit->trigger();
  ASSERT_EQ(boxes_.Boxes().size(), 2u);
  EXPECT_EQ(boxes_.Boxes()[1].text, unreadable);
}

}  // namespace
}  // namespace glx::ftp
