/*
 * Lays out a folder page's image block and its text block, then emits their CSS rules and their
 * empty markup. The constructor copies the project's image and text layouts and runs Layout.
 * Layout sets Floating, sizes the image group, sizes the text block from it, and picks the CSS
 * float values. GetStyleText and GetMarkup then read these shared fields, and SetMinSize lays the
 * group out again with a minimum size that only GetGroupSize applies.
 */
#include "generator/pages/ImageTextGroup.h"

#include <algorithm>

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

// Used when the project gives no text area, so TextArea is never null.
const t_TextArea kNoTextArea;

constexpr std::string_view kImageElement =
    "<IMG ID=\"GID_IMAGE\" CLASS=\"GS_IMG\" SRC=\"\" ALT=\"\" onClick=\"SelectNextImage()\">\n";
constexpr std::string_view kCaptionBoxes =
    "<DIV ID=\"GID_CAPTION\" CLASS=\"GS_IMG_CAPTION\"></DIV>\n"
    "<DIV ID=\"GID_ANNOTATION\" CLASS=\"GS_IMG_ANNOTATION\"></DIV>\n";
constexpr std::string_view kTextBlockStart = "<DIV ID=\"GID_TEXT\" class=\"GS_IMGTEXT\">\n";

// A border without a style is reset completely, so widths set on it are dropped before the frame
// sizes are computed.
void ClearBorderWithoutStyle(TDivData& div) {
  if (div.Border.Style == 0) div.Border = t_Border();
}

// Px(12) gives "12px".
std::string Px(int32_t value) { return Format("%dpx", value); }

}  // namespace

// ImageLayout and TextLayout are value members, so the border clearing and margin changes below do
// not alter the project's own settings.
TImageTextGroup::TImageTextGroup(CProject& project, CNodeData& folder)
    : Project(&project),
      Folder(&folder),
      TextArea(project.GetTextArea() ? project.GetTextArea() : &kNoTextArea),
      ImageLayout(project.ImageDiv),
      TextLayout(project.TextDiv) {
  TImageTextGroup::Layout();
}

// Floating must be set before CalcTextSize reads it, and the image group must be sized first
// because automatic text sizes are derived from ImageGroupSize.
void TImageTextGroup::Layout() {
  Floating = Project->ImageFloat != ImageFloatKind::None;
  CalcImageGroupSize();
  CalcTextSize();
  switch (Project->ImageFloat) {
    case ImageFloatKind::None: ImageCssFloat = "none"; break;
    case ImageFloatKind::Left: ImageCssFloat = "left"; break;
    case ImageFloatKind::Right: ImageCssFloat = "right"; break;
    default: break;
  }
  const Placement position = Project->ImagePosition;
  // Beside the image, both blocks float left, so their order in the markup decides which of them
  // is on the left.
  BlockCssFloat = position == Placement::Right || position == Placement::Left ? "left" : "none";
  if (Project->ExhibitType == ExhibitKind::NavBarLeft) GroupCssFloat = "right";
  if (Project->ExhibitType == ExhibitKind::NavBarRight) GroupCssFloat = "left";
}

// For example, a largest child of 640x480 with a horizontal frame of 20 and a vertical frame of 20
// gives a 660x500 group.
void TImageTextGroup::CalcImageGroupSize() {
  ClearBorderWithoutStyle(ImageLayout);
  const PixelSize largest = Folder->GetMaxChildSize();
  ImageGroupSize = {largest.Width + HorzFrame(ImageLayout), largest.Height + VertFrame(ImageLayout)};
}

void TImageTextGroup::CalcTextSize() {
  TextLayout.Posize.Width = TextArea->Width;
  TextLayout.Posize.Height = TextArea->Height;
  ClearBorderWithoutStyle(TextLayout);
  // Continuing the example, a 300-wide text area grows to 640 + 20 + 17 = 677, so the floated
  // image and a scroll bar fit inside it.
  if (Floating) {
    // The text block holds the floating image, and a scroll bar beside it.
    const PixelSize largest = Folder->GetMaxChildSize();
    TextLayout.Posize.Width =
        std::max(TextLayout.Posize.Width, largest.Width + HorzFrame(ImageLayout) + kVerticalScrollBarWidth);
    TextLayout.Posize.Height = std::max(TextLayout.Posize.Height, largest.Height + VertFrame(ImageLayout));
    return;
  }
  // An automatic width takes the image's horizontal margins and fills the image group's width
  // minus the text block's own frame, so both blocks line up. An automatic height does the same
  // vertically.
  if (TextArea->AutoWidth) {
    TextLayout.Margin.Left = ImageLayout.Margin.Left;
    TextLayout.Margin.Right = ImageLayout.Margin.Right;
    TextLayout.Posize.Width = ImageGroupSize.Width - HorzFrame(TextLayout);
  }
  if (TextArea->AutoHeight) {
    TextLayout.Margin.Top = ImageLayout.Margin.Top;
    TextLayout.Margin.Bottom = ImageLayout.Margin.Bottom;
    TextLayout.Posize.Height = ImageGroupSize.Height - VertFrame(TextLayout);
  }
}

// Each layout pass starts again from TextArea's size, so repeated calls do not make the text block
// grow.
void TImageTextGroup::SetMinSize(int32_t width, int32_t height) {
  MinSize = {width, height};
  HasMinSize = true;
  Layout();
}

PixelSize TImageTextGroup::GetTextOuterSize() const { return GetOuterSize(TextLayout, true); }

