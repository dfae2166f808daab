/*
 * Toggles the editor's link look on a character format, and appends text to a paragraph, merging
 * it into the last run when the formats match.
 */
#include "model/richtext/RtDocument.h"

namespace glx {

void SetLinkLook(RtCharFormat& format, bool on) {
  format.colour = on ? std::optional<uint32_t>(kLinkColour) : std::nullopt;
  format.underline = on;
}

void RtParagraph::AppendText(std::string_view text, const RtCharFormat& format) {
  if (text.empty()) return;
  if (!runs.empty() && runs.back().format == format) {
    runs.back().text += text;
  } else {
    runs.push_back(RtRun{std::string(text), format});
  }
}

}  // namespace glx
