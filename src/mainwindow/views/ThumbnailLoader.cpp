#include "mainwindow/views/ThumbnailLoader.h"

#include <unistd.h>

#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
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

// Made on whichever thread lets the cache go last, so nothing is thrown.
void DeleteThumbnails(const std::string& folder, const std::vector<std::string>& keys) {
  try {
    CThumbnailFile cache;
    if (!cache.Open(folder)) return;
    for (const std::string& key : keys) cache.DeleteImage(key);
    cache.Compact();
    cache.Close();
  } catch (const std::exception&) {
    // Held elsewhere (another instance, the folder preview) or not
    // writable: the thumbnails stay until the cache is made anew.
  }
}

}  // namespace

// The loads that may hold caches open, by generation, and the changes to
// make to cache files once none of the loads before a given one does. A
// load opens no cache while an earlier one still may: a cache stays open
// with the load that opened it, and closing it may rewrite its file (CKdf
// compacts). Were the next load to open it sooner, the file would be
// locked; and a cache changed while a load holds it would come back as
// that load closed it.
struct ThumbnailLoader::CacheTurns {
  std::mutex mutex;
  std::condition_variable_any changed;
  std::set<uint64_t> holding;
  // In the order asked for, each with the first load that must find it made.
  std::vector<std::pair<uint64_t, std::function<void()>>> changes;

  void Enter(uint64_t load) {
    std::lock_guard lock(mutex);
    holding.insert(load);
  }
  void Leave(uint64_t load) {
    {
      std::lock_guard lock(mutex);
      holding.erase(load);
      MakeDue();
    }
    changed.notify_all();
  }
  // Makes change before load, or any later one, opens a cache.
  void Change(uint64_t load, std::function<void()> change) {
    std::lock_guard lock(mutex);
    changes.emplace_back(load, std::move(change));
    MakeDue();
  }
  // Waits until no earlier load may hold a cache; false when stop came
  // first.
  bool AwaitTurn(uint64_t load, const std::stop_token& stop) {
    std::unique_lock lock(mutex);
    return changed.wait(lock, stop, [&] { return Clear(load); });
  }

 private:
  // No load before load holds a cache. Under the lock.
  bool Clear(uint64_t load) const { return holding.empty() || *holding.begin() >= load; }
  // Under the lock, so a load whose turn comes finds them made.
  void MakeDue() {
    std::erase_if(changes, [this](const std::pair<uint64_t, std::function<void()>>& change) {
      if (!Clear(change.first)) return false;
      change.second();
      return true;
    });
  }
};

// One load: its jobs, the caches its workers share and the results waiting
// for those before them. The workers touch nothing else; each holds the
// load, which goes with the last of them once the loader has let go of it.
struct ThumbnailLoader::Batch {
  Batch(std::vector<ThumbnailJob> jobs, std::shared_ptr<Receiver> receiver, uint64_t generation,
        DecodeBudget& budget, std::shared_ptr<CacheTurns> turns)
      : jobs(std::move(jobs)),
        receiver(std::move(receiver)),
        generation(generation),
        budget(budget),
        turns(std::move(turns)),
        results(this->jobs.size()),
        left(this->jobs.size()) {
    this->turns->Enter(generation);
  }
  // Closes the caches of a load whose jobs were dropped unstarted.
  ~Batch() { CloseCaches(); }

  // On a worker: the job's picture, then its turn in the delivery.
  void Load(size_t index);
  void Deliver(size_t index, QImage image, bool fromCache);
  // Whether the job's cache may be opened: the loads before have closed
  // their caches. False when cancelled first.
  bool CachesReady() { return turns->AwaitTurn(generation, cancelled.get_token()); }
  // The open cache of the given folder; null when it has none, cannot be opened or
  // the load is cancelled.
  CThumbnailFile* CacheOf(const std::string& folder);
  void CloseCaches();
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
  const std::shared_ptr<CacheTurns> turns;
  // Requested on cancel; it also ends a wait for the budget or the caches,
  // and a decode under way at its next row.
  std::stop_source cancelled;

  std::mutex mutex;  // guards everything below
  std::map<std::string, std::unique_ptr<CThumbnailFile>> caches;
  std::vector<std::optional<Result>> results;
  size_t delivered = 0;
  size_t left;  // jobs not yet over, made or skipped
};

