/*
 * Builds the slide-show page's image-and-text group from the control bar and the folder's images.
 * Layout measures the bar for the folder, grows the image group by the bar's outer size along the
 * bar's axis, and keeps the bar and cell boxes in BarBox, BarOuterSize and CellBox.
 * ControlBarRules later reads those boxes. GetStyleText joins the group, font and control-bar
 * rules. GetMarkup nests the slide group (the blend box with the first image, plus the bar) and
 * the text block in the order that the project's image position and slide control position choose.
 */
#include "generator/slideshow/SlideShowImageGroup.h"

#include "generator/pages/CssValues.h"
#include "generator/pages/GeneratedPaths.h"
#include "generator/pages/HtmlEscape.h"
#include "generator/slideshow/SlideShowControlBar.h"
#include "model/project/Project.h"
#include "model/project/tree/NodeData.h"
#include "model/project/tree/NodeTree.h"
#include "platform/Format.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

namespace glx {
namespace {

// How the cells and the audio box sit in a bar of each direction.
struct BarPlacement {
  // Display, Position and Float are CSS values written into both the cell rule and the audio rule.
  std::string_view Display;
  std::string_view Position;
  std::string_view Float;
  int32_t Cell[4];   // margin top, right, bottom, left
  int32_t Audio[4];  // margin top, right, bottom, left
};

// A horizontal bar floats its cells left, with a side margin on each and a wider left gap before
// the audio box. A vertical bar stacks unfloated cells, each with a top margin. Any other bar gets
// empty display and position strings and no margins.
BarPlacement PlacementOf(const TSlideShowCtrlBar& bar) {
  using Bar = TSlideShowCtrlBar;
  if (bar.IsHorizontal())
    return {"block", "relative", "left", {0, Bar::CellMargin, 0, Bar::CellMargin}, {0, 0, 0, 4 * Bar::CellMargin}};
  if (bar.IsVertical())
    return {"block", "relative", "none", {2 * Bar::CellMargin, 0, 0, 0}, {2 * Bar::CellPadding, 0, 0, 0}};
  return {"", "", "none", {0, 0, 0, 0}, {0, 0, 0, 0}};
}

}  // namespace

TSlideShowImgTxtGrp::TSlideShowImgTxtGrp(CProject& project, CNodeData& folder,
                                         const std::vector<CNodeData*>& images, TSlideShowCtrlBar& ctrlBar)
    : TImageTextGroup(project, folder), CtrlBar(&ctrlBar), Images(&images) {
  // Run from the constructor so the bar is measured and added to the image group before any rule
  // or markup is produced.
  Layout();
}

void TSlideShowImgTxtGrp::Layout() {
  // A slide-show group never floats, whatever the shared layout would choose.
  Floating = false;
  // Measured against this folder first; the bar and cell sizes read below come after this call.
  CtrlBar->Measure(*Folder);
  BarBox = CtrlBar->GetBarSize(false, true);
  BarOuterSize = CtrlBar->GetBarSize(true, true);
  CalcImageGroupSize();
  CalcTextSize();
  CellBox = CtrlBar->GetCellSize(false);
}

// The bar lies beside the slide along one axis only. A horizontal bar adds its outer height: a
// 640×480 group under a bar of outer height 30 becomes 640×510. A vertical bar adds its outer
// width instead.
void TSlideShowImgTxtGrp::CalcImageGroupSize() {
  if (CtrlBar->IsHorizontal()) {
    ImageGroupSize.Height += BarOuterSize.Height;
  } else if (CtrlBar->IsVertical()) {
    ImageGroupSize.Width += BarOuterSize.Width;
  }
}

std::string TSlideShowImgTxtGrp::GetStyleText() {
  // The shared group and text rules, then the caption and annotation font rules, then the rules of
  // the bar, its cells and the audio box.
  return ImageGroupRule() + "\n" + TextRule() + "\n" + FormatFontRule(kImageCaptionRule, Project->ImageCaptionFont) +
         "\n" + FormatFontRule(kImageAnnotationRule, Project->ImageAnnotationFont) + "\n" + ControlBarRules();
}

std::string TSlideShowImgTxtGrp::ControlBarRules() const {
  const BarPlacement place = PlacementOf(*CtrlBar);
  const CHtmlFont& font = CtrlBar->Font;
  // Cell padding is CellVPadding at top and bottom and CellPadding at the sides; the cell text
  // takes the bar font's colour.
  std::string rules =
      Format(LoadStr(kSlideShowCellRule), place.Display, place.Position, place.Float, CellBox.Width, CellBox.Height,
             place.Cell[0], place.Cell[1], place.Cell[2], place.Cell[3], TSlideShowCtrlBar::CellVPadding,
             TSlideShowCtrlBar::CellPadding, TSlideShowCtrlBar::CellVPadding, TSlideShowCtrlBar::CellPadding,
             CssColour(font.Colour));
  // Only a Left or Right position floats the bar; Above, Below and any other value give "none".
  const SlideControlPlace position = Project->SlideControlPosition;
  const std::string_view barFloat =
      position == SlideControlPlace::Left ? "left" : position == SlideControlPlace::Right ? "right" : "none";
  // Margins are computed from ImageGroupSize, which already includes the bar's outer size added in
  // CalcImageGroupSize.
  const BarMargins margins = CtrlBar->GetBarMargins(ImageGroupSize);
  rules += "\n" + Format(LoadStr(kSlideShowBarRule), barFloat, BarBox.Width, BarBox.Height, font.FamilyCss(), font.Size,
                         font.WeightCss(), font.StyleCss(), font.DecorationCss(), CssColour(font.Colour),
                         margins.Top, margins.Right, margins.Bottom, margins.Left);
  // The audio box rule is written only when the project names an audio file.
  if (!Project->SlideAudioFile.empty()) {
    rules += "\n" + Format(LoadStr(kSlideShowAudioRule), place.Display, place.Position, place.Float,
                           CtrlBar->AudioSize.Width, CtrlBar->AudioSize.Height, place.Audio[0], place.Audio[1],
                           place.Audio[2], place.Audio[3], TSlideShowCtrlBar::CellVPadding,
                           TSlideShowCtrlBar::CellVPadding);
  }
  return rules;
}

// With no images the src is a single space. Otherwise it is the first image's display-file link,
// URL-encoded and then HTML-escaped.
std::string TSlideShowImgTxtGrp::SlideMarkup() const {
  std::string source = " ";
  if (!Images->empty())
    source = EscapeHtml(EncodeUrlPath(GeneratedLink(*Project, Images->front()->GetDisplayImageFileName())));
  return "<DIV ID=\"GID_BLENDDIV\" CLASS=\"GS_BLENDDIV\">\n" +
         Format("<IMG ID=\"GID_IMAGE\" NAME=\"gslide\" CLASS=\"GS_IMG\" src=\"%s\" alt=\"pause\" "
                "onClick=\"onImgClick()\">\n",
                source) +
         "</DIV>";
}

std::string TSlideShowImgTxtGrp::SlideGroupMarkup() const {
  // The audio link is built for the folder node's level, so the bar's link reaches the audio
  // copied into the exhibit root.
  const std::string bar = CtrlBar->GetMarkup(*Folder, SlideAudioLink(*Project, Folder->Node->Level()));
  std::string markup = "<DIV ID=\"GID_IMGGRP\" class=\"GS_IMGGRP\">\n";
  // Above and Left put the bar before the slide, Below and Right after it; any other value leaves
  // the group div empty.
  switch (Project->SlideControlPosition) {
    case SlideControlPlace::Above:
    case SlideControlPlace::Left: markup += bar + SlideMarkup(); break;
    case SlideControlPlace::Below:
    case SlideControlPlace::Right: markup += SlideMarkup() + bar; break;
    default: break;
  }
  return markup + "</DIV>";
}

std::string TSlideShowImgTxtGrp::GetMarkup() const {
  std::string markup = "<DIV class=\"GS_IMGTXTGRP\">\n";
  // Above and Left put the slide group first, Right and Below put the text block first; any other
  // value yields an empty outer div.
  switch (Project->ImagePosition) {
    case Placement::Above:
    case Placement::Left: markup += SlideGroupMarkup() + TextBlockMarkup(); break;
    case Placement::Right:
    case Placement::Below: markup += TextBlockMarkup() + SlideGroupMarkup(); break;
    default: break;
  }
  return markup + "</DIV>\n";
}

}  // namespace glx
