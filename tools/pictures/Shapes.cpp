/*
 * Shared drawing helpers for the picture tools: a blank canvas, render hints, and small shapes
 * drawn into a given rectangle or around a point. Each shape helper saves the painter state on
 * entry and restores it on leaving, so the caller's pen, brush, font and transform are kept. Head
 * is the exception and is called only inside Arrow and TurnArrow, which do save. Sizes scale with
 * the rectangle or width passed in, so one shape serves icons of several sizes.
 */
#include "Shapes.h"

#include <QPainterPath>
#include <cmath>

namespace glx::draw {

// Filled with transparent pixels so whatever is not painted stays see-through.
QImage Canvas(int width, int height) {
  QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  return image;
}

void Smooth(QPainter& p) {
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
}

void Photo(QPainter& p, const QRectF& r) {
  p.save();
  p.setPen(QPen(kInk, 1));
  QLinearGradient sky(r.topLeft(), r.bottomLeft());
  sky.setColorAt(0, QColor(0x9C, 0xCF, 0xEA));
  sky.setColorAt(1, QColor(0xE4, 0xF3, 0xF8));
  p.setBrush(sky);
  p.drawRect(r);
  QPainterPath hill;
  hill.moveTo(r.left(), r.bottom());
  hill.lineTo(r.left(), r.top() + r.height() * 0.7);
  // The hill rises from 70% of the height down at the left to 75% at the right, bulging up toward
  // 35% about 40% across.
  hill.quadTo(r.left() + r.width() * 0.4, r.top() + r.height() * 0.35, r.right(), r.top() + r.height() * 0.75);
  hill.lineTo(r.right(), r.bottom());
  hill.closeSubpath();
  p.setPen(Qt::NoPen);
  p.setBrush(kGreen);
  p.drawPath(hill);
  p.setBrush(kAmber);
  // The sun's radius is 16% of the width, its centre 27% of the width in from the right and 30% of
  // the height down.
  const qreal sun = r.width() * 0.16;
  p.drawEllipse(QPointF(r.right() - r.width() * 0.27, r.top() + r.height() * 0.3), sun, sun);
  // The outline is drawn again last so the hill and sun, filled without a pen, do not cover the
  // frame's edge.
  p.setPen(QPen(kInk, 1));
  p.setBrush(Qt::NoBrush);
  p.drawRect(r);
  p.restore();
}

void Folder(QPainter& p, const QRectF& r, bool open) {
  p.save();
  p.setPen(QPen(QColor(0x9A, 0x6A, 0x12), 1));
  // The tab is 22% of the height tall and its top edge reaches 46% of the width, sloping down to
  // 38%.
  const qreal tab = r.height() * 0.22;
  QPainterPath back;
  back.moveTo(r.left(), r.top() + tab);
  back.lineTo(r.left() + r.width() * 0.38, r.top() + tab);
  back.lineTo(r.left() + r.width() * 0.46, r.top());
  back.lineTo(r.left(), r.top());
  back.closeSubpath();
  p.setBrush(QColor(0xE0, 0x9A, 0x2E));
  p.drawPath(back);
  p.drawRect(QRectF(r.left(), r.top() + tab, r.width(), r.height() - tab));
  // Open shows a slanted front flap from 42% down, its top shifted right of its bottom by 18% of
  // the width; closed shows a straight front panel from 1.8 tab heights down.
  if (open) {
    QPainterPath front;
    front.moveTo(r.left() + r.width() * 0.18, r.top() + r.height() * 0.42);
    front.lineTo(r.right(), r.top() + r.height() * 0.42);
    front.lineTo(r.right() - r.width() * 0.18, r.bottom());
    front.lineTo(r.left(), r.bottom());
    front.closeSubpath();
    p.setBrush(kAmber.lighter(115));
    p.drawPath(front);
  } else {
    p.setBrush(kAmber);
    p.drawRect(QRectF(r.left(), r.top() + tab * 1.8, r.width(), r.height() - tab * 1.8));
  }
  p.restore();
}

void Page(QPainter& p, const QRectF& r) {
  p.save();
  // The dog-ear cuts 30% of the width off the top-right corner; the two lines after the outline
  // draw its crease.
  const qreal fold = r.width() * 0.3;
  QPainterPath page;
  page.moveTo(r.topLeft());
  page.lineTo(r.right() - fold, r.top());
  page.lineTo(r.right(), r.top() + fold);
  page.lineTo(r.bottomRight());
  page.lineTo(r.bottomLeft());
  page.closeSubpath();
  p.setPen(QPen(kInk, 1));
  p.setBrush(kPaper);
  p.drawPath(page);
  p.drawLine(QPointF(r.right() - fold, r.top()), QPointF(r.right() - fold, r.top() + fold));
  p.drawLine(QPointF(r.right() - fold, r.top() + fold), QPointF(r.right(), r.top() + fold));
  p.restore();
}

namespace {
void Head(QPainter& p, QPointF tip, qreal angle, const QColor& colour, qreal size) {
  QPainterPath head;
  head.moveTo(tip);
  // The two back corners lie size away from the tip, 0.5 radians either side of the reversed
  // direction, so angle must be the direction of travel into the tip.
  head.lineTo(tip - QPointF(std::cos(angle - 0.5), std::sin(angle - 0.5)) * size);
  head.lineTo(tip - QPointF(std::cos(angle + 0.5), std::sin(angle + 0.5)) * size);
  head.closeSubpath();
  p.setPen(Qt::NoPen);
  p.setBrush(colour);
  p.drawPath(head);
}
}  // namespace

void Arrow(QPainter& p, QPointF from, QPointF to, const QColor& colour, qreal width) {
  p.save();
  const qreal angle = std::atan2(to.y() - from.y(), to.x() - from.x());
  const qreal size = width * 3;
  p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap));
  // The shaft stops 0.6 of the head's length before the tip so its round cap stays inside the
  // head; width 2 gives a 6-pixel head and a shaft ending 3.6 pixels short.
  p.drawLine(from, to - QPointF(std::cos(angle), std::sin(angle)) * size * 0.6);
  Head(p, to, angle, colour, size);
  p.restore();
}

