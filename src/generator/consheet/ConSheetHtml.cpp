/*
 * Writes a contact-sheet folder's sheet page through CHtmlFile. Write opens the file and WriteBody
 * writes the head and body tag, then the banner, links bar and sheet, with the folder's prolog
 * before or after the sheet when the folder has text, then the footer and the script. The sheet is
 * either a grid of thumbnail cells, of which only the first PerPage are written when paging, or
 * list columns of captions. The script opens the image page here or in a separate window sized by
 * CalcImageWindowSize. On a paged sheet it also gets the TnData array of every image.
 */
#include "generator/consheet/ConSheetHtml.h"

#include "generator/consheet/ConSheetExhibit.h"
#include "generator/consheet/ConSheetImageHtml.h"
#include "generator/engine/EngineGeometry.h"
#include "generator/pages/CssValues.h"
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

// Where a node's caption is shown: under its thumbnail.
constexpr int kThumbnailPlace = 0;

}  // namespace

TConSheetHtml::TConSheetHtml(TConExhibit& exhibit) : CHtmlFile(*exhibit.Project, exhibit.Images), Exhibit(&exhibit) {}

bool TConSheetHtml::Write(std::string_view folderPath, TreeNode* node) {
  // When Open fails no page is written, yet the result is still true.
  if (!Open(PageFileName(folderPath, node->Level()), node)) return true;
  WriteBody();
  return true;
}

void TConSheetHtml::WriteBody() {
  WriteBodyStart();
  if (HasFolderText) {
    WriteBodyWithProlog();
  } else {
    WriteBodyPlain();
  }
}

void TConSheetHtml::WriteBodyStart() {
  WriteHead(Project->PageTitle);
  std::string tag = "<BODY";
  // PageLoaded is hooked only on a paged sheet, and PageUnloaded only when images open in a window
  // of their own.
  if (Exhibit->PerPage > 0) tag += BodyHandler("onload", "PageLoaded");
  if (Project->SeparateImageWindow) tag += BodyHandler("onunload", "PageUnloaded");
  WriteString(tag + ">", 1);
}

void TConSheetHtml::WriteBodyWithProlog() {
  WriteString("<DIV class=\"GS_EXHIBIT\">", 1);
  WriteBanner();
  WriteLinksBar();
  // With the prolog beside the sheet, both go inside one GS_MAINVIEW wrapper that is closed after
  // the second of them.
  if (Exhibit->PrologBeside) WriteString("<DIV ID=\"GID_MAINVIEW\" class=\"GS_MAINVIEW\">", 1);
  const Placement position = Project->ContactPrologPosition;
  // Above and Left put the prolog first in the markup. Right, Below and any other placement put
  // the sheet first.
  if (position == Placement::Above || position == Placement::Left) {
    WriteProlog();
    WriteSheet();
  } else {
    WriteSheet();
    WriteProlog();
  }
  if (Exhibit->PrologBeside) WriteString("</DIV>", 1);
  WriteFooter(*NodeData);
  WriteString("</DIV>", 1);
  WriteScript();
  WriteBodyEnd();
}

void TConSheetHtml::WriteBodyPlain() {
  WriteString("<DIV class=\"GS_EXHIBIT\">", 1);
  WriteBanner();
  WriteLinksBar();
  WriteSheet();
  WriteFooter(*NodeData);
  WriteString("</DIV>", 1);
  WriteScript();
  WriteBodyEnd();
}

void TConSheetHtml::WriteSheet() {
  if (Exhibit->ListStyle) {
    WriteList();
  } else {
    WriteGrid();
  }
}

void TConSheetHtml::WriteLinksBar() {
  // The bar is left out only when there is no link row and at most one page.
  if (!ShowsLinkRow && GetPageCount() <= 1) return;
  WriteString("<DIV ID=\"GID_CONLINKS\" class=\"GS_CONLINKS\">", 1);
  WriteLinkRow("&nbsp;&nbsp;|&nbsp;&nbsp;");
  WritePageLinks();
  WriteString("</DIV>", 1);
}

int32_t TConSheetHtml::GetPageCount() const { return Exhibit->GetPageCount(); }

void TConSheetHtml::WritePageLinks() {
  const int32_t pages = GetPageCount();
  if (pages <= 1) return;
  WriteString("&nbsp;&nbsp;&nbsp;&nbsp;Page:", 1);
  for (int32_t i = 0; i < pages; ++i) {
    const int32_t n = i + 1;
    WriteString("&nbsp;&nbsp;", 0);
    // The first page link starts selected. Each link passes Populate the index of its page's first
    // image, so with PerPage 12 the third link calls Populate('24','GID_PAGE3').
    WriteString(Format("<DIV ID=\"GID_PAGE%d\" class=\"%s\" onClick=\"Populate('%d','GID_PAGE%d')\">", n,
                       i == 0 ? "GS_CONPGLNKCELLSEL" : "GS_CONPGLNKCELL", i * Exhibit->PerPage, n),
                0);
    WriteString(Format("%d", n), 0);
    WriteString("</DIV>", 0);
  }
}

