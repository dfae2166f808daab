/*
 * Writes a folder's original-image style sheet. Write opens the sheet in the folder's part of the
 * originals folder, then writes the header comment and WriteRules. The rules take their sizes and
 * colour from the project's link font.
 */
#include "generator/pages/FullResCss.h"

#include <string>

#include "generator/pages/CssValues.h"
#include "model/project/Project.h"
#include "model/project/tree/NodeData.h"
#include "platform/Format.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

namespace glx {

namespace {

// The caption column is as wide as its longest caption.
constexpr std::string_view kWidestCaption = "Image dimensions:";
constexpr int32_t kInfoCellWidth = 400;

}  // namespace

TFullResCss::TFullResCss(TExhibitBase& exhibit) : TCssFileBase(exhibit) {}

TFullResCss::~TFullResCss() = default;

bool TFullResCss::Write(CNodeData& node) {
  if (!Open(node)) return false;
  WriteHeaderComment();
  WriteRules();
  return true;
}

bool TFullResCss::Open(CNodeData& node) { return OpenIn(node, node.GetOriginalsFolderPath(true)); }

void TFullResCss::CalcExhibitWidth() { ExhibitSize.Width = GetGroupWidth(); }

void TFullResCss::WriteRules() {
  const CHtmlFont& font = Project->LinkFont;
  // The sheet lies one folder further from the exhibit root than the
  // folder's own pages.
  WriteString(Format(LoadStr(kFullResBodyRule), font.FamilyCss(), font.Size, CssColour(font.Colour),
                     GetBackgroundCss(kExhibitBackground, "../")),
              1);
  WriteString(LoadStr(kFullResRowRule), 1);
  // kWidestCaption must remain the longest caption that FullResHtml writes in its info rows; a
  // longer caption would not fit the measured column.
  const int32_t captionWidth = font.GetTextExtent(kWidestCaption).Width;
  WriteString(Format(LoadStr(kFullResCaptionCellRule), captionWidth, 4, 4, 4, 8, 2, 2, 2, 2), 1);
  // The info cell is placed using the measured caption width, so the two columns line up.
  WriteString(Format(LoadStr(kFullResInfoCellRule), captionWidth + 8, kInfoCellWidth, 4, 4, 4, 4, 2, 2, 2, 2), 1);
  // The navigation cells are as tall as one line of the link font.
  WriteString(Format(LoadStr(kImageNavCellRule), font.GetTextHeight()), 1);
}

}  // namespace glx
