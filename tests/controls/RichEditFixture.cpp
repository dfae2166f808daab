/*
 * Builds stored RTF captions for the editor tests and reads what an editor holds back into an
 * RtDocument. Stored wraps a body in fixed font and colour tables, and StoredLink makes the link
 * run a body embeds. LinkText and LinkCount then scan the parsed runs by link id.
 */
#include "RichEditFixture.h"

#include <QTextCursor>
#include <set>

#include "controls/RichEdit.h"
#include "model/richtext/RtfReader.h"

namespace glx::test {

std::string Stored(std::string_view body) {
  // The colour table opens with an empty entry, so \cf1 is black, \cf2 blue and \cf3 red, as
  // StoredLink's switches expect.
  return "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}{\\f1\\froman Times New Roman;}}"
         "{\\colortbl ;\\red0\\green0\\blue0;\\red0\\green0\\blue255;\\red255\\green0\\blue0;}"
         "\\pard\\sa0\\cf1\\f0\\fs20 " + std::string(body) + "}";
}

std::string StoredLink(std::string_view text, std::string_view target) {
  return "\\protect\\v ~@^-0~\\v0\\cf2\\ul " + std::string(text) + "\\cf1\\ulnone\\v ~@^-1~" + std::string(target) +
         "~@^-2~\\protect0\\v0 ";
}

void SetSelection(YwRichEdit& editor, int anchor, int position) {
  QTextCursor cursor = editor.textCursor();
  cursor.setPosition(anchor);
  cursor.setPosition(position, QTextCursor::KeepAnchor);
  editor.setTextCursor(cursor);
}

RtDocument DocumentOf(const YwRichEdit& editor) {
  RtDocument document;
  ReadRtf(editor.GetBuffer(), document);
  return document;
}

std::string LinkText(const RtDocument& document, uint32_t id) {
  std::string text;
  bool first = true;
  for (const RtParagraph& paragraph : document.paragraphs) {
    std::string part;
    bool holds = false;
    for (const RtRun& run : paragraph.runs) {
      // Runs of other links are skipped. Id 1 over paragraphs holding "first" and "second" gives
      // "first|second".
      if (run.format.link.id != id) continue;
      part += run.text;
      holds = true;
    }
    if (!holds) continue;
    if (!first) text += '|';
    text += part;
    first = false;
  }
  return text;
}

int LinkCount(const RtDocument& document) {
  std::set<uint32_t> links;
  for (const RtParagraph& paragraph : document.paragraphs) {
    for (const RtRun& run : paragraph.runs) {
      // Id 0 marks text outside any link. The set counts a link spread over several runs or
      // paragraphs once.
      if (run.format.link.id != 0) links.insert(run.format.link.id);
    }
  }
  return static_cast<int>(links.size());
}

}  // namespace glx::test
