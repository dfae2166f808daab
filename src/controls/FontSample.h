#pragma once
// The painted sample of a page font: the text in the font over the page's
// background colour or picture; in link mode the four link states side by
// side in their colours.

#include <QFont>
#include <QPixmap>
#include <QRect>
#include <QString>

#include "gui/pictures/Colours.h"
#include "model/project/properties/HtmlFont.h"

class QPainter;

namespace glx {

struct FontSampleBackground {
  WinColour colour = 0;
  QPixmap picture;   // null: none
  int position = 0;  // 1 to 3: placed once; any other: tiled
};

// The point size of a size text: its digits, leading zeros skipped, every
// other character ignored; 12 when no digit is left.
int SamplePointSize(const std::string& sizeText);

// The Qt font of a page font at its sample size; the default face is the
// application's.
QFont SampleFont(const CHtmlFont& font);

void PaintFontSample(QPainter& painter, const QRect& rect, const CHtmlFont& font,
                     const FontSampleBackground& background, const QString& text, bool linkMode);

}  // namespace glx
