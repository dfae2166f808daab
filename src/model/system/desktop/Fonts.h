#pragma once
// The font faces the font choosers offer and their size list. Where the
// faces come from (the GUI's font database, fontconfig, a test's list) is
// behind IFontFaceSource.

#include <string>
#include <vector>

namespace glx {

struct FontFace {
  std::string name;
  bool true_type;  // a scalable outline face the pages can name
};

class IFontFaceSource {
 public:
  virtual ~IFontFaceSource() = default;
  // Every face the system knows, in the system's order.
  virtual std::vector<FontFace> Faces() = 0;
};

// The program-wide source; nullptr until one is installed (no faces then).
void SetFontFaceSource(IFontFaceSource* source);

// The TrueType faces of the installed source in its order, each name cut to
// 64 bytes.
class CFontList {
 public:
  CFontList();
  virtual ~CFontList() = default;

  int Count() const { return static_cast<int>(faces_.size()); }
  const std::string& Face(int index) const { return faces_[static_cast<size_t>(index)]; }

 private:
  void AddFace(const FontFace& face);
  std::vector<std::string> faces_;
};

// Appends " (Default Font)" and then every face of CFontList.
void FillFontNameList(std::vector<std::string>& list);

// Appends the sixteen point sizes from "8pt" to "72pt".
void FillFontSizeList(std::vector<std::string>& list);

}  // namespace glx
