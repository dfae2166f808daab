/*
 * Tests FolderPreviewWorker, which makes thumbnails for the image files of a folder away from the
 * calling thread and keeps them in a cache file inside that folder. It reports each new thumbnail
 * with ThumbnailAdded and the end of a load with FolderLoaded, or with LoadFailed. Its reports
 * reach the test only while an event loop runs, and the fixture's MainThreadWaker delivers them.
 * So the tests run a QEventLoop that quits on the awaited signal, or after 20 seconds so a stuck
 * load fails instead of hanging. Memory use is checked through a DecodeBudget whose free-memory
 * reading the test controls.
 */
#include "dialogs/folders/FolderPreviewWorker.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <vector>

#include "gui/services/MainThreadWaker.h"
#include "model/imaging/DecodeBudget.h"
#include "model/imaging/Image.h"
#include "model/imaging/pixels/ImageGeometry.h"
#include "support/HeldBudget.h"
#include "support/ScratchFolder.h"
#include "support/WaitUntil.h"
#include "model/thumbnails/ThumbnailFile.h"

namespace glx {
namespace {

namespace fs = std::filesystem;

class FolderPreviewWorkerTest : public ::testing::Test {
 protected:
  // Creates the named folder under the scratch root and returns its path.
  std::string Folder(const std::string& name) const {
    fs::create_directories(root_ / name);
    return root_ / name;
  }

  static void MakeImage(const std::string& path, uint32_t width, uint32_t height) {
    // Mid-grey pixels at 3 bytes each. The product is taken in size_t, so large sizes do not
    // overflow 32 bits.
    std::vector<uint8_t> rgb(static_cast<size_t>(width) * height * 3, 0x80);
    CImage image;
    image.SetPixels(rgb.data(), width, height);
    // The extension, in either case, picks PNG; anything else is saved as BMP.
    const bool png = path.ends_with(".PNG") || path.ends_with(".png");
    ASSERT_TRUE(png ? image.SavePng(path, width, height, kNotRotated)
               : image.SaveBmp(path, width, height, kNotRotated)) << path;
  }

  // Runs the event loop until the worker reports its folder loaded.
  static bool WaitForLoad(FolderPreviewWorker& worker) {
    QEventLoop loop;
    bool loaded = false;
    QObject::connect(&worker, &FolderPreviewWorker::FolderLoaded, &loop, [&] {
      loaded = true;
      loop.quit();
    });
    // If the timeout quits the loop first, loaded stays false and the caller's assertion fails.
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    loop.exec();
    return loaded;
  }

  static std::vector<QString> Names(const FolderPreviewWorker& worker) {
    std::vector<QString> names;
    for (const auto& thumbnail : worker.Thumbnails()) names.push_back(thumbnail.name);
    // Sorted so the comparisons do not depend on the order the worker holds its thumbnails in.
    std::sort(names.begin(), names.end());
    return names;
  }

