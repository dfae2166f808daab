#pragma once
// Measuring text as the screen shows it (96 pixels per inch). The measuring
// itself (FreeType and fontconfig, or a deterministic fake for golden
// output) is installed behind ITextMetrics.

#include <cstdint>
#include <string>
#include <string_view>

namespace glx {

struct ScreenFont {
  std::string face;
  int32_t point_size = 0;
  bool bold = false;
  bool italic = false;
  bool underline = false;
};

struct TextExtent {
  int32_t width = 0;
  int32_t height = 0;
};

class ITextMetrics {
 public:
  virtual ~ITextMetrics() = default;
  // The font's character height in pixels.
  virtual int32_t FontHeight(const ScreenFont& font) = 0;
  // The size in pixels of text drawn in font on one line.
  virtual TextExtent Extent(std::string_view text, const ScreenFont& font) = 0;
};

// The program-wide metrics; nullptr until one is installed.
void SetTextMetrics(ITextMetrics* metrics);

// Through the installed metrics; 0 and (0, 0) without one.
int32_t GetFontHeight(const ScreenFont& font);
TextExtent GetTextExtent(std::string_view text, const ScreenFont& font);

}  // namespace glx