std::string TConSheetHtml::ThumbnailLink(int32_t index) const {
  return EncodeUrlPath(GeneratedLink(*Project, Images[index]->GetThumbnailFileName()));
}

int32_t TConSheetHtml::ThumbnailTopMargin(int32_t index) const {
  // Shorter thumbnails are pushed down so their bottoms line up: a largest height of 75 and this
  // one's 50 give 25.
  return LargestThumbnail.Height - Images[index]->GetThumbnailSize(true).Height;
}

std::string TConSheetHtml::ThumbnailCaption(int32_t index) const {
  return CaptionHtml(*Images[index], kThumbnailPlace);
}

void TConSheetHtml::WriteGrid() {
  int32_t count = static_cast<int32_t>(Images.size());
  // On a paged sheet only the first page's cells are written; the other pages' data is in TnData
  // in the script.
  if (Exhibit->PerPage > 0 && Exhibit->PerPage < count) count = Exhibit->PerPage;
  const int32_t columns = Exhibit->Sheet->GetColumns();
  WriteString("<DIV ID=\"GID_CONSHEET\" class=\"GS_CONSHEET\">", 1);
  for (int32_t i = 0; i < count; ++i) {
    // Each row gets an id of its own: an id stands once in a valid page.
    if (i % columns == 0) WriteString(Format("<DIV ID=\"GID_CONROW%d\" class=\"GS_CONROW\">", i / columns), 1);
    const int32_t margin = ThumbnailTopMargin(i);
    // The tallest thumbnails get no margin style.
    const std::string style = margin <= 0 ? " " : Format("STYLE=\"margin-top: %dpx\"", margin);
    WriteString(Format("<DIV ID=\"GID_NAVCELL%d\" CLASS=\"GS_CONCELL\">", i), 1);
    WriteString(Format("<IMG ID=\"GIMG%d\" CLASS=\"GS_THUMBNAIL\" %s onClick=\"LoadSelected(%d)\" src=\"%s\" ALT=\"\" >",
                       i, style, i, EscapeHtml(ThumbnailLink(i))),
                1);
    WriteString(Format("<br><span id=\"GIMGCAP%d\">%s</span>", i, ThumbnailCaption(i)), 0);
    WriteString("</DIV>", 1);
    if (i % columns == columns - 1 || i == count - 1) WriteString("</DIV>", 1);
  }
  WriteString("</DIV>", 1);
}

void TConSheetHtml::WriteList() {
  const int32_t count = static_cast<int32_t>(Images.size());
  const int32_t columns = Exhibit->Sheet->GetColumns();
  // Each column gets count/columns captions, and the first count%columns columns get one more: 7
  // captions in 3 columns give 3, 2 and 2. With fewer captions than columns, each column holds one
  // caption and the loop stops once all are written. The list is not paged; every image is
  // written.
  const int32_t perColumn = count / columns;
  int32_t extra = count % columns;
  WriteString("<DIV ID=\"GID_CONSHEET\" class=\"GS_CONSHEET\">", 1);
  int32_t next = 0;
  for (int32_t column = 0; next < count; ++column) {
    WriteString(Format("<DIV ID=\"GID_LISTCOL%d\" class=\"GS_LISTCOL\">", column), 1);
    const int32_t first = next;
    for (int32_t k = 0; k < perColumn && next < count; ++k, ++next) WriteListItem(next, next == first);
    if (next < count && extra > 0) {
      WriteListItem(next, next == first);
      ++next;
      --extra;
    }
    WriteString("</DIV>", 1);
  }
  WriteString("</DIV>", 1);
}

void TConSheetHtml::WriteListItem(int32_t index, bool firstInColumn) {
  // Captions after the first in a column are split by a line break.
  if (!firstInColumn) WriteString("<br>", 0);
  WriteString(Format("<span id=\"GIMGCAP%d\" CLASS=\"GS_LISTITEM\" onClick=\"LoadSelected(%d)\" "
                     "onMouseOver=\"ListItemOver('GIMGCAP%d')\" onMouseOut=\"ListItemOut('GIMGCAP%d')\" >%s</span>",
                     index, index, index, index, ThumbnailCaption(index)),
              1);
}

