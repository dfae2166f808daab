// The larger pictures: splash, cell markers, the float button, cursors, the
// two JPEG pictures and the desktop's icon of the program.

#include <QPainterPath>
#include <functional>
#include <cmath>
#include <tuple>

#include "Drawings.h"
#include "Shapes.h"
#include "gui/pictures/PictureCatalogue.h"

namespace glx::draw {
namespace {

// A four-pointed glint, the program's mark.
void Glint(QPainter& p, QPointF centre, qreal radius, const QColor& colour) {
  // Four quadratic curves, each with its control point at the centre, pull the sides inward into a
  // star with concave edges; it is filled with no outline.
  QPainterPath star;
  star.moveTo(centre + QPointF(0, -radius));
  star.quadTo(centre, centre + QPointF(radius, 0));
  star.quadTo(centre, centre + QPointF(0, radius));
  star.quadTo(centre, centre + QPointF(-radius, 0));
  star.quadTo(centre, centre + QPointF(0, -radius));
  p.setPen(Qt::NoPen);
  p.setBrush(colour);
  p.drawPath(star);
}

void Backdrop(QPainter& p, const QRectF& r) {
  // A diagonal gradient from teal at the top-left to deep teal at the bottom-right.
  QLinearGradient back(r.topLeft(), r.bottomRight());
  back.setColorAt(0, kTeal);
  back.setColorAt(1, kDeepTeal);
  p.fillRect(r, back);
}

void Title(QPainter& p, const QRectF& r, int pixelSize) {
  Letter(p, r, QStringLiteral("Glimmerax"), pixelSize, true, false, kPaper);
}

// A fanned stack of three photos around centre.
void PhotoStack(QPainter& p, QPointF centre, qreal width) {
  // The frame is centred on the origin so each rotation below turns it about centre; its height is
  // 0.76 of its width.
  const QRectF frame(-width / 2, -width * 0.38, width, width * 0.76);
  // The photos turn -12, 0 and 12 degrees, in drawing order. Each gets a translucent shadow offset
  // by 3 pixels, then a 4-pixel paper border, then the photo. Save and restore keep the turns from
  // adding up.
  for (int i = 0; i < 3; ++i) {
    p.save();
    p.translate(centre);
    p.rotate(-12 + i * 12);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 60));
    p.drawRect(frame.translated(3, 3));
    p.setBrush(kPaper);
    p.drawRect(frame.adjusted(-4, -4, 4, 4));
    Photo(p, frame);
    p.restore();
  }
}

QImage Splash() {
  // The image is not cleared first, since Backdrop fills the whole of it.
  QImage image(480, 300, QImage::Format_ARGB32_Premultiplied);
  QPainter p(&image);
  Smooth(p);
  Backdrop(p, image.rect());
  // The stack takes the left part; the title, tag line and glints lie right of x 220 or near the
  // corners.
  PhotoStack(p, {130, 150}, 150);
  // Rows 105 to 125 stay free for the version line the program draws.
  Title(p, {220, 40, 250, 60}, 44);
  Letter(p, {220, 140, 250, 30}, QStringLiteral("Web exhibits from your photos"), 16, false, false,
         kPaper);
  Glint(p, {455, 20}, 14, kAmber);
  Glint(p, {250, 220}, 9, kAmber.lighter(120));
  Glint(p, {410, 240}, 6, kPaper);
  return image;
}

// A transparent square canvas with antialiasing, handed to painting unscaled.
QImage Marker(int size, const std::function<void(QPainter&)>& painting) {
  QImage image = Canvas(size, size);
  QPainter p(&image);
  Smooth(p);
  painting(p);
  return image;
}

// A 13-pixel marker: a translucent white disc under an arc arrow starting at the top; a positive
// span runs counter-clockwise, a negative one clockwise.
QImage RotationMarker(qreal span) {
  return Marker(13, [span](QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 210));
    p.drawEllipse(QRectF(0, 0, 13, 13));
    TurnArrow(p, {2.5, 2.5, 8, 8}, 90, span, kTeal, 1.6);
  });
}

