#pragma once
// Screen text metrics from the installed fonts: fontconfig picks the file
// for a face name (the Liberation fonts stand in, metric for metric, for
// Arial, Times New Roman and Courier New), FreeType measures at 96 DPI the
// way the system's text functions do: line height from the font's Windows
// ascent and descent, widths from hinted advances without kerning.

#include <memory>

#include "model/project/text/TextMetrics.h"

namespace glx {

class FreeTypeTextMetrics final : public ITextMetrics {
 public:
  FreeTypeTextMetrics();
  ~FreeTypeTextMetrics() override;
  FreeTypeTextMetrics(const FreeTypeTextMetrics&) = delete;
  FreeTypeTextMetrics& operator=(const FreeTypeTextMetrics&) = delete;

  // Safe to call from several threads at once.
  int32_t FontHeight(const TextFont& font) const override;
  std::optional<PixelSize> TextExtent(const TextFont& font, std::string_view text) const override;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace glx
