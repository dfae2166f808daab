/*
 * Fills a font-rule template with the font's CSS texts, its size, and its colour put in
 * style-sheet RGB order by CssColour.
 */
#include "generator/pages/CssValues.h"

#include "model/project/properties/HtmlFont.h"
#include "platform/Format.h"
#include "platform/StringTable.h"

namespace glx {

std::string FormatFontRule(int32_t templateId, const CHtmlFont& font) {
  return Format(LoadStr(templateId), font.FamilyCss(), font.Size, font.WeightCss(), font.StyleCss(),
                font.DecorationCss(), CssColour(font.Colour));
}

}  // namespace glx
