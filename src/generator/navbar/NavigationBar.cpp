/*
 * Sizes and styles the navigation bar of a navigation-bar page. The base constructor takes the
 * project settings, the folder's images and the measured image-and-text group. Each derived
 * constructor sets its overflow directions, then runs its own CalcCells and CalcSize. CalcCells
 * sums every cell into CellsSize and copies one sum into the spanner block; CalcSize then derives
 * the bar's inner size from the largest thumbnail and the group beside it, adding scroll-bar room
 * when the cells overflow. GetStyle joins the spanner, cell and bar rules, which are filled in
 * from string-table templates.
 */
#include "generator/navbar/NavigationBar.h"

#include <algorithm>

#include "generator/engine/EngineGeometry.h"
#include "generator/pages/BlockFrame.h"
#include "generator/pages/CssValues.h"
#include "generator/pages/ImageTextGroup.h"
#include "model/project/Project.h"
#include "model/project/tree/NodeData.h"
#include "platform/Format.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

namespace glx {

namespace {

// A cell's padding split in two: the smaller half first.
struct PaddingHalves {
  int32_t Half = 0;
  int32_t Rest = 0;
};

// Zero or negative padding gives two zero halves; otherwise an odd padding puts the extra pixel in
// Rest, e.g. 5 gives Half 2 and Rest 3.
PaddingHalves SplitPadding(int32_t padding) {
  if (padding <= 0) return {};
  return {padding / 2, padding - padding / 2};
}

}  // namespace

TNavigationBar::TNavigationBar(CProject& project, CNodeData& folder, PixelSize textOuterSize,
                               PixelSize imageGroupSize, const std::vector<CNodeData*>& images)
    : Project(&project),
      Folder(&folder),
      ListMode(project.ThumbnailListStyle == ThumbnailListKind::TextList),
      BarLayout(project.ThumbnailsDiv),
      ImageList(images),
      Floating(project.ImageFloat != ImageFloatKind::None),
      VScrollWidth(kVerticalScrollBarWidth),
      CaptionLineHeight(project.ThumbnailCaptionFont.GetTextHeight()),
      MaxThumbnailSize(project.GetMaxThumbnailSize(images)),
      ImageGroupSize(imageGroupSize),
      TextOuterSize(textOuterSize) {}

int32_t TNavigationBar::CellPadding() const {
  return 2 * Project->SelectedBorderWidth + Project->ThumbnailPadding;
}

void TNavigationBar::CalcCells() {
  const int32_t pad = CellPadding();
  int32_t rows = Project->CaptionRows;
  // With no caption rows set but a caption kind chosen, one row is still reserved so the caption
  // has room.
  if (rows == 0 && Project->ThumbnailCaption != ThumbnailCaptionKind::None) rows = 1;
  // Each cell is this much taller than its thumbnail, e.g. pad 6, line height 14 and 2 rows give
  // 34.
  const int32_t captionHeight = pad + CaptionLineHeight * rows;
  // Cleared first because Resize runs this again; without the reset the sums would grow on each
  // call.
  CellsSize = {};
  // Both sums run over all images: a horizontal bar uses only the width sum and a vertical bar
  // only the height sum.
  for (const CNodeData* image : ImageList) {
    const PixelSize thumbnail = image->GetThumbnailSize(true);
    CellsSize.Width += thumbnail.Width + pad;
    CellsSize.Height += thumbnail.Height + captionHeight;
  }
}

std::string TNavigationBar::GetStyle() const {
  return GetSpannerRule() + "\n" + GetCellRule() + "\n" + GetBarRule();
}

std::string TNavigationBar::GetSpannerRule() const {
  return Format(LoadStr(kNavSpannerRule), SpannerLayout.Posize.Width, SpannerLayout.Posize.Height);
}

std::string TNavigationBar::GetBarRule() const {
  const CHtmlFont& f = Project->ThumbnailCaptionFont;
  const TDivData& d = BarLayout;
  // The arguments must follow the placeholder order of kNavBarRule; list mode aligns the captions
  // left and thumbnails are centred.
  return Format(LoadStr(kNavBarRule), CssFloat, OverflowX, OverflowY, 0, 0, d.Posize.Width, d.Posize.Height,
                ListMode ? "left" : "center", f.FamilyCss(), f.Size, f.WeightCss(), f.StyleCss(), f.DecorationCss(),
                CssColour(f.Colour), d.Margin.Top, d.Margin.Right, d.Margin.Bottom, d.Margin.Left,
                d.Padding.Top, d.Padding.Right, d.Padding.Bottom, d.Padding.Left, d.Border.Top, d.Border.Right,
                d.Border.Bottom, d.Border.Left, CssColour(d.Border.Colour), GetBorderStyleName(d.Border.Style));
}

PixelSize TNavigationBar::GetOuterSize() const { return glx::GetOuterSize(BarLayout, true); }

TNavigationBarHor::TNavigationBarHor(CProject& project, CNodeData& folder, PixelSize textOuterSize,
                                     PixelSize imageGroupSize, const std::vector<CNodeData*>& images)
    : TNavigationBar(project, folder, textOuterSize, imageGroupSize, images) {
  OverflowX = "auto";
  OverflowY = "hidden";
  // CalcCells runs first because CalcSize compares the bar's width with CellsSize.Width.
  TNavigationBarHor::CalcCells();
  TNavigationBarHor::CalcSize();
}

void TNavigationBarHor::CalcCells() {
  TNavigationBar::CalcCells();
  SpannerLayout.Posize.Width = CellsSize.Width;
  // The spanner is as wide as all cells together, so the bar scrolls sideways over it.
  SpannerLayout.Posize.Height = BarLayout.Posize.Height;
}

void TNavigationBarHor::CalcSize() {
  const CProject& p = *Project;
  t_posize& size = BarLayout.Posize;
  // Only thumbnail mode sets the height: the largest thumbnail, the selected border on both sides
  // and the caption rows. In text-list mode the stored ThumbnailsDiv height stays.
  if (p.ThumbnailListStyle == ThumbnailListKind::Thumbnails) {
    size.Height = MaxThumbnailSize.Height + 2 * p.SelectedBorderWidth + p.CaptionRows * CaptionLineHeight;
  }
  // The width matches the group beside the bar: a floating image gives the text width, stacked
  // blocks the wider of the two, side-by-side blocks their sum, e.g. group 600 and text 200 placed
  // left give 800. Other placements keep the stored width.
  if (Floating) {
    size.Width = TextOuterSize.Width;
  } else if (p.ImagePosition == Placement::Above || p.ImagePosition == Placement::Below) {
    size.Width = std::max(ImageGroupSize.Width, TextOuterSize.Width);
  } else if (p.ImagePosition == Placement::Right || p.ImagePosition == Placement::Left) {
    size.Width = ImageGroupSize.Width + TextOuterSize.Width;
  }
  // A width given through Resize overrides the computed one.
  if (HasForcedWidth) size.Width = ForcedWidth;
  // When the cells are wider than the bar, a horizontal scroll bar appears, so the height grows by
  // HScrollHeight to keep the thumbnails uncovered.
  if (CellsSize.Width > size.Width) size.Height += HScrollHeight;
  // The width so far is an outer width; taking off the ThumbnailsDiv frame leaves the inner width,
  // e.g. 800 with a 20-pixel frame gives 780.
  size.Width -= HorzFrame(p.ThumbnailsDiv);
}

// The stored width is kept for every later CalcSize, then cells and size are computed again.
void TNavigationBarHor::Resize(int32_t width, int32_t) {
  HasForcedWidth = true;
  ForcedWidth = width;
  CalcCells();
  CalcSize();
}

std::string TNavigationBarHor::GetMarkupStart() const {
  // Opens the bar and then the spanner; GetMarkupEnd closes both.
  return "<DIV ID=\"GID_NAVBAR\" class=\"GS_NAVBAR\">\n<DIV class=\"GS_NBSPANNER\">";
}

std::string TNavigationBarHor::GetMarkupEnd() const { return "</DIV>\n</DIV>"; }

std::string TNavigationBarHor::GetCellRule() const {
  const PaddingHalves padding = SplitPadding(Project->ThumbnailPadding);
  // Uses the bar's current inner height, so it reads the result of CalcSize.
  return Format(LoadStr(kNavHorizontalCellRule), BarLayout.Posize.Height, padding.Half, padding.Rest);
}

TNavigationBarVer::TNavigationBarVer(CProject& project, CNodeData& folder, PixelSize textOuterSize,
                                     PixelSize imageGroupSize, const std::vector<CNodeData*>& images)
    : TNavigationBar(project, folder, textOuterSize, imageGroupSize, images) {
  OverflowX = "hidden";
  OverflowY = "auto";
  // Only these two exhibit types float the bar; any other keeps the default "none".
  if (project.ExhibitType == ExhibitKind::NavBarLeft) CssFloat = "left";
  if (project.ExhibitType == ExhibitKind::NavBarRight) CssFloat = "right";
  TNavigationBarVer::CalcCells();
  TNavigationBarVer::CalcSize();
}

void TNavigationBarVer::CalcCells() {
  TNavigationBar::CalcCells();
  SpannerLayout.Posize.Height = CellsSize.Height;
  SpannerLayout.Posize.Width = BarLayout.Posize.Width;
}

void TNavigationBarVer::CalcSize() {
  const CProject& p = *Project;
  t_posize& size = BarLayout.Posize;
  if (p.ThumbnailListStyle == ThumbnailListKind::Thumbnails) {
    // The width comes from the largest thumbnail with its selected border, or in list mode from
    // the list column width.
    size.Width = MaxThumbnailSize.Width + 2 * p.SelectedBorderWidth;
  } else if (p.ThumbnailListStyle == ThumbnailListKind::TextList) {
    size.Width = p.ListColumnWidth;
  }
  // Heights follow the horizontal bar's widths with the axes swapped.
  if (Floating) {
    size.Height = TextOuterSize.Height;
  } else if (p.ImagePosition == Placement::Above || p.ImagePosition == Placement::Below) {
    size.Height = ImageGroupSize.Height + TextOuterSize.Height;
  } else if (p.ImagePosition == Placement::Right || p.ImagePosition == Placement::Left) {
    size.Height = std::max(ImageGroupSize.Height, TextOuterSize.Height);
  }
  // List mode always reserves the vertical scroll bar's width; thumbnail mode only when the cells
  // are taller than the bar.
  if (CellsSize.Height > size.Height || p.ThumbnailListStyle == ThumbnailListKind::TextList) size.Width += VScrollWidth;
  size.Height -= VertFrame(p.ThumbnailsDiv);
}

// An upright bar ignores both arguments and keeps its size.
void TNavigationBarVer::Resize(int32_t, int32_t) {}

std::string TNavigationBarVer::GetStyle() const {
  std::string style = TNavigationBar::GetStyle();
  if (ListMode) style += LoadStr(kListItemRule);
  return style;
}

std::string TNavigationBarVer::GetMarkupStart() const { return "<DIV ID=\"GID_NAVBAR\" class=\"GS_NAVBAR\">"; }

std::string TNavigationBarVer::GetMarkupEnd() const { return "</DIV>"; }

std::string TNavigationBarVer::GetCellRule() const {
  const PaddingHalves padding = SplitPadding(Project->ThumbnailPadding);
  // A cell is as wide as the largest thumbnail plus the selected border on both sides.
  return Format(LoadStr(kNavVerticalCellRule), MaxThumbnailSize.Width + 2 * Project->SelectedBorderWidth,
                padding.Half, padding.Rest);
}

}  // namespace glx
