// The grid's loader on its own, so ThreadSanitizer runs it: a load that is
// cancelled, started again over the same cache and dropped while running.

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "GeneratedPhotos.h"
#include "gui/services/MainThreadWaker.h"
#include "mainwindow/views/ThumbnailLoader.h"
#include "model/thumbnails/ThumbnailFile.h"
#include "support/QtWaitUntil.h"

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

}  // namespace
}  // namespace glx
