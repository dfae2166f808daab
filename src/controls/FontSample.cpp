/*
 * Turns a page font into a Qt font and paints a centred sample of it. SamplePointSize reads the
 * size text, SampleFont lays face, size and styles over the application font, and PaintFontSample
 * fills the rectangle with the background colour, draws the picture over it and then the text. In
 * link mode it writes "Link" followed by the three state words, each in its state's colour, with
 * one space width between words.
 */
#include "controls/FontSample.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <array>

#include "controls/BitmapPainting.h"

namespace glx {

int SamplePointSize(const std::string& sizeText) {
  int size = 0;
  bool any = false;
  for (char c : sizeText) {
    if (c < '0' || c > '9') continue;
    // Zeros before the first other digit are skipped, so "012" gives 12 and "0" alone gives the
    // fallback 12.
    if (!any && c == '0') continue;
    any = true;
    // Growth stops once the size has six digits, keeping the int in range: "1234567" gives 123456.
    if (size < 100000) size = size * 10 + (c - '0');
  }
  return any ? size : 12;
}

QFont SampleFont(const CHtmlFont& font) {
  // Starting from the application font keeps whatever the page font does not set.
  QFont qfont = QApplication::font();
  if (font.Face != CHtmlFont::kDefaultFace && !font.Face.empty())
    qfont.setFamily(QString::fromStdString(font.Face));
  qfont.setPointSize(SamplePointSize(font.Size));
  qfont.setBold(font.Bold);
  qfont.setItalic(font.Italic);
  qfont.setUnderline(font.Underline);
  return qfont;
}

void PaintFontSample(QPainter& painter, const QRect& rect, const CHtmlFont& font,
                     const FontSampleBackground& background, const QString& text, bool linkMode) {
  // The painter's pen and font are restored at the end, so the caller's state is left as it was.
  painter.save();
  // The colour shows wherever a picture placed once leaves the rectangle uncovered.
  painter.fillRect(rect, ToQColor(background.colour));
  if (!background.picture.isNull()) {
    if (background.position >= 1 && background.position <= 3)
      DrawAlignedBitmap(background.picture, painter, rect, background.position);
    else
      TileBitmap(background.picture, painter, rect);
  }
  painter.setFont(SampleFont(font));
  const QFontMetrics metrics(painter.font());
  const QString first = linkMode ? QStringLiteral("Link") : text;
  const std::array<std::pair<QString, WinColour>, 3> states{{{QStringLiteral("Visited"), font.VisitedColour},
                                                             {QStringLiteral("Active"), font.ActiveColour},
                                                             {QStringLiteral("Hover"), font.HoverColour}}};
  // In link mode one space width separates the words; otherwise there is one word and no gap.
  const int blank = linkMode ? metrics.horizontalAdvance(u' ') : 0;
  int total = metrics.horizontalAdvance(first);
  if (linkMode)
    for (const auto& state : states) total += metrics.horizontalAdvance(state.first);
  // Only the words' widths are summed. With a width of 200 at left 0, words 120 wide and a space
  // of 4, x starts at 36.
  int x = (rect.width() - total) / 2 + rect.left() - blank;
  // y is the top of the line box, centred vertically; drawing uses its baseline, y plus the
  // ascent.
  const int y = (rect.height() - metrics.height()) / 2 + rect.top();
  painter.setPen(ToQColor(font.Colour));
  painter.drawText(x, y + metrics.ascent(), first);
  if (linkMode) {
    int previous = metrics.horizontalAdvance(first);
    for (const auto& state : states) {
      // Each word starts where the previous one ends plus one space width.
      x += previous + blank;
      painter.setPen(ToQColor(state.second));
      painter.drawText(x, y + metrics.ascent(), state.first);
      previous = metrics.horizontalAdvance(state.first);
    }
  }
  painter.restore();
}

}  // namespace glx
