/*
 * Builds the font chooser lists. CFontList copies the TrueType faces of the installed face source
 * when it is constructed, and the fill functions append a default entry followed by those faces,
 * or the fixed size list.
 */
#include "model/system/desktop/Fonts.h"

#include <atomic>

#include "platform/ByteOrder.h"

namespace glx {
namespace {
std::atomic<IFontFaceSource*> g_source{nullptr};
constexpr size_t kMaxFaceName = 64;
}  // namespace

void SetFontFaceSource(IFontFaceSource* source) { g_source = source; }

CFontList::CFontList() {
  // Without a source the list stays empty, so FillFontNameList gives only the default entry.
  if (IFontFaceSource* source = g_source.load())
    for (const FontFace& face : source->Faces()) AddFace(face);
}

void CFontList::AddFace(const FontFace& face) {
  // Faces that are not TrueType are skipped; each name is passed through CutUtf8 with
  // kMaxFaceName, which is 64.
  if (face.true_type) faces_.emplace_back(CutUtf8(face.name, kMaxFaceName));
}

void FillFontNameList(std::vector<std::string>& list) {
  list.emplace_back(" (Default Font)");
  CFontList fonts;
  for (int i = 0; i < fonts.Count(); ++i) list.push_back(fonts.Face(i));
}

void FillFontSizeList(std::vector<std::string>& list) {
  for (const char* size : {"8pt", "9pt", "10pt", "11pt", "12pt", "14pt", "16pt", "18pt", "20pt", "22pt",
                           "24pt", "26pt", "28pt", "36pt", "48pt", "72pt"})
    list.emplace_back(size);
}

}  // namespace glx
