/*
 * Works out a slide-show folder's layout and writes its style sheet. CalculateLayout sizes the
 * prolog, banner, footer and exhibit block from the group size taken at construction and the
 * control bar's full size. Write then emits, in a fixed order, the shared page rules, the group's
 * own style text, the link bar rules, the group box, the slide image rules, the prolog rules and
 * the remaining shared rules. The slide image gets either a transition filter built by
 * SlideTransitionFilter or, with the cross-browser blend, a box in which the old slide lies under
 * the new one.
 */
#include "generator/slideshow/SlideShowCss.h"

#include <algorithm>
#include <array>

#include "generator/engine/EngineGeometry.h"
#include "generator/pages/BlockFrame.h"
#include "generator/pages/CssValues.h"
#include "generator/slideshow/SlideShowExhibit.h"
#include "generator/slideshow/SlideShowImageGroup.h"
#include "model/project/Project.h"
#include "model/project/tree/NodeData.h"
#include "platform/Format.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

namespace glx {
namespace {

// The reveal transition of each entry 1 to 23 of the transition list.
constexpr std::array<std::string_view, 23> kRevealTransitions = {
    "9", "8", "0", "1", "10", "11", "2", "3", "21", "22", "12", "15",
    "16", "13", "14", "17", "18", "19", "20", "5", "7", "6", "4"};
// The filter of each entry 24 to 40.
constexpr std::array<std::string_view, 17> kFilterNames = {
    "Barn",       "Blinds",         "Checkerboard", "Fade",     "GradientWipe", "Inset",
    "Iris",       "Pixelate",       "RadialWipe",   "RandomBars", "RandomDissolve", "Slide",
    "Spiral",     "Stretch",        "Strips",       "Wheel",    "Zigzag"};

}  // namespace

// Index 0 is the blend transition. 1 to 23 look up kRevealTransitions at index minus one, and 24
// to 40 look up kFilterNames at index minus 24. A negative index writes reveal transition 0, and
// an index past 40 writes the filter name 0. Example: 24 with 15 tenths gives
// progid:DXImageTransform.Microsoft.Barn(duration=1.50).
std::string SlideTransitionFilter(int32_t transition, int32_t tenths) {
  const double seconds = tenths / 10.0;
  if (transition == 0) return Format("BlendTrans(duration=%.2f)", seconds);
  if (transition <= 23) {
    const std::string_view reveal = transition > 0 ? kRevealTransitions[transition - 1] : "0";
    return Format("RevealTrans(duration=%.2f,transition=%s)", seconds, reveal);
  }
  const std::string_view filter = transition <= 40 ? kFilterNames[transition - 24] : "0";
  return Format("progid:DXImageTransform.Microsoft.%s(duration=%.2f)", filter, seconds);
}

TSlideShowCss::TSlideShowCss(TSlideExhibit& exhibit)
    : TCssFileBase(exhibit),
      SlideExhibit(&exhibit),
      CtrlBar(exhibit.CtrlBar.get()),
      Group(&exhibit.SlideGroup()),
      GroupOuterSize(Group->GetGroupSize()) {}

// Returns false only when the file can't be opened; the order of these calls is the order of the
// rules in the sheet.
bool TSlideShowCss::Write(CNodeData& folder) {
  if (!Open(folder)) return false;
  WriteHeaderComment();
  WriteBodyRule();
  WriteString(Group->GetStyleText(), 1);
  WriteString(SlideExhibit->LinkBar->GetStyle(), 1);
  WriteString(GroupRule(), 1);
  WriteImageRules();
  WritePrologRules();
  WriteHideRule();
  WriteProductLinkRule(0);
  WriteHitCountRule();
  WriteExhibitRule();
  WriteBannerRule();
  WriteFooterRule();
  return true;
}

void TSlideShowCss::CalculateLayout() {
  // FolderHasText is set before CalcExhibitWidth reads it, and the banner and footer are sized
  // before their outer sizes are taken there.
  FolderHasText = HasFolderText(ProjectFolderTexts(*Project), *Folder);
  CalcPrologSize();
  CalcBannerSize();
  CalcFooterSize();
  CalcExhibitWidth();
}

void TSlideShowCss::CalcPrologSize() {
  const CProject& p = *Project;
  // With auto width the prolog's outer width equals the group's: a 600-pixel group and a 20-pixel
  // ThumbnailsDiv frame give 580, and GetPrologOuterSize adds the 20 back.
  PrologSize.Width = p.SlidePrologAutoWidth ? GroupOuterSize.Width - HorzFrame(p.ThumbnailsDiv) : p.SlidePrologWidth;
  PrologSize.Height = p.SlidePrologHeight;
}

PixelSize TSlideShowCss::GetPrologOuterSize() const {
  return {PrologSize.Width + HorzFrame(Project->ThumbnailsDiv), PrologSize.Height + VertFrame(Project->ThumbnailsDiv)};
}

void TSlideShowCss::CalcExhibitWidth() {
  // The full bar, with margins and audio; it counts only when the prolog sits above or below.
  const PixelSize bar = CtrlBar->GetBarSize(true, true);
  if (!FolderHasText) {
    ExhibitSize.Width = GroupOuterSize.Width;
    ExhibitSize.Height = GroupOuterSize.Height;
  } else {
    switch (Project->ContactPrologPosition) {
      case Placement::Right:
      case Placement::Left:
        ExhibitSize.Width = GroupOuterSize.Width;
        ExhibitSize.Height = GroupOuterSize.Height;
        break;
      case Placement::Above:
      // Above or below, the bar and prolog stack: a 300x30 bar and a 500x100 prolog give 500 by
      // 130. Any other placement leaves ExhibitSize as it was.
      case Placement::Below: {
        const PixelSize prolog = GetPrologOuterSize();
        ExhibitSize.Width = std::max(bar.Width, prolog.Width);
        ExhibitSize.Height = bar.Height + prolog.Height;
        break;
      }
      default: break;
    }
  }
  // The page holds the group whatever the prolog's place: the exhibit block
  // is never narrower, or the slide would stick out of it.
  ExhibitSize.Width = std::max(ExhibitSize.Width, GroupOuterSize.Width);
  ExhibitSize.Width = std::max(ExhibitSize.Width, GetBannerOuterWidth(true));
  ExhibitSize.Width = std::max(ExhibitSize.Width, GetFooterOuterWidth(true));
  // The banner and footer add their heights on top of whichever height was chosen.
  ExhibitSize.Height += GetBannerOuterHeight(true) + GetFooterOuterHeight(true);
}

std::string TSlideShowCss::GroupRule() const {
  // The group box is placed relative, unfloated, at 0,0, with the group's outer size.
  return Format(LoadStr(kGroupRule), "relative", "none", 0, 0, GroupOuterSize.Width, GroupOuterSize.Height);
}

void TSlideShowCss::WriteImageRules() {
  const CProject& p = *Project;
  const TDivData& d = p.ImageDiv;
  const SlideControlPlace position = p.SlideControlPosition;
  // The image box floats away from the bar: a bar on the left floats the box right, and a bar
  // above or below leaves it unfloated.
  const std::string_view boxFloat =
      position == SlideControlPlace::Left ? "right" : position == SlideControlPlace::Right ? "left" : "none";
  const PixelSize largest = Folder->GetMaxChildSize();
  const uint32_t borderColour = CssColour(d.Border.Colour);
  const std::string_view borderStyle = GetBorderStyleName(d.Border.Style);
  if (p.SlideCrossBrowserBlend) {
    // The previous slide lies under the new one, at the same place.
    WriteString(Format(LoadStr(kBlendImageRule), d.Padding.Top, d.Padding.Right, d.Padding.Bottom, d.Padding.Left),
                1);
    // The box is the largest image plus the image padding, and it carries the image div's margins,
    // borders and border colour itself.
    WriteString(Format(LoadStr(kBlendBoxRule), boxFloat, largest.Width + d.Padding.Left + d.Padding.Right,
                       largest.Height + d.Padding.Top + d.Padding.Bottom, d.Padding.Left, d.Padding.Top,
                       d.Margin.Top, d.Margin.Right, d.Margin.Bottom, d.Margin.Left, d.Border.Top, d.Border.Right,
                       d.Border.Bottom, d.Border.Left, borderColour, borderStyle),
                1);
    // Returns before the filter rules, so the blend and filter rules never both appear.
    return;
  }
  // In filter mode the frame goes on the image rule, with horizontal margins from GetHorzMargins.
  // The box takes only the framed outer size of the largest image and gets no frame of its own.
  const HorzMargins margins = GetHorzMargins(d);
  TDivData largestDiv = d;
  largestDiv.Posize.Width = largest.Width;
  largestDiv.Posize.Height = largest.Height;
  const PixelSize box = GetOuterSize(largestDiv, true);
  WriteString(Format(LoadStr(kFilterImageRule), "none", d.Margin.Top, margins.Right, d.Margin.Bottom,
                     margins.Left, d.Padding.Top, d.Padding.Right, d.Padding.Bottom, d.Padding.Left, d.Border.Top,
                     d.Border.Right, d.Border.Bottom, d.Border.Left, borderColour, borderStyle,
                     SlideTransitionFilter(p.SlideTransition, p.SlideTransitionTenths)),
              1);
  WriteString(
      Format(LoadStr(kBlendBoxRule), boxFloat, box.Width, box.Height, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "none"), 1);
}

void TSlideShowCss::WritePrologRules() {
  // Without folder text there is no prolog, so none of its rules are written.
  if (!FolderHasText) return;
  const TDivData& d = Project->ThumbnailsDiv;
  WriteString(Format(LoadStr(kPrologTextRule), "relative", "none", PrologSize.Left, PrologSize.Top, PrologSize.Width,
                PrologSize.Height, d.Margin.Top, d.Margin.Right, d.Margin.Bottom, d.Margin.Left, d.Padding.Top,
                d.Padding.Right, d.Padding.Bottom, d.Padding.Left, d.Border.Top, d.Border.Right, d.Border.Bottom,
                d.Border.Left, CssColour(d.Border.Colour), GetBorderStyleName(d.Border.Style)),
              1);
  // The caption and annotation each get a rule from their own project font.
  WriteString(FormatFontRule(kPrologCaptionRule, Project->FolderCaptionFont), 1);
  WriteString(FormatFontRule(kPrologAnnotationRule, Project->FolderAnnotationFont), 1);
}

}  // namespace glx
