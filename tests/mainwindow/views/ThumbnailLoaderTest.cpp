// The grid's loader on its own, so ThreadSanitizer runs it: a load that is
// cancelled, started again over the same cache and dropped while running,
// a cancel while a decode runs, thumbnails dropped from a cache a load
// holds, and its decodes under a small budget of its own.

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <map>

#include "GeneratedPhotos.h"
#include "gui/services/MainThreadWaker.h"
#include "mainwindow/views/ThumbnailLoader.h"
#include "model/imaging/DecodeBudget.h"
#include "model/thumbnails/ThumbnailFile.h"
#include "support/HeldBudget.h"
#include "support/QtWaitUntil.h"
#include "support/WaitUntil.h"

namespace glx {
namespace {

std::vector<ThumbnailJob> Jobs(const QTemporaryDir& dir, int count) {
  std::vector<ThumbnailJob> jobs;
  const std::string folder = dir.path().toStdString() + "/";
  for (int i = 0; i < count; ++i) {
    ThumbnailJob job;
    job.Index = i;
    job.Key = "p" + std::to_string(i) + ".jpg";
    job.SourcePath = folder + job.Key;
    job.Folder = folder;
    EXPECT_TRUE(test::WriteGeneratedPhoto(job.SourcePath, i));
    jobs.push_back(job);
  }
  return jobs;
}

TEST(ThumbnailLoader, CancelledLoadsDeliverNothingMoreAndFreeTheCache) {
  MainThreadWaker waker;  // delivers the loader's results
  QTemporaryDir dir;
  const std::vector<ThumbnailJob> jobs = Jobs(dir, 12);
  ThumbnailLoader loader;
  std::vector<std::pair<int, bool>> got;  // index, from the cache
  size_t cancelAt = 2;  // results delivered in the same drain must not follow
  QObject::connect(&loader, &ThumbnailLoader::Loaded,
                   [&](const ThumbnailJob& job, const QImage& image, bool fromCache) {
                     EXPECT_FALSE(image.isNull());
                     EXPECT_LE(std::max(image.width(), image.height()), 100);
                     got.emplace_back(job.Index, fromCache);
                     if (got.size() == cancelAt) loader.Cancel();
                   });
  QSignalSpy finished(&loader, &ThumbnailLoader::Finished);
  loader.Start(jobs);
  ASSERT_TRUE(QTest::qWaitFor([&] { return got.size() >= 2; }, 20000));
  const size_t delivered = got.size();
  ASSERT_TRUE(test::QtWaitForQueuedCalls(std::chrono::seconds(20)));
  EXPECT_EQ(got.size(), 2u);
  EXPECT_FALSE(loader.Busy());
  EXPECT_EQ(finished.count(), 0);

  // Again over the same cache: what was made comes from it now.
  got.clear();
  cancelAt = 0;
  loader.Start(jobs);
  ASSERT_TRUE(QTest::qWaitFor([&] { return finished.count() == 1; }, 20000));
  ASSERT_EQ(got.size(), jobs.size());
  for (size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i].first, static_cast<int>(i));
  for (size_t i = 0; i < delivered; ++i) EXPECT_TRUE(got[i].second) << i;

  // A loader dropped while it runs joins its worker.
  {
    ThumbnailLoader dropped;
    std::vector<ThumbnailJob> fresh = jobs;
    for (ThumbnailJob& job : fresh) job.FromSource = true;
    dropped.Start(fresh);
  }
}

// A cancel returns while a decode is under way, and a new load starts at
// once; nothing of the cancelled load is delivered, and the new one, over
// the same cache, runs once the decode has let it go.
TEST(ThumbnailLoader, ACancelDoesNotWaitForTheDecodeUnderWay) {
  MainThreadWaker waker;
  QTemporaryDir dir;
  const std::vector<ThumbnailJob> jobs = Jobs(dir, 6);
  test::HeldDecode held;
  ThumbnailLoader loader(nullptr, held.Budget());
  int load = 1;
  std::vector<std::pair<int, int>> got;  // load, index
  QObject::connect(&loader, &ThumbnailLoader::Loaded,
                   [&](const ThumbnailJob& job, const QImage&, bool) { got.emplace_back(load, job.Index); });
  QSignalSpy finished(&loader, &ThumbnailLoader::Finished);
  loader.Start(jobs);
  ASSERT_TRUE(test::QtWaitUntil([&] { return held.Held(); }, std::chrono::seconds(20), "a decode to start"));
  loader.Cancel();
  EXPECT_TRUE(held.Held()) << "the cancel waited for the decode";
  EXPECT_FALSE(loader.Busy());
  load = 2;
  loader.Start(jobs);
  EXPECT_TRUE(held.LetGo());
  ASSERT_TRUE(test::QtWaitUntil([&] { return finished.count() == 1; }, std::chrono::seconds(20), "the new load"));
  ASSERT_TRUE(test::QtWaitForQueuedCalls(std::chrono::seconds(20)));
  ASSERT_EQ(got.size(), jobs.size());
  for (size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i], std::make_pair(2, static_cast<int>(i)));
}

