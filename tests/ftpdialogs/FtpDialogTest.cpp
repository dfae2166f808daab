// The FTP dialog against pyftpdlib on 127.0.0.1, driven through its named
// widgets: connect with the selected profile, list, upload a folder,
// download a file, rename and delete on the server, disconnect.

#include "model/system/Version.h"
#include "ftpdialogs/window/FtpDialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QMetaObject>
#include <filesystem>
#include <memory>

#include "FtpDialogDriver.h"
#include "FtpDialogFixture.h"
#include "FtpTestServers.h"
#include "ActiveWindow.h"
#include "support/QtWaitUntil.h"
#include "Screenshot.h"
#include "ftp/profiles/FtpDataFile.h"
#include "ftp/profiles/SessionPasswords.h"
#include "gui/services/QtShell.h"
#include "model/system/desktop/Shell.h"

namespace glx::ftp {
namespace {

using glx::test::EditInList;
using glx::test::ItemNames;
using glx::test::kDeadline;
using glx::test::PyFtpServer;
using glx::test::QtWaitUntil;
using glx::test::SelectOnly;

// Fixture shared by every test: a pyftpdlib server serving the scratch folder remote_, a local
// scratch folder, and a profile named "Loopback" pointing at that server. The tests find the
// dialog's widgets by object name and drive them as a user would.
class FtpDialogTest : public glx::test::FtpDialogFixture {
 protected:
  // Runs the base fixture's SetUp first, so local_ and the profile file are in place before files
  // and the profile are written here.
  void SetUp() override {
    FtpDialogFixture::SetUp();
    SetShell(&shell_);
    // A port of 0 means the server did not come up; the fatal assertion stops the test before its
    // body tries to connect.
    ASSERT_NE(server_.port(), 0);
    // Written into the folder the server serves, so the first remote listing is "pics" then
    // "hello.txt", folders first.
    remote_.Write("hello.txt", "hi there\r\n");
    remote_.Write("pics/a.jpg", "jpeg");
    local_.Write("album/index.htm", "<html></html>");
    local_.Write("album/img/photo.jpg", "photo");
    // Writes the selected profile with the password the server accepts; tests that need another
    // password or port call WriteProfile again before building a dialog.
    WriteProfile(PyFtpServer::kPassword);
  }

  // Clears the shell set in SetUp before shell_ is destroyed with the fixture.
  void TearDown() override { SetShell(nullptr); }

  // maxIdleTime > 0: the remote list is refreshed once the connection has
  // been idle for more than that many ticks of the idle timer.
  void WriteProfile(const std::string& password, int port = 0, int maxIdleTime = 0) {
    // A port of 0 selects the fixture's own server; SlowServer passes slow->port() so the profile
    // points at the second server instead.
    TProfile profile = LoopbackProfile("Loopback", port != 0 ? port : server_.port());
    profile.UserId = PyFtpServer::kUser;
    profile.Password = password;
    profile.MaxIdleTime = maxIdleTime;
    FtpDialogFixture::WriteProfile(profile);
  }
  // A maximum idle time of 1 means two ticks of TickIdle already pass the limit, so the tests that
  // tick five times are sure to have exceeded it.
  void WriteKeepAliveProfile() { WriteProfile(PyFtpServer::kPassword, 0, 1); }
  // The idle timer's tick, times times.
  void TickIdle(TfrmFtp& dialog, int times) {
    auto* idle = Find<QTimer>(dialog, "IdleTimer");
    // Emitting timeout with a direct connection runs the dialog's handler synchronously, one tick
    // per loop pass, with no real waiting on the timer.
    for (int i = 0; i < times; ++i) QMetaObject::invokeMethod(idle, "timeout", Qt::DirectConnection);
  }

  // A server slow enough that a download of big.bin can be acted on while
  // it runs; the selected profile points at it.
  std::unique_ptr<PyFtpServer> SlowServer() {
    // The file goes into remote_, the folder both servers serve, so the slow server lists it
    // beside hello.txt and pics.
    remote_.Write("big.bin", std::string(400000, 'b'));
    auto slow = std::make_unique<PyFtpServer>(remote_.path(), 40000);
    // EXPECT rather than ASSERT, because a gtest fatal assertion can only be used in a function
    // that returns void.
    EXPECT_NE(slow->port(), 0);
    WriteProfile(PyFtpServer::kPassword, slow->port());
    return slow;
  }

  // Leaves the dialog connected to whichever server the profile names, with big.bin as the only
  // selected remote item, ready for btnXfrDown.
  void ConnectAndSelectBigFile(TfrmFtp& dialog) {
    dialog.show();
    Find<QPushButton>(dialog, "btnConnect")->click();
    ASSERT_TRUE(dialog.IsConnected());
    ASSERT_TRUE(SelectOnly(*Find<QTreeWidget>(dialog, "lvRemote"), "big.bin"));
  }

  // Each button and mode gets the width its caption needs; Connect that of
  // "Disconnect" too.
  void ExpectCaptionsWhole(TfrmFtp& dialog) {
    // Each button must be at least as wide as its own size hint, which Qt derives from the caption
    // and the font.
    for (const char* name : {"btnConnect", "btnClose", "rdoAuto", "rdoBinary", "rdoAscii"}) {
      auto* control = Find<QAbstractButton>(dialog, name);
      EXPECT_GE(control->width(), control->sizeHint().width()) << name;
    }
    // A throwaway button with the same font measures the width that "Disconnect" needs, since
    // btnConnect shows that caption once connected.
    QPushButton disconnect("Disconnect");
    disconnect.setFont(Find<QPushButton>(dialog, "btnConnect")->font());
    EXPECT_GE(Find<QPushButton>(dialog, "btnConnect")->width(), disconnect.sizeHint().width());
  }

  // Inserting at index 0 and selecting it puts the folder in the path box.
  void ShowLocalFolder(QWidget& dialog, const std::string& folder) {
    auto* path = Find<QComboBox>(dialog, "cboLocalPath");
    path->insertItem(0, QString::fromStdString(folder));
    path->setCurrentIndex(0);
    // activated is only emitted on user interaction, not by setCurrentIndex, so it is emitted by
    // hand to make the dialog list the folder.
    Q_EMIT path->activated(0);
  }

