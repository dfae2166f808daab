#pragma once

#include "model/richtext/RtDocument.h"

#include <string>

namespace glx {

// The stored RTF of a document, in the form the rich edit control of older
// versions wrote, so that the page converter and the attribute rewrite
// read it as they read stored captions, and RtfReader gives the document
// back:
// - a font table of the faces in the order of first use (the first is the
//   default font) and a colour table of the colours in that order after
//   the automatic colour;
// - "\pard" and the first paragraph's spacing, then each paragraph's runs
//   and "\par"; a run's formatting is written as switches from the
//   formatting before it, all of it for the first run;
// - every hyperlink as the editor's protected run: hidden start marker,
//   visible text, hidden separator, target and end marker. The switches to
//   the link text's formatting (its link look) stand between the "\v0"
//   after the start marker and the first visible character; the hidden
//   pieces after the text take the formatting from before the link.
// Only 7-bit bytes are written: code page 1252 characters as "\'hh", the
// others as "\uN" with a "?" for readers without Unicode. Every "~" is
// escaped, so that only the link markers are written as themselves.
// Control characters other than tab and line break are not text and are
// left out.
std::string WriteRtf(const RtDocument& document);

}  // namespace glx
