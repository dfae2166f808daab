#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace glx {

// Character formatting as the converter sees it: the base font that a
// caption's style-sheet class already gives (for Convert), or the default
// text attributes a text is made to take (for ApplyTextAttributes).
struct RtTextStyle {
  std::string face;
  int32_t pointSize = 0;
  uint32_t colour = 0;  // 0x00BBGGRR: red in the low byte
  bool bold = false;
  bool italic = false;
  bool underline = false;
};

// Turns the RTF that the caption editors store into what pages show. Reads
// the subset rich edit writes: font and colour tables, colour, font, size,
// bold, italic and underline switches, paragraph and line breaks, hidden
// text, escapes and the editor's hyperlinks, which are runs of hidden
// markers: "~@^-0~" visible text "~@^-1~" target "~@^-2~".
//
// Stateless: every operation stands alone. Bad input (unbalanced braces, cut
// words, huge numbers, binary junk) gives some result and never fails.
class RtToHtml {
 public:
  // The HTML fragment of `rtf`: unformatted text stays bare to inherit its
  // class; SPAN elements carry inline styles for what differs from `base`;
  // hyperlinks become A elements. Text is not entity-escaped, so captions
  // may carry markup of their own.
  std::string Convert(std::string_view rtf, const RtTextStyle& base) const;

  // The visible text of `rtf`: paragraph and line breaks as CR LF; without
  // the font and colour tables, hidden text and link markers; trimmed of
  // blanks and control characters at both ends.
  std::string GetPlainText(std::string_view rtf) const;

  // Rewrites `rtf` in place so that all of it takes `attributes`: the font
  // table keeps one font with the attributes' face, the colour table holds
  // the attributes' colour and a blue for links, switches inside the text
  // are dropped, every "\pard" starts with the defaults, and link text is
  // framed in blue underline. A zero byte ends the part rewritten. Returns
  // the change in length (negative when the text shrank).
  std::ptrdiff_t ApplyTextAttributes(std::string& rtf, const RtTextStyle& attributes) const;
};

}  // namespace glx
