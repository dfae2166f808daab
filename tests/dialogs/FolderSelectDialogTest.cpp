/*
 * Tests TdlgSelectFolderEx and the SelectFolder wrapper around it, and at the end the audio file
 * chooser helpers. SelectFolder runs the dialog through FakeModalRunner and keeps its window
 * placement in CConfig, under one key with the preview and another without. The queued callbacks
 * run in the order the code opens dialogs, so answers for message boxes opened by OK are queued
 * after the dialog's own callback. With the preview on, the dialog's FolderPreviewWorker loads
 * thumbnails of the listed folder. FakeChoosers supplies scripted chooser answers and records each
 * request the code makes.
 */
#include "dialogs/folders/FolderSelectDialog.h"

#include <gtest/gtest.h>

#include <QEventLoop>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <filesystem>
#include <vector>

#include "FakeChoosers.h"
#include "FakeModalRunner.h"
#include "PrivateHome.h"
#include "Screenshot.h"
#include "dialogs/folders/FolderPreviewWorker.h"
#include "gui/services/MainThreadWaker.h"
#include "dialogs/folders/SelectFolder.h"
#include "model/imaging/Image.h"
#include "model/imaging/pixels/ImageGeometry.h"
#include "model/settings/Config.h"
#include "model/settings/ConfigRecords.h"
#include "model/system/files/UserFolders.h"
#include "model/thumbnails/ThumbnailFile.h"

namespace glx {
namespace fs = std::filesystem;
namespace {

void MakeImage(const std::string& path, uint32_t width, uint32_t height) {
  std::vector<uint8_t> rgb(static_cast<size_t>(width) * height * 3);
  // A byte pattern rather than one colour, so the images are not uniform. The value i * 7 / 3 is
  // truncated to 8 bits.
  for (size_t i = 0; i < rgb.size(); ++i) rgb[i] = static_cast<uint8_t>(i * 7 / 3);
  CImage image;
  image.SetPixels(rgb.data(), width, height);
  // Parent folders are created first, so callers can name images in folders that do not exist yet.
  fs::create_directories(fs::path(path).parent_path());
  ASSERT_TRUE(image.SavePng(path, width, height, kNotRotated));
}

class FolderSelectDialogTest : public ::testing::Test {
 protected:
  template <typename T>
  static T* Find(QDialog& dialog, const char* name) {
    return dialog.findChild<T*>(QString::fromLatin1(name));
  }
  QString Q(const std::string& relative) const { return home.QPath(relative); }

