/*
 * Builds the RtCharFormat values the reader and round-trip tests expect. Every helper starts from
 * Plain and changes one field, and Linked also applies the link look and attaches an RtLink.
 * VisibleText and PrintTo flatten documents into text, one for comparing what a reader sees and
 * one for gtest's failure messages.
 */
#include "RtDocumentFixture.h"

namespace glx {

RtCharFormat Plain() {
  RtCharFormat format;
  format.face = "Arial";
  // Half points: 20 matches the \fs20 the stored example frames write.
  format.halfPoints = 20;
  format.colour = 0x000000;
  return format;
}

RtCharFormat Bold() {
  RtCharFormat format = Plain();
  format.bold = true;
  return format;
}

RtCharFormat Italic() {
  RtCharFormat format = Plain();
  format.italic = true;
  return format;
}

RtCharFormat Underlined() {
  RtCharFormat format = Plain();
  format.underline = true;
  return format;
}

RtCharFormat Face(std::string_view face) {
  RtCharFormat format = Plain();
  format.face = face;
  return format;
}

RtCharFormat Coloured(uint32_t colour) {
  RtCharFormat format = Plain();
  format.colour = colour;
  return format;
}

RtCharFormat Sized(int32_t halfPoints) {
  RtCharFormat format = Plain();
  format.halfPoints = halfPoints;
  return format;
}

RtCharFormat Linked(uint32_t id, std::string_view target) {
  RtCharFormat format = Plain();
  SetLinkLook(format, true);
  format.link = RtLink{id, std::string(target)};
  return format;
}

RtParagraph Paragraph(std::initializer_list<RtRun> runs, int32_t spaceAfter) { return RtParagraph{runs, spaceAfter}; }

std::string VisibleText(const RtDocument& document) {
  std::string text;
  for (const RtParagraph& paragraph : document.paragraphs) {
    for (const RtRun& run : paragraph.runs) {
      if (!run.format.hidden) text += run.text;
    }
    // Every paragraph adds '|', empty ones too, so a document with one paragraph "a" gives "a|"
    // and two empty paragraphs give "||".
    text += '|';
  }
  return text;
}

void PrintTo(const RtDocument& document, std::ostream* out) {
  for (const RtParagraph& paragraph : document.paragraphs) {
    *out << "\n  paragraph, space after " << paragraph.spaceAfter << ":";
    for (const RtRun& run : paragraph.runs) {
      const RtCharFormat& f = run.format;
      *out << "\n    \"" << run.text << "\" " << f.face << " " << f.halfPoints << " colour "
           << (f.colour ? std::to_string(*f.colour) : "auto") << (f.bold ? " b" : "") << (f.italic ? " i" : "")
           << (f.underline ? " ul" : "") << (f.hidden ? " hidden" : "") << (f.protect ? " protect" : "");
      // A link id of 0 is read as no link, so only formats with a link print their target.
      if (f.link.id != 0) *out << " link " << f.link.id << " -> \"" << f.link.target << "\"";
    }
  }
}

}  // namespace glx
