// The small glyphs: the main tool bar, the folder tree's icons and the
// rich-text tool bar.

#include <QPainterPath>
#include <functional>
#include <map>
#include <string>

#include "Drawings.h"
#include "Shapes.h"
#include "gui/pictures/PictureCatalogue.h"

namespace glx::draw {
namespace {

using Painting = std::function<void(QPainter&)>;

// Draws on a transparent square canvas of size pixels with antialiasing on; the painting's
// coordinates are used unscaled, so anything drawn past size is cut off.
QImage Paint(int size, const Painting& painting) {
  QImage image = Canvas(size, size);
  QPainter p(&image);
  Smooth(p);
  painting(p);
  return image;
}

// One photo frame shared by the add, remove and exclude buttons, so their photos sit in the same
// place and only the badge or sign differs.
const QRectF kPhoto(2.5, 4.5, 14, 11);

// An outlined disc, a narrower ellipse inset by 28% of the width on each side as a meridian, and a
// horizontal equator; save and restore leave the caller's pen and brush as they were.
void Globe(QPainter& p, const QRectF& r) {
  p.save();
  p.setPen(QPen(kBlue, 1.2));
  p.setBrush(QColor(0xDD, 0xEA, 0xFA));
  p.drawEllipse(r);
  p.drawEllipse(r.adjusted(r.width() * 0.28, 0, -r.width() * 0.28, 0));
  p.drawLine(QPointF(r.left(), r.center().y()), QPointF(r.right(), r.center().y()));
  p.restore();
}

// Eight spokes: each of the four passes draws a spoke both ways along the current x axis, then
// rotates 45 degrees. The translate, rotate, translate order makes each turn happen about centre
// rather than the origin.
void Gear(QPainter& p, QPointF centre, qreal radius) {
  p.save();
  p.setPen(QPen(kDeepTeal, radius * 0.42, Qt::SolidLine, Qt::FlatCap));
  for (int i = 0; i < 4; ++i) {
    p.drawLine(centre, centre + QPointF(radius, 0));
    p.drawLine(centre, centre - QPointF(radius, 0));
    p.translate(centre);
    p.rotate(45);
    p.translate(-centre);
  }
  // Restoring undoes the rotations before the body and hole are drawn; the pen and brush set after
  // it stay set for the caller.
  p.restore();
  p.setPen(QPen(kDeepTeal, 1));
  p.setBrush(kTeal);
  // The body covers the spokes' inner ends, leaving the outer 0.28 of the radius of each spoke
  // showing, with a paper-coloured hole in the middle.
  p.drawEllipse(centre, radius * 0.72, radius * 0.72);
  p.setBrush(kPaper);
  p.drawEllipse(centre, radius * 0.28, radius * 0.28);
}

// Built on first call and kept afterwards; std::less<> lets ToolBarGlyph look up a string_view
// without building a std::string.
const std::map<std::string, Painting, std::less<>>& ToolBarPaintings() {
  static const std::map<std::string, Painting, std::less<>> paintings{
      {"tbbNewProject", [](QPainter& p) { Page(p, {3.5, 1.5, 12, 16}); Badge(p, {15, 15}, 4.5, kGreen, true); }},
      {"tbbOpen", [](QPainter& p) { Folder(p, {1.5, 3.5, 17, 13}, true); }},
      {"tbbSave",
       [](QPainter& p) {
         p.setPen(QPen(kDeepTeal, 1));
         p.setBrush(kTeal);
         p.drawRoundedRect(QRectF(2.5, 2.5, 15, 15), 2, 2);
         p.setBrush(kPaper);
         p.drawRect(QRectF(5.5, 2.5, 9, 6));
         p.setBrush(kDeepTeal);
         p.drawRect(QRectF(6.5, 11.5, 7, 6));
       }},
      {"tbbProperties", [](QPainter& p) { Page(p, {2.5, 1.5, 11, 15}); Gear(p, {14, 14}, 5); }},
      {"tbbBuildAll",
       [](QPainter& p) {
         Photo(p, {1.5, 1.5, 10, 8});
         Page(p, {8.5, 7.5, 9, 11});
         Arrow(p, {4, 14}, {8, 14}, kTeal, 1.6);
       }},
      {"tbbHtml",
       [](QPainter& p) {
         Page(p, {3.5, 1.5, 13, 17});
         Letter(p, {3.5, 6, 13, 10}, QStringLiteral("</>"), 7, true, false, kTeal);
       }},
      {"tbbSpell",
       [](QPainter& p) {
         // The letters fill the top 11 pixels and the green tick is drawn under them.
         Letter(p, {0, 0, 20, 11}, QStringLiteral("abc"), 9, true, false, kInk);
         p.setPen(QPen(kGreen, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
         p.drawPolyline(QPolygonF({{5, 14}, {9, 18}, {17, 9}}));
       }},
      {"tbbAddImage", [](QPainter& p) { Photo(p, kPhoto); Badge(p, {15, 15}, 4.5, kGreen, true); }},
      {"tbbRemoveImage", [](QPainter& p) { Photo(p, kPhoto); Badge(p, {15, 15}, 4.5, kRed, false); }},
      {"tbbExclude", [](QPainter& p) { Photo(p, kPhoto); NoSign(p, {9, 9, 10, 10}); }},
      {"tbbCrop", [](QPainter& p) { CropCorners(p, {2, 2, 16, 16}, kInk, 2); }},
      {"tbbSection",
       [](QPainter& p) {
         Photo(p, {1.5, 1.5, 13, 10});
         p.setPen(QPen(kRed, 1, Qt::DashLine));
         p.setBrush(Qt::NoBrush);
         p.drawRect(QRectF(6.5, 6.5, 11, 11));
       }},
      {"tbbUpload", [](QPainter& p) { Globe(p, {1.5, 5.5, 13, 13}); Arrow(p, {15, 17}, {15, 3}, kGreen, 2); }},
      {"tbbPreview",
       [](QPainter& p) {
         // The handle is drawn before the filled lens, and its inner end at (14, 14) lies within
         // the lens's 4.5 radius, so the lens covers that end.
         Page(p, {1.5, 1.5, 12, 16});
         p.setPen(QPen(kInk, 2.4, Qt::SolidLine, Qt::RoundCap));
         p.drawLine(QPointF(14, 14), QPointF(18, 18));
         p.setPen(QPen(kInk, 1.4));
         p.setBrush(QColor(0xCC, 0xE8, 0xF4));
         p.drawEllipse(QPointF(11, 11), 4.5, 4.5);
       }},
      {"tbbHelp",
       [](QPainter& p) {
         // A filled blue disc with a white question mark centred on it.
         p.setPen(Qt::NoPen);
         p.setBrush(kBlue);
         p.drawEllipse(QRectF(1.5, 1.5, 17, 17));
         Letter(p, {1.5, 1.5, 17, 17}, QStringLiteral("?"), 14, true, false, Qt::white);
       }},
  };
  return paintings;
}

// A 13 by 11 photo; when highlighted, an amber frame drawn one pixel outside it marks it.
void Image(QPainter& p, bool highlighted) {
  Photo(p, {1.5, 2.5, 13, 11});
  if (highlighted) {
    p.setPen(QPen(kAmber, 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(0.5, 1.5, 15, 13));
  }
}

// The image icon with a dashed red square over it, marking a part of the photo.
void Section(QPainter& p, bool highlighted) {
  Image(p, highlighted);
  p.setPen(QPen(kRed, 1, Qt::DashLine));
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRectF(6.5, 5.5, 7, 7));
}

}  // namespace

// An unknown button name gives a null QImage rather than an error.
QImage ToolBarGlyph(std::string_view button) {
  const auto& paintings = ToolBarPaintings();
  auto it = paintings.find(button);
  return it == paintings.end() ? QImage() : Paint(picture::kToolBarGlyphSize, it->second);
}

// Only the listed indices have a drawing; any other index, such as 2, 4 or 5, gives a null QImage.
QImage TreeIcon(int index) {
  switch (index) {
    case 0:
      return Paint(16, [](QPainter& p) { Folder(p, {0.5, 2.5, 15, 12}, false); });
    case 1:
      return Paint(16, [](QPainter& p) { Folder(p, {0.5, 2.5, 15, 12}, true); });
    case 3:
      // The arc starts at the top (90 degrees) and runs 270 degrees clockwise, as the span is
      // negative.
      return Paint(16, [](QPainter& p) { TurnArrow(p, {2.5, 2.5, 11, 11}, 90, -270, kTeal, 2); });
    case 6:
      return Paint(16, [](QPainter& p) { Image(p, true); });
    case 7:
      return Paint(16, [](QPainter& p) { Image(p, false); });
    case 8:
      return Paint(16, [](QPainter& p) { CropCorners(p, {1.5, 1.5, 13, 13}, kInk, 1.6); });
    case 9:
      return Paint(16, [](QPainter& p) { NoSign(p, {1, 1, 14, 14}); });
    case 10:
      return Paint(16, [](QPainter& p) {
        p.setPen(QPen(kInk, 1.4));
        // Three text lines at y 4, 8 and 12 with a downward arrow beside them.
        for (int row = 0; row < 3; ++row) p.drawLine(QPointF(1.5, 4 + row * 4), QPointF(8.5, 4 + row * 4));
        Arrow(p, {12.5, 2}, {12.5, 14}, kTeal, 1.6);
      });
    case 11:
      return Paint(16, [](QPainter& p) { Section(p, false); });
    case 12:
      return Paint(16, [](QPainter& p) { Section(p, true); });
    default:
      return {};
  }
}

QImage RichTextGlyph(int index) {
  // The whole canvas, captured by value in the lambdas that centre one letter in it.
  const QRectF all(0, 0, 16, 16);
  switch (index) {
    case 0:
      return Paint(16, [](QPainter& p) { TurnArrow(p, {3, 4, 10, 10}, 0, 200, kTeal, 1.8); });
    case 1:
      return Paint(16, [all](QPainter& p) { Letter(p, all, QStringLiteral("B"), 13, true, false, kInk); });
    case 2:
      return Paint(16, [all](QPainter& p) { Letter(p, all, QStringLiteral("I"), 13, true, true, kInk); });
    case 3:
      return Paint(16, [](QPainter& p) {
        Letter(p, {0, 0, 16, 13}, QStringLiteral("U"), 12, true, false, kInk);
        // The underline sits just below the 13-pixel text box.
        p.fillRect(QRectF(3, 13.5, 10, 1.5), kInk);
      });
    case 4:
      return Paint(16, [](QPainter& p) {
        Letter(p, {0, 0, 16, 12}, QStringLiteral("A"), 12, true, false, kInk);
        p.fillRect(QRectF(2, 12.5, 12, 3), kRed);
      });
    case 5:
      return Paint(16, [](QPainter& p) {
        Letter(p, {0, 0, 12, 14}, QStringLiteral("A"), 12, false, false, kInk);
        TurnArrow(p, {8.5, 7.5, 7, 7}, 90, 270, kTeal, 1.4);
      });
    case 6:
      return Paint(16, [](QPainter& p) {
        Letter(p, {0, 0, 16, 9}, QStringLiteral("abc"), 7, true, false, kInk);
        p.setPen(QPen(kGreen, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({{4, 11}, {7, 14}, {13, 8}}));
      });
    case 7:
    // Indices 7 and 8 share one drawing of two rounded links on a diagonal, with the captured
    // index choosing the variant. For 8, each link moves 2.5 pixels outward so they part, and two
    // short red strokes appear near the top-right and bottom-left corners.
    case 8:
      return Paint(16, [index](QPainter& p) {
        p.setPen(QPen(kBlue, 1.8));
        p.setBrush(Qt::NoBrush);
        p.save();
        // Rotating -45 degrees about the canvas centre lays the links from bottom-left to
        // top-right.
        p.translate(8, 8);
        p.rotate(-45);
        const qreal gap = index == 8 ? 2.5 : 0;
        p.drawRoundedRect(QRectF(-7 - gap, -2.5, 8, 5), 2.5, 2.5);
        p.drawRoundedRect(QRectF(-1 + gap, -2.5, 8, 5), 2.5, 2.5);
        p.restore();
        if (index == 8) {
          p.setPen(QPen(kRed, 1.4, Qt::SolidLine, Qt::RoundCap));
          p.drawLine(QPointF(11, 2), QPointF(13, 0.5));
          p.drawLine(QPointF(3, 15.5), QPointF(5, 14));
        }
      });
    default:
      return {};
  }
}

}  // namespace glx::draw
