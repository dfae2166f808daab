/*
 * Turns a block's stored margins, size and frame into CSS text and pixel totals, counts the rows a
 * folder page shows above its content, and picks a colour that contrasts with a background. The
 * functions keep no state and read only the div, node, project or backgrounds they are given.
 * Folder texts come through the FolderTextSource interface, and ProjectFolderTexts forwards each
 * lookup to the project by the node's key.
 */
#include "generator/engine/EngineGeometry.h"

#include "model/project/Project.h"
#include "model/project/properties/Background.h"
#include "model/project/properties/DivData.h"
#include "model/project/tree/NodeData.h"
#include "model/project/tree/NodeTree.h"
#include "platform/Format.h"

namespace glx {
namespace {

constexpr std::string_view kAuto = "auto";

std::string PixelText(int32_t value) { return Format("%dpx", value); }

}  // namespace

HorzMargins GetHorzMargins(const TDivData& div) {
  HorzMargins margins{PixelText(div.Margin.Left), PixelText(div.Margin.Right)};
  // The aligned side keeps its pixel margin and the other becomes "auto": Left with margins 12 and
  // 8 gives {"12px", "auto"}. Centre and any other value make both sides "auto".
  switch (div.Margin.Alignment) {
    case BlockAlign::Left:
      margins.Right = kAuto;
      break;
    case BlockAlign::Right:
      margins.Left = kAuto;
      break;
    default:
      margins.Left = margins.Right = kAuto;
      break;
  }
  return margins;
}

SizeTexts GetSizeTexts(const t_posize& posize) {
  // For example, Width 300 and Height -1 give {"300px", "auto"}.
  auto text = [](int32_t value) { return value == -1 ? std::string(kAuto) : PixelText(value); };
  return {text(posize.Width), text(posize.Height)};
}

PixelSize GetOuterSize(const TDivData& div, bool with_frame) {
  PixelSize size{div.Posize.Width, div.Posize.Height};
  // An auto (-1) or zero size is returned bare. For example, 200x100 with 1px borders, 5px margins
  // and 2px paddings gives a width of 200+2+10+4 = 216.
  if (!with_frame || size.Width < 1 || size.Height < 1) return size;
  if (div.Border.Style != 0) {
    size.Width += div.Border.Left + div.Border.Right;
    size.Height += div.Border.Top + div.Border.Bottom;
  }
  size.Width += div.Margin.Left + div.Margin.Right + div.Padding.Left + div.Padding.Right;
  size.Height += div.Margin.Top + div.Margin.Bottom + div.Padding.Top + div.Padding.Bottom;
  return size;
}

bool HasFolderText(const FolderTextSource& texts, const CNodeData& node) {
  const std::string key = node.GetKey();
  return !texts.GetFolderCaptionHtml(key).empty() || !texts.GetFolderAnnotationHtml(key).empty();
}

int CountFolderHeadRows(const CProject& project, const FolderTextSource& texts,
                        const CNodeData& node) {
  const bool below_root = node.Node && node.Node->Level() > 0;
  // A folder with no tree node counts as the root, so it gets a link row only when the project has
  // a host link.
  int rows = below_root || project.HasHostLink() ? 1 : 0;
  if (HasFolderText(texts, node)) ++rows;
  return rows;
}

uint32_t GetContrastColor(const t_Background& own, const t_Background& container) {
  const t_Background& effective = own.UseContainer ? container : own;
  const uint32_t colour = effective.GetImageFile().empty() ? effective.Colour : effective.ImageColour;
  // The top byte is cleared, so 0x00336699 gives 0x00CC9966.
  return ~colour & 0x00FFFFFF;
}

std::string ProjectFolderTexts::GetFolderCaptionHtml(const std::string& key) const {
  return project_.GetFolderCaptionHtml(key);
}

std::string ProjectFolderTexts::GetFolderAnnotationHtml(const std::string& key) const {
  return project_.GetFolderAnnotationHtml(key);
}

}  // namespace glx
