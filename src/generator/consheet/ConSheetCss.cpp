/*
 * Writes the contact sheet's style sheet. The constructor caches the sheet's outer size.
 * CalculateLayout runs the base layout and then the steps in a fixed order, each reading earlier
 * results: the group width uses the prolog width, the exhibit width uses the group width, and the
 * links bar uses the exhibit width. Write emits the common rules and the link bar, group and sheet
 * styles. It adds the main-view rule only when the prolog stands beside the sheet, then the links,
 * navigation, image-page, prolog and page-link rules.
 */
#include "generator/consheet/ConSheetCss.h"

#include <algorithm>

#include "generator/consheet/ConSheetExhibit.h"
#include "generator/engine/EngineGeometry.h"
#include "generator/pages/BlockFrame.h"
#include "generator/pages/CssValues.h"
#include "model/project/Project.h"
#include "model/project/tree/NodeData.h"
#include "platform/Format.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

namespace glx {

namespace {

// The fixed size of a page-link cell.
constexpr int32_t kPageLinkWidth = 20;
// Both page-link rules, plain and selected, get this fixed cell size.
constexpr int32_t kPageLinkHeight = 19;

}  // namespace

TConSheetCss::TConSheetCss(TConExhibit& exhibit) : TCssFileBase(exhibit), ConExhibit(&exhibit) {
  // The sheet's outer size, fetched with the true argument, is kept for the group and exhibit
  // widths.
  const PixelSize outer = exhibit.Sheet->GetOuterSize(true);
  SheetOuterWidth = outer.Width;
  SheetOuterHeight = outer.Height;
}

bool TConSheetCss::Write(CNodeData& node) {
  // When the file cannot be opened nothing is written and false is returned.
  if (!Open(node)) return false;
  WriteCommonRules();
  WriteString(ConExhibit->LinkBar->GetStyle(), 1);
  WriteString(ConExhibit->Group->GetStyleText(), 1);
  WriteString(ConExhibit->Sheet->GetStyle(), 1);
  if (ConExhibit->PrologBeside) WriteMainViewRule();
  WriteContactRules();
  return true;
}

void TConSheetCss::CalculateLayout() {
  // The base layout must run first; the order of the steps below matters because each reads sizes
  // set before it.
  TCssFileBase::CalculateLayout();
  CalcPrologBox();
  CalcGroupSize();
  CalcBannerSize();
  CalcFooterSize();
  CalcExhibitWidth();
  CalcLinksBarWidth();
  CalcImageNavHeight();
  CalcImagePageSize();
}

void TConSheetCss::CalcPrologBox() {
  PrologBox = Project->ThumbnailsDiv;
  // The prolog starts as a copy of the thumbnails block; list style then clears the box entirely.
  DropUnstyledBorder(PrologBox);
  if (ConExhibit->ListStyle) PrologBox.Clear();
  // The side that faces the sheet loses its margin and padding; with Right, for example, the
  // prolog floats right and its left margin and padding become 0.
  switch (Project->ContactPrologPosition) {
    case Placement::Above: PrologBox.Margin.Bottom = PrologBox.Padding.Bottom = 0; break;
    case Placement::Right: PrologBox.Margin.Left = PrologBox.Padding.Left = 0; break;
    case Placement::Below: PrologBox.Margin.Top = PrologBox.Padding.Top = 0; break;
    case Placement::Left: PrologBox.Margin.Right = PrologBox.Padding.Right = 0; break;
    default: break;
  }
  const PixelSize sheet = ConExhibit->Sheet->GetOuterSize(false);
  // Auto width and height take the sheet's size from GetOuterSize(false); otherwise the project's
  // fixed prolog size is used.
  PrologBox.Posize.Width = Project->ContactPrologAutoWidth ? sheet.Width : Project->ContactPrologWidth;
  PrologBox.Posize.Height = Project->ContactPrologAutoHeight ? sheet.Height : Project->ContactPrologHeight;
}

int32_t TConSheetCss::GetPrologOuterWidth(bool withBox) const {
  // With withBox the prolog's horizontal frame is added to its width.
  return PrologBox.Posize.Width + (withBox ? HorzFrame(PrologBox) : 0);
}

int32_t TConSheetCss::GetPrologOuterHeight(bool withBox) const {
  // With withBox the prolog's vertical frame is added to its height.
  return PrologBox.Posize.Height + (withBox ? VertFrame(PrologBox) : 0);
}

void TConSheetCss::CalcGroupSize() {
  const int32_t prolog = GetPrologOuterWidth(true);
  const Placement position = Project->ContactPrologPosition;
  const bool beside = position == Placement::Right || position == Placement::Left;
  // Beside the sheet the widths add up, otherwise the wider one wins: a 600 px sheet and a 200 px
  // prolog give 800 to the right or left, 600 above or below.
  GroupSize.Width = beside ? SheetOuterWidth + prolog : std::max(SheetOuterWidth, prolog);
}

void TConSheetCss::CalcExhibitWidth() {
  // Without folder text the group width is replaced by the sheet's; the exhibit is as wide as the
  // widest of content, banner and footer.
  const int32_t content = FolderHasText ? GetGroupWidth() : SheetOuterWidth;
  ExhibitSize.Width = std::max({content, GetBannerOuterWidth(true), GetFooterOuterWidth(true)});
}

void TConSheetCss::CalcLinksBarWidth() {
  const TDivData& d = Project->LinksDiv;
  // The links bar fills the exhibit's inner width less the links block's own frame; an 800 px
  // exhibit with margins 5, padding 4 and border 1 on each side gives 800 - 10 - 8 - 2 = 780.
  LinksBarSize.Width = GetExhibitOuterWidth(false) - d.Margin.Left - d.Margin.Right - d.Padding.Left -
                       d.Padding.Right - d.Border.Left - d.Border.Right;
}

// A negative text height is clamped to 0.
void TConSheetCss::CalcImageNavHeight() { ImageNavSize.Height = std::max(0, Project->LinkFont.GetTextHeight()); }

void TConSheetCss::CalcImagePageSize() {
  const PixelSize group = ConExhibit->Group->GetGroupSize();
  ImagePageSize.Width = group.Width;
  // The image page is the group's size plus the window bar's height below it.
  ImagePageSize.Height = group.Height + ConExhibit->ImageWindowBar->GetHeight();
}

void TConSheetCss::WriteMainViewRule() { WriteString(Format(LoadStr(kMainViewRule)), 1); }

void TConSheetCss::WriteContactRules() {
  const CHtmlFont& f = Project->LinkFont;
  const TDivData& d = Project->LinksDiv;
  // The links rule is written only when the folder has head rows or the sheet is paged. Its right
  // and left margins are passed as ready-made "px" strings, the other values as numbers.
  if (CountFolderHeadRows(*Project, ProjectFolderTexts(*Project), *Folder) > 0 || ConExhibit->PerPage > 0) {
    WriteString(Format(LoadStr(kConSheetLinksRule), LinksBarSize.Width, f.FamilyCss(), f.Size, f.WeightCss(),
                       f.StyleCss(), f.DecorationCss(), CssColour(f.Colour), d.Margin.Top,
                       Format("%dpx", d.Margin.Right), d.Margin.Bottom, Format("%dpx", d.Margin.Left), d.Padding.Top,
                       d.Padding.Right, d.Padding.Bottom, d.Padding.Left, d.Border.Top, d.Border.Right,
                       d.Border.Bottom, d.Border.Left, CssColour(d.Border.Colour), GetBorderStyleName(d.Border.Style)),
                1);
  }
  WriteString(Format(LoadStr(kConImageNavRule), f.FamilyCss(), f.Size, f.WeightCss(), f.StyleCss(), f.DecorationCss(),
                     CssColour(f.Colour), d.Margin.Top, d.Margin.Right, d.Margin.Bottom, d.Margin.Left,
                     d.Padding.Top, d.Padding.Right, d.Padding.Bottom, d.Padding.Left, d.Border.Top,
                     d.Border.Right, d.Border.Bottom, d.Border.Left, CssColour(d.Border.Colour),
                     GetBorderStyleName(d.Border.Style)),
              1);
  WriteString(Format(LoadStr(kImageNavCellRule), ImageNavSize.Height), 1);
  WriteString(LoadStr(kConImageNavSpacerRule), 1);
  WriteString(Format(LoadStr(kConImageNavTextRule), ImageNavSize.Height), 1);
  WriteImagePageRule();
  if (FolderHasText) WritePrologRules();
  // Page-link rules are needed only with more than one page; the selected link is drawn in the
  // project's selected border colour.
  if (ConExhibit->GetPageCount() > 1) {
    WriteString(Format(LoadStr(kConSheetPageLinkRule), kPageLinkWidth, kPageLinkHeight, CssColour(f.Colour)), 1);
    WriteString(Format(LoadStr(kConSheetSelectedPageLinkRule), kPageLinkWidth, kPageLinkHeight,
                       CssColour(static_cast<uint32_t>(Project->SelectedBorderColour))),
                1);
  }
}

void TConSheetCss::WriteImagePageRule() {
  const TDivData& d = Project->ExhibitDiv;
  const HorzMargins margins = GetHorzMargins(d);
  // The background slot gets a single space when the container's background is used, otherwise the
  // exhibit background's CSS.
  const std::string background =
      Project->ExhibitBackground.UseContainer ? std::string(" ") : GetBackgroundCss(kExhibitBackground, "");
  WriteString(Format(LoadStr(kConImagePageRule), ImagePageSize.Width, ImagePageSize.Height, d.Margin.Top, margins.Right,
                     d.Margin.Bottom, margins.Left, d.Padding.Top, d.Padding.Right, d.Padding.Bottom,
                     d.Padding.Left, d.Border.Top, d.Border.Right, d.Border.Bottom, d.Border.Left,
                     CssColour(d.Border.Colour), GetBorderStyleName(d.Border.Style), background),
              1);
}

void TConSheetCss::WritePrologRules() {
  const Placement position = Project->ContactPrologPosition;
  // Only Right and Left placements float the prolog; above and below get "none".
  const std::string_view floatText =
      position == Placement::Right ? "right" : position == Placement::Left ? "left" : "none";
  const TDivData& b = PrologBox;
  // The border widths are written as 0 with style "none", so the prolog shows no border whatever
  // its stored widths.
  WriteString(Format(LoadStr(kPrologTextRule), "relative", floatText, b.Posize.Left, b.Posize.Top, b.Posize.Width,
                     b.Posize.Height, b.Margin.Top, b.Margin.Right, b.Margin.Bottom, b.Margin.Left, b.Padding.Top,
                     b.Padding.Right, b.Padding.Bottom, b.Padding.Left, 0, 0, 0, 0, CssColour(b.Border.Colour),
                     "none"),
              1);
  WriteString(FormatFontRule(kPrologCaptionRule, Project->FolderCaptionFont), 1);
  WriteString(FormatFontRule(kPrologAnnotationRule, Project->FolderAnnotationFont), 1);
}

}  // namespace glx