CThumbnailFile* ThumbnailLoader::Batch::CacheOf(const std::string& folder) {
  // A cancelled load opens no cache, so the next one need not wait long.
  if (cancelled.stop_requested()) return nullptr;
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

void ThumbnailLoader::Batch::CloseCaches() {
  {
    std::lock_guard lock(mutex);
    caches.clear();
  }
  turns->Leave(generation);
}

void ThumbnailLoader::Batch::Load(size_t index) {
  const ThumbnailJob& job = jobs[index];
  QImage image;
  bool fromCache = false;
  if (!cancelled.stop_requested() && CachesReady()) {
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
  {
    std::lock_guard lock(mutex);
    results[index] = Result{std::move(image), fromCache};
    // Posted under the lock, so the GUI thread gets them in job order.
    for (; delivered < results.size() && results[delivered]; ++delivered) {
      if (cancelled.stop_requested()) continue;
      Result& result = *results[delivered];
      MainThreadQueue::Post([receiver = receiver, generation = generation, job = jobs[delivered],
                             image = std::move(result.image), fromCache = result.fromCache] {
        if (ThumbnailLoader* loader = receiver->Wanting(generation)) Q_EMIT loader->Loaded(job, image, fromCache);
      });
    }
    if (--left != 0) return;
  }
  // The last job over frees the caches before the load is reported done,
  // so the folder's cache can be opened again at once.
  CloseCaches();
  PostFinished(receiver, generation);
}

void ThumbnailLoader::Batch::PostFinished(std::shared_ptr<Receiver> receiver, uint64_t generation) {
  MainThreadQueue::Post([receiver = std::move(receiver), generation] {
    ThumbnailLoader* loader = receiver->Wanting(generation);
    if (!loader) return;
    loader->busy_ = false;
    Q_EMIT loader->Finished();
  });
}

ThumbnailLoader::ThumbnailLoader(QObject* parent) : ThumbnailLoader(parent, DecodeBudget::Process()) {}

ThumbnailLoader::ThumbnailLoader(QObject* parent, DecodeBudget& budget)
    : QObject(parent), budget_(budget), cacheTurns_(std::make_shared<CacheTurns>()) {}

ThumbnailLoader::~ThumbnailLoader() {
  Cancel();
  receiver_->loader = nullptr;
  // The pool's end waits for the jobs under way, stopped by the cancel.
  pool_.reset();
}

void ThumbnailLoader::Start(std::vector<ThumbnailJob> jobs) {
  Cancel();
  busy_ = true;
  if (!pool_) pool_ = std::make_unique<WorkerPool>(0);
  batch_ = std::make_shared<Batch>(std::move(jobs), receiver_, receiver_->generation, budget_, cacheTurns_);
  // No job ends a load of no thumbnails: it is over at once.
  if (batch_->jobs.empty()) Batch::PostFinished(receiver_, receiver_->generation);
  for (size_t i = 0; i < batch_->jobs.size(); ++i) pool_->Post([batch = batch_, i] { batch->Load(i); });
}

void ThumbnailLoader::Cancel() {
  ++receiver_->generation;
  busy_ = false;
  if (!batch_) return;
  batch_->cancelled.request_stop();
  // The workers hold the load until their jobs are over.
  batch_.reset();
}

void ThumbnailLoader::DropCaches(const std::vector<std::string>& folders) {
  Cancel();
  for (const std::string& folder : folders)
    if (std::string path = GetThumbnailFilePath(folder); !path.empty())
      // unlink removes a symbolic link itself, never what it points to.
      AfterHolders([path = std::move(path)] { ::unlink(path.c_str()); });
}

void ThumbnailLoader::DropThumbnails(const std::string& folder, std::vector<std::string> keys) {
  Cancel();
  AfterHolders([folder, keys = std::move(keys)] { DeleteThumbnails(folder, keys); });
}

void ThumbnailLoader::AfterHolders(std::function<void()> change) {
  // Every load before the next one is stopped: the change is made as the
  // last of those closes its caches.
  cacheTurns_->Change(receiver_->generation, std::move(change));
}

}  // namespace glx
