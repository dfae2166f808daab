#include "mainwindow/views/ImageViewLoader.h"

#include <algorithm>

#include "gui/pictures/ImageBridge.h"
#include "model/imaging/DecodeBudget.h"
#include "platform/threads/MainThreadQueue.h"
#include "platform/threads/WorkerPool.h"

namespace glx {
namespace {

struct ViewPicture {
  QImage picture;
  QSize size;
};

// Decoded at the smallest scale that keeps the picture as large as the
// view holds, then shrunk to that. A null picture when the file cannot be
// read, the budget refuses it or stop came first.
ViewPicture DecodeForView(const std::string& path, uint32_t matte, DecodeBudget& budget,
                          std::stop_token stop) {
  const ImageSize full = CImage::GetFileDimensions(path);
  if (full.width <= 0 || full.height <= 0) return {};
  const auto side = static_cast<uint32_t>(ImageViewLoader::kMaxPictureSide);
  const uint32_t minWidth = std::min<uint32_t>(full.width, side);
  const uint32_t minHeight = std::min<uint32_t>(full.height, side);
  const DecodeBudget::Share share(budget, DecodeBudget::ShareOf(path, CropRect{}, minWidth, minHeight),
                                  std::move(stop), DecodeBudget::Turn::kFirst);
  CImage picture;
  picture.SetMatte(matte);
  if (!share.Taken() || !picture.LoadForOutput(path, CropRect{}, minWidth, minHeight)) return {};
  const ImageSize loaded = picture.GetSize();
  const QSize shown = QSize(loaded.width, loaded.height).scaled(side, side, Qt::KeepAspectRatio);
  if (shown.width() < loaded.width)
    picture.Shrink(static_cast<uint32_t>(shown.width()), static_cast<uint32_t>(shown.height()));
  // In the screen's own layout, so the GUI thread need not convert it.
  return {ToQImage(picture).convertToFormat(QImage::Format_RGB32), QSize(full.width, full.height)};
}

}  // namespace

ImageViewLoader::ImageViewLoader(QObject* parent) : ImageViewLoader(parent, DecodeBudget::Process()) {}

ImageViewLoader::ImageViewLoader(QObject* parent, DecodeBudget& budget) : QObject(parent), budget_(budget) {}

ImageViewLoader::~ImageViewLoader() {
  Cancel();
  receiver_->loader = nullptr;
  // The worker's end waits for the decode under way, stopped by the cancel.
  worker_.reset();
}

void ImageViewLoader::Start(TreeNode* node, std::string path, uint32_t matte) {
  Cancel();
  pending_ = node;
  if (!worker_) worker_ = std::make_unique<WorkerPool>(1);
  worker_->Post([receiver = receiver_, load = receiver_->generation, node, path = std::move(path), matte,
                 &budget = budget_, stop = stop_.get_token()] {
    ViewPicture result;
    try {
      if (!stop.stop_requested()) result = DecodeForView(path, matte, budget, stop);
    } catch (const std::exception&) {
      // Nothing crosses the worker's edge: the view says it could not load.
      result = {};
    }
    if (stop.stop_requested()) return;
    MainThreadQueue::Post([receiver, load, node, result = std::move(result)] {
      ImageViewLoader* loader = receiver->Wanting(load);
      if (!loader) return;
      loader->pending_ = nullptr;
      Q_EMIT loader->Loaded(node, result.picture, result.size);
    });
  });
}

void ImageViewLoader::Cancel() {
  ++receiver_->generation;
  pending_ = nullptr;
  stop_.request_stop();
  stop_ = std::stop_source();
}

}  // namespace glx
