#pragma once
// Building and showing caption documents in tests.

#include "model/richtext/RtDocument.h"

#include <initializer_list>
#include <ostream>
#include <string>
#include <string_view>

namespace glx {

// Arial, 10 points, black: the formatting the stored examples start with.
RtCharFormat Plain();
RtCharFormat Bold();
RtCharFormat Italic();
RtCharFormat Underlined();
RtCharFormat Face(std::string_view face);
RtCharFormat Coloured(uint32_t colour);
RtCharFormat Sized(int32_t halfPoints);
// Plain text with the link look, carrying link `id` to `target`.
RtCharFormat Linked(uint32_t id, std::string_view target);

RtParagraph Paragraph(std::initializer_list<RtRun> runs, int32_t spaceAfter = 0);

// The text a reader sees: hidden runs left out, paragraphs ended by "|".
std::string VisibleText(const RtDocument& document);

// Lets failed expectations show documents as text.
void PrintTo(const RtDocument& document, std::ostream* out);

}  // namespace glx
