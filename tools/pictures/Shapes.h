#pragma once
// The few shapes the program's pictures are built of, in one palette, so the
// glyphs look like one family.

#include <QColor>
#include <QPainter>
#include <QRectF>

namespace glx::draw {

// The palette: the program's teal and amber, with neutrals.
inline const QColor kTeal(0x1F, 0x6F, 0x78);
inline const QColor kDeepTeal(0x12, 0x3E, 0x47);
inline const QColor kAmber(0xF2, 0xA5, 0x41);
inline const QColor kRed(0xC8, 0x3A, 0x32);
inline const QColor kGreen(0x3A, 0x8F, 0x4B);
inline const QColor kBlue(0x2F, 0x5F, 0xB3);
inline const QColor kInk(0x2B, 0x2B, 0x2B);
inline const QColor kPaper(0xFB, 0xFB, 0xF7);

// A painter on a transparent image with smooth edges.
QImage Canvas(int width, int height);
void Smooth(QPainter& p);

// A small landscape photo: frame, sky, hill and sun.
void Photo(QPainter& p, const QRectF& r);
// A folder, open or closed.
void Folder(QPainter& p, const QRectF& r, bool open);
// A page with a folded corner.
void Page(QPainter& p, const QRectF& r);
// A line between two points with an arrow head at the second.
void Arrow(QPainter& p, QPointF from, QPointF to, const QColor& colour, qreal width);
// A circular arrow from start to start + span degrees (Qt's angles:
// positive is counter-clockwise), head at the end.
void TurnArrow(QPainter& p, const QRectF& r, qreal start, qreal span, const QColor& colour,
               qreal width);
// A round badge with a plus or minus in a corner of a glyph.
void Badge(QPainter& p, QPointF centre, qreal radius, const QColor& colour, bool plus);
// The "no" sign: a red ring with a slash.
void NoSign(QPainter& p, const QRectF& r);
// Two crop corners.
void CropCorners(QPainter& p, const QRectF& r, const QColor& colour, qreal width);
// Text centred in r in a bold sans face of pixel size.
void Letter(QPainter& p, const QRectF& r, const QString& text, int pixelSize, bool bold,
            bool italic, const QColor& colour);

}  // namespace glx::draw
