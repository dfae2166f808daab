/*
 * Keeps the program-wide choice of text metrics in one atomic pointer. CurrentTextMetrics reads it
 * and falls back to a FreeType instance; SetTextMetrics replaces it; ScopedTextMetrics swaps one
 * in for a scope and puts the earlier one back. The file also holds the point-to-pixel conversion
 * and the UTF-8 character split that both metrics classes measure with, and the fixed metrics,
 * which are built from those two alone.
 */
#include "model/project/text/TextMetrics.h"

#include <atomic>
#include <climits>
#include <cstdlib>

#include "model/project/text/FreeTypeTextMetrics.h"
#include "platform/MulDiv.h"
#include "platform/Utf8.h"

namespace glx {
namespace {

std::atomic<const ITextMetrics*> installed{nullptr};

const ITextMetrics& SystemMetrics() {
  static const FreeTypeTextMetrics metrics;
  return metrics;
}

}  // namespace

const ITextMetrics& CurrentTextMetrics() {
  const ITextMetrics* metrics = installed.load();
  return metrics ? *metrics : SystemMetrics();
}

void SetTextMetrics(const ITextMetrics* metrics) { installed.store(metrics); }

// exchange installs the new pointer and returns the old one in one atomic step, so the destructor
// restores exactly what was there before.
ScopedTextMetrics::ScopedTextMetrics(const ITextMetrics& metrics)
    : previous_(installed.exchange(&metrics)) {}

ScopedTextMetrics::~ScopedTextMetrics() { installed.store(previous_); }

int32_t PointsToPixels(int32_t points) {
  // The absolute value of INT32_MIN does not fit in int32_t, so that size is taken as the largest
  // positive one. For example, 12 points give MulDiv(12, 96, 72) = 16 pixels.
  const int32_t magnitude = points == INT32_MIN ? INT32_MAX : std::abs(points);
  const int32_t pixels = MulDiv(magnitude, 96, 72);
  return pixels < 0 ? INT32_MAX : pixels;  // MulDiv gives -1 on overflow
}

std::u32string MeasuredCharacters(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    char32_t cp = 0;
    const size_t len = DecodeUtf8(text, i, cp);
    // A byte that DecodeUtf8 gives length 0 keeps its own 8-bit value, and the scan moves one byte
    // on, so each byte is counted at most once.
    out.push_back(len ? cp : static_cast<unsigned char>(text[i]));
    i += len ? len : 1;
  }
  return out;
}

int32_t FixedTextMetrics::FontHeight(const TextFont& font) const {
  return PointsToPixels(font.PointSize) + 3;
}

std::optional<PixelSize> FixedTextMetrics::TextExtent(const TextFont& font,
                                                      std::string_view text) const {
  const int32_t em = PointsToPixels(font.PointSize);
  // For example, at 12 points em is 16 and the advance is 8, or 9 when bold; three characters then
  // measure 24 wide by 19 high.
  const int32_t advance = (em + 1) / 2 + (font.Bold ? 1 : 0);
  const auto count = static_cast<int32_t>(MeasuredCharacters(text).size());
  return PixelSize{count * advance, FontHeight(font)};
}

}  // namespace glx
