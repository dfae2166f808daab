#pragma once
// The FTP dialog's horizontal splitter, whose handle draws the busy
// animation while an operation runs.

#include <QSplitter>
#include <functional>
#include <utility>

#include "ftpdialogs/window/BusyAnimation.h"

namespace glx::ftp {

// The splitter whose handle carries the busy animation.
class AnimatedSplitter : public QSplitter {
 public:
  AnimatedSplitter(Qt::Orientation orientation, QWidget* parent);
  BusyAnimation& Animation() { return animation_; }
  void SetFrameSource(std::function<std::pair<int, int>()> source) { source_ = std::move(source); }
  QSplitterHandle* createHandle() override;

 private:
  friend class AnimatedHandle;
  BusyAnimation animation_;
  // The animation kind and the direction to draw now.
  std::function<std::pair<int, int>()> source_;
};

}  // namespace glx::ftp
