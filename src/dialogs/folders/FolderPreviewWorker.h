#pragma once
// FolderPreviewWorker: makes the thumbnails of one folder's images on a
// thread of its own, through the folder's thumbnail cache, so the folder
// selection dialog can show them beside its folder list. It makes QImages
// only and never touches a widget; its signals are emitted on the main
// thread through the main-thread queue (MainThreadWaker drains it).
//
// A new folder abandons the load in progress at its next directory entry,
// or while it waits for the decode budget (DecodeBudget.h), under which
// every thumbnail is made; a photo the budget refuses is left out as one
// that cannot be read. Stop ends the thread the same way and returns once
// it has ended, so the owner joins it before anything it reports on is
// gone.

#include <QImage>
#include <QObject>
#include <QString>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

namespace glx {

class CThumbnailFile;
class DecodeBudget;

class FolderPreviewWorker : public QObject {
  Q_OBJECT

 public:
  static constexpr int kThumbnailSize = 100;  // the longer side, at most

  struct Thumbnail {
    QImage image;
    QString name;  // the image's file name, without folder
  };

  explicit FolderPreviewWorker(QObject* parent = nullptr);
  // Decoding under budget rather than the process's.
  FolderPreviewWorker(QObject* parent, DecodeBudget& budget);
  ~FolderPreviewWorker() override;  // Stop
  FolderPreviewWorker(const FolderPreviewWorker&) = delete;
  FolderPreviewWorker& operator=(const FolderPreviewWorker&) = delete;

  // Loads folder's thumbnails in place of the ones shown, abandoning a load
  // in progress. The thread starts with the first folder.
  void ShowFolder(const QString& folder);
  // Ends a load in progress and the thread; returns when it has ended.
  // The worker loads nothing afterwards.
  void Stop();

  // The thumbnails made so far, in the order the folder lists its files.
  std::vector<Thumbnail> Thumbnails() const;

  // True when the extension (with its dot, any case) is one the preview
  // shows: .tif .tiff .jpg .jpeg .bmp .psd .png.
  static bool IsPreviewed(const std::string& extension);

 Q_SIGNALS:
  // A thumbnail was made (not read from the cache) and added.
  void ThumbnailAdded();
  // A folder's load ran to its end.
  void FolderLoaded();
  // The folder's cache could not be used; text tells why.
  void LoadFailed(const QString& text);

 private:
  void Run();
  // Loads folder; false when a new folder or Stop interrupted it.
  bool LoadFolder(const std::string& folder, const std::stop_token& interrupt);
  // false when interrupted.
  bool LoadEntries(const std::string& folder, CThumbnailFile& cache, int& made,
                   const std::stop_token& interrupt);
  // Reads the image file at path within the budget, shrinks it to at most
  // kThumbnailSize a side keeping its shape and stores it in the cache
  // under key.
  void MakeThumbnail(const std::string& path, const std::string& key, CThumbnailFile& cache,
                     const std::stop_token& interrupt);
  void Append(Thumbnail thumbnail);
  void ClearThumbnails();
  // Emits signal on the main thread, later.
  void Post(void (FolderPreviewWorker::*signal)());

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::string requested_;  // guarded by mutex_, like pending_ and stopping_
  bool pending_ = false;
  bool stopping_ = false;
  std::vector<Thumbnail> thumbnails_;  // guarded by mutex_
  // Requested by a new folder and by Stop; the load polls it before every
  // entry. Replaced and requested under mutex_.
  std::stop_source interrupt_;
  DecodeBudget& budget_;
  std::thread thread_;
  // Main thread only: false once the worker is gone.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace glx
