/*
 * Writes the style sheet of a navigation-bar exhibit. CalculateLayout finds the group size first
 * and the exhibit width last; Write opens the file, writes the shared rules and the prolog rules,
 * then the rules taken from the link bar, the group and the bar.
 */
#include "generator/navbar/NavExhibitCss.h"

#include <algorithm>

#include "generator/navbar/NavExhibit.h"
#include "generator/pages/BlockFrame.h"
#include "generator/pages/CssValues.h"
#include "model/project/Project.h"
#include "platform/Format.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

namespace glx {

TNaveExhibitCss::TNaveExhibitCss(TNavExhibit& exhibit)
    : TCssFileBase(exhibit),
      NavExhibit(&exhibit),
      Group(exhibit.Group.get()),
      NavigationBar(exhibit.NavigationBar.get()) {
  // The main-view rules are written only when the bar stands beside the group, where the page
  // wraps both in GS_MAINVIEW.
  WriteMainView = exhibit.IsVertical;
}

void TNaveExhibitCss::CalculateLayout() {
  CalcGroupSize();
  CalcBannerSize();
  CalcFooterSize();
  CalcPrologSize();
  CalcExhibitWidth();
}

// For a bar above or below, e.g. group 600x400 and bar 600x90, the result is 600x490; for a bar
// beside, e.g. group 600x400 and bar 120x500, it is 720x500. Any other type leaves GroupSize
// unchanged.
void TNaveExhibitCss::CalcGroupSize() {
  const PixelSize group = Group->GetGroupSize();
  const PixelSize bar = NavigationBar->GetOuterSize();
  switch (Project->ExhibitType) {
    case ExhibitKind::NavBarTop:
    case ExhibitKind::NavBarBottom:
      GroupSize.Width = std::max(group.Width, bar.Width);
      GroupSize.Height = group.Height + bar.Height;
      break;
    case ExhibitKind::NavBarLeft:
    case ExhibitKind::NavBarRight:
      GroupSize.Width = group.Width + bar.Width;
      GroupSize.Height = std::max(group.Height, bar.Height);
      break;
    default: break;
  }
}

// The plain group's size less the frame of the text block, and its height also less the frame of
// the thumbnail block.
void TNaveExhibitCss::CalcPrologSize() {
  const PixelSize group = Group->GetGroupSize();
  PrologSize.Width = group.Width - HorzFrame(Project->TextDiv);
  PrologSize.Height = group.Height - VertFrame(Project->ThumbnailsDiv) - VertFrame(Project->TextDiv);
}

// Returns false without writing when the file cannot be opened.
bool TNaveExhibitCss::Write(CNodeData& node) {
  if (!Open(node)) return false;
  WriteCommonRules();
  WritePrologRules();
  WriteString(NavExhibit->LinkBar->GetStyle(), 1);
  WriteString(Group->GetStyleText(), 1);
  WriteString(NavigationBar->GetStyle(), 1);
  return true;
}

void TNaveExhibitCss::WritePrologRules() {
  const TDivData& d = Project->TextDiv;
  // The prolog block takes its position and size from PrologSize and its margin, padding, border
  // colour and border style from the project's text block.
  WriteString(Format(LoadStr(kPrologTextRule), "relative", "none", PrologSize.Left, PrologSize.Top,
                     PrologSize.Width, PrologSize.Height, d.Margin.Top, d.Margin.Right, d.Margin.Bottom,
                     d.Margin.Left, d.Padding.Top, d.Padding.Right, d.Padding.Bottom, d.Padding.Left,
                     d.Border.Top, d.Border.Right, d.Border.Bottom, d.Border.Left, CssColour(d.Border.Colour),
                     GetBorderStyleName(d.Border.Style)),
              1);
  WriteString(FormatFontRule(kPrologCaptionRule, Project->FolderCaptionFont), 1);
  WriteString(FormatFontRule(kPrologAnnotationRule, Project->FolderAnnotationFont), 1);
}

}  // namespace glx
