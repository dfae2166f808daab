/*
 * Converts character and paragraph formats between the stored rich-text model and Qt's text
 * document. LoadRtDocument writes each paragraph as a block, turns each RtCharFormat into a
 * QTextCharFormat with ToQtFormat, and skips hidden runs. SaveRtDocument walks blocks and
 * fragments back, and FromQtFormat fills any attribute a fragment leaves unset from the document's
 * default font. The link number and target travel as user properties, and LinkIdOf reads the
 * number back.
 */
#include "controls/RichTextAdapter.h"

#include <QFont>
#include <QTextBlock>
#include <QTextCursor>
#include <cmath>

#include "gui/pictures/Colours.h"

namespace glx {
namespace {

QTextCharFormat ToQtFormat(const RtCharFormat& from) {
  QTextCharFormat format;
  if (!from.face.empty()) format.setFontFamilies(QStringList{QString::fromStdString(from.face)});
  // Sizes are stored in half points: 24 half points become 12 pt.
  format.setFontPointSize(from.halfPoints / 2.0);
  if (from.colour) format.setForeground(ToQColor(*from.colour));
  format.setFontWeight(from.bold ? QFont::Bold : QFont::Normal);
  format.setFontItalic(from.italic);
  format.setFontUnderline(from.underline);
  if (from.protect) format.setProperty(rtprop::kProtect, true);
  // Link number 0 means no link, so such a format carries neither link property.
  if (from.link.id != 0) {
    format.setProperty(rtprop::kLinkId, from.link.id);
    format.setProperty(rtprop::kLinkTarget, QString::fromStdString(from.link.target));
  }
  return format;
}

RtCharFormat FromQtFormat(const QTextCharFormat& from, const QFont& base) {
  RtCharFormat format;
  const QStringList families = from.fontFamilies().toStringList();
  format.face = (families.isEmpty() ? base.family() : families.first()).toStdString();
  const double points = from.hasProperty(QTextFormat::FontPointSize) ? from.fontPointSize() : base.pointSizeF();
  // Rounded back to half points: 10.5 pt gives 21.
  format.halfPoints = static_cast<int32_t>(std::lround(points * 2));
  // An unset brush or one with no style leaves colour unset.
  if (from.hasProperty(QTextFormat::ForegroundBrush) && from.foreground().style() != Qt::NoBrush) {
    format.colour = ToWinColour(from.foreground().color());
  }
  format.bold = from.hasProperty(QTextFormat::FontWeight) ? from.fontWeight() >= QFont::Bold : base.bold();
  format.italic = from.hasProperty(QTextFormat::FontItalic) ? from.fontItalic() : base.italic();
  format.underline = from.hasProperty(QTextFormat::TextUnderlineStyle) ? from.fontUnderline() : base.underline();
  format.protect = from.boolProperty(rtprop::kProtect);
  format.link.id = LinkIdOf(from);
  if (format.link.id != 0) format.link.target = from.stringProperty(rtprop::kLinkTarget).toStdString();
  return format;
}

}  // namespace

uint32_t LinkIdOf(const QTextCharFormat& format) {
  return format.hasProperty(rtprop::kLinkId) ? format.property(rtprop::kLinkId).toUInt() : 0;
}

void LoadRtDocument(const RtDocument& document, QTextDocument& target) {
  target.clear();
  QTextCursor cursor(&target);
  bool first = true;
  for (const RtParagraph& paragraph : document.paragraphs) {
    QTextBlockFormat block;
    // Twips become pixels at 15 twips per pixel: a spaceAfter of 300 is 20 pixels.
    block.setBottomMargin(static_cast<double>(paragraph.spaceAfter) / kTwipsPerPixel);
    // The paragraph mark takes the format of the first run, whether or not that run is hidden.
    QTextCharFormat start = paragraph.runs.empty() ? QTextCharFormat() : ToQtFormat(paragraph.runs.front().format);
    // A cleared document still holds one empty block, so the first paragraph formats that block
    // and later paragraphs add new blocks.
    if (first) {
      cursor.setBlockFormat(block);
      cursor.setBlockCharFormat(start);
      first = false;
    } else {
      cursor.insertBlock(block, start);
    }
    for (const RtRun& run : paragraph.runs) {
      if (run.format.hidden) continue;
      cursor.insertText(QString::fromStdString(run.text), ToQtFormat(run.format));
    }
  }
}

RtDocument SaveRtDocument(const QTextDocument& source) {
  RtDocument document;
  // An empty editor saves with no paragraphs at all.
  if (source.isEmpty()) return document;
  const QFont base = source.defaultFont();
  for (QTextBlock block = source.begin(); block.isValid(); block = block.next()) {
    RtParagraph& paragraph = document.paragraphs.emplace_back();
    paragraph.spaceAfter = static_cast<int32_t>(std::lround(block.blockFormat().bottomMargin() * kTwipsPerPixel));
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      if (!fragment.isValid()) continue;
      paragraph.AppendText(fragment.text().toStdString(), FromQtFormat(fragment.charFormat(), base));
    }
  }
  return document;
}

}  // namespace glx
