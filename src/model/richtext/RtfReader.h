#pragma once

#include "model/richtext/RtDocument.h"

#include <cstddef>
#include <string_view>

namespace glx {

enum class RtfReadError {
  None,
  NotRtf,   // the text does not begin with "{\rtf"
  TooDeep,  // groups nested deeper than kMaxRtfGroupDepth
};

// Captions nest two or three groups; anything near this is not a caption.
inline constexpr std::size_t kMaxRtfGroupDepth = 64;

// Reads stored caption RTF into a document: what RtfWriter writes, and what
// the rich edit control of older versions wrote. Understood: the font and
// colour tables, \deff, \plain, \f, \fs, \cf, \b, \i, \ul and \ulnone, \v,
// \protect, \pard and \sa, \par, \line and \tab, and the escapes RtfScanner
// resolves ("\'hh" in code page 1252, "\uN" with its "\ucN" fallback).
// Destination groups that carry no caption text ("{\*...}", \info,
// \stylesheet, pictures and the like) are skipped; other control words are
// passed over. Formatting is scoped to its group.
//
// The editor's hyperlink runs (hidden start marker, visible text, hidden
// separator, target and end marker) become a link on their visible text.
// The markers count where they are hidden text written as itself, even
// when formatting switches split them; a run that never reaches its end
// marker stays the text it was read as.
//
// A text cut short before its closing braces keeps what it holds; anything
// after the outermost group is ignored. On an error `document` is empty.
RtfReadError ReadRtf(std::string_view rtf, RtDocument& document);

}  // namespace glx