// When the image floats, the group is just the text block and MinSize is ignored. Side by side,
// 660x500 and 300x200 give 960x500; stacked, they give 660x700.
PixelSize TImageTextGroup::GetGroupSize() const {
  const PixelSize text = GetTextOuterSize();
  if (Floating) return text;
  PixelSize size;
  switch (Project->ImagePosition) {
    case Placement::Right:
    case Placement::Left:
      size = {ImageGroupSize.Width + text.Width, std::max(ImageGroupSize.Height, text.Height)};
      break;
    case Placement::Above:
    case Placement::Below:
      size = {std::max(ImageGroupSize.Width, text.Width), ImageGroupSize.Height + text.Height};
      break;
    default: break;
  }
  if (HasMinSize) {
    size.Width = std::max(size.Width, MinSize.Width);
    size.Height = std::max(size.Height, MinSize.Height);
  }
  return size;
}

// The clearing is permanent, so later size queries see the cleared text layout. The rule order
// follows the two layouts.
std::string TImageTextGroup::GetStyleText() {
  if (TextLayout.Posize.Width == 0 || TextLayout.Posize.Height == 0) TextLayout.Clear();
  if (Floating) return FloatImageRules() + "\n\n" + TextRule() + "\n\n";
  return ImageRules() + "\n" + ImageGroupRule() + "\n\n" + TextRule() + "\n" + GroupRule();
}

std::string TImageTextGroup::CaptionRules() const {
  return FormatFontRule(kImageCaptionRule, Project->ImageCaptionFont) +
         FormatFontRule(kImageAnnotationRule, Project->ImageAnnotationFont);
}

std::string TImageTextGroup::ImageRules() const {
  const TDivData& d = ImageLayout;
  const HorzMargins margins = GetHorzMargins(d);
  return Format(LoadStr(kImageRule), "none", d.Margin.Top, margins.Right, d.Margin.Bottom, margins.Left,
                d.Padding.Top, d.Padding.Right, d.Padding.Bottom, d.Padding.Left, d.Border.Top,
                d.Border.Right, d.Border.Bottom, d.Border.Left, CssColour(d.Border.Colour),
                GetBorderStyleName(d.Border.Style)) +
         CaptionRules();
}

// Unlike ImageRules, which takes its margins from GetHorzMargins, this uses the stored left and
// right margins as pixel values and the chosen float.
std::string TImageTextGroup::FloatImageRules() const {
  const TDivData& d = ImageLayout;
  return Format(LoadStr(kImageRule), ImageCssFloat, d.Margin.Top, Px(d.Margin.Right), d.Margin.Bottom,
                Px(d.Margin.Left), d.Padding.Top, d.Padding.Right, d.Padding.Bottom, d.Padding.Left,
                d.Border.Top, d.Border.Right, d.Border.Bottom, d.Border.Left, CssColour(d.Border.Colour),
                GetBorderStyleName(d.Border.Style)) +
         CaptionRules();
}

// Only the alignment is copied into an empty layout, so the group's side margins come from
// alignment alone; its top and bottom margins are 0.
std::string TImageTextGroup::ImageGroupRule() const {
  TDivData alignmentOnly;
  alignmentOnly.Margin.Alignment = ImageLayout.Margin.Alignment;
  const HorzMargins margins = GetHorzMargins(alignmentOnly);
  return Format(LoadStr(kImageGroupRule), BlockCssFloat, ImageGroupSize.Width, ImageGroupSize.Height, 0,
                margins.Right, 0, margins.Left);
}

// With an automatic width the side margins are taken from the image layout, as CalcTextSize did
// when it computed the width.
std::string TImageTextGroup::TextRule() const {
  const TDivData& d = TextLayout;
  HorzMargins margins{Px(d.Margin.Left), Px(d.Margin.Right)};
  if (TextArea->AutoWidth) margins = GetHorzMargins(ImageLayout);
  return Format(LoadStr(kTextRule), "relative", BlockCssFloat, 0, 0, d.Posize.Width, d.Posize.Height,
                d.Margin.Top, margins.Right, d.Margin.Bottom, margins.Left, d.Padding.Top, d.Padding.Right,
                d.Padding.Bottom, d.Padding.Left, d.Border.Top, d.Border.Right, d.Border.Bottom,
                d.Border.Left, CssColour(d.Border.Colour), GetBorderStyleName(d.Border.Style));
}

std::string TImageTextGroup::GroupRule() const {
  const PixelSize size = GetGroupSize();
  return Format(LoadStr(kGroupRule), "relative", GroupCssFloat, 0, 0, size.Width, size.Height);
}

std::string TImageTextGroup::ImageGroupMarkup() const {
  return "<DIV ID=\"GID_IMGGRP\" CLASS=\"GS_IMGGRP\">\n" + std::string(kImageElement) + "</DIV>\n";
}

std::string TImageTextGroup::TextBlockMarkup() const {
  return std::string(kTextBlockStart) + std::string(kCaptionBoxes) + "</DIV>\n";
}

// A floated image is placed inside the text block, before the caption boxes, so the text flows
// around it. Otherwise, Above and Left put the image group first; Right and Below put the text
// block first. Any other position gives an empty group.
std::string TImageTextGroup::GetMarkup() const {
  if (Floating) {
    return std::string(kTextBlockStart) + std::string(kImageElement) + std::string(kCaptionBoxes) +
           "</DIV>\n";
  }
  std::string markup = "<DIV class=\"GS_IMGTXTGRP\">\n";
  switch (Project->ImagePosition) {
    case Placement::Above:
    case Placement::Left: markup += ImageGroupMarkup() + TextBlockMarkup(); break;
    case Placement::Right:
    case Placement::Below: markup += TextBlockMarkup() + ImageGroupMarkup(); break;
    default: break;
  }
  return markup + "</DIV>\n";
}

}  // namespace glx
