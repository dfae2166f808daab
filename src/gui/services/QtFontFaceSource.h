#pragma once
// The font faces of the GUI's font database; scalable faces count as the
// TrueType faces the font lists offer. Faces private to the system (names
// starting with '.') are left out.

#include "model/system/desktop/Fonts.h"

namespace glx {

class QtFontFaceSource : public IFontFaceSource {
 public:
  std::vector<FontFace> Faces() override;
};

}  // namespace glx