void TConSheetHtml::WriteProlog() {
  if (!HasFolderText) return;
  WriteString("<DIV ID=\"GID_CONPROLOG\" class=\"GS_PROLOG_TEXT\">", 1);
  if (!FolderCaption.empty()) {
    WriteString(Format("<DIV ID=\"GID_CAPTION\" CLASS=\"GS_PROLOG_CAPTION\">%s</DIV>", FolderCaption), 1);
  }
  if (!FolderAnnotation.empty()) {
    // A paragraph break separates the annotation only when a caption precedes it.
    if (!FolderCaption.empty()) WriteString("<p>", 1);
    WriteString(Format("<DIV ID=\"GID_ANNOTATION\" CLASS=\"GS_PROLOG_ANNOTATION\">%s</DIV>", FolderAnnotation), 1);
  }
  WriteString("</DIV>", 1);
}

void TConSheetHtml::CalcImageWindowSize() {
  PixelSize size = Exhibit->Group->GetGroupSize();
  size.Height += Exhibit->ImageWindowBar->GetHeight();
  TDivData d = Project->ExhibitDiv;
  // An unstyled border adds no width. Margins, padding and border of both sides are then added to
  // the group size plus the image bar's height.
  DropUnstyledBorder(d);
  size.Width += d.Margin.Left + d.Margin.Right + d.Padding.Left + d.Padding.Right + d.Border.Left + d.Border.Right;
  size.Height += d.Margin.Top + d.Margin.Bottom + d.Padding.Top + d.Padding.Bottom + d.Border.Top + d.Border.Bottom;
  ImageWindowSize.Width = size.Width;
  ImageWindowSize.Height = size.Height;
}

std::string TConSheetHtml::ImagePageScriptName() const {
  std::string name = ConImagePageLink(*Project);
  EscapeScriptText(name);
  return name;
}

void TConSheetHtml::WriteImageOpening(bool paged) {
  if (Project->SeparateImageWindow) {
    CalcImageWindowSize();
    const int32_t id = paged ? kConSheetOpenPagedWindow : kConSheetOpenWindow;
    WriteString(Format(LoadStr(id), ImagePageScriptName(), ImageWindowSize.Width, ImageWindowSize.Height), 1);
    // A paged sheet adds its onload code whether the image opens in a separate window or here.
    if (paged) WriteString(LoadStr(kConSheetPagedOnload), 2);
    WriteString(LoadStr(kConSheetCloseImageWindow), 2);
    return;
  }
  WriteString(Format(LoadStr(paged ? kConSheetOpenPagedHere : kConSheetOpenHere), ImagePageScriptName()), 2);
  if (paged) WriteString(LoadStr(kConSheetPagedOnload), 2);
}

void TConSheetHtml::WriteScript() {
  const bool paged = Exhibit->PerPage > 0;
  WriteString(LoadStr(kScriptStart), 2);
  WriteImageOpening(paged);
  if (Exhibit->ListStyle) {
    // The list hover colour is derived from the exhibit and page backgrounds by GetContrastColor.
    const uint32_t contrast = CssColour(GetContrastColor(Project->ExhibitBackground, Project->PageBackground));
    WriteString(Format(LoadStr(kListItemOver), contrast), 2);
    WriteString(Format(LoadStr(kConSheetListItemOut), CssColour(Project->ThumbnailCaptionFont.Colour),
                       CssColour(static_cast<uint32_t>(Project->SelectedBorderColour))),
                2);
  }
  if (paged) {
    WriteString(Format(LoadStr(kConSheetShowSelectedPaged)), 1);
    WriteString(LoadStr(kConSheetPopulate), 1);
    WriteString(LoadStr(kConSheetPopulateEnd), 0);
    // The number of TnData entries goes into the paged state together with PerPage.
    const int32_t entries = WriteThumbnailData();
    WriteString(Format(LoadStr(kConSheetPagedState), Exhibit->PerPage, entries), 2);
  } else {
    if (Exhibit->ListStyle) {
      WriteString(Format(LoadStr(kConSheetShowSelectedItem),
                         CssColour(static_cast<uint32_t>(Project->SelectedBorderColour))),
                  1);
    } else {
      WriteString(LoadStr(kConSheetShowSelected), 1);
    }
    WriteString(LoadStr(kConSheetPlainState), 2);
  }
  WriteString(LoadStr(kScriptEnd), 1);
  WriteString(LoadStr(kNoScript), 1);
}

int32_t TConSheetHtml::WriteThumbnailData() {
  WriteString("var TnData = new Array();", 1);
  const int32_t count = static_cast<int32_t>(Images.size());
  for (int32_t n = 0; n < count; ++n) {
    std::string link = ThumbnailLink(n);
    // Link and caption are escaped to sit in single-quoted script strings. The last field is the
    // cell's top margin in pixels, the same one WriteGrid puts in the cell's style.
    EscapeScriptText(link);
    std::string caption = ThumbnailCaption(n);
    EscapeScriptText(caption);
    WriteString(Format("TnData[%d] = new Array(%d, '%s', '%s', '%dpx');", n, n, link, caption, ThumbnailTopMargin(n)),
                1);
  }
  return count;
}

}  // namespace glx
