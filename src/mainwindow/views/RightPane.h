#pragma once
// The right-hand pane as the main window holds it: the thumbnail grid and
// the single-image view in the window's stack, their controller
// (FMImageView), and the wiring between them and the window's tree,
// actions and signals.

#include <memory>

class QStackedWidget;

namespace glx {

class DecodeBudget;
class FMImageView;
class ImageScrollView;
class TfrmMain;
class ThumbnailScrollView;

class RightPane {
 public:
  // The views decode under budget.
  RightPane(TfrmMain& window, QStackedWidget& stack, DecodeBudget& budget);
  ~RightPane();

  FMImageView& Controller() { return *controller_; }
  ThumbnailScrollView& Thumbnails() { return *thumbnails_; }
  ImageScrollView& Image() { return *image_; }

 private:
  class Host;
  void Wire(TfrmMain& window);

  ThumbnailScrollView* thumbnails_;
  ImageScrollView* image_;
  std::unique_ptr<Host> host_;
  std::unique_ptr<FMImageView> controller_;
};

}  // namespace glx
