/*
 * Works out a folder's contact-sheet geometry once, in the constructor. A cell is the largest
 * thumbnail plus border, padding and caption lines, and a row is Columns padded cells.
 * CalcSheetSize turns the image count into the sheet's size; in the list style the sheet is
 * instead Columns text columns, each carrying the layout's frame, which is why GetOuterSize adds
 * no frame there. The Get*Rule methods read these sizes, the layout and the caption font into CSS
 * rules from string-table templates, and GetStyle joins the ones the chosen style needs.
 */
#include "generator/consheet/ConSheetGrid.h"

#include "generator/engine/EngineGeometry.h"
#include "generator/pages/BlockFrame.h"
#include "generator/pages/CssValues.h"
#include "model/project/Project.h"
#include "model/project/tree/NodeData.h"
#include "platform/Format.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

namespace glx {

void DropUnstyledBorder(TDivData& layout) {
  if (layout.Border.Style != 0) return;
  layout.Border.Left = layout.Border.Top = layout.Border.Right = layout.Border.Bottom = 0;
  layout.Border.Colour = 0;
}

TConSheet::TConSheet(CProject& project, CNodeData& folder, const std::vector<CNodeData*>& images)
    : Project(&project), Folder(&folder), Images(images), Layout(project.ThumbnailsDiv) {
  ListStyle = project.ThumbnailListStyle == ThumbnailListKind::TextList;
  DropUnstyledBorder(Layout);
  // A setting below 1 is taken as one column, so the divisions by Columns here and in the sheet
  // page's grid and list code never divide by zero.
  Columns = project.ContactSheetColumns < 1 ? 1 : project.ContactSheetColumns;
  ListColumnWidth = project.ListColumnWidth;
  HasProlog = project.HasImageText(folder);
  LargestThumbnail = project.GetMaxThumbnailSize(images);

  // Example: thumbnails up to 100x75, SelectedBorderWidth 2, ThumbnailPadding 4 and 2 caption rows
  // of 16px give extra 8 and a 108x115 cell. With 3 columns the row is (108+8)*3 = 348 by 123.
  const int32_t extra = 2 * project.SelectedBorderWidth + project.ThumbnailPadding;
  CellSize.Width = LargestThumbnail.Width + extra;
  CellSize.Height =
      LargestThumbnail.Height + extra + project.ThumbnailCaptionFont.GetTextHeight() * project.CaptionRows;
  RowSize.Width = (CellSize.Width + 2 * project.ThumbnailPadding) * Columns;
  RowSize.Height = CellSize.Height + 2 * project.ThumbnailPadding;
  CalcSheetSize();
}

void TConSheet::CalcSheetSize() {
  const int32_t count = static_cast<int32_t>(Images.size());
  // Rows round up: 10 images in 4 columns need 3 rows. No images give 0 rows and a zero sheet
  // height.
  const int32_t rows = (count + Columns - 1) / Columns;
  if (!ListStyle) {
    SheetSize.Width = RowSize.Width;
    SheetSize.Height = RowSize.Height * rows;
    return;
  }
  // Each list column carries the layout's frame itself, so the frame is added once per column
  // across and once down.
  SheetSize.Width = Columns * (ListColumnWidth + HorzFrame(Layout));
  ListColumnHeight = rows * Project->ThumbnailCaptionFont.GetTextHeight();
  SheetSize.Height = ListColumnHeight + VertFrame(Layout);
}

PixelSize TConSheet::GetOuterSize(bool withBox) const {
  if (!withBox || ListStyle) return {SheetSize.Width, SheetSize.Height};
  return {SheetSize.Width + HorzFrame(Layout), SheetSize.Height + VertFrame(Layout)};
}

std::string TConSheet::GetStyle() const {
  return GetSheetRule() + (ListStyle ? GetListRules() : GetCellRule() + GetRowRule());
}

std::string TConSheet::GetSheetRule() const {
  TDivData d = Layout;
  // In the list style the frame is written on each column by GetListRules, so the sheet rule is
  // written from the copy after Clear.
  if (ListStyle) d.Clear();
  HorzMargins margins;
  // Beside a prolog the sheet's side margins are the layout's own pixel values; without a prolog
  // GetHorzMargins decides them.
  if (HasProlog) {
    margins = {Format("%dpx", d.Margin.Left), Format("%dpx", d.Margin.Right)};
  } else {
    margins = GetHorzMargins(d);
  }
  std::string_view floatText = "none";
  // The sheet floats away from the prolog: a prolog on the right floats the sheet left, and one on
  // the left floats it right. Above or below, the sheet does not float.
  if (HasProlog && Project->ContactPrologPosition == Placement::Right) floatText = "left";
  if (HasProlog && Project->ContactPrologPosition == Placement::Left) floatText = "right";
  const CHtmlFont& f = Project->ThumbnailCaptionFont;
  return Format(LoadStr(kConSheetRule), floatText, SheetSize.Width, d.Margin.Top, margins.Right, d.Margin.Bottom,
                margins.Left, d.Padding.Top, d.Padding.Right, d.Padding.Bottom, d.Padding.Left, d.Border.Top,
                d.Border.Right, d.Border.Bottom, d.Border.Left, CssColour(d.Border.Colour),
                GetBorderStyleName(d.Border.Style), f.FamilyCss(), f.Size, f.WeightCss(), f.StyleCss(),
                f.DecorationCss(), CssColour(f.Colour));
}

std::string TConSheet::GetCellRule() const {
  return Format(LoadStr(kConSheetCellRule), CellSize.Width, CellSize.Height, Project->ThumbnailPadding);
}

std::string TConSheet::GetRowRule() const { return Format(LoadStr(kConSheetRowRule), RowSize.Width, RowSize.Height); }

std::string TConSheet::GetListRules() const {
  const TDivData& d = Layout;
  return Format(LoadStr(kListColumnRule), ListColumnWidth, ListColumnHeight, d.Margin.Top, d.Margin.Right,
                d.Margin.Bottom, d.Margin.Left, d.Padding.Top, d.Padding.Right, d.Padding.Bottom, d.Padding.Left,
                d.Border.Top, d.Border.Right, d.Border.Bottom, d.Border.Left, CssColour(d.Border.Colour),
                GetBorderStyleName(d.Border.Style)) +
         std::string(LoadStr(kListItemRule));
}

}  // namespace glx
