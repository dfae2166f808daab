/*
 * Gives the splitter handles that paint the busy animation. On each paint the handle asks the
 * splitter's frame source for the animation kind and direction, asks BusyAnimation for that
 * frame's shapes, and fills each shape.
 */
#include "ftpdialogs/window/AnimatedSplitter.h"

#include <QPainter>

namespace glx::ftp {

namespace {

QColor Colour(ShapeColour colour) {
  // The class library's teal and maroon.
  return colour == ShapeColour::Teal ? QColor(0x00, 0x80, 0x80) : QColor(0x80, 0x00, 0x00);
}

}  // namespace

// The horizontal splitter's handle draws one animation frame per paint.
class AnimatedHandle final : public QSplitterHandle {
 public:
  AnimatedHandle(Qt::Orientation orientation, AnimatedSplitter* parent)
      : QSplitterHandle(orientation, parent), owner_(parent) {}

 protected:
  void paintEvent(QPaintEvent* event) override {
    QSplitterHandle::paintEvent(event);
    // Without a frame source the handle paints only as a plain splitter handle.
    if (!owner_->source_) return;
    const auto [kind, direction] = owner_->source_();
    QPainter painter(this);
    for (const AnimationShape& shape :
         owner_->animation_.Frame(kind, direction, width(), height())) {
      // The exclusive right and bottom edges become QRect's inclusive corners, so the shape
      // 0,1,10,9 becomes (0,1) to (9,8).
      const QRect rect(QPoint(shape.left, shape.top), QPoint(shape.right - 1, shape.bottom - 1));
      painter.setPen(Colour(shape.colour));
      painter.setBrush(Colour(shape.colour));
      // normalized swaps the corners should a shape's right or bottom lie before its left or top.
      painter.drawRect(rect.normalized());
    }
  }

 private:
  AnimatedSplitter* owner_;
};

AnimatedSplitter::AnimatedSplitter(Qt::Orientation orientation, QWidget* parent)
    : QSplitter(orientation, parent) {}

// Every handle Qt creates is animated and gets this splitter as its owner, reaching source_ and
// animation_ through the friend declaration.
QSplitterHandle* AnimatedSplitter::createHandle() { return new AnimatedHandle(orientation(), this); }

}  // namespace glx::ftp