QImage FloatButton() {
  // A small window with a teal title bar and an arrow leaving it toward the top-right corner.
  return Marker(16, [](QPainter& p) {
    p.setPen(QPen(kInk, 1));
    p.setBrush(kPaper);
    p.drawRect(QRectF(1.5, 5.5, 10, 9));
    p.fillRect(QRectF(2, 6, 9, 2), kTeal);
    Arrow(p, {8, 9}, {15, 2}, kTeal, 1.6);
  });
}

// A photo torn in two, its halves apart: an image that could not be read.
QImage UnreadableImage() {
  QImage image = Canvas(64, 52);
  QPainter p(&image);
  Smooth(p);
  const QRectF frame(8, 7, 48, 38);
  // The tear runs down from the top edge in a zigzag between x 28 and 36, with a point every 8
  // pixels from y 9 to 49. Both halves share it and close along the canvas's left or right edge.
  QPainterPath tear;
  tear.moveTo(34, 0);
  const qreal zigzag[] = {29, 36, 30, 35, 28, 33};
  for (int i = 0; i < 6; ++i) tear.lineTo(zigzag[i], 9 + i * 8);
  QPainterPath left = tear;
  left.lineTo(0, 52);
  left.lineTo(0, 0);
  left.closeSubpath();
  QPainterPath right = tear;
  right.lineTo(64, 52);
  right.lineTo(64, 0);
  right.closeSubpath();
  // Each half is shifted 3 pixels outward and turned 5 degrees away from the other about the
  // canvas centre (32, 26). It is then clipped, so the same photo drawn for each half shows only
  // its side of the tear.
  for (const auto& [half, dx, turn] : {std::tuple{left, -3.0, -5.0}, std::tuple{right, 3.0, 5.0}}) {
    p.save();
    p.translate(32 + dx, 26);
    p.rotate(turn);
    p.translate(-32, -26);
    p.setClipPath(half);
    Photo(p, frame);
    p.restore();
  }
  return image;
}

QImage GrabCursor() {
  QImage image = Canvas(picture::kCursorSize, picture::kCursorSize);
  QPainter p(&image);
  Smooth(p);
  p.setPen(QPen(Qt::black, 1.2));
  p.setBrush(Qt::white);
  // The palm and four bent fingers of a closed hand, seen from above.
  p.drawRoundedRect(QRectF(8.5, 13.5, 15, 11), 4, 4);
  // Four fingers 3.8 pixels wide sit side by side along the palm's top; the last shape is the
  // thumb on the left.
  for (int finger = 0; finger < 4; ++finger)
    p.drawRoundedRect(QRectF(8.5 + finger * 3.8, 10.5, 3.8, 6), 1.8, 1.8);
  p.drawRoundedRect(QRectF(5.5, 15.5, 5, 6), 2.4, 2.4);
  return image;
}

QImage CropCursor() {
  QImage image = Canvas(picture::kCursorSize, picture::kCursorSize);
  QPainter p(&image);
  // White under black, so the mark shows on dark and light photos alike.
  CropCorners(p, {5, 5, 21, 21}, Qt::white, 3);
  CropCorners(p, {5, 5, 21, 21}, Qt::black, 1);
  return image;
}

