#pragma once
// Loads a folder's thumbnails away from the GUI thread: each from the
// folder's thumbnail cache, or, when the cache lacks it, made from the
// source image and written back. Only pictures (QImage) are made on the
// worker; each result reaches the GUI thread through a queued call, in
// job order (the main-thread queue, which a MainThreadWaker drains).
// Starting another load or cancelling stops the worker and drops whatever
// it made that has not been delivered yet.

#include <QImage>
#include <QObject>
#include <QString>
#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace glx {

class TreeNode;

struct ThumbnailJob {
  int Index = 0;
  TreeNode* Node = nullptr;  // handed back, never touched by the worker
  std::string Key;           // the node's key in the cache
  std::string SourcePath;
  std::string Folder;  // the cache's folder, with its trailing '/'
  QString Caption;
  bool FromSource = false;  // made again from the source even when cached
};

class ThumbnailLoader : public QObject {
  Q_OBJECT

 public:
  // Longest side of a thumbnail made from its source.
  static constexpr int kThumbnailSize = 100;

  explicit ThumbnailLoader(QObject* parent = nullptr);
  ~ThumbnailLoader() override;

  void Start(std::vector<ThumbnailJob> jobs);
  // Stops the worker and waits for it; nothing more is delivered.
  void Cancel();
  // A load is running or has results not yet delivered.
  bool Busy() const { return busy_; }

 Q_SIGNALS:
  // fromCache: the picture was read from the cache; a null image when the
  // thumbnail could neither be read nor made.
  void Loaded(const glx::ThumbnailJob& job, const QImage& image, bool fromCache);
  void Finished();

 private:
  void Run(std::vector<ThumbnailJob> jobs, uint64_t generation);
  void RunJobs(const std::vector<ThumbnailJob>& jobs, uint64_t generation);
  void Deliver(uint64_t generation, ThumbnailJob job, QImage image, bool fromCache);

  // What queued deliveries find on the GUI thread, the loader maybe gone.
  struct Receiver {
    ThumbnailLoader* loader;
    uint64_t generation = 0;
  };
  std::shared_ptr<Receiver> receiver_ = std::make_shared<Receiver>(Receiver{this});
  std::thread worker_;
  std::atomic<bool> cancel_{false};
  bool busy_ = false;
};

}  // namespace glx
