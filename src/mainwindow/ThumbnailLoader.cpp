#include "mainwindow/ThumbnailLoader.h"

#include <memory>

#include "gui/ImageBridge.h"
#include "model/kdf/KdfException.h"
#include "model/thumbnails/ThumbnailFile.h"
#include "model/thumbnails/ThumbnailSize.h"
#include "platform/MainThreadQueue.h"

namespace glx {
namespace {

// The thumbnail made from the source: decoded no larger than needed,
// fitted into the thumbnail square and, when a cache is open, stored.
QImage MakeThumbnail(const ThumbnailJob& job, CThumbnailFile* cache) {
  CImage image;
  const auto side = static_cast<uint32_t>(ThumbnailLoader::kThumbnailSize);
  if (!image.LoadForOutput(job.SourcePath, CropRect{}, side, side)) return {};
  const ImageSize fitted = FitThumbnailSize(image.GetSize(), ThumbnailLoader::kThumbnailSize);
  image.Shrink(static_cast<uint32_t>(fitted.width), static_cast<uint32_t>(fitted.height));
  if (cache) {
    try {
      cache->WriteImage(image, job.Key);
    } catch (const CKdfException&) {
      // A cache that cannot be written only costs the next visit a decode.
    }
  }
  return ToQImage(image);
}

}  // namespace

ThumbnailLoader::ThumbnailLoader(QObject* parent) : QObject(parent) {}

ThumbnailLoader::~ThumbnailLoader() {
  Cancel();
  receiver_->loader = nullptr;
}

void ThumbnailLoader::Start(std::vector<ThumbnailJob> jobs) {
  Cancel();
  cancel_ = false;
  busy_ = true;
  worker_ = std::thread(&ThumbnailLoader::Run, this, std::move(jobs), receiver_->generation);
}

void ThumbnailLoader::Cancel() {
  ++receiver_->generation;
  busy_ = false;
  cancel_ = true;
  if (worker_.joinable()) worker_.join();
}

void ThumbnailLoader::Run(std::vector<ThumbnailJob> jobs, uint64_t generation) {
  try {
    RunJobs(jobs, generation);
  } catch (const std::exception&) {
    // Nothing crosses the thread's edge: the thumbnails not made stay hidden.
  }
  MainThreadQueue::Post([receiver = receiver_, generation] {
    if (!receiver->loader || generation != receiver->generation) return;
    receiver->loader->busy_ = false;
    Q_EMIT receiver->loader->Finished();
  });
}

void ThumbnailLoader::RunJobs(const std::vector<ThumbnailJob>& jobs, uint64_t generation) {
  std::unique_ptr<CThumbnailFile> cache;
  std::string cacheFolder;
  for (const ThumbnailJob& job : jobs) {
    if (cancel_) return;
    if (!cache || job.Folder != cacheFolder) {
      cache.reset();
      cacheFolder = job.Folder;
      try {
        auto opened = std::make_unique<CThumbnailFile>();
        if (opened->Open(job.Folder)) cache = std::move(opened);
      } catch (const CKdfException&) {
        // Without a cache every thumbnail is made from its source.
      }
    }
    CImage cached;
    QImage picture;
    bool fromCache = false;
    try {
      fromCache = !job.FromSource && cache && cache->ReadImage(cached, job.Key);
    } catch (const CKdfException&) {
      fromCache = false;
    }
    picture = fromCache ? ToQImage(cached) : MakeThumbnail(job, cache.get());
    Deliver(generation, job, std::move(picture), fromCache);
  }
}

void ThumbnailLoader::Deliver(uint64_t generation, ThumbnailJob job, QImage image, bool fromCache) {
  MainThreadQueue::Post(
      [receiver = receiver_, generation, job = std::move(job), image = std::move(image), fromCache] {
        if (receiver->loader && generation == receiver->generation)
          Q_EMIT receiver->loader->Loaded(job, image, fromCache);
      });
}

}  // namespace glx
