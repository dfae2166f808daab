#include "mainwindow/views/ThumbnailLoader.h"

#include <map>
#include <mutex>
#include <optional>
#include <stop_token>

#include "gui/pictures/ImageBridge.h"
#include "model/imaging/DecodeBudget.h"
#include "model/kdf/KdfException.h"
#include "model/thumbnails/ThumbnailFile.h"
#include "model/thumbnails/ThumbnailSize.h"
#include "platform/threads/MainThreadQueue.h"
#include "platform/threads/WorkerPool.h"

namespace glx {
namespace {

// The thumbnail made from the source: decoded no larger than needed, under
// budget, and fitted into the thumbnail square. False when the source
// cannot be read, the budget refuses it or stop came first.
bool MakeThumbnail(const ThumbnailJob& job, CImage& image, DecodeBudget& budget, std::stop_token stop) {
  const auto side = static_cast<uint32_t>(ThumbnailLoader::kThumbnailSize);
  const DecodeBudget::Share share(budget, DecodeBudget::ShareOf(job.SourcePath, CropRect{}, side, side),
                                  std::move(stop));
  image.SetMatte(job.Matte);
  if (!share.Taken() || !image.LoadForOutput(job.SourcePath, CropRect{}, side, side)) return false;
  const ImageSize fitted = FitThumbnailSize(image.GetSize(), ThumbnailLoader::kThumbnailSize);
  image.Shrink(static_cast<uint32_t>(fitted.width), static_cast<uint32_t>(fitted.height));
  return true;
}

}  // namespace

// One load: its jobs, the caches its workers share and the results waiting
// for those before them. The workers touch nothing else.
struct ThumbnailLoader::Batch {
  Batch(std::vector<ThumbnailJob> jobs, std::shared_ptr<Receiver> receiver, uint64_t generation,
        DecodeBudget& budget)
      : jobs(std::move(jobs)),
        receiver(std::move(receiver)),
        generation(generation),
        budget(budget),
        results(this->jobs.size()),
        left(this->jobs.size()) {}

  // On a worker: the job's picture, then its turn in the delivery.
  void Load(size_t index);
  void Deliver(size_t index, QImage image, bool fromCache);
  // The open cache of folder; null when it has none or cannot be opened.
  CThumbnailFile* CacheOf(const std::string& folder);
  // Tells the loader of generation, if it is still that load's, that the
  // load is over.
  static void PostFinished(std::shared_ptr<Receiver> receiver, uint64_t generation);

  struct Result {
    QImage image;
    bool fromCache = false;
  };

  const std::vector<ThumbnailJob> jobs;
  const std::shared_ptr<Receiver> receiver;
  const uint64_t generation;
  DecodeBudget& budget;
  // Requested on cancel; it also ends a wait for the budget.
  std::stop_source cancelled;

  std::mutex mutex;  // guards everything below
  std::map<std::string, std::unique_ptr<CThumbnailFile>> caches;
  std::vector<std::optional<Result>> results;
  size_t delivered = 0;
  size_t left;  // jobs not yet over, made or skipped
};

CThumbnailFile* ThumbnailLoader::Batch::CacheOf(const std::string& folder) {
  auto [entry, added] = caches.try_emplace(folder);
  if (!added) return entry->second.get();
  try {
    auto opened = std::make_unique<CThumbnailFile>();
    if (opened->Open(folder)) entry->second = std::move(opened);
  } catch (const CKdfException&) {
    // Without a cache every thumbnail is made from its source.
  }
  return entry->second.get();
}

void ThumbnailLoader::Batch::Load(size_t index) {
  const ThumbnailJob& job = jobs[index];
  QImage image;
  bool fromCache = false;
  if (!cancelled.stop_requested()) {
    try {
      CImage picture;
      {
        std::lock_guard lock(mutex);
        CThumbnailFile* cache = CacheOf(job.Folder);
        try {
          fromCache = !job.FromSource && cache && cache->ReadImage(picture, job.Key);
        } catch (const CKdfException&) {
          fromCache = false;
        }
      }
      if (fromCache) {
        image = ToQImage(picture);
      } else if (MakeThumbnail(job, picture, budget, cancelled.get_token())) {
        {
          std::lock_guard lock(mutex);
          try {
            if (CThumbnailFile* cache = CacheOf(job.Folder)) cache->WriteImage(picture, job.Key);
          } catch (const CKdfException&) {
            // A cache that cannot be written only costs the next visit a decode.
          }
        }
        image = ToQImage(picture);
      }
    } catch (const std::exception&) {
      // Nothing crosses the worker's edge: the thumbnail stays hidden.
      image = QImage();
      fromCache = false;
    }
  }
  Deliver(index, std::move(image), fromCache);
}

void ThumbnailLoader::Batch::Deliver(size_t index, QImage image, bool fromCache) {
  std::lock_guard lock(mutex);
  results[index] = Result{std::move(image), fromCache};
  // Posted under the lock, so the GUI thread gets them in job order.
  for (; delivered < results.size() && results[delivered]; ++delivered) {
    if (cancelled.stop_requested()) continue;
    Result& result = *results[delivered];
    MainThreadQueue::Post([receiver = receiver, generation = generation, job = jobs[delivered],
                           image = std::move(result.image), fromCache = result.fromCache] {
      if (receiver->loader && generation == receiver->generation)
        Q_EMIT receiver->loader->Loaded(job, image, fromCache);
    });
  }
  if (--left != 0) return;
  // The last job over frees the caches before the load is reported done,
  // so the folder's cache can be opened again at once.
  caches.clear();
  PostFinished(receiver, generation);
}

void ThumbnailLoader::Batch::PostFinished(std::shared_ptr<Receiver> receiver, uint64_t generation) {
  MainThreadQueue::Post([receiver = std::move(receiver), generation] {
    if (!receiver->loader || generation != receiver->generation) return;
    receiver->loader->busy_ = false;
    Q_EMIT receiver->loader->Finished();
  });
}

ThumbnailLoader::ThumbnailLoader(QObject* parent) : ThumbnailLoader(parent, DecodeBudget::Process()) {}

ThumbnailLoader::ThumbnailLoader(QObject* parent, DecodeBudget& budget) : QObject(parent), budget_(budget) {}

ThumbnailLoader::~ThumbnailLoader() {
  Cancel();
  receiver_->loader = nullptr;
}

void ThumbnailLoader::Start(std::vector<ThumbnailJob> jobs) {
  Cancel();
  busy_ = true;
  if (!pool_) pool_ = std::make_unique<WorkerPool>(0);
  batch_ = std::make_unique<Batch>(std::move(jobs), receiver_, receiver_->generation, budget_);
  // No job ends a load of no thumbnails: it is over at once.
  if (batch_->jobs.empty()) Batch::PostFinished(receiver_, receiver_->generation);
  for (size_t i = 0; i < batch_->jobs.size(); ++i)
    jobsDone_.push_back(pool_->Post([batch = batch_.get(), i] { batch->Load(i); }));
}

void ThumbnailLoader::Cancel() {
  ++receiver_->generation;
  busy_ = false;
  if (!batch_) return;
  batch_->cancelled.request_stop();
  // A job not started yet only counts itself over; the batch goes once no
  // worker can touch it any more.
  for (std::future<void>& done : jobsDone_) done.wait();
  jobsDone_.clear();
  batch_.reset();
}

}  // namespace glx
