/*
 * CalculateLayout derives the sizes of the cells, the rows, the index block, its group and the
 * prolog from the project's folder-page settings. Write then emits the shared rules followed by
 * the rules built from those sizes. Write therefore reads DivSize, RowSize, CellSize and
 * PrologSize as CalculateLayout left them.
 */
#include "generator/folderindex/RecursionCss.h"

#include <algorithm>

#include "generator/engine/EngineGeometry.h"
#include "generator/folderindex/RecursionExhibit.h"
#include "generator/pages/BlockFrame.h"
#include "generator/pages/CssValues.h"
#include "model/project/Project.h"
#include "model/project/tree/NodeData.h"
#include "model/project/tree/NodeTree.h"
#include "platform/Format.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

namespace glx {
namespace {

// Twice the 2-pixel margin of a cell.
constexpr int32_t kCellMargins = 4;

// A link rule: face and size, then the link, visited and active colours of
// the font and the hover colour.
std::string LinkRule(int32_t templateId, const CHtmlFont& font, uint32_t hover) {
  const uint32_t colour = CssColour(font.Colour);
  // The font colour fills all three link-state slots, so visited and active links look like plain
  // ones. Only the hover colour differs.
  return Format(LoadStr(templateId), font.FamilyCss(), font.Size, colour, colour, colour, CssColour(hover));
}

}  // namespace

// LinkBar refers into exhibit, which must outlive this object.
TRecursionCss::TRecursionCss(TRecursionExhibit& exhibit)
    : TCssFileBase(exhibit), LinkBar(exhibit.RecursionLinkBar()) {}

bool TRecursionCss::Write(CNodeData& node) {
  // When Open fails, nothing is written and false is returned.
  if (!Open(node)) return false;
  WriteCommonRules();
  WriteRecursionRules();
  return true;
}

// A setting of 0 or below counts as one column, so the division in CalculateLayout never divides
// by zero.
int32_t TRecursionCss::ColumnCount() const { return std::max(Project->FolderPageColumns, 1); }

// Only direct children are counted. Entries without data, excluded ones and images are skipped.
int32_t TRecursionCss::CountSubFolders() const {
  const TreeNode& node = *Folder->Node;
  int32_t count = 0;
  for (size_t i = 0; i < node.Count(); ++i) {
    const CNodeData* record = node.Item(i)->Data();
    if (record && !record->Excluded && record->IsFolder()) ++count;
  }
  return count;
}

void TRecursionCss::CalculateLayout() {
  const CProject& p = *Project;
  const int32_t columns = ColumnCount();
  const int32_t padding = p.FolderPageCellPadding;
  CellSize.Width = p.FolderPageCellWidth;
  CellSize.Height = p.FolderPageCellHeight;
  if (p.FolderPageSimpleList) {
    // In a simple list the first column holds the most entries, and its line count sets the cell
    // height. For example, 7 sub-folders in 3 columns give (7+2)/3 = 3 lines of the caption font's
    // height.
    const int32_t firstColumnEntries = (CountSubFolders() + columns - 1) / columns;
    CellSize.Height = firstColumnEntries * p.FolderCaptionFont.GetTextHeight();
  } else {
    // A cell must hold its padding and selected border on both sides. Padding 5 and border 2 give
    // at least 14 pixels each way.
    const int32_t least = 2 * padding + 2 * p.SelectedBorderWidth;
    CellSize.Width = std::max(CellSize.Width, least);
    CellSize.Height = std::max(CellSize.Height, least);
  }
  const int32_t borders = p.FolderPageCellBorders ? 2 : 0;
  // Each column adds the cell, its margins, padding on both sides and a 1-pixel border on each
  // side. Width 100, padding 5, borders on and 3 columns give (100+4+10+2)*3 = 348.
  RowSize.Width = (CellSize.Width + kCellMargins + 2 * padding + borders) * columns;
  RowSize.Height = CellSize.Height + 2 * padding + borders + kCellMargins;
  // The block is exactly one row wide.
  DivSize.Width = RowSize.Width;
  // CalcGroupSize reads DivSize, so it must come after DivSize.Width is set.
  CalcGroupSize();
  PrologSize.Width = DivSize.Width - 2 * padding;
  PrologSize.Height = p.FolderPagePrologHeight;
  CalcBannerSize();
  CalcFooterSize();
  CalcExhibitWidth();
}

void TRecursionCss::CalcGroupSize() {
  // The group is the block plus the horizontal and vertical frame of FolderPageDiv.
  GroupSize.Width = DivSize.Width + HorzFrame(Project->FolderPageDiv);
  GroupSize.Height = DivSize.Height + VertFrame(Project->FolderPageDiv);
}

void TRecursionCss::WriteRecursionRules() {
  const CProject& p = *Project;
  const TDivData& d = p.FolderPageDiv;
  // The side margins come through GetHorzMargins, while the top and bottom margins are taken from
  // d.Margin as they stand.
  const HorzMargins margins = GetHorzMargins(d);
  WriteString(Format(LoadStr(kRecursionBlockRule), DivSize.Left, DivSize.Top, DivSize.Width, d.Margin.Top,
                     margins.Right, d.Margin.Bottom, margins.Left, d.Padding.Top, d.Padding.Right, d.Padding.Bottom,
                     d.Padding.Left, d.Border.Top, d.Border.Right, d.Border.Bottom, d.Border.Left,
                     CssColour(d.Border.Colour), GetBorderStyleName(d.Border.Style)),
              1);
  const bool borders = p.FolderPageCellBorders;
  // Cells float left only when there is more than one column. With borders on, a cell gets a
  // 1-pixel solid border in the block's border colour, otherwise width 0 and style none. The 2 is
  // one side's share of kCellMargins.
  WriteString(Format(LoadStr(kRecursionCellRule), p.FolderPageColumns > 1 ? "left" : "none", CellSize.Width,
                     CellSize.Height, 2, p.FolderPageCellPadding, borders ? 1 : 0, CssColour(d.Border.Colour),
                     borders ? "solid" : "none"),
              1);
  WriteString(Format(LoadStr(kRecursionRowRule), RowSize.Left, RowSize.Top, RowSize.Width), 1);
  WriteString(Format(LoadStr(kRecursionTableRule), DivSize.Width), 1);
  // The link bar's rules are written only when it has links.
  if (LinkBar.HasLinks()) WriteString(LinkBar.GetStyle(), 1);
  // Both link rules take the selected border colour as their hover colour.
  WriteString(LinkRule(kRecursionCaptionLinkRule, p.FolderCaptionFont, p.SelectedBorderColour), 1);
  WriteString(LinkRule(kRecursionAnnotationLinkRule, p.FolderAnnotationFont, p.SelectedBorderColour), 1);
  WriteString(Format(LoadStr(kRecursionThumbnailRule), p.ThumbnailPadding, p.ThumbnailPadding, p.SelectedBorderWidth,
                     p.SelectedBorderWidth, CssColour(p.SelectedBorderColour)),
              1);
  WriteFolderTextRules();
  // Prolog rules are written only when the folder has image text.
  if (Project->HasImageText(*Folder)) WritePrologRules();
}

void TRecursionCss::WriteFolderTextRules() {
  WriteString(FormatFontRule(kRecursionCaptionRule, Project->FolderCaptionFont), 1);
  WriteString(FormatFontRule(kRecursionAnnotationRule, Project->FolderAnnotationFont), 1);
}

// The prolog's padding is 0: its width already leaves the cell padding on
// either side.
void TRecursionCss::WritePrologRules() {
  WriteString(Format(LoadStr(kRecursionPrologTextRule), PrologSize.Width, PrologSize.Height,
                     Project->FolderPageCellPadding, 0),
              1);
  WriteString(FormatFontRule(kPrologCaptionRule, Project->ImageCaptionFont), 1);
  WriteString(FormatFontRule(kPrologAnnotationRule, Project->ImageAnnotationFont), 1);
}

}  // namespace glx
