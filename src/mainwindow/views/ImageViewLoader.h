#pragma once
// Decodes the single-image view's picture away from the GUI thread, on a
// worker of its own: the image laid onto the view's colour and shrunk to
// what the view holds, with the image's own size. A newer request, or a
// cancel, returns at once: the decode under way stops at its next row (or
// runs to its end on the worker) and its result is dropped. The newest
// result reaches the GUI thread through the main-thread queue, which a
// MainThreadWaker drains.
//
// The decode takes its share of the decode budget (DecodeBudget.h) ahead
// of the thumbnails waiting, as the user waits for it; a photo the budget
// refuses is delivered as one that cannot be read.

#include <QImage>
#include <QObject>
#include <QSize>
#include <memory>
#include <stop_token>
#include <string>

#include "mainwindow/views/LoadReceiver.h"

namespace glx {

class DecodeBudget;
class TreeNode;
class WorkerPool;

class ImageViewLoader : public QObject {
  Q_OBJECT

 public:
  // The view holds no larger picture than this (longest side); a camera
  // photo is shown from a copy this size, its own size kept.
  static constexpr int kMaxPictureSide = 2560;

  explicit ImageViewLoader(QObject* parent = nullptr);
  // Decoding under the given budget rather than the process's.
  ImageViewLoader(QObject* parent, DecodeBudget& budget);
  // Stops the decode and waits for its worker, which stops at its next row.
  ~ImageViewLoader() override;

  // Decodes the image at the given path for the given node, which is handed
  // back and never touched by the worker. The matte is the colour the
  // picture's transparent parts stand on, red in the low byte.
  void Start(TreeNode* node, std::string path, uint32_t matte);
  // Drops the request without waiting for its decode.
  void Cancel();
  // The node whose picture is on its way; null when none is.
  TreeNode* Pending() const { return pending_; }

 Q_SIGNALS:
  // picture: null when the image could not be read; size: the image's own.
  void Loaded(glx::TreeNode* node, const QImage& picture, QSize size);

 private:
  using Receiver = LoadReceiver<ImageViewLoader>;
  std::shared_ptr<Receiver> receiver_ = std::make_shared<Receiver>(Receiver{this});
  DecodeBudget& budget_;
  std::unique_ptr<WorkerPool> worker_;  // made with the first request
  std::stop_source stop_;               // the request under way's
  TreeNode* pending_ = nullptr;
};

}  // namespace glx
