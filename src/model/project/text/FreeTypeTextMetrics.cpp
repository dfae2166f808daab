#include "model/project/text/FreeTypeTextMetrics.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <utility>
#include <map>
#include <mutex>
#include <tuple>

#include "platform/AsciiCase.h"

namespace glx {
namespace {

using FaceKey = std::tuple<std::string, bool, bool>;

// The file fontconfig would draw a face name with: the same substitutions a
// desktop program gets, so an unknown face falls back as on the screen.
bool MatchFontFile(FcConfig* config, const FaceKey& key, std::string& file, int& index) {
  FcPattern* pattern = FcPatternCreate();
  if (!pattern) return false;
  const auto& [family, bold, italic] = key;
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(config, pattern, &result);
  FcPatternDestroy(pattern);
  if (!match) return false;
  FcChar8* path = nullptr;
  bool found = FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path;
  if (found) {
    file = reinterpret_cast<const char*>(path);
    if (FcPatternGetInteger(match, FC_INDEX, 0, &index) != FcResultMatch) index = 0;
  }
  FcPatternDestroy(match);
  return found;
}

int32_t ScaleRounded(long units, int32_t em, long unitsPerEm) {
  return static_cast<int32_t>((static_cast<long long>(units) * em + unitsPerEm / 2) / unitsPerEm);
}

}  // namespace

struct FreeTypeTextMetrics::State {
  std::mutex lock;  // FreeType faces and the library are not thread-safe
  FT_Library library = nullptr;
  // A configuration of our own, so that nothing is left in fontconfig's
  // global state and the GUI's use of fontconfig is not disturbed.
  FcConfig* config = nullptr;
  std::map<FaceKey, FT_Face> faces;  // null for a face that failed to load

  ~State() {
    for (auto& [key, face] : faces)
      if (face) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
    if (config) FcConfigDestroy(config);
  }

  FT_Face Face(const TextFont& font) {
    FaceKey key{LowerAtoZ(font.Face), font.Bold, font.Italic};
    auto it = faces.find(key);
    if (it != faces.end()) return it->second;
    FT_Face face = nullptr;
    std::string file;
    int index = 0;
    if (library && config && MatchFontFile(config, key, file, index) &&
        FT_New_Face(library, file.c_str(), index, &face) != 0)
      face = nullptr;
    faces.emplace(std::move(key), face);
    return face;
  }

  // Selects the em size; false when the face cannot be scaled to it.
  bool Scale(FT_Face face, int32_t em) {
    return face && em > 0 && FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(em)) == 0;
  }

  int32_t Height(FT_Face face, int32_t em) {
    // The system's line height is the Windows ascent plus descent of the
    // OS/2 table, each scaled and rounded on its own.
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    if (os2 && face->units_per_EM > 0 && os2->usWinAscent + os2->usWinDescent > 0)
      return ScaleRounded(os2->usWinAscent, em, face->units_per_EM) +
             ScaleRounded(os2->usWinDescent, em, face->units_per_EM);
    const FT_Size_Metrics& m = face->size->metrics;
    return static_cast<int32_t>((m.ascender + 63) / 64 + (-m.descender + 63) / 64);
  }
};

FreeTypeTextMetrics::FreeTypeTextMetrics() : state_(std::make_unique<State>()) {
  state_->config = FcInitLoadConfigAndFonts();
  if (FT_Init_FreeType(&state_->library) != 0) state_->library = nullptr;
}

FreeTypeTextMetrics::~FreeTypeTextMetrics() = default;

int32_t FreeTypeTextMetrics::FontHeight(const TextFont& font) const {
  std::lock_guard guard(state_->lock);
  FT_Face face = state_->Face(font);
  const int32_t em = PointsToPixels(font.PointSize);
  return state_->Scale(face, em) ? state_->Height(face, em) : 0;
}

std::optional<PixelSize> FreeTypeTextMetrics::TextExtent(const TextFont& font,
                                                         std::string_view text) const {
  std::lock_guard guard(state_->lock);
  FT_Face face = state_->Face(font);
  const int32_t em = PointsToPixels(font.PointSize);
  if (!state_->Scale(face, em)) return std::nullopt;
  long width = 0;
  for (char32_t cp : MeasuredCharacters(text)) {
    if (FT_Load_Char(face, cp, FT_LOAD_DEFAULT) != 0) continue;
    width += (face->glyph->advance.x + 32) >> 6;  // hinted advances are whole pixels
  }
  return PixelSize{static_cast<int32_t>(width), state_->Height(face, em)};
}

}  // namespace glx