// Thumbnails dropped while a load holds their folder's cache: the drop
// returns at once, and they leave the cache as that load closes it, before
// the next load opens it; the others stay.
TEST(ThumbnailLoader, DroppedThumbnailsLeaveTheCacheBeforeTheNextLoadOpensIt) {
  MainThreadWaker waker;
  QTemporaryDir dir;
  const std::vector<ThumbnailJob> jobs = Jobs(dir, 6);
  test::HeldDecode held(static_cast<int>(jobs.size()));  // the first load's decodes pass
  ThumbnailLoader loader(nullptr, held.Budget());
  std::map<int, bool> fromCache;
  QObject::connect(&loader, &ThumbnailLoader::Loaded,
                   [&](const ThumbnailJob& job, const QImage&, bool cached) { fromCache[job.Index] = cached; });
  QSignalSpy finished(&loader, &ThumbnailLoader::Finished);
  loader.Start(jobs);
  ASSERT_TRUE(test::QtWaitUntil([&] { return finished.count() == 1; }, std::chrono::seconds(20), "the first load"));

  // A thumbnail made again from its file: its load holds the cache.
  ThumbnailJob remade = jobs[0];
  remade.FromSource = true;
  loader.Start({remade});
  ASSERT_TRUE(test::QtWaitUntil([&] { return held.Held(); }, std::chrono::seconds(20), "a decode to start"));
  loader.DropThumbnails(jobs[0].Folder, {jobs[2].Key, jobs[4].Key});
  EXPECT_TRUE(held.Held()) << "the drop waited for the decode";
  fromCache.clear();
  loader.Start(jobs);
  EXPECT_TRUE(held.LetGo());
  ASSERT_TRUE(test::QtWaitUntil([&] { return finished.count() == 2; }, std::chrono::seconds(20), "the next load"));
  EXPECT_EQ(fromCache, (std::map<int, bool>{{0, true}, {1, true}, {2, false}, {3, true}, {4, false}, {5, true}}));
}

// The workers share each folder's cache while the load runs, jobs of two
// folders taking turns, and the load frees every cache before it reports
// itself finished.
TEST(ThumbnailLoader, JobsOfSeveralFoldersUseAndFreeEachFoldersCache) {
  MainThreadWaker waker;
  QTemporaryDir first, second;
  const std::vector<ThumbnailJob> ones = Jobs(first, 4), twos = Jobs(second, 4);
  std::vector<ThumbnailJob> jobs;
  for (size_t i = 0; i < ones.size(); ++i) {
    jobs.push_back(ones[i]);
    jobs.push_back(twos[i]);
  }
  for (size_t i = 0; i < jobs.size(); ++i) jobs[i].Index = static_cast<int>(i);
  ThumbnailLoader loader;
  std::vector<bool> fromCache;
  QObject::connect(&loader, &ThumbnailLoader::Loaded,
                   [&](const ThumbnailJob& job, const QImage& image, bool cached) {
                     EXPECT_EQ(job.Index, static_cast<int>(fromCache.size()));
                     EXPECT_FALSE(image.isNull());
                     fromCache.push_back(cached);
                   });
  QSignalSpy finished(&loader, &ThumbnailLoader::Finished);
  for (bool cached : {false, true}) {
    fromCache.clear();
    loader.Start(jobs);
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished.count() == (cached ? 2 : 1); }, 20000));
    EXPECT_EQ(fromCache, std::vector<bool>(jobs.size(), cached));
    for (const QTemporaryDir* dir : {&first, &second}) {
      CThumbnailFile cache;
      EXPECT_TRUE(cache.Open(dir->path().toStdString() + "/"));
    }
  }
}

// Each decode takes its share of the loader's budget: a photo larger than
// the whole budget is made alone when half the free memory holds it and
// shows as unreadable otherwise, and a cancel ends the waits for memory.
TEST(ThumbnailLoader, DecodesUnderItsBudget) {
  MainThreadWaker waker;
  QTemporaryDir dir;
  std::vector<ThumbnailJob> jobs = Jobs(dir, 2);
  // Its full-size decode takes about 24 MB; the photos', at a reduced
  // scale, far less.
  ThumbnailJob large = jobs[0];
  large.Index = 2;
  large.Key = "large.png";
  large.SourcePath = dir.path().toStdString() + "/large.png";
  const std::vector<uint8_t> grey(size_t{2000} * 2000 * 3, 0x80);
  CImage picture;
  picture.SetPixels(grey.data(), 2000, 2000);
  ASSERT_TRUE(picture.SavePng(large.SourcePath, 2000, 2000, kNotRotated));
  jobs.push_back(large);
  for (ThumbnailJob& job : jobs) job.FromSource = true;

  constexpr uint64_t kBudget = uint64_t{20} << 20;
  std::atomic<uint64_t> free = 0;
  DecodeBudget budget(kBudget, [&] { return free.load(); });
  ThumbnailLoader loader(nullptr, budget);
  std::map<int, bool> shown;  // index, a picture came
  QObject::connect(&loader, &ThumbnailLoader::Loaded,
                   [&](const ThumbnailJob& job, const QImage& image, bool) { shown[job.Index] = !image.isNull(); });
  QSignalSpy finished(&loader, &ThumbnailLoader::Finished);
  for (const uint64_t freeMemory : {uint64_t{0}, uint64_t{1} << 30}) {
    SCOPED_TRACE(freeMemory);
    free = freeMemory;
    shown.clear();
    finished.clear();
    loader.Start(jobs);
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished.count() == 1; }, 20000));
    EXPECT_EQ(shown, (std::map<int, bool>{{0, true}, {1, true}, {2, freeMemory != 0}}));
  }

  shown.clear();
  test::HeldBudget held(budget, kBudget);
  loader.Start(jobs);
  ASSERT_TRUE(test::WaitUntil([&] { return budget.Waiting() > 0; }, std::chrono::seconds(20),
                              "a decode to wait for memory"));
  loader.Cancel();
  EXPECT_TRUE(held.LetGo()) << "the cancel waited for the memory";
  EXPECT_TRUE(shown.empty());
}

}  // namespace
}  // namespace glx
