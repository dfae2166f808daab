/*
 * Builds the CSS and markup for the link bar on folder pages. TLinkBar records the folder depth,
 * whether a prolog link applies and whether a host link exists, then writes the back or host link
 * and the prolog link, separated as needed. GetStyle adds rules only for the parts that are shown.
 * TImgWinLinkBar, for the image window, turns off the prolog, takes its original-image flag from
 * the project, and writes its own navigation row of close or back, first, previous, next, last and
 * original.
 */
#include "generator/pages/LinkBar.h"

#include "generator/pages/CssValues.h"
#include "generator/pages/HtmlFile.h"
#include "model/project/Project.h"
#include "model/project/tree/NodeData.h"
#include "model/project/tree/NodeTree.h"
#include "platform/Format.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

namespace glx {

namespace {

// A caption left empty in the project falls back to the given default text.
std::string OrDefault(const std::string& text, const char* fallback) { return text.empty() ? fallback : text; }

}  // namespace

// The prolog link appears only in nav-bar exhibits whose folder has image text.
TLinkBar::TLinkBar(CProject& project, CNodeData& folder)
    : Project(&project),
      Folder(&folder),
      Depth(folder.Node->Level()),
      HasProlog(project.IsNavBarExhibit() && project.HasImageText(folder)),
      HasHostLink(project.HasHostLink()) {}

std::string TLinkBar::GetStyle() const {
  std::string style = GetLinkStyle();
  if (HasProlog) style += GetPrologStyle();
  if (OriginalLink) style += GetOriginalLinkStyle();
  return style;
}

std::string TLinkBar::GetLinkStyle() const {
  const CHtmlFont& f = Project->LinkFont;
  const TDivData& d = Project->LinksDiv;
  std::string style =
      Format(LoadStr(kLinkFontRule), f.FamilyCss(), f.Size, f.WeightCss(), f.StyleCss(), f.DecorationCss());
  style += "\n" + Format(LoadStr(kLinkColourRules), CssColour(f.Colour), CssColour(f.VisitedColour),
                         CssColour(f.ActiveColour), CssColour(f.HoverColour));
  style += "\n" + Format(LoadStr(kLinksBlockRule), d.Margin.Top, d.Margin.Right, d.Margin.Bottom, d.Margin.Left,
                         d.Padding.Top, d.Padding.Right, d.Padding.Bottom, d.Padding.Left, d.Border.Top,
                         d.Border.Right, d.Border.Bottom, d.Border.Left, CssColour(d.Border.Colour),
                         GetBorderStyleName(d.Border.Style), f.FamilyCss(), f.Size, f.WeightCss(), f.StyleCss(),
                         f.DecorationCss(), CssColour(f.Colour));
  return style;
}

std::string TLinkBar::GetPrologStyle() const { return std::string(LoadStr(kPrologLinkRule)); }

std::string TLinkBar::GetOriginalLinkStyle() const { return std::string(LoadStr(kOriginalLinkRule)); }

// SeparatorPending stays set after each part, so extra links added later know whether a separator
// must go before them.
std::string TLinkBar::GetMarkup() {
  std::string markup = "<DIV class=\"GS_LINKS\">\n";
  if (Depth > 0 || HasHostLink) {
    markup += GetBackOrHostLink();
    SeparatorPending = true;
  }
  if (HasProlog) {
    if (SeparatorPending) markup += Separator;
    markup += GetPrologLink();
    SeparatorPending = true;
  }
  markup += GetExtraLinks();
  return markup + "</DIV>";
}

// This class adds no extra links.
std::string TLinkBar::GetExtraLinks() { return {}; }

std::string TLinkBar::GetPrologLink() const {
  return Format("<span ID=\"GID_PROLOG\" class=\"GS_PROLOGLINK\" onClick=\"SetSelected('GID_PROLOG')\">%s</span>",
                OrDefault(Project->PrologCaption, "Prolog"));
}

// The page's script keeps the selected row in SelectedNdx. While the folder's
// text shows, that is the prolog row after the last image, which the
// original-image page has no entry for: the folder's first image opens then.
// A folder with no image to show (MaxID is -1) opens nothing.
std::string TLinkBar::GetOriginalLink() const {
  return Format(
      "<SPAN ID=\"GID_FRLINK\"class=\"GS_FRLINK\" "
      "onclick=\"if( MaxID > -1 ) OpenFullRes(SelectedNdx > MaxID ? 0 : SelectedNdx)\" "
      "title=\"View In Full Resolution\">%s</SPAN>",
      OrDefault(Project->OriginalLinkCaption, "View Original Image"));
}

std::string TLinkBar::GetHostLink() const { return MakeHostLink(*Project); }

std::string TLinkBar::GetBackLink() const { return MakeBackLink(*Project, Depth); }

// Below the root the bar shows the back link; at the root it shows the host link, or nothing if
// there is none.
std::string TLinkBar::GetBackOrHostLink() const {
  if (Depth > 0) return GetBackLink();
  return HasHostLink ? GetHostLink() : std::string();
}

// A border's widths count only when it has a style. For example, a text height of 16, margins of 4
// and 4, padding of 2 and 2, and a styled border of 1 and 1 give 30.
int32_t TLinkBar::GetHeight() const {
  const TDivData& d = Project->LinksDiv;
  int32_t height = Project->LinkFont.GetTextHeight() + d.Margin.Top + d.Margin.Bottom + d.Padding.Top +
                   d.Padding.Bottom;
  if (d.Border.Style != 0) height += d.Border.Top + d.Border.Bottom;
  return height;
}

// The image window has no prolog row, so the prolog flag from the base constructor is turned off.
TImgWinLinkBar::TImgWinLinkBar(CProject& project, CNodeData& folder) : TLinkBar(project, folder) {
  OriginalLink = project.LinkOriginalImage;
  HasProlog = false;
}

// This row replaces the base markup entirely. The first cell is Close for a separate window, a
// script back() call when thumbnails are paged, and otherwise a history step back.
std::string TImgWinLinkBar::GetMarkup() {
  std::string markup = "<DIV class=\"GS_CONIPNAV\">\n";
  if (Project->SeparateImageWindow) {
    markup += "<DIV class=\"GS_CONIPNAVCELL\" onclick=\"CloseWindow()\">Close</DIV>\n";
  } else if (Project->GetMaxThumbnailsPerPage() > 0) {
    markup += "<DIV class=\"GS_CONIPNAVCELL\" onclick=\"back()\">Back</DIV>";
  } else {
    markup +=
        "<DIV class=\"GS_CONIPNAVCELL\"><a href=\"javascript:history.go(-1)\" "
        "class=\"GS_CONIPNAVCELL\">Back</a></DIV>";
  }
  markup +=
      "<DIV class=\"GS_CONIPNAVSPCR\"></DIV>\n"
      "|<DIV class=\"GS_CONIPNAVCELL\" onclick=\"FirstImage()\">First</DIV>|\n"
      "<DIV class=\"GS_CONIPNAVCELL\" onclick=\"PreviousImage()\">Previous</DIV>|\n"
      "<DIV class=\"GS_CONIPNAVCELL\" onclick=\"NextImage()\">Next</DIV>|\n"
      "<DIV class=\"GS_CONIPNAVCELL\" onclick=\"LastImage()\">Last</DIV>|\n"
      "<DIV class=\"GS_CONIPNAVSPCR\"></DIV>\n"
      "<DIV ID=\"GID_NOFN\" class=\"GS_CONIPNAVTEXT\"></DIV>\n";
  // The original-image cell opens the image given by the script's sCurId.
  if (Project->LinkOriginalImage) {
    markup += "<DIV class=\"GS_CONIPNAVSPCR\"></DIV>";
    markup += Format(
        "<DIV class=\"GS_CONIPNAVCELL\" onclick=\"OpenFullRes(sCurId)\" title=\"View In Full Resolution\">%s</DIV>",
        OrDefault(Project->OriginalLinkCaption, "View Original Image"));
  }
  return markup + "</DIV>\n";
}

}  // namespace glx