  test::PrivateHome home;
  test::FakeModalRunner runner;
  MainThreadWaker waker_;  // delivers the loader's reports
};

// ProposedFolder joins the listed folder and the typed name with exactly one separator. An empty
// name proposes the listed folder itself, and an empty listed folder proposes nothing.
TEST(FolderSelectProposal, OneSeparatorJoinsTheTypedNameToTheListedFolder) {
  const struct {
    const char* listed;
    const char* name;
    const char* proposed;
  } cases[] = {
      {"/pictures", "Albums", "/pictures/Albums"},
      {"/pictures", "/Albums", "/pictures/Albums"},
      {"/", "Albums", "/Albums"},
      {"/pictures/", "Albums", "/pictures/Albums"},
      {"/pictures", "", "/pictures"},
      {"", "Albums", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TdlgSelectFolderEx::ProposedFolder(c.listed, c.name), QString::fromLatin1(c.proposed))
        << c.listed << " + " << c.name;
}

// Cancelling returns false and leaves the folder string as passed in. The 420x360 placement is
// still stored under the key for the dialog without preview. The preview key stays unset because
// the preview was off.
TEST_F(FolderSelectDialogTest, CancelKeepsTheFolderAndStillStoresThePlacement) {
  fs::create_directories(home.Path("start"));
  runner.Queue([](QDialog& dialog) {
    dialog.move(40, 30);
    dialog.resize(420, 360);
    dialog.reject();
    return dialog.result();
  });
  QString folder = Q("start");
  EXPECT_FALSE(SelectFolder(nullptr, QString(), folder, false));
  EXPECT_EQ(folder, Q("start"));
  TWinPos stored;
  ASSERT_TRUE(CConfig().GetWinPos(cfg::kSelectFolderPos, stored));
  EXPECT_EQ(stored.Width, 420);
  EXPECT_EQ(stored.Height, 360);
  EXPECT_FALSE(CConfig().GetWinPos(cfg::kSelectFolderPreviewPos, stored));
}

// The stored preview placement opens the dialog at 500x400. Further[0] sets the folders pane to
// 220 wide, and that width is written back on close.
TEST_F(FolderSelectDialogTest, TheStoredPlacementOpensTheNextDialog) {
  fs::create_directories(home.Path("start"));
  TWinPos pos(50, 60, 500, 400);
  pos.Further[0] = 220;
  CConfig().SetWinPos(cfg::kSelectFolderPreviewPos, pos);
  QRect seen;
  int pane = 0;
  runner.Queue([&](QDialog& dialog) {
    seen = dialog.geometry();
    pane = Find<QWidget>(dialog, "pnlFolders")->width();
    dialog.reject();
    return dialog.result();
  });
  QString folder = Q("start");
  SelectFolder(nullptr, QStringLiteral("Select Source Folder"), folder, true);
  EXPECT_EQ(seen.size(), QSize(500, 400));
  EXPECT_EQ(pane, 220);
  TWinPos stored;
  ASSERT_TRUE(CConfig().GetWinPos(cfg::kSelectFolderPreviewPos, stored));
  EXPECT_EQ(stored.Further[0], 220);
}

// A position past the screen's bottom right corner is moved to width - 10, height - 40. On a
// 1920x1080 screen, the requested 2420,1580 becomes 1910,1040.
TEST_F(FolderSelectDialogTest, APlacementBeyondTheScreenIsPulledBack) {
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  TDlgSelectFolderExInit init;
  init.Folder = Q("");
  init.Preview = false;
  init.WinPos = TWinPos(screen.width() + 500, screen.height() + 500, 300, 300);
  QPoint seen;
  runner.Queue([&](QDialog& dialog) {
    seen = dialog.pos();
    dialog.reject();
    return dialog.result();
  });
  ShowSelectFolderDialog(init);
  EXPECT_EQ(seen, QPoint(screen.width() - 10, screen.height() - 40));
}

// A start folder that does not exist makes the dialog list the user's documents folder instead.
TEST_F(FolderSelectDialogTest, AMissingStartFolderOpensTheDocumentsFolder) {
  TdlgSelectFolderEx dialog;
  TDlgSelectFolderExInit init;
  init.Folder = Q("no/such/folder");
  dialog.Init(init);
  EXPECT_EQ(dialog.ListedFolder(), QString::fromStdString(GetMyDocumentsFolder()));
}

// Typing Albums proposes pictures/Albums, which does not exist, so OK asks first. The No answer
// leaves the dialog visible with result 0. The second OK gets Yes, which creates the folder and
// accepts it. The runner records three runs: the dialog, then the two message boxes. Run 1 is the
// first question, whose text starts with the proposed path.
TEST_F(FolderSelectDialogTest, OkOnAMissingProposalAsksAndNoKeepsTheDialogOpen) {
  fs::create_directories(home.Path("pictures"));
  bool stayed_open = false;
  runner.Queue([&](QDialog& dialog) {
    Find<QLineEdit>(dialog, "ebxNewFolder")->setText(QStringLiteral("Albums"));
    Find<QPushButton>(dialog, "btnOk")->click();  // answered No
    stayed_open = dialog.isVisible() && dialog.result() == 0;
    Find<QPushButton>(dialog, "btnOk")->click();  // answered Yes
    return dialog.result();
  });
  runner.Queue(test::FakeModalRunner::Press(QMessageBox::No));
  runner.Queue(test::FakeModalRunner::Press(QMessageBox::Yes));
  QString folder = Q("pictures");
  EXPECT_TRUE(SelectFolder(nullptr, QString(), folder, false));
  EXPECT_TRUE(stayed_open);
  EXPECT_EQ(folder, Q("pictures/Albums"));
  EXPECT_TRUE(fs::is_directory(home.Path("pictures/Albums")));
  ASSERT_EQ(runner.Runs().size(), 3u);
  EXPECT_EQ(runner.Runs()[1].title, "Select Folder");
  EXPECT_EQ(runner.Runs()[1].text,
            home.Path("pictures/Albums") + "\n\nThe selected folder does not exist. Create it?");
}

// With the preview off, the thumbnail pane is hidden and the worker never sees the folder, so no
// cache file appears in it.
TEST_F(FolderSelectDialogTest, WithoutPreviewNoFolderReachesTheLoader) {
  MakeImage(home.Path("photos/a.png"), 30, 20);
  runner.Queue([&](QDialog& dialog) {
    EXPECT_FALSE(Find<QWidget>(dialog, "pbThumbnails")->isVisible());
    test::SaveScreenshot(dialog, QStringLiteral("select_folder_dialog"));
    Find<QPushButton>(dialog, "btnOk")->click();
    return dialog.result();
  });
  QString folder = Q("photos");
  EXPECT_TRUE(SelectFolder(nullptr, QString(), folder, false));
  EXPECT_EQ(folder, Q("photos"));
  EXPECT_FALSE(fs::exists(home.Path("photos/") + CThumbnailFile::kFileName));
}

// Four images are listed once the first FolderLoaded arrives. The worker is then switched to a
// folder of thirty images, and OK is clicked while that load runs. The chosen folder is still the
// listed photos folder, not the one being loaded.
TEST_F(FolderSelectDialogTest, ThePreviewShowsTheListedFolderAndOkDuringALoadStillChooses) {
  const char* names[] = {"harbour.png", "PHOTO.PNG", "sunset.png", "tower.png"};
  const QSize sizes[] = {{160, 120}, {120, 160}, {200, 90}, {90, 90}};
  for (int i = 0; i < 4; ++i) MakeImage(home.Path("photos/") + names[i], sizes[i].width(), sizes[i].height());
  for (int i = 0; i < 30; ++i) MakeImage(home.Path("busy/image") + std::to_string(i) + ".png", 300, 200);
  size_t shown = 0;
  runner.Queue([&](QDialog& dialog) {
    auto& select = static_cast<TdlgSelectFolderEx&>(dialog);
    QEventLoop loop;
    QObject::connect(select.Worker(), &FolderPreviewWorker::FolderLoaded, &loop, &QEventLoop::quit);
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    loop.exec();
    shown = select.Worker()->Thumbnails().size();
    test::SaveScreenshot(dialog, QStringLiteral("select_folder_dialog_preview"));
    select.Worker()->ShowFolder(QString::fromStdString(home.Path("busy")));
    Find<QPushButton>(dialog, "btnOk")->click();
    return dialog.result();
  });
  QString folder = Q("photos");
  EXPECT_TRUE(SelectFolder(nullptr, QStringLiteral("Select Source Folder"), folder, true));
  EXPECT_EQ(shown, 4u);
  EXPECT_EQ(folder, Q("photos"));
}

}  // namespace
}  // namespace glx

namespace glx {
namespace {

// ToChooserFilters splits description|pattern pairs into Qt filter strings, spelling each
// extension letter as an upper/lower class so it matches in either case. *.* becomes *, patterns
// written inside the description are replaced by the space-separated list, and a description
// without patterns gets them added in parentheses.
TEST(AudioFileChooser, FiltersMatchTheirExtensionsInAnyCase) {
  EXPECT_EQ(ToChooserFilters("Audio files (*.mp3,*.wav;)|*.mp3;*.wav;|All files (*.*)|*.*;"),
            (QStringList{"Audio files (*.[mM][pP]3 *.[wW][aA][vV])", "All files (*)"}));
  EXPECT_EQ(ToChooserFilters("Midi|*.mid"), QStringList{"Midi (*.[mM][iI][dD])"});
}

TEST(AudioFileChooser, StartsInTheSoundsFolderAndReturnsTheChoiceWithItsFilter) {
  test::FakeChoosers choosers;
  choosers.files.push_back(QStringList{"/music/bell.wav"});
  // The chooser picks its filter counted from 0, and SelectAudioFile counts from 1. So chooser
  // filter 2 comes back as 3, and the filter passed in as 1 goes to the chooser as 0.
  choosers.chosen_filter = 2;
  QString file;
  int filter = 1;
  EXPECT_TRUE(SelectAudioFile(nullptr, file, filter, QStringLiteral("/music")));
  EXPECT_EQ(file, "/music/bell.wav");
  EXPECT_EQ(filter, 3);  // the wav filter, counted from 1
  ASSERT_EQ(choosers.file_requests.size(), 1u);
  EXPECT_EQ(choosers.file_requests[0].start, "/music");
  EXPECT_EQ(choosers.file_requests[0].filter, 0);
  EXPECT_EQ(choosers.file_requests[0].filters.size(), 5);

  // A nullopt answer means the chooser was dismissed. The call returns false and leaves file and
  // filter as they were, and that request started at the previously chosen file.
  choosers.files.push_back(std::nullopt);
  EXPECT_FALSE(SelectAudioFile(nullptr, file, filter, QStringLiteral("/music")));
  EXPECT_EQ(choosers.file_requests[1].start, "/music/bell.wav");  // the file preset
  EXPECT_EQ(file, "/music/bell.wav");
  EXPECT_EQ(filter, 3);
}

}  // namespace
}  // namespace glx
