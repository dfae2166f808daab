#pragma once
// Loads a folder's thumbnails away from the GUI thread, on a pool of
// workers (one per core), one job each: each from the folder's thumbnail
// cache, or, when the cache lacks it, made from the source image and
// written back. The workers share one open cache per folder, taking turns
// at it; the decoding runs side by side. Only pictures (QImage) are made on
// the workers; each result reaches the GUI thread through a queued call,
// in job order whatever order the workers finish in (the main-thread
// queue, which a MainThreadWaker drains). Starting another load or
// cancelling returns at once: the jobs not started are skipped, a decode
// under way stops at its next row (or runs to its end on its worker), and
// nothing the old load made is delivered. A load opens no cache before the
// load it replaced has closed its own, so no two loads hold one cache; and
// a command that changes a folder's photos changes their cached thumbnails
// through the loader (DropCaches, DropThumbnails), which makes the change
// once no load holds the cache, so a closing load never writes back what
// the command took out.
//
// Every decode takes its share of the decode budget first (DecodeBudget.h);
// a photo the budget refuses is delivered as one that cannot be read.

#include <QImage>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "mainwindow/views/LoadReceiver.h"
#include "model/imaging/pixels/Alpha.h"

namespace glx {

class DecodeBudget;
class TreeNode;
class WorkerPool;

struct ThumbnailJob {
  int Index = 0;
  TreeNode* Node = nullptr;  // handed back, never touched by the worker
  std::string Key;           // the node's key in the cache
  std::string SourcePath;
  std::string Folder;  // the cache's folder, with its trailing '/'
  QString Caption;
  bool FromSource = false;  // made again from the source even when cached
  // What a thumbnail made from its source is laid onto where it is
  // transparent (red in the low byte): the colour the grid shows it on.
  uint32_t Matte = kWhiteMatte;
};

class ThumbnailLoader : public QObject {
  Q_OBJECT

 public:
  // Longest side of a thumbnail made from its source.
  static constexpr int kThumbnailSize = 100;

  explicit ThumbnailLoader(QObject* parent = nullptr);
  // Decoding under the given budget rather than the process's.
  ThumbnailLoader(QObject* parent, DecodeBudget& budget);
  // Stops the load and waits for its workers, which stop at their next row.
  ~ThumbnailLoader() override;

  void Start(std::vector<ThumbnailJob> jobs);
  // Stops the load without waiting for it; nothing more is delivered.
  void Cancel();
  // Stops the load and deletes the caches of these folders (each with its
  // trailing '/'), so that their thumbnails are all made anew. Returns at
  // once: a cache a stopped load still holds is deleted as that load
  // closes it, and no later load opens one of them before.
  void DropCaches(const std::vector<std::string>& folders);
  // Stops the load and deletes the thumbnails stored under these keys from
  // the folder's cache (then compacted), at once or, while a stopped load
  // holds that cache, as that load closes it; no later load opens the
  // cache before. A cache that cannot be opened keeps them.
  void DropThumbnails(const std::string& folder, std::vector<std::string> keys);
  // A load is running or has results not yet delivered.
  bool Busy() const { return busy_; }

 Q_SIGNALS:
  // fromCache: the picture was read from the cache; a null image when the
  // thumbnail could neither be read nor made.
  void Loaded(const glx::ThumbnailJob& job, const QImage& image, bool fromCache);
  void Finished();

 private:
  struct Batch;
  struct CacheTurns;

  // Makes change to the cache files once no load before the next one holds
  // a cache; the running load must be stopped first.
  void AfterHolders(std::function<void()> change);

  using Receiver = LoadReceiver<ThumbnailLoader>;
  std::shared_ptr<Receiver> receiver_ = std::make_shared<Receiver>(Receiver{this});
  DecodeBudget& budget_;
  std::unique_ptr<WorkerPool> pool_;  // made with the first load
  std::shared_ptr<Batch> batch_;      // the running load; none once cancelled
  std::shared_ptr<CacheTurns> cacheTurns_;  // shared with the loads
  bool busy_ = false;
};

}  // namespace glx
