#pragma once
// Text measuring for layout: the pages size blocks by the screen metrics of
// their fonts, so every measurement goes through one replaceable interface.
// The program uses FreeTypeTextMetrics; golden tests install FixedTextMetrics
// so that generated output does not depend on the fonts of the machine.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "model/project/text/PixelSize.h"

namespace glx {

// A font as a measurement needs it. PointSize is in points at 96 pixels per
// inch; a size of 0 makes no font (nothing to measure).
struct TextFont {
  std::string Face;
  int32_t PointSize = 0;
  bool Bold = false;
  bool Italic = false;
  bool Underline = false;
};

class ITextMetrics {
 public:
  virtual ~ITextMetrics() = default;
  // Line height in pixels (ascent plus descent); 0 when the font cannot be made.
  virtual int32_t FontHeight(const TextFont& font) const = 0;
  // Width and height of one line of UTF-8 text; nothing when the font cannot be made.
  virtual std::optional<PixelSize> TextExtent(const TextFont& font, std::string_view text) const = 0;
};

// The metrics every measurement uses: the installed one, else FreeType.
const ITextMetrics& CurrentTextMetrics();

// Installs metrics for the whole program (null restores FreeType). Install
// before any engine thread starts; the object must outlive its use.
void SetTextMetrics(const ITextMetrics* metrics);

// Installs metrics for a scope and restores the previous ones after it.
class ScopedTextMetrics {
 public:
  explicit ScopedTextMetrics(const ITextMetrics& metrics);
  ~ScopedTextMetrics();
  ScopedTextMetrics(const ScopedTextMetrics&) = delete;
  ScopedTextMetrics& operator=(const ScopedTextMetrics&) = delete;

 private:
  const ITextMetrics* previous_;
};

// Deterministic metrics for golden output: with em = the point size in
// pixels at 96 DPI (MulDiv(points, 96, 72), sign dropped), a line is em + 3
// pixels high and every character (UTF-8 code point) (em + 1) / 2 pixels
// wide, one more when bold.
class FixedTextMetrics final : public ITextMetrics {
 public:
  int32_t FontHeight(const TextFont& font) const override;
  std::optional<PixelSize> TextExtent(const TextFont& font, std::string_view text) const override;
};

// Pixels per em of a font size in points at the screen's 96 DPI.
int32_t PointsToPixels(int32_t points);

// The characters a measurement counts: UTF-8 decoded; a byte that starts no
// valid sequence counts as the 8-bit character it is in older files.
std::u32string MeasuredCharacters(std::string_view text);

}  // namespace glx
