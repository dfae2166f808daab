// libferrylink.so as the gallery builder meets it: loaded by absolute path
// from the program folder, its entry called with the host record, and the
// main window's launcher asking it before the main window closes.

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <QDialog>
#include <QPushButton>
#include <QTimer>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>

#include "FtpDialogDriver.h"
#include "FtpTestServers.h"
#include "PrivateHome.h"
#include "support/RecordingMessageHost.h"
#include "ftp/profiles/FtpDataFile.h"
#include "ftp/profiles/FtpDialogInit.h"
#include "mainwindow/app/FtpLauncher.h"

namespace glx {
namespace {

using ftp::FtpDialogInit;
using ftp::FtpDialogInitView;
using test::FindTopLevel;

constexpr char kProgramDir[] = GLX_PROGRAM_DIR "/";

using EntryFn = void (*)(unsigned char*);

// The library, loaded once for the whole run as the launcher does.
EntryFn Entry() {
  static void* library = dlopen((std::string(kProgramDir) + "libferrylink.so").c_str(),
                                RTLD_NOW | RTLD_LOCAL);
  return library ? reinterpret_cast<EntryFn>(dlsym(library, "_ShowFtpDialog")) : nullptr;
}

// Closes the dialog through the record's callback as soon as it announces itself.
extern "C" void CloseAtOnce(void* record) {
  QTimer::singleShot(0, [record] {
    FtpDialogInitView init(static_cast<unsigned char*>(record));
    auto close = init.Slot<ftp::FtpCloseFn>(FtpDialogInit::kClose);
    if (close != nullptr) close(init.Slot<void*>(FtpDialogInit::kDialogContext));
  });
}

// How many closes came while the dialog was still reading its local
// folder (its Connect button is off meanwhile).
int closes_while_busy = 0;
void NoteWhetherBusy(QWidget& dialog) {
  if (!dialog.findChild<QPushButton*>("btnConnect")->isEnabled()) ++closes_while_busy;
}

// Closes the dialog's window, as its title bar does, as soon as it
// announces itself.
extern "C" void CloseWindowAtOnce(void*) {
  QTimer::singleShot(0, [] {
    QWidget* dialog = FindTopLevel("frmFtp");
    if (dialog == nullptr) return;
    NoteWhetherBusy(*dialog);
    dialog->close();
  });
}

// Closes the dialog through the record's callback, as the host does, as
// soon as it announces itself.
extern "C" void HostClosesAtOnce(void* record) {
  QTimer::singleShot(0, [record] {
    if (QWidget* dialog = FindTopLevel("frmFtp")) NoteWhetherBusy(*dialog);
    FtpDialogInitView init(static_cast<unsigned char*>(record));
    auto close = init.Slot<ftp::FtpCloseFn>(FtpDialogInit::kClose);
    if (close != nullptr) close(init.Slot<void*>(FtpDialogInit::kDialogContext));
  });
}

class FtpEntryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // No desktop keyring: nothing may wait for one.
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    ASSERT_NE(Entry(), nullptr) << dlerror();
  }
  test::PrivateHome home_;
};

TEST_F(FtpEntryTest, NullRecordReturnsAtOnceShowingNothing) {
  Entry()(nullptr);
  EXPECT_EQ(FindTopLevel("frmFtp"), nullptr);
}

TEST_F(FtpEntryTest, ProgramFolderGetsItsSeparatorOnlyWhenItFits) {
  for (size_t length : {254u, 255u}) {
    FtpDialogInit record;
    FtpDialogInitView init(record.Data());
    const std::string folder = "/" + std::string(length - 1, 'p');
    init.SetText(FtpDialogInit::kProductName, "Glimmerax");
    init.SetText(FtpDialogInit::kProgramFolder, folder);
    init.SetText(FtpDialogInit::kLogFolder, "/logs");
    init.SetSlot<void*>(FtpDialogInit::kHostContext, record.Data());
    init.SetSlot<ftp::FtpDialogOpenedFn>(FtpDialogInit::kDialogOpened, &CloseAtOnce);
    Entry()(record.Data());
    EXPECT_EQ(init.Text(FtpDialogInit::kProgramFolder), length == 254 ? folder + "/" : folder);
    EXPECT_EQ(init.Text(FtpDialogInit::kLogFolder), "/logs");
    // The dialog's callbacks are gone with it.
    EXPECT_EQ(init.Slot<void*>(FtpDialogInit::kCanClose), nullptr);
    EXPECT_EQ(FindTopLevel("frmFtp"), nullptr);
  }
}

// Before, a close during the first listing was lost and the dialog stayed
// open for good; the host's close reached it in the same moment. Both
// closes must come while the folder is read, or the test shows nothing.
TEST_F(FtpEntryTest, AClosedWindowOrAHostCloseWaitsForTheLocalFolderToBeRead) {
  closes_while_busy = 0;
  test::ScratchFolder photos;
  for (int n = 0; n < 3000; ++n) std::ofstream(photos.path() + "/photo" + std::to_string(n) + ".jpg") << "x";
  {
    ftp::FtpDataFile file("Glimmerax", nullptr);
    ftp::TProfile profile = test::GuestProfile("Guest", 21, photos.path());
    ASSERT_TRUE(file.WriteProfile(profile));
  }
  for (const ftp::FtpDialogOpenedFn closer : {&CloseWindowAtOnce, &HostClosesAtOnce}) {
    FtpDialogInit record;
    FtpDialogInitView init(record.Data());
    init.SetText(FtpDialogInit::kProductName, "Glimmerax");
    init.SetSlot<void*>(FtpDialogInit::kHostContext, record.Data());
    init.SetSlot<ftp::FtpDialogOpenedFn>(FtpDialogInit::kDialogOpened, closer);
    QTimer guard;
    guard.setSingleShot(true);
    guard.callOnTimeout([] {
      ADD_FAILURE() << "The dialog stayed open.";
      if (auto* dialog = qobject_cast<QDialog*>(FindTopLevel("frmFtp"))) dialog->done(QDialog::Rejected);
    });
    guard.start(std::chrono::seconds(20));
    Entry()(record.Data());
    EXPECT_EQ(FindTopLevel("frmFtp"), nullptr);
  }
  EXPECT_EQ(closes_while_busy, 2) << "a close came after the folder was read";
}

