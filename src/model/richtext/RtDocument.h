#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace glx {

// A caption as the editors hold it: paragraphs of runs, each run a piece of
// text with one character format. The shape follows QTextDocument (a
// paragraph is a block with its block format, a run a fragment with its
// character format), so that the editor maps it one to one; RtfReader and
// RtfWriter turn it into the stored RTF and back.

// A line break inside a paragraph is held in run text as U+2028, the
// character QTextDocument uses for one; a tab is '\t'.
inline constexpr std::string_view kLineBreak = "\xE2\x80\xA8";

// A hyperlink on visible text. All runs of one link carry the same number,
// so that a link whose text spans a paragraph break stays one link, and two
// links to the same target stay two. The reader numbers links from 1 in
// the order of the text.
struct RtLink {
  uint32_t id = 0;  // 0: not a link
  std::string target;

  bool operator==(const RtLink&) const = default;
};

// Character formatting, as a QTextCharFormat carries it.
struct RtCharFormat {
  std::string face;
  int32_t halfPoints = 24;          // RTF's default of 12 points
  std::optional<uint32_t> colour;   // 0x00BBGGRR, red in the low byte; none: the automatic colour
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool hidden = false;
  // Protected text outside links. A link's text is protected by being a
  // link: the flag stays off on it.
  bool protect = false;
  RtLink link;

  bool operator==(const RtCharFormat&) const = default;
};

// The look the editor gives a link's visible text: blue with a single
// underline. Taking it off leaves the automatic colour without underline.
inline constexpr uint32_t kLinkColour = 0x00FF0000;
void SetLinkLook(RtCharFormat& format, bool on);

struct RtRun {
  std::string text;  // UTF-8
  RtCharFormat format;

  bool operator==(const RtRun&) const = default;
};

struct RtParagraph {
  std::vector<RtRun> runs;
  int32_t spaceAfter = 0;  // twips

  // Appends text in `format`, to the last run when that has the same
  // format: runs next to each other always differ in format.
  void AppendText(std::string_view text, const RtCharFormat& format);

  bool operator==(const RtParagraph&) const = default;
};

// Every paragraph ends with its paragraph mark; an empty document has no
// paragraph at all.
struct RtDocument {
  std::vector<RtParagraph> paragraphs;

  bool operator==(const RtDocument&) const = default;
};

}  // namespace glx
