/*
 * Forwards font height and text extent queries to the installed ITextMetrics, which is read from
 * an atomic pointer on each call; without one the results are zero.
 */
#include "model/system/TextMetrics.h"

#include <atomic>

namespace glx {
namespace {
std::atomic<ITextMetrics*> g_metrics{nullptr};
}

void SetTextMetrics(ITextMetrics* metrics) { g_metrics = metrics; }

int32_t GetFontHeight(const ScreenFont& font) {
  ITextMetrics* metrics = g_metrics.load();
  return metrics != nullptr ? metrics->FontHeight(font) : 0;
}

TextExtent GetTextExtent(std::string_view text, const ScreenFont& font) {
  ITextMetrics* metrics = g_metrics.load();
  return metrics != nullptr ? metrics->Extent(text, font) : TextExtent{};
}

}  // namespace glx
