/*
 * Turns a block's stored margins, sizes and frame into the CSS texts and pixel sizes the writers
 * print. It also asks the current page sources whether a folder has caption or annotation text.
 */
#include "generator/LayoutTexts.h"

#include "generator/PageSources.h"
#include "model/project/NodeData.h"
#include "platform/Format.h"

namespace glx {

HorzMarginTexts GetHorzMargins(const TDivData& div) {
  HorzMarginTexts texts{Format("%dpx", div.Margin.Left), Format("%dpx", div.Margin.Right)};
  switch (div.Margin.Alignment) {
    case 0: texts.Right = "auto"; break;
    case 2: texts.Left = "auto"; break;
    default: texts.Left = texts.Right = "auto";
  }
  return texts;
}

SizeTexts GetSizeTexts(const t_posize& size) {
  auto text = [](int32_t v) { return v == -1 ? std::string("auto") : Format("%dpx", v); };
  return {text(size.Width), text(size.Height)};
}

PixelSize GetOuterSize(const TDivData& div, bool withFrame) {
  PixelSize size{div.Posize.Width, div.Posize.Height};
  // A width or height below 1, such as auto's -1, returns the bare size. Example: width 200 with
  // margins 5+5, paddings 2+2 and a styled border of 1+1 gives 216.
  if (!withFrame || size.Width < 1 || size.Height < 1) return size;
  const bool border = div.Border.Style != 0;
  size.Width += div.Margin.Left + div.Margin.Right + div.Padding.Left + div.Padding.Right;
  size.Height += div.Margin.Top + div.Margin.Bottom + div.Padding.Top + div.Padding.Bottom;
  if (border) {
    size.Width += div.Border.Left + div.Border.Right;
    size.Height += div.Border.Top + div.Border.Bottom;
  }
  return size;
}

bool HasFolderText(const CProject& project, const CNodeData& node) {
  const IPageSources& sources = CurrentPageSources();
  const std::string key = node.GetKey();
  // The annotation is only converted when the caption is empty.
  return !sources.GetFolderCaptionHtml(project, key).empty() ||
         !sources.GetFolderAnnotationHtml(project, key).empty();
}

}  // namespace glx