// sun: where the sun stands, as fractions of the width and height.
QImage Landscape(int width, int height, const QColor& top, const QColor& horizon, QPointF sun) {
  // An opaque image; the sky gradient spans only the top 70% of the height, and its horizon colour
  // fills what lies below.
  QImage image(width, height, QImage::Format_RGB32);
  QPainter p(&image);
  Smooth(p);
  QLinearGradient sky(0, 0, 0, height * 0.7);
  sky.setColorAt(0, top);
  sky.setColorAt(1, horizon);
  p.fillRect(image.rect(), sky);
  p.setPen(Qt::NoPen);
  p.setBrush(kAmber);
  // The sun's radius is a tenth of the height, e.g. 30 pixels in the 300-pixel picture.
  p.drawEllipse(QPointF(width * sun.x(), height * sun.y()), height * 0.1, height * 0.1);
  const QColor hills[] = {QColor(0x5E, 0x9C, 0x6A), kGreen, QColor(0x24, 0x5E, 0x33)};
  // Three hill layers drawn back to front, each starting lower (55%, 67%, then 79% of the height),
  // so nearer hills cover the feet of those behind. Each ridge is a sine sampled every 8 pixels,
  // 6% of the height in amplitude, its frequency growing with the layer and its phase shifted 2.1
  // per layer.
  for (int layer = 0; layer < 3; ++layer) {
    QPainterPath hill;
    const qreal base = height * (0.55 + layer * 0.12);
    hill.moveTo(0, height);
    hill.lineTo(0, base);
    for (int x = 0; x <= width; x += 8)
      hill.lineTo(x, base - height * 0.06 * std::sin(x * 0.012 * (layer + 1) + layer * 2.1));
    hill.lineTo(width, height);
    hill.closeSubpath();
    p.setBrush(hills[layer]);
    p.drawPath(hill);
  }
  return image;
}

QImage PictureWindowPicture() {
  return Landscape(400, 300, QColor(0x6F, 0xB4, 0xE0), QColor(0xF6, 0xD9, 0xA8), {0.72, 0.32});
}

QImage AboutPicture() {
  // The landscape is reused, with the title and two glints painted over it.
  QImage image = Landscape(360, 200, kDeepTeal, kTeal.lighter(140), {0.86, 0.5});
  QPainter p(&image);
  Smooth(p);
  Title(p, {0, 30, 360, 60}, 40);
  Glint(p, {36, 36}, 12, kAmber);
  Glint(p, {60, 100}, 7, kPaper);
  return image;
}

}  // namespace

QImage DesktopIcon(int size) {
  QImage image = Canvas(size, size);
  QPainter p(&image);
  Smooth(p);
  // Drawn on a 256-pixel square, scaled to the size asked for.
  p.scale(size / 256.0, size / 256.0);
  QPainterPath tile;
  tile.addRoundedRect(QRectF(8, 8, 240, 240), 44, 44);
  // Clipping to the rounded tile keeps the backdrop, stack and glint within its corners; outside
  // it the canvas stays transparent.
  p.setClipPath(tile);
  Backdrop(p, {8, 8, 240, 240});
  PhotoStack(p, {124, 140}, 150);
  Glint(p, {206, 52}, 26, kAmber);
  return image;
}

// Maps a catalogue id to its drawing; an id without a drawing here gives a null QImage, as in
// Cursor and JpegPicture.
QImage Bitmap(int id) {
  switch (id) {
    case picture::kSplash:
      return Splash();
    case picture::kRotatedCounterClockwise:
      // Counter-clockwise takes a positive span and clockwise a negative one, following
      // TurnArrow's direction.
      return RotationMarker(270);
    case picture::kRotatedClockwise:
      return RotationMarker(-270);
    case picture::kRotatedHalf:
      return RotationMarker(-180);
    case picture::kCropped:
      return Marker(13, [](QPainter& p) {
        p.fillRect(QRectF(0, 0, 13, 13), QColor(255, 255, 255, 210));
        CropCorners(p, {1, 1, 11, 11}, kInk, 1.6);
      });
    case picture::kExcluded:
      return Marker(14, [](QPainter& p) { NoSign(p, {0, 0, 14, 14}); });
    case picture::kFloatButton:
      return FloatButton();
    case picture::kUnreadableImage:
      return UnreadableImage();
    default:
      return {};
  }
}

QImage Cursor(int id) {
  switch (id) {
    case picture::kGrabCursor:
      return GrabCursor();
    case picture::kCropCursor:
      return CropCursor();
    default:
      return {};
  }
}

QImage JpegPicture(int id) {
  switch (id) {
    case picture::kPictureWindowJpeg:
      return PictureWindowPicture();
    case picture::kAboutJpeg:
      return AboutPicture();
    default:
      return {};
  }
}

}  // namespace glx::draw
