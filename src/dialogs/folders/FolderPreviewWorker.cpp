/*
 * Makes a folder's thumbnails on one background thread, which the first ShowFolder starts. Run
 * waits on wake_ until a folder is pending or Stop was called. It then takes the latest requested
 * folder and a fresh stop token, clears the list and loads the entries through the folder's
 * thumbnail cache. Each new request and Stop call request_stop on the current source. The load
 * polls that source before each entry, and the decode budget share watches it too. Thumbnails are
 * appended under mutex_ and copied out by Thumbnails. Signals go through MainThreadQueue, each
 * guarded by alive_, which the destructor clears after Stop has joined the thread.
 */
#include "dialogs/folders/FolderPreviewWorker.h"

#include <filesystem>

#include "gui/pictures/ImageBridge.h"
#include "model/imaging/DecodeBudget.h"
#include "model/imaging/Image.h"
#include "model/kdf/KdfException.h"
#include "model/system/files/Folders.h"
#include "model/system/files/PathText.h"
#include "model/thumbnails/ThumbnailFile.h"
#include "model/thumbnails/ThumbnailSize.h"
#include "platform/threads/MainThreadQueue.h"

namespace glx {
namespace {

// The extensions the imaging reads, framed ":.ext:" so one find tests one.
constexpr std::string_view kFilter = ":.tif:.tiff:.jpg:.jpeg:.bmp:.psd:.png:";

}  // namespace

// Without a budget of its own, the worker decodes under the process-wide one.
FolderPreviewWorker::FolderPreviewWorker(QObject* parent) : FolderPreviewWorker(parent, DecodeBudget::Process()) {}

FolderPreviewWorker::FolderPreviewWorker(QObject* parent, DecodeBudget& budget)
    : QObject(parent), budget_(budget) {}

FolderPreviewWorker::~FolderPreviewWorker() {
  // Queued lambdas hold their own copy of alive_, so the flag outlives the worker that they point
  // to.
  Stop();
  *alive_ = false;  // reports still queued find the worker gone
}

bool FolderPreviewWorker::IsPreviewed(const std::string& extension) {
  if (extension.size() < 2 || extension[0] != '.') return false;
  // The colons frame the match: ".JPG" becomes ":.jpg:" and is found, while ".jp" becomes ":.jp:"
  // and is not; anything shorter than two characters or without a leading dot is refused.
  return kFilter.find(":" + LowerAtoZ(extension) + ":") != std::string_view::npos;
}

void FolderPreviewWorker::ShowFolder(const QString& folder) {
  {
    std::lock_guard lock(mutex_);
    // After Stop, requests are dropped, because stopping_ is never reset.
    if (stopping_) return;
    // Overwritten, so several calls before the thread wakes load only the last folder.
    requested_ = folder.toStdString();
    pending_ = true;
    // Under the lock, so it cannot fall on the load of this very folder.
    interrupt_.request_stop();
  }
  wake_.notify_one();
  // thread_ is touched only by the caller's thread, and the thread is started once.
  if (!thread_.joinable()) thread_ = std::thread(&FolderPreviewWorker::Run, this);
}

void FolderPreviewWorker::Stop() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    interrupt_.request_stop();
  }
  wake_.notify_one();
  // Blocks until the load reaches its next entry or leaves a budget wait; a second call finds
  // nothing to join.
  if (thread_.joinable()) thread_.join();
}

std::vector<FolderPreviewWorker::Thumbnail> FolderPreviewWorker::Thumbnails() const {
  std::lock_guard lock(mutex_);
  // A copy is returned, so the painter works without holding the lock while the worker appends.
  return thumbnails_;
}

void FolderPreviewWorker::Run() {
  for (;;) {
    std::string folder;
    std::stop_token interrupt;
    {
      std::unique_lock lock(mutex_);
      // The predicate covers a notify sent before the wait began.
      wake_.wait(lock, [this] { return pending_ || stopping_; });
      // A folder still pending when Stop comes is not loaded.
      if (stopping_) return;
      folder = requested_;
      pending_ = false;
      // A fresh source for each load, because one that was requested stays requested.
      interrupt_ = std::stop_source();
      interrupt = interrupt_.get_token();
    }
    ClearThumbnails();
    // FolderLoaded is posted only for a load that ran to its end; an interrupted one just loops to
    // the next request.
    if (LoadFolder(folder, interrupt)) Post(&FolderPreviewWorker::FolderLoaded);
  }
}

