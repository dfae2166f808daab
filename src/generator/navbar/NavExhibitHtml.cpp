/*
 * Writes the page of a navigation-bar exhibit. WriteBody places the navigation bar before or after
 * the image-and-text group to match the bar's side; the bar's cells are horizontal thumbnails,
 * upright thumbnails or a text list. WriteScript then writes the selection script and the image
 * data, with the folder's own text added as one more row. Cell and data indices share one count,
 * which is how SetSelected finds an image.
 */
#include "generator/navbar/NavExhibitHtml.h"

#include "generator/engine/EngineGeometry.h"
#include "generator/navbar/NavExhibit.h"
#include "generator/pages/CssValues.h"
#include "generator/pages/FullResHtml.h"
#include "generator/pages/GeneratedPaths.h"
#include "generator/pages/HtmlEscape.h"
#include "model/project/Project.h"
#include "model/project/tree/NodeData.h"
#include "model/project/tree/NodeTree.h"
#include "platform/Format.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

namespace glx {

namespace {

constexpr int kThumbnailPlace = 0;

// The project stores colours as signed values; they are reinterpreted as unsigned before CssColour
// converts them.
uint32_t Colour(int32_t colour) { return CssColour(static_cast<uint32_t>(colour)); }

}  // namespace

// ScrollTemplate is chosen once from the bar's orientation and is filled in later by WriteScript.
TNavExhibitHtml::TNavExhibitHtml(TNavExhibit& exhibit)
    : CHtmlFile(*exhibit.Project, exhibit.Images),
      ListMode(exhibit.Project->ThumbnailListStyle == ThumbnailListKind::TextList),
      Exhibit(&exhibit),
      Group(exhibit.Group.get()),
      ScrollTemplate(exhibit.IsVertical ? kNavScrollVertical : kNavScrollHorizontal) {}

// The result is true even when the file cannot be opened, so the engine's later steps still run.
bool TNavExhibitHtml::Write(const std::string& folderPath, TreeNode* node) {
  if (Open(PageFileName(folderPath, node->Level()), node)) WriteBody();
  return true;
}

bool TNavExhibitHtml::ShowsLinkBar() const {
  // The script of a page with originals reaches for the original link in
  // the link bar, so such a page always carries it.
  return HasHostLinkFlag || !IsRoot || HasFolderText || Project->LinkOriginalImage;
}

void TNavExhibitHtml::WriteBody() {
  const bool vertical = Exhibit->IsVertical;
  const ExhibitKind type = Project->ExhibitType;
  WriteHead(Project->PageTitle);
  // onunload is added only when originals are linked.
  std::string tag = "<BODY" + BodyHandler("onLoad", "PageLoaded");
  if (Project->LinkOriginalImage) tag += BodyHandler("onunload", "PageUnloaded");
  WriteString(tag + ">", 1);
  WriteString("<DIV class=\"GS_EXHIBIT\">", 1);
  WriteBanner();
  if (ShowsLinkBar()) WriteString(Exhibit->LinkBar->GetMarkup(), 1);
  // An upright bar and the group are wrapped together in GS_MAINVIEW, which matches the main-view
  // rules the style sheet writes for that case.
  if (vertical) WriteString("<DIV CLASS=\"GS_MAINVIEW\">", 1);
  // Left and top bars come before the group in the markup; right and bottom bars come after it.
  if (type == ExhibitKind::NavBarLeft || type == ExhibitKind::NavBarTop) {
    WriteNavigationBar();
    WriteString(Group->GetMarkup(), 1);
  } else {
    WriteString(Group->GetMarkup(), 1);
    WriteNavigationBar();
  }
  if (vertical) WriteString("</DIV>", 1);
  WriteFooter(*NodeData);
  WriteString("</DIV>", 1);
  WriteScript();
  WriteBodyEnd();
}

void TNavExhibitHtml::WriteNavigationBar() {
  const TNavigationBar& bar = *Exhibit->NavigationBar;
  WriteString(bar.GetMarkupStart(), 1);
  if (!Exhibit->IsVertical) {
    WriteHorizontalCells();
  } else if (ListMode) {
    WriteListCells();
  } else {
    WriteVerticalCells();
  }
  WriteString(bar.GetMarkupEnd(), 1);
}

std::string TNavExhibitHtml::ThumbnailUrl(const CNodeData& image) const {
  return EncodeUrlPath(GeneratedLink(*Project, image.GetThumbnailFileName()));
}

std::string TNavExhibitHtml::ThumbnailCaption(const CNodeData& image) const {
  return CaptionHtml(image, kThumbnailPlace);
}

// Each cell is as wide as its thumbnail plus the selected border on both sides, and each thumbnail
// is pushed down so all bottoms line up; e.g. largest height 120 and this height 90 give a margin
// of 30, and a border of 3 adds 6 to the width.
void TNavExhibitHtml::WriteHorizontalCells() {
  const int32_t border = 2 * Project->SelectedBorderWidth;
  int32_t index = 0;
  for (const CNodeData* image : Images) {
    const PixelSize thumbnail = image->GetThumbnailSize(true);
    WriteString(Format("<DIV ID=\"GID_TNDIV%d\" CLASS=\"GS_NAVCELL\" STYLE=\"width: %dpx;\">", index,
                       thumbnail.Width + border),
                1);
    WriteString(Format("<IMG ID=\"GIMG%d\" CLASS=\"GS_THUMBNAIL\" STYLE=\"margin-top: %dpx\" "
                       "onClick=\"SetSelected('%d')\" SRC=\"%s\" ALT=\"\" >",
                       index, LargestThumbnail.Height - thumbnail.Height, index, ThumbnailUrl(*image)),
                1);
    WriteString(ThumbnailCaption(*image), 1);
    WriteString("</DIV>", 1);
    ++index;
  }
}

// The caption goes below the thumbnail, after a <br>, and only when it is non-empty.
void TNavExhibitHtml::WriteVerticalCells() {
  int32_t index = 0;
  for (const CNodeData* image : Images) {
    WriteString(Format("<DIV ID=\"GID_TNDIV%d\" CLASS=\"GS_NAVCELL\" >", index), 1);
    WriteString(Format("<IMG ID=\"GIMG%d\" CLASS=\"GS_THUMBNAIL\" onClick=\"SetSelected('%d')\" SRC=\"%s\" ALT=\"\" >",
                       index, index, ThumbnailUrl(*image)),
                0);
    const std::string caption = ThumbnailCaption(*image);
    if (!caption.empty()) {
      WriteString("<br>", 0);
      WriteString(caption, 0);
    }
    WriteString("</DIV>", 1);
    ++index;
  }
}

// The GIMGCAP ids and SetSelected indices follow the same order as Images, so they match the rows
// of the image data.
void TNavExhibitHtml::WriteListCells() {
  int32_t index = 0;
  for (const CNodeData* image : Images) {
    if (index > 0) WriteString("<br>", 0);
    WriteString(Format("<span id=\"GIMGCAP%d\" CLASS=\"GS_LISTITEM\" onClick=\"SetSelected(%d)\" "
                       "onMouseOver=\"ListItemOver('GIMGCAP%d')\" onMouseOut=\"ListItemOut('GIMGCAP%d')\" >%s</span>",
                       index, index, index, index, ThumbnailCaption(*image)),
                1);
    ++index;
  }
}

void TNavExhibitHtml::WriteScript() {
  const CProject& p = *Project;
  // Selected border on both sides plus the thumbnail padding; the scroll template takes it twice.
  const int32_t pad = 2 * p.SelectedBorderWidth + p.ThumbnailPadding;
  WriteString(LoadStr(kScriptStart), 2);
  WriteString(Format(LoadStr(kNavOnLoad), HasFolderText ? "GID_PROLOG" : "0"), 1);
  WriteString(LoadStr(kNavGetDataIndex), 1);
  WriteString(LoadStr(p.LinkOriginalImage ? kNavSetSelectedWithOriginal : kNavSetSelected), 1);
  WriteString(LoadStr(p.ImageFloat != ImageFloatKind::None ? kNavSwitchFloatingImage : kNavSwitchGroup), 0);
  WriteString(LoadStr(kNavShowCaption), 0);
  WriteString(LoadStr(kNavShowAnnotation), 0);
  WriteString(LoadStr(ListMode ? kNavEndSetSelectedList : kNavEndSetSelected), 1);
  if (ListMode) {
    WriteString(Format(LoadStr(kNavShowSelectedListItem), Colour(p.SelectedBorderColour)), 1);
  } else {
    WriteString(Format(LoadStr(kNavShowSelectedThumbnail), CssColour(p.LinkFont.Colour),
                       Colour(p.SelectedBorderColour)),
                1);
  }
  WriteString(Format(LoadStr(ScrollTemplate), pad, pad), 1);
  WriteString(LoadStr(kNavSelectNext), 1);
  // The opener for the original image goes with the SetSelected variant chosen above for linked
  // originals.
  if (p.LinkOriginalImage) WriteString(MakeOriginalImageOpener(p, *NodeData), 2);
  if (ListMode) {
    WriteString(Format(LoadStr(kListItemOver), CssColour(GetContrastColor(p.ExhibitBackground, p.PageBackground))),
                2);
    WriteString(Format(LoadStr(kNavListItemOut), CssColour(p.ThumbnailCaptionFont.Colour),
                       Colour(p.SelectedBorderColour)),
                2);
  }
  // The folder's text, when there is any, becomes the row after the last image row, so its index
  // equals the number of image rows.
  const int32_t rows = WriteImageData();
  if (HasFolderText) {
    std::string caption = FolderCaption;
    std::string annotation = FolderAnnotation;
    // The <P> separates caption from annotation only when both are present, and both are escaped
    // for the script before being inserted.
    if (!caption.empty() && !annotation.empty()) annotation = "<P>" + annotation;
    EscapeScriptText(caption);
    EscapeScriptText(annotation);
    WriteString(Format("ImgData[%d] = new Array('GID_PROLOG','','%s','%s');", rows, caption, annotation), 1);
  }
  WriteString(Format(LoadStr(ListMode ? kNavListVariables : kNavVariables), rows - 1), 2);
  WriteString(LoadStr(kScriptEnd), 1);
  WriteString(LoadStr(kNoScript), 1);
}

}  // namespace glx
