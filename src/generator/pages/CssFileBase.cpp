/*
 * Computes the block sizes shared by a folder's style sheet and writes the rules every page kind
 * uses. OpenIn records the folder and its depth and runs CalculateLayout, and only then creates
 * the sheet, so every size is known before a rule is written. CalculateLayout fixes the group,
 * banner and footer sizes before the exhibit width. That width grows to a wider fixed-width banner
 * or footer; when it does, the exhibit is given the new minimum and the other three sizes are
 * computed again. WriteCommonRules writes the shared rules in a fixed order, each guarded by
 * project settings, and every background goes through GetBackgroundCss.
 */
#include "generator/pages/CssFileBase.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "generator/engine/EngineGeometry.h"
#include "generator/pages/BlockFrame.h"
#include "generator/pages/CssValues.h"
#include "generator/pages/ExhibitBase.h"
#include "generator/pages/GeneratedPaths.h"
#include "generator/pages/HtmlEscape.h"
#include "generator/pages/HtmlFile.h"
#include "model/imaging/Image.h"
#include "model/project/Project.h"
#include "model/project/tree/NodeData.h"
#include "model/project/tree/NodeTree.h"
#include "platform/Format.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

namespace glx {

namespace {

// Any kind other than exhibit, banner or footer falls back to the page background.
const t_Background& Background(const CProject& p, int32_t which) {
  switch (which) {
    case kExhibitBackground: return p.ExhibitBackground;
    case kBannerBackground: return p.BannerBackground;
    case kFooterBackground: return p.FooterBackground;
    default: return p.PageBackground;
  }
}

// An unquoted url() ends at a parenthesis, so those are encoded as well.
std::string EncodeCssUrl(std::string_view path) {
  std::string out;
  // Parentheses left in the encoded path become %28 and %29; every other character passes through.
  for (char c : EncodeUrlPath(path)) {
    if (c == '(') {
      out += "%28";
    } else if (c == ')') {
      out += "%29";
    } else {
      out += c;
    }
  }
  return out;
}

// Footer text counts only when the footer is included and its text is not empty.
bool FooterHasText(const CProject& p) { return p.IncludeFooter && !p.FooterText.empty(); }

}  // namespace

TCssFileBase::TCssFileBase(TExhibitBase& exhibit)
    : Project(exhibit.Project),
      TextLayout(exhibit.Project->TextDiv),
      BannerLayout(exhibit.Project->BannerDiv),
      FooterLayout(exhibit.Project->FooterDiv),
      ImageList(exhibit.Images),
      Exhibit(&exhibit) {}

bool TCssFileBase::Open(CNodeData& node) { return OpenIn(node, node.GetExhibitFolderPath(true)); }

bool TCssFileBase::OpenIn(CNodeData& node, const std::string& folderPath) {
  // Folder and Depth must be set before CalculateLayout; the root folder has level 0, which
  // decides whether the product-link and hit-count rules are written.
  Folder = &node;
  Depth = node.Node->Level();
  IsRoot = Depth == 0;
  CalculateLayout();
  // The sheet is created only after the layout is known, as kStyleSheetName inside folderPath.
  return TFileBase::Open(GeneratedPath(*Project, folderPath + std::string(kStyleSheetName)));
}

void TCssFileBase::CalculateLayout() {
  FolderHasText = HasFolderText(ProjectFolderTexts(*Project), *Folder);
  // The group comes before the exhibit width because CalcExhibitWidth reads GetGroupWidth.
  CalcGroupSize();
  CalcBannerSize();
  CalcFooterSize();
  CalcExhibitWidth();
}

void TCssFileBase::CalcBannerSize() {
  // A border without a style counts as none; clearing it keeps HorzFrame and VertFrame from adding
  // its widths.
  if (BannerLayout.Border.Style == 0) BannerLayout.Border = t_Border();
  // -1 marks an automatic size; CalcExhibitWidth reads the banner width only when it is not
  // automatic, so -1 never enters its maximum.
  BannerSize.Width = Project->BannerAutoWidth ? -1 : Project->BannerWidth;
  BannerSize.Height = Project->BannerAutoHeight ? -1 : Project->BannerHeight;
}

void TCssFileBase::CalcFooterSize() {
  if (FooterLayout.Border.Style == 0) FooterLayout.Border = t_Border();
  FooterSize.Width = Project->FooterAutoWidth ? -1 : Project->FooterWidth;
  FooterSize.Height = Project->FooterAutoHeight ? -1 : Project->FooterHeight;
}

void TCssFileBase::CalcGroupSize() {
  // With a floating image the group takes only the text block's frame, and the image size is left
  // out.
  if (Project->ImageFloat != ImageFloatKind::None) {
    GroupSize.Width = GetTextOuterWidth(true);
    GroupSize.Height = GetTextOuterHeight(true);
    return;
  }
  switch (Project->ImagePosition) {
    // E.g. image 600x400 and a text frame 20 wide and 30 high: stacked gives 600x430, side by side
    // gives 620x400.
    case Placement::Above:
    case Placement::Below:
      GroupSize.Width = std::max(ImageSize.Width, GetTextOuterWidth(true));
      GroupSize.Height = ImageSize.Height + GetTextOuterHeight(true);
      break;
    case Placement::Right:
    case Placement::Left:
      GroupSize.Width = ImageSize.Width + GetTextOuterWidth(true);
      GroupSize.Height = std::max(ImageSize.Height, GetTextOuterHeight(true));
      break;
    // Other placements leave GroupSize as it was.
    default: break;
  }
}

void TCssFileBase::CalcExhibitWidth() {
  // The exhibit is as wide as the widest of the group and any fixed-width banner or footer with
  // its frame, e.g. group 620 and banner 800 with a 10-pixel frame give 810.
  ExhibitSize.Width = GetGroupWidth();
  if (!Project->BannerAutoWidth) ExhibitSize.Width = std::max(ExhibitSize.Width, GetBannerOuterWidth(true));
  if (!Project->FooterAutoWidth) ExhibitSize.Width = std::max(ExhibitSize.Width, GetFooterOuterWidth(true));
  // Only a wider banner or footer makes the exhibit take the width as its minimum through
  // SetMinSize, after which the group, banner and footer are computed again.
  if (GetGroupWidth() < ExhibitSize.Width) {
    Exhibit->SetMinSize(ExhibitSize.Width, ExhibitSize.Height);
    CalcGroupSize();
    CalcBannerSize();
    CalcFooterSize();
  }
  // The link bar spans the exhibit; its writer reads the width from here.
  TDivData& links = Project->LinksDiv;
  // The link bar's inner width is the exhibit width less its own margins and paddings.
  int32_t width = ExhibitSize.Width - links.Margin.Left - links.Margin.Right - links.Padding.Left -
                  links.Padding.Right;
  // Borders are taken off only when they have a style, matching how banner and footer treat
  // styleless borders.
  if (links.Border.Style != 0) width -= links.Border.Left + links.Border.Right;
  links.Posize.Width = width;
}

int32_t TCssFileBase::GetExhibitOuterWidth(bool withFrame) const {
  // ExhibitDiv's borders are counted as stored, with or without a style.
  return ExhibitSize.Width + (withFrame ? HorzFrame(Project->ExhibitDiv) : 0);
}

int32_t TCssFileBase::GetExhibitOuterHeight(bool withFrame) const {
  return ExhibitSize.Height + (withFrame ? VertFrame(Project->ExhibitDiv) : 0);
}

// The text block adds no size of its own, only its frame.
int32_t TCssFileBase::GetTextOuterWidth(bool withFrame) const { return withFrame ? HorzFrame(TextLayout) : 0; }
int32_t TCssFileBase::GetTextOuterHeight(bool withFrame) const { return withFrame ? VertFrame(TextLayout) : 0; }

int32_t TCssFileBase::GetBannerOuterWidth(bool withFrame) const {
  // With an automatic banner width this is -1 plus the frame.
  return BannerSize.Width + (withFrame ? HorzFrame(BannerLayout) : 0);
}
int32_t TCssFileBase::GetBannerOuterHeight(bool withFrame) const {
  return BannerSize.Height + (withFrame ? VertFrame(BannerLayout) : 0);
}
int32_t TCssFileBase::GetFooterOuterWidth(bool withFrame) const {
  return FooterSize.Width + (withFrame ? HorzFrame(FooterLayout) : 0);
}
int32_t TCssFileBase::GetFooterOuterHeight(bool withFrame) const {
  return FooterSize.Height + (withFrame ? VertFrame(FooterLayout) : 0);
}

// CSS urls need '/' separators whatever the platform.
std::string TCssFileBase::GetRootPrefix(int32_t depth) { return CHtmlFile::GetUpPath(depth, '/'); }

std::string TCssFileBase::GetBackgroundCss(int32_t which, std::string_view prefix) const {
  const t_Background& b = Background(*Project, which);
  std::string_view attachment = "scroll";
  std::string_view repeat = "no-repeat";
  std::string_view position = "center center";
  uint32_t colour = b.Colour;
  // Fixed attachment applies only to the page and exhibit backgrounds.
  if ((which == kPageBackground || which == kExhibitBackground) && b.Fixed) attachment = "fixed";
  if (b.ImagePosition == BackgroundPlacement::Tiled) repeat = "repeat";
  // Centred, left and right placements keep Colour; any other placement, tiled included, switches
  // to ImageColour.
  switch (b.ImagePosition) {
    case BackgroundPlacement::Centred: break;
    case BackgroundPlacement::Left: position = "left center"; break;
    case BackgroundPlacement::Right: position = "right center"; break;
    default: colour = b.ImageColour;
  }
  // Without an image only the plain Colour is written, whatever the placement.
  if (b.GetImageFile().empty()) return Format("background-color: #%0.6x;\n", CssColour(b.Colour));
  // The url climbs from this folder to the exhibit root, then adds prefix and the copy name, e.g.
  // depth 2 gives "../../" before the prefix.
  const std::string url =
      GetRootPrefix(Depth) + std::string(prefix) + BackgroundCopyName(b.GetImageFile());
  std::string css = Format("background-image: url(%s);\n", EncodeCssUrl(url));
  // A tiled image gets no position.
  if (b.ImagePosition != BackgroundPlacement::Tiled) css += Format("  background-position: %s;\n", position);
  css += Format("  background-repeat: %s;\n", repeat);
  css += Format("  background-attachment: %s;\n", attachment);
  css += Format("  background-color: #%0.6x;\n", CssColour(colour));
  return css;
}

void TCssFileBase::WriteComment(std::string_view text, int32_t trailingLineEnds) {
  WriteString("/* ", 1);
  WriteString(text, 1);
  WriteString(" */", 1);
  WriteLineEnds(trailingLineEnds);
}

// The shared rules are written in this order before each writer adds its own.
void TCssFileBase::WriteCommonRules() {
  const CProject& p = *Project;
  WriteHeaderComment();
  WriteBodyRule();
  WriteExhibitRule();
  WriteThumbnailRules();
  WriteHideRule();
  if (WriteMainView) WriteMainViewRule();
  if (p.IncludeBanner) WriteBannerRule();
  // A footer rule is needed for footer text, or on the root for the product link or a non-empty
  // hit-count text.
  if (FooterHasText(p) || (IsRoot && p.IncludeProductLink) ||
      (IsRoot && p.ShowHitCount && !p.HitCountText.empty())) {
    WriteFooterRule();
  }
  if (p.IncludeProductLink && IsRoot) WriteProductLinkRule(0);
  if (p.ShowHitCount) WriteHitCountRule();
}

void TCssFileBase::WriteHeaderComment() { WriteComment("  Cascading Style Sheet generated by Glimmerax.", 2); }

void TCssFileBase::WriteBodyRule() {
  WriteString(Format(LoadStr(kBodyRule), GetBackgroundCss(kPageBackground, "")), 1);
}

void TCssFileBase::WriteExhibitRule() {
  const TDivData& d = Project->ExhibitDiv;
  const HorzMargins margins = GetHorzMargins(d);
  // A background that uses its container writes no declarations for the exhibit.
  const std::string background =
      Project->ExhibitBackground.UseContainer ? std::string() : GetBackgroundCss(kExhibitBackground, "");
  WriteString(Format(LoadStr(kExhibitRule), ExhibitSize.Width, d.Margin.Top, margins.Right, d.Margin.Bottom,
                     margins.Left, d.Padding.Top, d.Padding.Right, d.Padding.Bottom, d.Padding.Left,
                     d.Border.Top, d.Border.Right, d.Border.Bottom, d.Border.Left, CssColour(d.Border.Colour),
                     GetBorderStyleName(d.Border.Style), background),
              1);
}

void TCssFileBase::WriteThumbnailRules() {
  // Both thumbnail rules use the same border width; the selected rule adds its colour.
  WriteString(Format(LoadStr(kThumbnailRule), Project->SelectedBorderWidth), 1);
  WriteString(Format(LoadStr(kSelectedThumbnailRule), Project->SelectedBorderWidth,
                     CssColour(static_cast<uint32_t>(Project->SelectedBorderColour))),
              1);
}

void TCssFileBase::WriteHideRule() { WriteString(LoadStr(kHideRule), 1); }

void TCssFileBase::WriteMainViewRule() { WriteString(LoadStr(kMainViewRule), 1); }

std::string TCssFileBase::BlockRule(int32_t templateId, const t_posize& size, bool autoHeight,
                                    std::string_view align, const TDivData& layout,
                                    int32_t backgroundKind) const {
  const t_Background& b = Background(*Project, backgroundKind);
  const CHtmlFont& font = backgroundKind == kBannerBackground ? Project->BannerFont : Project->FooterFont;
  SizeTexts sizes = GetSizeTexts(size);
  // A background that uses its container gets a single space in the template.
  std::string background = " ";
  if (!b.UseContainer) {
    background = GetBackgroundCss(backgroundKind, "");
    // An automatic height over a placed (not tiled) image takes the image's.
    std::error_code error;
    // The error_code overload makes a failing existence check read as false instead of throwing.
    if (autoHeight && b.ImagePosition != BackgroundPlacement::Tiled && !b.GetImageFile().empty() &&
        std::filesystem::exists(b.GetImageFile(), error)) {
      sizes.Height = Format("%dpx", CImage::GetFileDimensions(b.GetImageFile()).height);
    }
  }
  std::string left = Format("%dpx", layout.Margin.Left);
  std::string right = Format("%dpx", layout.Margin.Right);
  // Centred alignment sets both side margins to auto and drops the stored ones.
  if (layout.Margin.Alignment == BlockAlign::Centre) left = right = "auto";
  const TDivData& d = layout;
  // The argument order must match both kBannerRule and kFooterRule.
  return Format(LoadStr(templateId), sizes.Width, sizes.Height, align, font.FamilyCss(), font.Size, font.WeightCss(),
                font.StyleCss(), font.DecorationCss(), CssColour(font.Colour), d.Margin.Top, right,
                d.Margin.Bottom, left, d.Padding.Top, d.Padding.Right, d.Padding.Bottom, d.Padding.Left,
                d.Border.Top, d.Border.Right, d.Border.Bottom, d.Border.Left, CssColour(d.Border.Colour),
                GetBorderStyleName(d.Border.Style), background);
}

void TCssFileBase::WriteBannerRule() {
  if (!Project->IncludeBanner) return;
  std::string_view align;
  switch (Project->BannerAlign) {
    // Any other alignment leaves align empty.
    case BlockAlign::Left: align = "left"; break;
    case BlockAlign::Centre: align = "center"; break;
    case BlockAlign::Right: align = "right"; break;
    default: break;
  }
  WriteString(BlockRule(kBannerRule, BannerSize, Project->BannerAutoHeight, align, BannerLayout, kBannerBackground),
              1);
}

void TCssFileBase::WriteFooterRule() {
  const CProject& p = *Project;
  // Skipped when there is no footer, and the root has neither a product link nor a hit-count text.
  if (!p.IncludeFooter && !(IsRoot && p.IncludeProductLink) &&
      !(IsRoot && p.ShowHitCount && !p.HitCountText.empty())) {
    return;
  }
  // Any alignment other than centre or right gives left.
  const std::string_view align =
      p.FooterAlign == BlockAlign::Centre ? "center" : p.FooterAlign == BlockAlign::Right ? "right" : "left";
  WriteString(BlockRule(kFooterRule, FooterSize, p.FooterAutoHeight, align, FooterLayout, kFooterBackground), 1);
}

void TCssFileBase::WriteProductLinkRule(int32_t productLinkOff) {
  const CProject& p = *Project;
  if (!p.IncludeProductLink || productLinkOff != 0) return;
  const CHtmlFont& f = p.ProductLinkFont;
  // Two lines when footer text shares the footer without a hit count, otherwise one.
  const int32_t lineHeight = !p.ShowHitCount && FooterHasText(p) ? 2 : 1;
  const t_Background& b = p.FooterBackground;
  // The hover colour is the bitwise complement of the footer's colour, or of ImageColour when the
  // footer has an image.
  const uint32_t hover = ~(b.GetImageFile().empty() ? b.Colour : b.ImageColour);
  // The template takes the footer text colour in four places.
  const uint32_t text = CssColour(p.FooterFont.Colour);
  WriteString(Format(LoadStr(kProductLinkRule), f.FamilyCss(), f.Size, f.WeightCss(), f.StyleCss(), f.DecorationCss(),
                     lineHeight, text, text, text, text, CssColour(hover)),
              1);
}

void TCssFileBase::WriteHitCountRule() {
  const CProject& p = *Project;
  // The hit count shows only on the root page.
  if (!p.ShowHitCount || !IsRoot) return;
  const CHtmlFont& f = p.HitCountFont;
  // Two lines when the product link or footer text shares the footer with the count.
  const int32_t lineHeight = p.IncludeProductLink || FooterHasText(p) ? 2 : 1;
  WriteString(Format(LoadStr(kHitCountRule), f.FamilyCss(), f.Size, f.WeightCss(), f.StyleCss(), f.DecorationCss(),
                     lineHeight, CssColour(f.Colour)),
              1);
}

}  // namespace glx