bool FolderPreviewWorker::LoadFolder(const std::string& folder, const std::stop_token& interrupt) {
  // A folder that no longer exists counts as a completed, empty load, so FolderLoaded still
  // follows.
  if (!FolderExists(folder)) return true;
  const std::string slashed = AddTrailingBackslash(folder);
  CThumbnailFile cache;
  int made = 0;
  bool complete = true;
  try {
    cache.Open(slashed);
    complete = LoadEntries(slashed, cache, made, interrupt);
  } catch (const CKdfException& failure) {
    const QString text = QString::fromStdString(failure.GetMessage());
    // The message goes to the main thread, and false keeps Run from also posting FolderLoaded.
    MainThreadQueue::Post([this, alive = alive_, text] {
      if (*alive) Q_EMIT LoadFailed(text);
    });
    return false;
  }
  // Browsing a folder without images must leave no cache file in it; an
  // interrupted load may not have reached its images yet.
  if (complete && made == 0) cache.CloseAndDelete();
  return complete;
}

bool FolderPreviewWorker::LoadEntries(const std::string& folder, CThumbnailFile& cache, int& made,
                                      const std::stop_token& interrupt) {
  std::error_code error;
  // In the error_code form, failing to open or advance the folder ends the loop quietly, and that
  // also counts as complete.
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    if (interrupt.stop_requested()) {
      // An interrupted load clears what it added, so a half list of the old folder is never shown
      // under the new one.
      ClearThumbnails();
      return false;
    }
    const std::string name = it->path().filename().string();
    // Non-image extensions are skipped before the file-system check; an error from is_directory
    // ends the loop at its condition.
    if (!IsPreviewed(it->path().extension().string()) || it->is_directory(error)) continue;
    CImage picture;
    bool fresh = false;
    // A cache hit is used as it is; only a miss decodes the file, and fresh is true only when that
    // decode got stored.
    if (!cache.ReadImage(picture, name)) {
      MakeThumbnail(folder + name, name, cache, interrupt);
      fresh = cache.ReadImage(picture, name);
    }
    QImage image = ToQImage(picture);
    // A file that could not be read, made or converted is left out and not counted.
    if (image.isNull()) continue;
    // Cached images count too, so the cache file is deleted only when the folder showed no image
    // at all.
    ++made;
    Append({std::move(image), QString::fromStdString(name)});
    // Only newly made thumbnails ask for a repaint; cached ones show on the next paint.
    if (fresh) Post(&FolderPreviewWorker::ThumbnailAdded);
  }
  return true;
}

void FolderPreviewWorker::MakeThumbnail(const std::string& path, const std::string& key,
                                        CThumbnailFile& cache, const std::stop_token& interrupt) {
  const auto side = static_cast<uint32_t>(kThumbnailSize);
  // The share is sized for this file at side x side; when the budget refuses it or the load is
  // interrupted, Taken is false and nothing is stored.
  const DecodeBudget::Share share(budget_, DecodeBudget::ShareOf(path, CropRect{}, side, side), interrupt);
  CImage picture;
  if (!share.Taken() || !picture.LoadForOutput(path, CropRect{}, side, side)) return;
  const ImageSize size = FitThumbnailSize(picture.GetSize(), kThumbnailSize);
  if (size.width <= 0) return;
  // Keeps the shape within kThumbnailSize a side, so a 400 x 300 picture becomes 100 x 75.
  picture.Shrink(static_cast<uint32_t>(size.width), static_cast<uint32_t>(size.height));
  cache.WriteImage(picture, key);
}

void FolderPreviewWorker::Append(Thumbnail thumbnail) {
  std::lock_guard lock(mutex_);
  thumbnails_.push_back(std::move(thumbnail));
}

void FolderPreviewWorker::ClearThumbnails() {
  std::lock_guard lock(mutex_);
  thumbnails_.clear();
}

void FolderPreviewWorker::Post(void (FolderPreviewWorker::*signal)()) {
  // this is captured raw; the alive_ copy is checked on the main thread before it is used.
  MainThreadQueue::Post([this, alive = alive_, signal] {
    if (*alive) Q_EMIT(this->*signal)();
  });
}

}  // namespace glx
