/*
 * Chooses the text metrics the program measures with, and converts point sizes and UTF-8 text for
 * measuring. An atomically stored pointer overrides the FreeType-based default. ScopedTextMetrics
 * swaps a metrics object in and restores the previous pointer when destroyed, so nested scopes
 * must end in reverse order. FixedTextMetrics gives sizes from the point size and character count
 * alone.
 */
#include "model/project/TextMetrics.h"

#include <atomic>
#include <climits>
#include <cstdlib>

#include "model/project/FreeTypeTextMetrics.h"
#include "platform/MulDiv.h"

namespace glx {
namespace {

std::atomic<const ITextMetrics*> installed{nullptr};

// A function-local static, built on its first use.
const ITextMetrics& SystemMetrics() {
  static const FreeTypeTextMetrics metrics;
  return metrics;
}

// Length of the valid UTF-8 sequence starting at text[i], or 0.
size_t SequenceLength(std::string_view text, size_t i, char32_t& cp) {
  const auto b0 = static_cast<unsigned char>(text[i]);
  size_t len = 0;
  char32_t min = 0;
  if (b0 < 0x80) { cp = b0; return 1; }
  if ((b0 & 0xE0) == 0xC0) { len = 2; cp = b0 & 0x1F; min = 0x80; }
  else if ((b0 & 0xF0) == 0xE0) { len = 3; cp = b0 & 0x0F; min = 0x800; }
  else if ((b0 & 0xF8) == 0xF0) { len = 4; cp = b0 & 0x07; min = 0x10000; }
  else return 0;
  // A sequence cut off by the end of the text is invalid.
  if (i + len > text.size()) return 0;
  for (size_t k = 1; k < len; ++k) {
    const auto b = static_cast<unsigned char>(text[i + k]);
    if ((b & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (b & 0x3F);
  }
  // Rejects overlong forms, values above U+10FFFF and surrogates. For example, C0 80 decodes to 0,
  // which is below 0x80, so it gives 0.
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return len;
}

}  // namespace

const ITextMetrics& CurrentTextMetrics() {
  const ITextMetrics* metrics = installed.load();
  return metrics ? *metrics : SystemMetrics();
}

void SetTextMetrics(const ITextMetrics* metrics) { installed.store(metrics); }

ScopedTextMetrics::ScopedTextMetrics(const ITextMetrics& metrics)
    : previous_(installed.exchange(&metrics)) {}

ScopedTextMetrics::~ScopedTextMetrics() { installed.store(previous_); }

int32_t PointsToPixels(int32_t points) {
  // INT32_MIN has no positive absolute value, so it maps to INT32_MAX. Negative sizes measure by
  // their magnitude.
  const int32_t magnitude = points == INT32_MIN ? INT32_MAX : std::abs(points);
  // 96 pixels per 72 points, so 12 points give 16 pixels.
  const int32_t pixels = MulDiv(magnitude, 96, 72);
  return pixels < 0 ? INT32_MAX : pixels;  // MulDiv gives -1 on overflow
}

std::u32string MeasuredCharacters(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    char32_t cp = 0;
    const size_t len = SequenceLength(text, i, cp);
    // An undecodable byte counts as one character of its own value. A lone 0xE9 claims three
    // bytes, runs past the end and is pushed as U+00E9.
    out.push_back(len ? cp : static_cast<unsigned char>(text[i]));
    i += len ? len : 1;
  }
  return out;
}

int32_t FixedTextMetrics::FontHeight(const TextFont& font) const {
  // 12 points give a height of 16 + 3 = 19.
  return PointsToPixels(font.PointSize) + 3;
}

std::optional<PixelSize> FixedTextMetrics::TextExtent(const TextFont& font,
                                                      std::string_view text) const {
  const int32_t em = PointsToPixels(font.PointSize);
  // Half the em rounded up, plus one for bold: 12 points give 16 pixels, so the advance is 8, or 9
  // when bold.
  const int32_t advance = (em + 1) / 2 + (font.Bold ? 1 : 0);
  const auto count = static_cast<int32_t>(MeasuredCharacters(text).size());
  return PixelSize{count * advance, FontHeight(font)};
}

}  // namespace glx