  // Handed to SetShell in SetUp.
  QtShell shell_;
  // Declared before server_ so it is built first; server_ is initialised with its path, and
  // members are constructed in declaration order.
  glx::test::ScratchFolder remote_;
  PyFtpServer server_{remote_.path()};
};

// One dialog runs through the whole session in order; each step relies on the remote state the
// step before it left behind.
TEST_F(FtpDialogTest, ConnectsListsTransfersRenamesDeletesAndDisconnects) {
  TfrmFtp dialog(record_.Data(), &keyring_);
  dialog.show();
  auto* connect = Find<QPushButton>(dialog, "btnConnect");
  auto* lvLocal = Find<QTreeWidget>(dialog, "lvLocal");
  auto* lvRemote = Find<QTreeWidget>(dialog, "lvRemote");
  auto* log = Find<QPlainTextEdit>(dialog, "mmoFtp");
  EXPECT_EQ(Find<QLineEdit>(dialog, "ebxProfile")->text(), "Loopback");
  // Before connecting, only the local list is filled, and it lists the local scratch folder, which
  // holds only album.
  EXPECT_EQ(ItemNames(*lvLocal), QStringList{"album"});
  ExpectCaptionsWhole(dialog);
  // The remote side's up button follows the folder listed, and there is
  // none yet.
  auto* remoteUp = Find<QToolButton>(dialog, "btnRemoteUp");
  EXPECT_FALSE(remoteUp->isEnabled());
  // Saving a screenshot does not affect the assertions; it records the dialog as first shown.
  glx::test::SaveScreenshot(dialog, "ftp_dialog");

  connect->click();
  // On failure the log text is printed, which holds the server's replies.
  ASSERT_TRUE(dialog.IsConnected()) << log->toPlainText().toStdString();
  EXPECT_FALSE(remoteUp->isEnabled());  // at the root
  EXPECT_EQ(connect->text(), "Disconnect");
  // While connected the dialog refuses to close; after the disconnect at the end it allows it.
  EXPECT_FALSE(dialog.CanClose());
  // Folders first, then files.
  EXPECT_EQ(ItemNames(*lvRemote), (QStringList{"pics", "hello.txt"}));
  EXPECT_TRUE(log->toPlainText().contains("Connecting to 127.0.0.1 ..."));
  glx::test::SaveScreenshot(dialog, "ftp_dialog_connected");

  ASSERT_TRUE(SelectOnly(*lvLocal, "album"));
  // Uploading a folder sends its whole tree; the nested img/photo.jpg on the server shows the
  // recursion.
  Find<QToolButton>(dialog, "btnXfrUp")->click();
  EXPECT_EQ(ItemNames(*lvRemote), (QStringList{"album", "pics", "hello.txt"}));
  EXPECT_EQ(glx::test::ReadFileBytes(remote_.Path("album/img/photo.jpg")), "photo");

  ASSERT_TRUE(SelectOnly(*lvRemote, "hello.txt"));
  // Downloads into the local folder shown, which is the local scratch folder; the local list is
  // refreshed afterwards.
  Find<QToolButton>(dialog, "btnXfrDown")->click();
  EXPECT_TRUE(std::filesystem::exists(local_.Path("hello.txt")));
  EXPECT_TRUE(ItemNames(*lvLocal).contains("hello.txt"));

  ASSERT_TRUE(SelectOnly(*lvRemote, "hello.txt"));
  Find<QToolButton>(dialog, "btnRmtRen")->click();
  // The rename opens an inline editor, a QLineEdit that is a child of the tree; it is found by
  // type because it has no name.
  auto* editor = lvRemote->findChild<QLineEdit*>();
  ASSERT_NE(editor, nullptr);
  editor->setText("renamed.txt");
  QTest::keyClick(editor, Qt::Key_Return);
  // The rename runs only after the editor is gone, so the test waits on the file system instead of
  // checking at once.
  ASSERT_TRUE(QtWaitUntil([&] { return std::filesystem::exists(remote_.Path("renamed.txt")); }, kDeadline, "the rename on the server"));
  EXPECT_FALSE(std::filesystem::exists(remote_.Path("hello.txt")));
  EXPECT_TRUE(ItemNames(*lvRemote).contains("renamed.txt"));

  ASSERT_TRUE(SelectOnly(*lvRemote, "renamed.txt"));
  // The answer is queued before the click, because the confirmation box is shown from inside the
  // click handler.
  boxes_.Answer(MsgBox::kIdYes);
  Find<QToolButton>(dialog, "btnRmtDel")->click();
  EXPECT_FALSE(std::filesystem::exists(remote_.Path("renamed.txt")));
  EXPECT_FALSE(ItemNames(*lvRemote).contains("renamed.txt"));
  ASSERT_FALSE(boxes_.Boxes().empty());
  // back() is the box just shown; the queued Yes is the reply it received.
  EXPECT_EQ(boxes_.Boxes().back().text, "All selected files will be deleted.\nContinue with delete?");

  ASSERT_TRUE(SelectOnly(*lvRemote, "pics"));
  // Emitting the double-click signal opens the folder the same way a user double-click would; the
  // up button is enabled once the list is below the root.
  Q_EMIT lvRemote->itemDoubleClicked(lvRemote->currentItem(), 0);
  EXPECT_EQ(ItemNames(*lvRemote), QStringList{"a.jpg"});
  EXPECT_TRUE(remoteUp->isEnabled());
  // The second click on Connect disconnects, which empties the remote list and disables the remote
  // up button again.
  connect->click();
  EXPECT_FALSE(dialog.IsConnected());
  EXPECT_FALSE(remoteUp->isEnabled());
  EXPECT_EQ(connect->text(), "Connect");
  EXPECT_TRUE(dialog.CanClose());
  EXPECT_EQ(lvRemote->topLevelItemCount(), 0);
  EXPECT_TRUE(log->toPlainText().contains("Connection Closed"));
  dialog.close();
}

// A password the server rejects leaves the dialog disconnected and raises exactly one message box.
TEST_F(FtpDialogTest, RefusedLoginQuitsAndSaysSo) {
  WriteProfile("wrong password");
  TfrmFtp dialog(record_.Data(), &keyring_);
  dialog.show();
  Find<QPushButton>(dialog, "btnConnect")->click();
  EXPECT_FALSE(dialog.IsConnected());
  ASSERT_EQ(boxes_.Boxes().size(), 1u);
  EXPECT_EQ(boxes_.Boxes()[0].text, "The login failed.\nCheck the user ID and password");
  EXPECT_EQ(boxes_.Boxes()[0].caption, "Glimmerax");
  // Then the profiles dialog, on the user id.
  ASSERT_EQ(runner_.Runs().size(), 1u);
  EXPECT_EQ(runner_.Runs()[0].title, "Remote Profiles");
}

// Without a keyring, or with "Remember password" off, the file and the
// keyring never hold the password; the one typed in the profiles dialog
// still logs in, in this dialog and in the next one of the same run.
TEST_F(FtpDialogTest, APasswordTypedThisRunLogsInWhenItIsNotRemembered) {
  // Each case runs the same steps, once without an answering keyring and once with "Remember
  // password" off.
  struct Case {
    const char* name;
    bool keyringAnswers;
    bool remember;
  };
  for (const Case& c : {Case{"no keyring", false, true}, Case{"remember off", true, false}}) {
    SCOPED_TRACE(c.name);
    // Clears the passwords kept for this run, so one case never logs in with a password typed in
    // the case before.
    SessionPasswords::OfThisRun().Clear();
    keyring_.passwords.clear();
    keyring_.answers = c.keyringAnswers;
    // An empty stored password makes the first Connect ask for one.
    WriteProfile("");
    const size_t boxesBefore = boxes_.Boxes().size();
    {
      TfrmFtp dialog(record_.Data(), &keyring_);
      dialog.show();
      // Queued for the profiles dialog opened after the "password required" box: it types the
      // server's password, sets the remember box for the case and accepts.
      runner_.Queue([&c](QDialog& shown) {
        shown.findChild<QLineEdit*>("ebxPassword")->setText(PyFtpServer::kPassword);
        shown.findChild<QCheckBox*>("ckbRemPassword")->setChecked(c.remember);
        shown.findChild<QPushButton*>("btnSelect")->click();
        return shown.result();
      });
      auto* connect = Find<QPushButton>(dialog, "btnConnect");
      // The first click fails with the box, and the queued handler supplies the password through
      // the profiles dialog.
      connect->click();
      EXPECT_FALSE(dialog.IsConnected());
      ASSERT_GT(boxes_.Boxes().size(), boxesBefore);
      EXPECT_EQ(boxes_.Boxes()[boxesBefore].text, "A password is required.\n");
      // The second click logs in with the password typed a moment ago, and the log never echoes
      // it.
      connect->click();
      ASSERT_TRUE(dialog.IsConnected()) << Find<QPlainTextEdit>(dialog, "mmoFtp")->toPlainText().toStdString();
      EXPECT_FALSE(Find<QPlainTextEdit>(dialog, "mmoFtp")->toPlainText().contains(PyFtpServer::kPassword));
      connect->click();
      dialog.close();
    }
    // A fresh dialog in the same run, with no handler queued, still logs in, so the typed password
    // is kept for the whole run.
    TfrmFtp again(record_.Data(), &keyring_);
    again.show();
    Find<QPushButton>(again, "btnConnect")->click();
    EXPECT_TRUE(again.IsConnected());
    Find<QPushButton>(again, "btnConnect")->click();
    again.close();

    // Neither the keyring nor the saved data file ever holds the typed password.
    EXPECT_TRUE(keyring_.passwords.empty());
    FtpDataFile file("Glimmerax", &keyring_);
    const std::string bytes = glx::test::ReadFileBytes(file.GetPath());
    EXPECT_EQ(bytes.find(PyFtpServer::kPassword), std::string::npos);
  }
}

// purChmod opens a code dialog, and the code typed there is confirmed and then sent to the server.
TEST_F(FtpDialogTest, ChmodFromTheRemoteMenuSetsTheCodeChosenInItsDialog) {
  TfrmFtp dialog(record_.Data(), &keyring_);
  dialog.show();
  Find<QPushButton>(dialog, "btnConnect")->click();
  ASSERT_TRUE(dialog.IsConnected());
  ASSERT_TRUE(SelectOnly(*Find<QTreeWidget>(dialog, "lvRemote"), "hello.txt"));
  std::string offered;
  // Records the code the dialog offered, replaces it with 600 and accepts.
  runner_.Queue([&offered](QDialog& shown) {
    auto* code = shown.findChild<QLineEdit*>("ebxCode");
    offered = code->text().toStdString();
    code->selectAll();
    QTest::keyClicks(code, "600");
    shown.findChild<QPushButton*>("btnOk")->click();
    return shown.result();
  });
  // Queued for the confirmation box that names the code.
  boxes_.Answer(MsgBox::kIdYes);
  Find<QAction>(dialog, "purChmod")->trigger();
  EXPECT_FALSE(offered.empty());
  ASSERT_FALSE(boxes_.Boxes().empty());
  EXPECT_EQ(boxes_.Boxes().back().text,
            "All selected files will have permissions changed to 600.\nContinue with chmod?");
  const auto perms = std::filesystem::status(remote_.Path("hello.txt")).permissions();
  // Octal 600 is read and write for the owner only, so masking with perms::all must leave exactly
  // those two bits.
  EXPECT_EQ(perms & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  Find<QPushButton>(dialog, "btnConnect")->click();
}

// A name of blanks makes no folder and is dropped from the list; a real name creates the folder on
// the server.
TEST_F(FtpDialogTest, NewRemoteFolderIsMadeOnTheServerAndAnEmptyOneIsDropped) {
  TfrmFtp dialog(record_.Data(), &keyring_);
  dialog.show();
  Find<QPushButton>(dialog, "btnConnect")->click();
  ASSERT_TRUE(dialog.IsConnected());
  auto* lvRemote = Find<QTreeWidget>(dialog, "lvRemote");
  auto* mkdir = Find<QToolButton>(dialog, "btnRmtMkDir");

  mkdir->click();
  auto* editor = lvRemote->findChild<QLineEdit*>();
  ASSERT_NE(editor, nullptr);
  editor->setText("  ");
  QTest::keyClick(editor, Qt::Key_Return);
  // Two items, pics and hello.txt, means the blank entry was removed and nothing else was added.
  ASSERT_TRUE(QtWaitUntil([&] { return lvRemote->topLevelItemCount() == 2; }, kDeadline, "two remote items"));

  mkdir->click();
  editor = lvRemote->findChild<QLineEdit*>();
  ASSERT_NE(editor, nullptr);
  editor->setText("gallery");
  QTest::keyClick(editor, Qt::Key_Return);
  // The folder is created only after the editor closes, so the test waits until it appears on
  // disk.
  ASSERT_TRUE(QtWaitUntil([&] { return std::filesystem::is_directory(remote_.Path("gallery")); }, kDeadline, "the new remote folder"));
  EXPECT_TRUE(ItemNames(*lvRemote).contains("gallery"));
  Find<QPushButton>(dialog, "btnConnect")->click();
}

// Cut on one item, paste with a folder selected, moves the item into that folder; a folder pasted
// into itself is refused.
TEST_F(FtpDialogTest, CutAndPasteMovesOnTheServerButNeverIntoItself) {
  remote_.Write("docs/readme.txt", "r");
  TfrmFtp dialog(record_.Data(), &keyring_);
  dialog.show();
  Find<QPushButton>(dialog, "btnConnect")->click();
  ASSERT_TRUE(dialog.IsConnected());
  auto* lvRemote = Find<QTreeWidget>(dialog, "lvRemote");
  auto* menu = Find<QMenu>(dialog, "popupLvRemote");
  auto* cut = menu->findChild<QAction*>("purCut");
  auto* paste = menu->findChild<QAction*>("purPaste");

  ASSERT_TRUE(SelectOnly(*lvRemote, "hello.txt"));
  cut->trigger();
  ASSERT_TRUE(SelectOnly(*lvRemote, "docs"));
  paste->trigger();
  // The moved file keeps its bytes, CR LF included, so the move happened on the server rather than
  // by a transfer.
  EXPECT_EQ(glx::test::ReadFileBytes(remote_.Path("docs/hello.txt")), "hi there\r\n");
  EXPECT_FALSE(ItemNames(*lvRemote).contains("hello.txt"));
  // The folder the paste went to is selected again.
  ASSERT_EQ(lvRemote->selectedItems().size(), 1);
  EXPECT_EQ(lvRemote->selectedItems()[0]->text(0), "docs");

  // docs is still selected, so it is cut and then pasted onto itself.
  cut->trigger();
  paste->trigger();
  ASSERT_EQ(boxes_.Boxes().size(), 1u);
  // The box text is compared byte for byte, including the padding blanks and the CR LF pairs.
  EXPECT_EQ(boxes_.Boxes()[0].text, "Folder cannot be moved into itself.        \r\n\r\n/docs");
  EXPECT_TRUE(std::filesystem::is_directory(remote_.Path("docs")));
  // Emitting aboutToShow lets the menu recompute which actions are enabled, as it would do before
  // opening.
  Q_EMIT menu->aboutToShow();
  EXPECT_FALSE(paste->isEnabled());  // the cut buffer is empty again
  EXPECT_TRUE(cut->isEnabled());
  Find<QPushButton>(dialog, "btnConnect")->click();
}

// The timer fires while the download is running, because the click does not return until the
// transfer ends; pressed proves it fired.
TEST_F(FtpDialogTest, EscapeCancelsARunningDownloadAndKeepsTheDialogOpen) {
  std::unique_ptr<PyFtpServer> slow = SlowServer();
  TfrmFtp dialog(record_.Data(), &keyring_);
  ConnectAndSelectBigFile(dialog);
  bool pressed = false;
  // 500 ms is enough for the slow transfer of big.bin to have started but not to have finished.
  QTimer::singleShot(500, &dialog, [&] {
    // The views are disabled while the download runs.
    EXPECT_FALSE(Find<QWidget>(dialog, "gbxRemoteView")->isEnabled());
    QTest::keyClick(&dialog, Qt::Key_Escape);
    pressed = true;
  });
  Find<QToolButton>(dialog, "btnXfrDown")->click();
  EXPECT_TRUE(pressed);
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_TRUE(Find<QPlainTextEdit>(dialog, "mmoFtp")->toPlainText().contains("Download Canceled."));
  // A cancelled download leaves no partial file behind, and the views are enabled again.
  EXPECT_FALSE(std::filesystem::exists(local_.Path("big.bin")));
  EXPECT_TRUE(Find<QWidget>(dialog, "gbxRemoteView")->isEnabled());
  // Escape while idle does not close the dialog either.
  QTest::keyClick(&dialog, Qt::Key_Escape);
  EXPECT_TRUE(dialog.isVisible());
  Find<QPushButton>(dialog, "btnConnect")->click();
}

// Closing while a download runs asks first: No keeps everything running, Yes cancels, disconnects
// and closes.
TEST_F(FtpDialogTest, ClosingDuringADownloadAsksThenCancelsDisconnectsAndCloses) {
  std::unique_ptr<PyFtpServer> slow = SlowServer();
  TfrmFtp dialog(record_.Data(), &keyring_);
  ConnectAndSelectBigFile(dialog);
  // Both answers are queued inside the timer, each just before the close call whose box it
  // answers.
  QTimer::singleShot(500, &dialog, [&] {
    boxes_.Answer(MsgBox::kIdNo);
    dialog.close();  // No: everything goes on
    EXPECT_TRUE(dialog.isVisible());
    boxes_.Answer(MsgBox::kIdYes);
    dialog.close();
  });
  Find<QToolButton>(dialog, "btnXfrDown")->click();
  // The second box is the one answered Yes; the first carried the same question and was answered
  // No.
  ASSERT_EQ(boxes_.Boxes().size(), 2u);
  EXPECT_EQ(boxes_.Boxes()[1].text, "Download is in progress. cancel download and exit?");
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_FALSE(dialog.IsConnected());
  EXPECT_TRUE(Find<QPlainTextEdit>(dialog, "mmoFtp")->toPlainText().contains("Download Canceled."));
}

// The local list is filtered by mask, the selected file is sent to the trash, and the up button
// climbs to the parent folder and then to the drives.
TEST_F(FtpDialogTest, LocalListFiltersGoesUpAndDeletesToTheTrash) {
  local_.Write("album/page.htm", "h");
  local_.Write("album/photo.jpg", "j");
  local_.Write("album/notes.txt", "t");
  local_.Write("album/sub/x.txt", "x");
  TfrmFtp dialog(record_.Data(), &keyring_);
  dialog.show();
  auto* lvLocal = Find<QTreeWidget>(dialog, "lvLocal");
  auto* path = Find<QComboBox>(dialog, "cboLocalPath");
  auto* filter = Find<QComboBox>(dialog, "cboLocalFilter");

  path->insertItem(0, QString::fromStdString(local_.Path("album")));
  path->setCurrentIndex(0);
  Q_EMIT path->activated(0);
  // Folders come first, then files, each group sorted by name.
  EXPECT_EQ(ItemNames(*lvLocal), (QStringList{"img", "sub", "index.htm", "notes.txt", "page.htm", "photo.jpg"}));

  // Two masks joined by a colon: each kind once, and no folder that matches neither.
  filter->insertItem(0, "*.htm:*.jpg");
  filter->setCurrentIndex(0);
  Q_EMIT filter->activated(0);
  EXPECT_EQ(ItemNames(*lvLocal), (QStringList{"index.htm", "page.htm", "photo.jpg"}));

  ASSERT_TRUE(SelectOnly(*lvLocal, "page.htm"));
  boxes_.Answer(MsgBox::kIdYes);
  Find<QToolButton>(dialog, "btnLclDel")->click();
  EXPECT_EQ(boxes_.Boxes().back().text, "Delete selected local files?");
  EXPECT_FALSE(std::filesystem::exists(local_.Path("album/page.htm")));
  EXPECT_EQ(ItemNames(*lvLocal), (QStringList{"index.htm", "photo.jpg"}));

  // Up from a folder lists its parent; up from a folder under the root
  // shows the drives.
  auto* up = Find<QToolButton>(dialog, "btnLocalUp");
  // Up from album lists local_ and puts its path in the path box.
  up->click();
  EXPECT_EQ(path->currentText().toStdString(), local_.path());
  // /tmp sits directly under the root, so going up lists only "/", with no parent left, and the up
  // button turns disabled.
  path->insertItem(0, "/tmp");
  path->setCurrentIndex(0);
  Q_EMIT path->activated(0);
  up->click();
  EXPECT_EQ(ItemNames(*lvLocal), QStringList{"/"});
  EXPECT_FALSE(up->isEnabled());
}

// The stored placement is off screen and too small; showing the dialog pulls it back to the origin
// and raises it to the minimum size.
TEST_F(FtpDialogTest, StoredPlacementIsKeptOnScreenAndAboveTheMinimumSize) {
  {
    FtpDataFile file("Glimmerax", &keyring_);
    FtpDialogState state;
    state.Left = -40;
    state.Top = -3;
    state.Width = 300;
    state.Height = 200;
    // The inner scope destroys the file object before the dialog reads the same settings.
    ASSERT_TRUE(file.WriteSettings(state));
  }
  TfrmFtp dialog(record_.Data(), &keyring_);
  dialog.show();
  // Negative left and top (-40 and -3) are clamped to 0, 0.
  EXPECT_EQ(dialog.pos(), QPoint(0, 0));
  // 300 by 200 is below the minimum, so the dialog takes its minimum size, which is at least 475
  // by 350.
  EXPECT_EQ(dialog.size(), dialog.minimumSize());
  EXPECT_GE(dialog.width(), 475);
  EXPECT_GE(dialog.height(), 350);
  ExpectCaptionsWhole(dialog);
  glx::test::SaveScreenshot(dialog, "ftp_dialog_smallest");
  // The help menu's version entry is built from kVersionText.
  EXPECT_EQ(Find<QAction>(dialog, "pudVersionNumber")->text().toStdString(), "Version " + std::string(kVersionText));
}

// Leaving for another program and coming back keeps the folders shown:
// rename and new folder act in the remote sub-folder the list shows.
TEST_F(FtpDialogTest, SwitchingWindowsKeepsTheFoldersCommandsActOn) {
  TfrmFtp dialog(record_.Data(), &keyring_);
  dialog.show();
  Find<QPushButton>(dialog, "btnConnect")->click();
  ASSERT_TRUE(dialog.IsConnected());
  auto* lvRemote = Find<QTreeWidget>(dialog, "lvRemote");
  ASSERT_TRUE(SelectOnly(*lvRemote, "pics"));
  Q_EMIT lvRemote->itemDoubleClicked(lvRemote->currentItem(), 0);
  ASSERT_EQ(ItemNames(*lvRemote), QStringList{"a.jpg"});
  ShowLocalFolder(dialog, local_.Path("album"));

  // Deactivate and then activate, in the order a switch away and back delivers them.
  for (QEvent::Type type : {QEvent::WindowDeactivate, QEvent::WindowActivate}) {
    QEvent event(type);
    QApplication::sendEvent(&dialog, &event);
  }
  EXPECT_EQ(Find<QComboBox>(dialog, "cboRemotePath")->currentText(), "/pics");
  EXPECT_EQ(Find<QComboBox>(dialog, "cboLocalPath")->currentText().toStdString(), local_.Path("album"));
  EXPECT_TRUE(ItemNames(*Find<QTreeWidget>(dialog, "lvLocal")).contains("index.htm"));

  ASSERT_TRUE(SelectOnly(*lvRemote, "a.jpg"));
  // The rename and the new folder act in /pics, the folder still listed after the window switch.
  ASSERT_TRUE(EditInList(dialog, *lvRemote, "btnRmtRen", "b.jpg"));
  ASSERT_TRUE(QtWaitUntil([&] { return std::filesystem::exists(remote_.Path("pics/b.jpg")); }, kDeadline, "the rename in pics"));
  ASSERT_TRUE(EditInList(dialog, *lvRemote, "btnRmtMkDir", "thumbs"));
  ASSERT_TRUE(QtWaitUntil([&] { return std::filesystem::is_directory(remote_.Path("pics/thumbs")); }, kDeadline, "the new folder in pics"));
  EXPECT_TRUE(ItemNames(*lvRemote).contains("b.jpg"));
  EXPECT_TRUE(ItemNames(*lvRemote).contains("thumbs"));
  // No b.jpg at the root confirms the rename went to the sub-folder.
  EXPECT_FALSE(std::filesystem::exists(remote_.Path("b.jpg")));
  Find<QPushButton>(dialog, "btnConnect")->click();
}

// A local rename onto a name that exists is refused with a box; both files keep their contents,
// and a free name still renames.
TEST_F(FtpDialogTest, LocalRenameOntoAnExistingNameIsRefusedAndKeepsBothFiles) {
  local_.Write("album/other.htm", "other");
  TfrmFtp dialog(record_.Data(), &keyring_);
  dialog.show();
  ShowLocalFolder(dialog, local_.Path("album"));
  auto* lvLocal = Find<QTreeWidget>(dialog, "lvLocal");
  ASSERT_TRUE(SelectOnly(*lvLocal, "index.htm"));
  ASSERT_TRUE(EditInList(dialog, *lvLocal, "btnLclRen", "other.htm"));
  ASSERT_TRUE(QtWaitUntil([&] { return !boxes_.Boxes().empty(); }, kDeadline, "a message box"));
  // rfind with position 0 tests that the text starts with the message; any text after it is not
  // checked.
  EXPECT_EQ(boxes_.Boxes()[0].text.rfind("Cannot rename index.htm to other.htm.", 0), 0u)
      << boxes_.Boxes()[0].text;
  EXPECT_EQ(glx::test::ReadFileBytes(local_.Path("album/index.htm")), "<html></html>");
  EXPECT_EQ(glx::test::ReadFileBytes(local_.Path("album/other.htm")), "other");
  // The list is unchanged, other.htm included, and there is no duplicate of index.htm.
  EXPECT_EQ(ItemNames(*lvLocal), (QStringList{"img", "index.htm", "other.htm"}));

  ASSERT_TRUE(EditInList(dialog, *lvLocal, "btnLclRen", "start.htm"));
  ASSERT_TRUE(QtWaitUntil([&] { return std::filesystem::exists(local_.Path("album/start.htm")); }, kDeadline, "the local rename"));
  EXPECT_EQ(glx::test::ReadFileBytes(local_.Path("album/start.htm")), "<html></html>");
}

// A file name holding a byte that is not valid UTF-8 is still found, deleted and moved to the
// trash.
TEST_F(FtpDialogTest, ALocalNameThatIsNotUtf8IsDeletedToo) {
  const std::string latin1 = "caf\xe9.jpg";
  local_.Write("album/" + latin1, "j");
  TfrmFtp dialog(record_.Data(), &keyring_);
  dialog.show();
  ShowLocalFolder(dialog, local_.Path("album"));
  auto* lvLocal = Find<QTreeWidget>(dialog, "lvLocal");
  // The list item is matched by the name read as Latin-1.
  ASSERT_TRUE(SelectOnly(*lvLocal, QString::fromLatin1(latin1.data())));
  boxes_.Answer(MsgBox::kIdYes);
  Find<QToolButton>(dialog, "btnLclDel")->click();
  EXPECT_FALSE(std::filesystem::exists(local_.Path("album/" + latin1)));
  // The deleted file lands in the trash under home_, with its raw name and its bytes kept.
  EXPECT_EQ(glx::test::ReadFileBytes(home_.Path("data/Trash/files/" + latin1)), "j");
  EXPECT_EQ(ItemNames(*lvLocal), (QStringList{"img", "index.htm"}));
  // The only box is the delete confirmation; no error box follows it.
  EXPECT_EQ(boxes_.Boxes().size(), 1u);
}

// The server renames over whatever holds the new name, so the dialog checks
// a fresh listing first: a name the list shows, one that came to the server
// after the listing, an empty folder (a folder renamed onto it would take
// its place) and a path into another folder are all refused, and
// everything keeps its bytes.
TEST_F(FtpDialogTest, ARemoteRenameNeverReplacesWhatTheServerHolds) {
  // other.txt and the empty folder exist before connecting, so they appear in the listing.
  remote_.Write("other.txt", "other");
  std::filesystem::create_directories(remote_.Path("empty"));
  TfrmFtp dialog(record_.Data(), &keyring_);
  // As a desktop shows it: the rename editor and its end meet real focus moves.
  ASSERT_TRUE(glx::test::ShowActive(dialog));
  Find<QPushButton>(dialog, "btnConnect")->click();
  ASSERT_TRUE(dialog.IsConnected());
  auto* lvRemote = Find<QTreeWidget>(dialog, "lvRemote");
  // Written after the listing, so the list does not show late.txt and only a fresh listing can
  // catch it.
  remote_.Write("late.txt", "late");
  ASSERT_FALSE(ItemNames(*lvRemote).contains("late.txt"));

  const char* const kTaken = "A file or folder of that name already exists.";
  struct Case {
    const char* from;
    const char* to;
    const char* reason;
  };
  // Each case is refused with its reason, and the list stays as it was before the attempt.
  for (const Case& c : {Case{"hello.txt", "other.txt", kTaken}, Case{"hello.txt", "late.txt", kTaken},
                        Case{"pics", "empty", kTaken}, Case{"hello.txt", "pics/a.jpg", "A name cannot hold \"/\"."}}) {
    SCOPED_TRACE(c.to);
    const QStringList shown = ItemNames(*lvRemote);
    const size_t before = boxes_.Boxes().size();
    ASSERT_TRUE(SelectOnly(*lvRemote, c.from));
    ASSERT_TRUE(EditInList(dialog, *lvRemote, "btnRmtRen", c.to));
    // Waits for one more box than before, then checks that exactly one was added.
    ASSERT_TRUE(QtWaitUntil([&] { return boxes_.Boxes().size() > before; }, kDeadline, "the refusal"));
    ASSERT_EQ(boxes_.Boxes().size(), before + 1);
    EXPECT_EQ(boxes_.Boxes().back().text, std::string("Cannot rename ") + c.from + " to " + c.to + ".\n\n" + c.reason);
    EXPECT_EQ(ItemNames(*lvRemote), shown);
  }
  EXPECT_EQ(glx::test::ReadFileBytes(remote_.Path("hello.txt")), "hi there\r\n");
  EXPECT_EQ(glx::test::ReadFileBytes(remote_.Path("other.txt")), "other");
  EXPECT_EQ(glx::test::ReadFileBytes(remote_.Path("late.txt")), "late");
  EXPECT_EQ(glx::test::ReadFileBytes(remote_.Path("pics/a.jpg")), "jpeg");
  // The empty folder is still empty, so pics was not renamed onto it.
  EXPECT_TRUE(std::filesystem::is_empty(remote_.Path("empty")));
  Find<QPushButton>(dialog, "btnConnect")->click();
}

// Cut and paste (a drop on a folder is the same move) leaves a file whose
// name the target folder holds where it is, moves the others, and says
// once which were not moved: into a sub-folder, and back up into the
// folder the list shows.
TEST_F(FtpDialogTest, AMoveLeavesWhatTheTargetFolderHoldsAndNamesItOnce) {
  remote_.Write("notes.txt", "notes");
  remote_.Write("docs/hello.txt", "kept");
  TfrmFtp dialog(record_.Data(), &keyring_);
  dialog.show();
  Find<QPushButton>(dialog, "btnConnect")->click();
  ASSERT_TRUE(dialog.IsConnected());
  auto* lvRemote = Find<QTreeWidget>(dialog, "lvRemote");
  auto* menu = Find<QMenu>(dialog, "popupLvRemote");

  // Clears any selection first so that exactly the two named files are cut.
  lvRemote->clearSelection();
  for (const char* name : {"hello.txt", "notes.txt"})
    for (QTreeWidgetItem* item : lvRemote->findItems(name, Qt::MatchExactly)) item->setSelected(true);
  menu->findChild<QAction*>("purCut")->trigger();
  ASSERT_TRUE(SelectOnly(*lvRemote, "docs"));
  menu->findChild<QAction*>("purPaste")->trigger();
  ASSERT_EQ(boxes_.Boxes().size(), 1u);
  EXPECT_EQ(boxes_.Boxes()[0].text,
            "Cannot rename /hello.txt to /docs/hello.txt.\n\nA file or folder of that name already exists.\n\n"
            "The other items were moved.");
  EXPECT_EQ(glx::test::ReadFileBytes(remote_.Path("docs/hello.txt")), "kept");
  EXPECT_EQ(glx::test::ReadFileBytes(remote_.Path("hello.txt")), "hi there\r\n");
  EXPECT_EQ(glx::test::ReadFileBytes(remote_.Path("docs/notes.txt")), "notes");
  EXPECT_EQ(ItemNames(*lvRemote), (QStringList{"docs", "pics", "hello.txt"}));
  // The log names the file that was not moved.
  EXPECT_TRUE(Find<QPlainTextEdit>(dialog, "mmoFtp")->toPlainText().contains(".  hello.txt not moved"));

  ASSERT_TRUE(SelectOnly(*lvRemote, "docs"));
  Q_EMIT lvRemote->itemDoubleClicked(lvRemote->currentItem(), 0);
  ASSERT_EQ(ItemNames(*lvRemote), (QStringList{"hello.txt", "notes.txt"}));
  ASSERT_TRUE(SelectOnly(*lvRemote, "hello.txt"));
  menu->findChild<QAction*>("purCut")->trigger();
  // Cut inside docs, then paste at the root, which already holds hello.txt.
  Find<QToolButton>(dialog, "btnRemoteUp")->click();
  // With nothing selected, the paste targets the folder the list shows, here the root.
  lvRemote->clearSelection();
  menu->findChild<QAction*>("purPaste")->trigger();
  ASSERT_EQ(boxes_.Boxes().size(), 2u);
  EXPECT_EQ(boxes_.Boxes()[1].text,
            "Cannot rename /docs/hello.txt to /hello.txt.\n\nA file or folder of that name already exists.");
  EXPECT_EQ(glx::test::ReadFileBytes(remote_.Path("docs/hello.txt")), "kept");
  EXPECT_EQ(glx::test::ReadFileBytes(remote_.Path("hello.txt")), "hi there\r\n");
  Find<QPushButton>(dialog, "btnConnect")->click();
}

// An edit that leaves the name as it was (a blank typed at its end is
// trimmed) renames nothing and says nothing, on either side.
TEST_F(FtpDialogTest, AnUnchangedNameIsNoRename) {
  TfrmFtp dialog(record_.Data(), &keyring_);
  ASSERT_TRUE(glx::test::ShowActive(dialog));
  ShowLocalFolder(dialog, local_.Path("album"));
  Find<QPushButton>(dialog, "btnConnect")->click();
  ASSERT_TRUE(dialog.IsConnected());
  struct Case {
    const char* list;
    const char* button;
    const char* name;
    const char* typed;
  };
  for (const Case& c : {Case{"lvLocal", "btnLclRen", "index.htm", "index.htm"},
                        Case{"lvLocal", "btnLclRen", "index.htm", "index.htm "},
                        Case{"lvRemote", "btnRmtRen", "hello.txt", "hello.txt"},
                        Case{"lvRemote", "btnRmtRen", "hello.txt", " hello.txt "}}) {
    SCOPED_TRACE(std::string(c.list) + " '" + c.typed + "'");
    auto* list = Find<QTreeWidget>(dialog, c.list);
    const QStringList shown = ItemNames(*list);
    ASSERT_TRUE(SelectOnly(*list, c.name));
    ASSERT_TRUE(EditInList(dialog, *list, c.button, c.typed));
    // The rename would run once the editor is gone.
    QTest::qWait(100);
    // The streamed text runs only when the check fails, which is when a box exists.
    EXPECT_TRUE(boxes_.Boxes().empty()) << boxes_.Boxes().front().text;
    EXPECT_EQ(ItemNames(*list), shown);
    // The rename button is enabled again after the edit ends.
    EXPECT_TRUE(Find<QToolButton>(dialog, c.button)->isEnabled());
  }
  EXPECT_EQ(glx::test::ReadFileBytes(local_.Path("album/index.htm")), "<html></html>");
  EXPECT_EQ(glx::test::ReadFileBytes(remote_.Path("hello.txt")), "hi there\r\n");
  Find<QPushButton>(dialog, "btnConnect")->click();
}

// With a maximum idle time the remote list is listed again now and then;
// while a name is being typed there that waits, and comes once the edit
// has ended.
TEST_F(FtpDialogTest, TheKeepAliveRefreshWaitsForANameBeingTyped) {
  WriteKeepAliveProfile();
  struct Case {
    const char* button;
    const char* name;
    const char* made;
  };
  for (const Case& c : {Case{"btnRmtRen", "hello.txt", "renamed.txt"}, Case{"btnRmtMkDir", nullptr, "made"}}) {
    SCOPED_TRACE(c.button);
    TfrmFtp dialog(record_.Data(), &keyring_);
    ASSERT_TRUE(glx::test::ShowActive(dialog));
    Find<QPushButton>(dialog, "btnConnect")->click();
    ASSERT_TRUE(dialog.IsConnected());
    auto* lvRemote = Find<QTreeWidget>(dialog, "lvRemote");
    if (c.name != nullptr) {
      ASSERT_TRUE(SelectOnly(*lvRemote, c.name));
    }
    Find<QToolButton>(dialog, c.button)->click();
    auto* editor = lvRemote->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->setText(c.made);
    // Written on the server after the listing, so only a refresh can show it.
    remote_.Write("fresh.txt", "f");
    TickIdle(dialog, 5);
    // The same editor is still in place, so no refresh rebuilt the list while the name was being
    // typed.
    ASSERT_EQ(lvRemote->findChild<QLineEdit*>(), editor);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_FALSE(ItemNames(*lvRemote).contains("fresh.txt"));
    QTest::keyClick(editor, Qt::Key_Return);
    ASSERT_TRUE(QtWaitUntil([&] { return std::filesystem::exists(remote_.Path(c.made)); }, kDeadline,
                            "the name typed to be made"));
    ASSERT_TRUE(QtWaitUntil([&] { return ItemNames(*lvRemote).contains(c.made); }, kDeadline, "the new name listed"));
    // Now that the edit has ended, five more ticks pass the limit, and the refresh shows
    // fresh.txt.
    TickIdle(dialog, 5);
    EXPECT_TRUE(ItemNames(*lvRemote).contains("fresh.txt"));
    Find<QPushButton>(dialog, "btnConnect")->click();
    // Removed so the next case starts from the same remote folder.
    std::filesystem::remove(remote_.Path("fresh.txt"));
  }
}

// A remote filter chosen while the worker reads a large local folder is
// applied once the read is done; before, the listing did not run, the
// remote list stayed empty and a box said the mask was invalid.
TEST_F(FtpDialogTest, ARemoteFilterChosenWhileTheLocalFolderIsReadIsApplied) {
  // 3000 files make the local read long enough for the zero-delay timer to fire while it is still
  // running.
  for (int n = 0; n < 3000; ++n) local_.Write("photo" + std::to_string(n) + ".jpg", "x");
  TfrmFtp dialog(record_.Data(), &keyring_);
  ASSERT_TRUE(glx::test::ShowActive(dialog));
  Find<QPushButton>(dialog, "btnConnect")->click();
  ASSERT_TRUE(dialog.IsConnected());
  auto* lvRemote = Find<QTreeWidget>(dialog, "lvRemote");
  ASSERT_TRUE(ItemNames(*lvRemote).contains("hello.txt"));
  auto* filter = Find<QComboBox>(dialog, "cboRemoteFilter");
  bool busy = false;
  // Fires while btnLclRef's click is still being handled; busy records that Connect was disabled,
  // meaning the read was still in progress.
  QTimer::singleShot(0, &dialog, [&] {
    busy = !Find<QPushButton>(dialog, "btnConnect")->isEnabled();
    filter->addItem("*.txt");
    filter->setCurrentIndex(filter->count() - 1);
    Q_EMIT filter->activated(filter->currentIndex());
  });
  Find<QToolButton>(dialog, "btnLclRef")->click();
  EXPECT_TRUE(busy) << "the filter was chosen after the folder was read";
  // Only hello.txt matches *.txt; on failure the list and the chosen filter are printed.
  ASSERT_TRUE(QtWaitUntil([&] { return ItemNames(*lvRemote) == QStringList{"hello.txt"}; }, kDeadline,
                          "the remote list with the filter applied"))
      << ItemNames(*lvRemote).join("|").toStdString() << " filter " << filter->currentText().toStdString();
  // No box at all, in particular none saying the mask is invalid.
  EXPECT_TRUE(boxes_.Boxes().empty()) << boxes_.Boxes().front().text;
  Find<QPushButton>(dialog, "btnConnect")->click();
}

// Browsing local folders sends the server nothing: the keep-alive still
// refreshes the remote list once the connection has been idle long enough.
TEST_F(FtpDialogTest, LocalListingsLeaveTheKeepAliveCounting) {
  WriteKeepAliveProfile();
  TfrmFtp dialog(record_.Data(), &keyring_);
  ASSERT_TRUE(glx::test::ShowActive(dialog));
  Find<QPushButton>(dialog, "btnConnect")->click();
  ASSERT_TRUE(dialog.IsConnected());
  remote_.Write("fresh.txt", "f");
  // Four ticks against a maximum idle time of 1 pass the limit, even with a local refresh before
  // every tick.
  for (int i = 0; i < 4; ++i) {
    Find<QToolButton>(dialog, "btnLclRef")->click();
    TickIdle(dialog, 1);
  }
  EXPECT_TRUE(ItemNames(*Find<QTreeWidget>(dialog, "lvRemote")).contains("fresh.txt"));
  Find<QPushButton>(dialog, "btnConnect")->click();
}

}  // namespace
}  // namespace glx::ftp
