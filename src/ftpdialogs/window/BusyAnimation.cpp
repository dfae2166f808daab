/*
 * Computes one frame of the busy animation per call from state held in the members. position_
 * drives the bar, the square and the pile driver's post; hammer_ and phase_ drive the hammer;
 * flash_ drives the bar colours. Each Frame call advances that state one step, and Reset puts
 * position_ back at the starting edge.
 */
#include "ftpdialogs/window/BusyAnimation.h"

namespace glx::ftp {

void BusyAnimation::Reset(FlowDirection direction, int width) {
  flash_ = 0;
  position_ = direction == FlowDirection::Upload ? 0 : width;
}

// Directions other than Upload or Download, and kinds outside 1 to 4 (None included), give no
// shapes.
std::vector<AnimationShape> BusyAnimation::Frame(int kind, int direction, int width, int height) {
  if (direction != static_cast<int>(FlowDirection::Upload) &&
      direction != static_cast<int>(FlowDirection::Download))
    return {};
  const bool upload = direction == static_cast<int>(FlowDirection::Upload);
  switch (static_cast<AnimationKind>(kind)) {
    case AnimationKind::ExpandingBar: return ExpandingBar(upload, width, height);
    case AnimationKind::TravelingSquare: return TravelingSquare(upload, width, height);
    case AnimationKind::FlashingBars: return FlashingBars(width, height);
    case AnimationKind::PileDriver: return PileDriver(upload, width, height);
    default: return {};
  }
}

std::vector<AnimationShape> BusyAnimation::ExpandingBar(bool upload, int w, int h) {
  AnimationShape bar{};
  if (upload) {
    // For an upload on a width of 100, the bar's right edge grows 5, 10, ... up to 105. That last
    // frame is drawn, then position_ restarts at 0.
    position_ += 5;
    bar = {0, 1, position_, h - 1, ShapeColour::Maroon};
    if (position_ > w) position_ = 0;
  } else {
    position_ -= 5;
    bar = {position_, 1, w, h - 1, ShapeColour::Maroon};
    // For a download the left edge moves from the width toward 0, and the bar restarts at the
    // width once it reaches 0 or less.
    if (position_ <= 0) position_ = w;
  }
  return {bar};
}

std::vector<AnimationShape> BusyAnimation::TravelingSquare(bool upload, int w, int h) {
  const int side = h - 2;
  if (upload) {
    position_ += 5;
    if (position_ > w) position_ = 0;
    return {{position_, 1, position_ + side, h - 1, ShapeColour::Maroon}};
  }
  // This clamps position_ when the handle has become narrower since the last frame.
  if (position_ > w) position_ = w;
  const int old = position_;
  position_ -= 5;
  // For a height of 12 the side is 10. With old at 50, position_ becomes 45 and the right edge 55,
  // giving a square 10 wide.
  const int right = old + h - 7;
  // Once the square has passed the left edge it wraps to start at the width.
  if (right <= 0) {
    position_ = w;
    return {{w, 1, w + side, h - 1, ShapeColour::Maroon}};
  }
  return {{position_, 1, right, h - 1, ShapeColour::Maroon}};
}

std::vector<AnimationShape> BusyAnimation::FlashingBars(int w, int h) {
  // The last bar takes the remainder: a width of 100 gives bars of 33, 33 and 34.
  const int third = w / 3;
  // flash_ runs from 0 to 5: at 0 to 2 the outer bars are teal, at 3 to 5 they are maroon, so the
  // colours swap every three frames.
  const bool outerTeal = flash_ <= 2;
  const ShapeColour outer = outerTeal ? ShapeColour::Teal : ShapeColour::Maroon;
  const ShapeColour middle = outerTeal ? ShapeColour::Maroon : ShapeColour::Teal;
  flash_ = flash_ >= 5 ? 0 : flash_ + 1;
  return {{0, 1, third, h - 1, outer},
          {third, 1, 2 * third, h - 1, middle},
          {2 * third, 1, w, h - 1, outer}};
}

std::vector<AnimationShape> BusyAnimation::PileDriver(bool upload, int w, int h) {
  if (upload) {
    // When the post has passed the right edge it starts again at the left, with the hammer 30 to
    // the left of the edge.
    if (position_ > w) {
      position_ = 0;
      hammer_ = -30;
    }
  } else {
    if (position_ > w) position_ = w;
    if (position_ < 0) {
      position_ = w;
      hammer_ = w + 30;
    }
  }
  const int sign = upload ? 1 : -1;
  // A three-step cycle: phase 0 moves the post 20, phase 1 puts the 12-wide hammer flush against
  // the post, and phase 2 draws the hammer back 10.
  switch (phase_) {
    case 0: position_ += 20 * sign; break;
    case 1: hammer_ = position_ - 12 * sign; break;
    default: hammer_ -= 10 * sign; break;
  }
  phase_ = phase_ >= 2 ? 0 : phase_ + 1;
  // The shapes are a post 4 wide, a thinner bar from the post to the far edge, and the hammer.
  if (upload)
    return {{position_, 1, position_ + 4, h - 1, ShapeColour::Teal},
            {position_, 4, w, h - 4, ShapeColour::Teal},
            {hammer_, 1, hammer_ + 12, h - 1, ShapeColour::Maroon}};
  return {{position_ - 4, 1, position_, h - 1, ShapeColour::Teal},
          {0, 4, position_, h - 4, ShapeColour::Teal},
          {hammer_ - 12, 1, hammer_, h - 1, ShapeColour::Maroon}};
}

}  // namespace glx::ftp