void TurnArrow(QPainter& p, const QRectF& r, qreal start, qreal span, const QColor& colour, qreal width) {
  p.save();
  // With width 2 and a rectangle 11 wide, size is 5.2 and radius 5.5; half the head, 2.6 pixels,
  // is about 27.1 degrees of arc, so a 270 span draws about 242.9 degrees.
  const qreal size = width * 2.6;
  const qreal radius = r.width() / 2;
  // Stop the arc short of the head so the line does not poke through it.
  const qreal shortened = span - std::copysign(size * 0.5 / radius * 180 / M_PI, span);
  p.setPen(QPen(colour, width, Qt::SolidLine, Qt::FlatCap));
  p.setBrush(Qt::NoBrush);
  // Qt's drawArc takes angles in sixteenths of a degree.
  p.drawArc(r, static_cast<int>(start * 16), static_cast<int>(shortened * 16));
  const qreal end = (start + span) * M_PI / 180;
  // The tip sits at the true end of the span; y is negated because Qt's angles run
  // counter-clockwise while y grows downward.
  const QPointF tip = r.center() + QPointF(std::cos(end), -std::sin(end)) * radius;
  // The tangent of Qt's arc: counter-clockwise for a positive span.
  const qreal direction = span > 0 ? -1 : 1;
  const qreal tangent = std::atan2(direction * std::cos(end), direction * std::sin(end));
  Head(p, tip, tangent, colour, size);
  p.restore();
}

// A disc with a white rim; plus adds the vertical bar to the horizontal one, otherwise it shows a
// minus.
void Badge(QPainter& p, QPointF centre, qreal radius, const QColor& colour, bool plus) {
  p.save();
  p.setPen(QPen(Qt::white, 1));
  p.setBrush(colour);
  p.drawEllipse(centre, radius, radius);
  p.setPen(QPen(Qt::white, radius * 0.45, Qt::SolidLine, Qt::FlatCap));
  const qreal arm = radius * 0.55;
  p.drawLine(centre - QPointF(arm, 0), centre + QPointF(arm, 0));
  if (plus) p.drawLine(centre - QPointF(0, arm), centre + QPointF(0, arm));
  p.restore();
}

void NoSign(QPainter& p, const QRectF& r) {
  p.save();
  // The stroke is 16% of the width and the ring is inset by half of it, so the stroke stays within
  // r. The bar runs at 45 degrees, with 0.7071 putting its ends on the ring: for r 14 wide, the
  // stroke is 2.24, the ring 11.76 and the ends 4.16 from the centre on each axis.
  const qreal width = r.width() * 0.16;
  const QRectF ring = r.adjusted(width / 2, width / 2, -width / 2, -width / 2);
  p.setPen(QPen(kRed, width));
  p.setBrush(QColor(255, 255, 255, 200));
  p.drawEllipse(ring);
  const qreal d = ring.width() / 2 * 0.7071;
  p.drawLine(ring.center() + QPointF(-d, -d), ring.center() + QPointF(d, d));
  p.restore();
}

// Two interlocking L shapes: one runs down a quarter in from the left, then right along the lower
// quarter line; the other runs along the upper quarter line, then down a quarter in from the
// right.
void CropCorners(QPainter& p, const QRectF& r, const QColor& colour, qreal width) {
  p.save();
  p.setPen(QPen(colour, width, Qt::SolidLine, Qt::SquareCap));
  const qreal w = r.width(), h = r.height();
  p.drawLine(QPointF(r.left() + w * 0.25, r.top()), QPointF(r.left() + w * 0.25, r.bottom() - h * 0.25));
  p.drawLine(QPointF(r.left() + w * 0.25, r.bottom() - h * 0.25), QPointF(r.right(), r.bottom() - h * 0.25));
  p.drawLine(QPointF(r.left(), r.top() + h * 0.25), QPointF(r.right() - w * 0.25, r.top() + h * 0.25));
  p.drawLine(QPointF(r.right() - w * 0.25, r.top() + h * 0.25), QPointF(r.right() - w * 0.25, r.bottom()));
  p.restore();
}

void Letter(QPainter& p, const QRectF& r, const QString& text, int pixelSize, bool bold, bool italic,
            const QColor& colour) {
  p.save();
  QFont font(QStringLiteral("Liberation Sans"));
  // A pixel size, not a point size, keeps the text the same number of pixels on any screen
  // resolution.
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  font.setItalic(italic);
  p.setFont(font);
  p.setPen(colour);
  p.drawText(r, Qt::AlignCenter, text);
  p.restore();
}

}  // namespace glx::draw
