#pragma once
// The busy animation drawn on the FTP dialog's horizontal splitter while
// an upload or a download runs: each frame is a few filled rectangles,
// moving left to right for uploads and right to left for downloads. The
// state carries from frame to frame; the painter only draws the shapes.

#include <cstdint>
#include <vector>

namespace glx::ftp {

enum class AnimationKind : int32_t {
  None = 0,
  ExpandingBar = 1,
  TravelingSquare = 2,
  FlashingBars = 3,
  PileDriver = 4,
};

enum class FlowDirection { Upload = 1, Download = 2 };

enum class ShapeColour { Teal, Maroon };

// Columns left to right (right exclusive), rows top to bottom (bottom
// exclusive).
struct AnimationShape {
  int left, top, right, bottom;
  ShapeColour colour;
};

class BusyAnimation {
 public:
  // Before a run: the bar and square start at their edge; the phase and
  // the hammer carry on from the last run.
  void Reset(FlowDirection direction, int width);
  // One frame on a splitter of width x height; the state moves on.
  std::vector<AnimationShape> Frame(int kind, int direction, int width, int height);

 private:
  std::vector<AnimationShape> ExpandingBar(bool upload, int w, int h);
  std::vector<AnimationShape> TravelingSquare(bool upload, int w, int h);
  std::vector<AnimationShape> FlashingBars(int w, int h);
  std::vector<AnimationShape> PileDriver(bool upload, int w, int h);

  int position_ = 0;
  int hammer_ = 0;
  int phase_ = 0;
  int flash_ = 0;
};

}  // namespace glx::ftp