class LauncherHost : public IFtpLauncherHost {
 public:
  explicit LauncherHost(std::string folder) : folder_(std::move(folder)) {}
  std::string ProgramFolder() const override { return folder_; }
  std::string LibraryFolder() const override { return folder_; }
  std::string ProjectSourceFolder() const override { return {}; }
  std::string HelpFilePath() const override { return {}; }
  QWidget* Window() override { return nullptr; }

 private:
  std::string folder_;
};

TEST_F(FtpEntryTest, LauncherRefusesTheCloseWhileConnectedAndTheDialogKeepsItsRecords) {
  test::ScratchFolder root;
  test::PyFtpServer server(root.path());
  ASSERT_NE(server.port(), 0);
  {
    ftp::FtpDataFile file(FtpLauncher::kProductName, nullptr);
    ftp::TProfile profile = test::GuestProfile("Guest", server.port());
    ASSERT_TRUE(file.WriteProfile(profile));
    ASSERT_TRUE(file.SetDateTimeFormat("yyyy-mm-dd hh:nn"));
  }
  test::RecordingMessageHost boxes;
  LauncherHost host(kProgramDir);
  FtpLauncher launcher(host);
  bool drove = false;
  std::function<void()> drive = [&] {
    QWidget* dialog = FindTopLevel("frmFtp");
    ASSERT_NE(dialog, nullptr);
    auto* connect = dialog->findChild<QPushButton*>("btnConnect");
    // The dialog reads its local folder on the worker as it opens; its
    // commands wait for that.
    if (!connect->isEnabled()) {
      QTimer::singleShot(10, drive);
      return;
    }
    EXPECT_TRUE(launcher.IsFtpDialogOpen());
    launcher.Launch();  // a second command while the dialog shows does nothing
    connect->click();
    EXPECT_EQ(connect->text(), "Disconnect");
    EXPECT_FALSE(launcher.CanClose());
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text,
              "The FTP Client is connected or has a dialog open.     \r\n"
              "Close the FTP Client before closing Glimmerax.");
    EXPECT_EQ(boxes.Boxes()[0].style, MsgBox::kIconInformation);
    connect->click();
    EXPECT_TRUE(launcher.CanClose());
    dialog->findChild<QPushButton*>("btnClose")->click();
    drove = true;
  };
  QTimer::singleShot(0, drive);
  launcher.Launch();
  EXPECT_TRUE(drove);
  EXPECT_FALSE(launcher.IsFtpDialogOpen());
  EXPECT_TRUE(launcher.CanClose());

  ftp::FtpDataFile file(FtpLauncher::kProductName, nullptr);
  ftp::FtpDialogState state;
  EXPECT_TRUE(file.ReadSettings(state));
  EXPECT_GE(state.Width, 475);
  EXPECT_EQ(file.ReadDword(ftp::FtpRecord::SimplifiedMessages, 7), 1u);
  EXPECT_EQ(file.ReadDword(ftp::FtpRecord::Animation, 7), 0u);
  EXPECT_EQ(file.GetDateTimeFormat(), "yyyy-mm-dd hh:nn");
}

TEST(FtpLauncherRecord, HoldsTheHostsTextsAndLeavesOverlongPathsEmpty) {
  struct Case {
    std::string source;
    std::string expected;
  };
  const std::string fits = "/" + std::string(254, 's');
  const Case cases[] = {{"/photos/trip", "/photos/trip"}, {"", ""}, {fits, fits}, {fits + "x", ""}};
  for (const Case& c : cases) {
    struct Host : LauncherHost {
      explicit Host(std::string source) : LauncherHost("/opt/glimmerax/"), source_(std::move(source)) {}
      std::string ProjectSourceFolder() const override { return source_; }
      std::string source_;
    } host(c.source);
    FtpLauncher launcher(host);
    FtpDialogInit record;
    launcher.FillRecord(record.Data());
    FtpDialogInitView init(record.Data());
    EXPECT_EQ(init.Text(FtpDialogInit::kLogFolder), c.expected) << c.source.size();
    EXPECT_EQ(init.Text(FtpDialogInit::kCaption), "Glimmerax FTP");
    EXPECT_EQ(init.Text(FtpDialogInit::kProductName), "Glimmerax");
    EXPECT_EQ(init.Text(FtpDialogInit::kProgramFolder), "/opt/glimmerax/");
    EXPECT_EQ(init.Text(FtpDialogInit::kHelpFile), "");
    EXPECT_EQ(init.Text(FtpDialogInit::kHelpWindow), "main");
    // Window and icon handles do not exist here: zero.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(record.Data()[i], 0);
  }
}

TEST_F(FtpEntryTest, LauncherWithoutTheLibraryShowsNothing) {
  test::ScratchFolder empty;
  LauncherHost host(empty.path() + "/");
  FtpLauncher launcher(host);
  launcher.Launch();
  EXPECT_FALSE(launcher.IsFtpDialogOpen());
  EXPECT_EQ(FindTopLevel("frmFtp"), nullptr);
  // A relative folder is never searched.
  LauncherHost relative("program/");
  FtpLauncher second(relative);
  second.Launch();
  EXPECT_EQ(FindTopLevel("frmFtp"), nullptr);
}

}  // namespace
}  // namespace glx