  test::ScratchFolder scratch_{"glx-preview"};
  // Built from scratch_, which is declared above it and therefore constructed first.
  const fs::path root_ = scratch_.path();
  MainThreadWaker waker_;  // delivers the loader's reports
};

// IsPreviewed takes an extension with its leading dot and matches without regard to case. A bare
// name, a lone dot, a partial extension and anything with a colon are all refused.
TEST_F(FolderPreviewWorkerTest, TheFilterTakesTheImagingExtensionsInAnyCase) {
  for (const char* shown : {".jpg", ".JPG", ".Jpeg", ".tif", ".tiff", ".bmp", ".psd", ".png"})
    EXPECT_TRUE(FolderPreviewWorker::IsPreviewed(shown)) << shown;
  for (const char* hidden : {"", ".", ".txt", ".gif", ".jp", "jpg", ".jpg:", ":.jpg", ".tif:.png"})
    EXPECT_FALSE(FolderPreviewWorker::IsPreviewed(hidden)) << hidden;
}

// The folder holds plain text, a .jpg that is not a picture and a directory named like an image.
// None of these gives a thumbnail, and no cache file is left behind.
TEST_F(FolderPreviewWorkerTest, AFolderWithoutImagesShowsNothingAndKeepsNoCacheFile) {
  const std::string folder = Folder("texts");
  std::ofstream(folder + "/notes.txt") << "text";
  std::ofstream(folder + "/README") << "text";
  std::ofstream(folder + "/broken.jpg") << "not a picture";
  fs::create_directories(folder + "/album.jpg");
  FolderPreviewWorker worker;
  worker.ShowFolder(QString::fromStdString(folder));
  ASSERT_TRUE(WaitForLoad(worker));
  EXPECT_TRUE(worker.Thumbnails().empty());
  EXPECT_FALSE(fs::exists(folder + "/" + CThumbnailFile::kFileName));
}

// The 300x150 image comes out at 100x50, keeping its 2:1 shape, while the 40x64 image stays as it
// is. Both are counted once each by ThumbnailAdded before the first worker is destroyed, and the
// cache file is written. A second worker finds both names in that cache and emits no
// ThumbnailAdded at all.
TEST_F(FolderPreviewWorkerTest, ImagesAreShrunkKeepingTheirShapeAndComeFromTheCacheNextTime) {
  const std::string folder = Folder("photos");
  MakeImage(folder + "/PHOTO.PNG", 300, 150);
  MakeImage(folder + "/small.bmp", 40, 64);  // never enlarged
  std::ofstream(folder + "/notes.txt") << "text";
  int made = 0;
  {
    FolderPreviewWorker worker;
    QObject::connect(&worker, &FolderPreviewWorker::ThumbnailAdded, [&] { ++made; });
    worker.ShowFolder(QString::fromStdString(folder));
    ASSERT_TRUE(WaitForLoad(worker));
    ASSERT_EQ(Names(worker), (std::vector<QString>{"PHOTO.PNG", "small.bmp"}));
    for (const auto& thumbnail : worker.Thumbnails()) {
      const QSize expected = thumbnail.name == "PHOTO.PNG" ? QSize(100, 50) : QSize(40, 64);
      EXPECT_EQ(thumbnail.image.size(), expected) << thumbnail.name.toStdString();
    }
  }
  EXPECT_EQ(made, 2);
  EXPECT_TRUE(fs::exists(folder + "/" + CThumbnailFile::kFileName));

  FolderPreviewWorker again;
  int remade = 0;
  QObject::connect(&again, &FolderPreviewWorker::ThumbnailAdded, [&] { ++remade; });
  again.ShowFolder(QString::fromStdString(folder));
  ASSERT_TRUE(WaitForLoad(again));
  EXPECT_EQ(Names(again).size(), 2u);
  EXPECT_EQ(remade, 0);
}

TEST_F(FolderPreviewWorkerTest, ACacheHeldElsewhereIsReportedAndEndsTheLoad) {
  const std::string folder = Folder("held");
  MakeImage(folder + "/a.png", 20, 20);
  // Opening the cache here keeps the worker from opening it. The load is then expected to end with
  // a LoadFailed text, no FolderLoaded and no thumbnails.
  CThumbnailFile held(folder + "/");
  FolderPreviewWorker worker;
  bool loaded = false;
  QString failure;
  QEventLoop loop;
  QObject::connect(&worker, &FolderPreviewWorker::FolderLoaded, [&] { loaded = true; });
  QObject::connect(&worker, &FolderPreviewWorker::LoadFailed, &loop, [&](const QString& text) {
    failure = text;
    loop.quit();
  });
  QTimer::singleShot(20000, &loop, &QEventLoop::quit);
  worker.ShowFolder(QString::fromStdString(folder));
  loop.exec();
  EXPECT_FALSE(failure.isEmpty());
  EXPECT_FALSE(loaded);
  EXPECT_TRUE(worker.Thumbnails().empty());
}

// Each thumbnail is made under the worker's budget: a photo larger than
// the whole budget is made alone when half the free memory holds it and
// left out otherwise, and Stop ends a wait for memory.
TEST_F(FolderPreviewWorkerTest, ThumbnailsAreMadeUnderItsBudget) {
  const std::string folder = Folder("budget");
  MakeImage(folder + "/large.png", 2000, 2000);  // about 24 MB to decode
  MakeImage(folder + "/small.bmp", 40, 64);
  // kBudget is 20 MiB (20 << 20 bytes), less than the large image needs to decode. With free at 0,
  // the large image is left out and only the small one is made.
  constexpr uint64_t kBudget = uint64_t{20} << 20;
  std::atomic<uint64_t> free = 0;
  DecodeBudget budget(kBudget, [&] { return free.load(); });
  FolderPreviewWorker worker(nullptr, budget);
  worker.ShowFolder(QString::fromStdString(folder));
  ASSERT_TRUE(WaitForLoad(worker));
  EXPECT_EQ(Names(worker), std::vector<QString>{"small.bmp"});
  // Free is now 1 GiB, half of which is 512 MiB, enough to make the large image alone. A second
  // ShowFolder of the same folder then lists both images.
  free = uint64_t{1} << 30;
  worker.ShowFolder(QString::fromStdString(folder));
  ASSERT_TRUE(WaitForLoad(worker));
  EXPECT_EQ(Names(worker), (std::vector<QString>{"large.png", "small.bmp"}));

  const std::string fresh = Folder("fresh");
  MakeImage(fresh + "/a.png", 20, 20);
  // Holding the whole budget leaves the 20x20 image waiting for memory. Stop is called once
  // Waiting() shows that wait, and LetGo is then expected to succeed.
  test::HeldBudget held(budget, kBudget);
  worker.ShowFolder(QString::fromStdString(fresh));
  ASSERT_TRUE(test::WaitUntil([&] { return budget.Waiting() > 0; }, std::chrono::seconds(20),
                              "a thumbnail to wait for memory"));
  worker.Stop();
  EXPECT_TRUE(held.LetGo()) << "Stop waited for the memory";
}

// Forty 400x300 BMPs make a load long enough to be replaced or stopped while it runs.
class BusyFolderTest : public FolderPreviewWorkerTest {
 protected:
  static constexpr int kImages = 40;
  // Folder can be called here because the base fixture, and with it root_, is already constructed.
  BusyFolderTest() : busy_(Folder("busy")) {
    for (int i = 0; i < kImages; ++i) MakeImage(busy_ + "/image" + std::to_string(i) + ".bmp", 400, 300);
  }
  std::string busy_;
};

// The second ShowFolder comes before the first load can finish. The single FolderLoaded awaited
// must carry only the other folder's thumbnail.
TEST_F(BusyFolderTest, ANewFolderReplacesTheLoadInProgress) {
  const std::string other = Folder("other");
  MakeImage(other + "/only.png", 20, 20);
  FolderPreviewWorker worker;
  worker.ShowFolder(QString::fromStdString(busy_));
  worker.ShowFolder(QString::fromStdString(other));
  ASSERT_TRUE(WaitForLoad(worker));
  EXPECT_EQ(Names(worker), std::vector<QString>{"only.png"});
}

TEST_F(BusyFolderTest, StopEndsTheLoadAtTheNextEntryAndNothingLoadsAfterIt) {
  FolderPreviewWorker worker;
  bool loaded = false;
  QObject::connect(&worker, &FolderPreviewWorker::FolderLoaded, [&] { loaded = true; });
  QEventLoop loop;
  // Stop is called from the handler of the first thumbnail, so the load ends part-way through the
  // 40 images.
  QObject::connect(&worker, &FolderPreviewWorker::ThumbnailAdded, &loop, [&] {
    worker.Stop();
    loop.quit();
  });
  QTimer::singleShot(20000, &loop, &QEventLoop::quit);
  worker.ShowFolder(QString::fromStdString(busy_));
  loop.exec();
  EXPECT_LT(worker.Thumbnails().size(), static_cast<size_t>(kImages));
  // A ShowFolder after Stop is expected to start nothing, so even after pending events are
  // processed no FolderLoaded arrives.
  worker.ShowFolder(QString::fromStdString(busy_));
  QCoreApplication::processEvents();
  EXPECT_FALSE(loaded);
  // An interrupted load keeps the cache of the images it made.
  EXPECT_TRUE(fs::exists(busy_ + "/" + CThumbnailFile::kFileName));
}

}  // namespace
}  // namespace glx
