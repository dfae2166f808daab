#pragma once
// Small geometry and text functions that the style and page writers of
// every exhibit kind share.

#include <string>

#include "model/project/DivData.h"
#include "model/project/PixelSize.h"

namespace glx {

class CProject;
class CNodeData;

struct HorzMarginTexts {
  std::string Left;
  std::string Right;
};

// The left and right margin of a block as "%dpx" texts, then by the margin's
// Alignment: 0 (left) the right one "auto", 2 (right) the left one "auto",
// 1 and any other value both "auto".
HorzMarginTexts GetHorzMargins(const TDivData& div);

struct SizeTexts {
  std::string Width;
  std::string Height;
};

// "auto" for -1, else "%dpx".
SizeTexts GetSizeTexts(const t_posize& size);

// The block's Width and Height; with the frame, and only when both are at
// least 1, plus its margins, paddings and (when its border Style is not 0)
// border widths.
PixelSize GetOuterSize(const TDivData& div, bool withFrame);

// The folder's caption or annotation converts to a non-empty text.
bool HasFolderText(const CProject& project, const CNodeData& node);

}  // namespace glx
