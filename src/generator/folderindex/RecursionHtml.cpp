/*
 * Writes the index page of a folder that holds sub-folders. Write opens the file, sets
 * FolderPrefix and gathers the shown sub-folders and their representative images into two parallel
 * vectors; WritePage then writes head, banner, link bar, prolog, either the grid or the simple
 * list, footer and script. Entry links go through GetFolderLink, and thumbnail addresses are made
 * relative to this page by dropping FolderPrefix. CollectSubFolders raises Columns to at least 1,
 * so the entry writers, which divide or step by it, must run after it.
 */
#include "generator/folderindex/RecursionHtml.h"

#include "generator/folderindex/RecursionExhibit.h"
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

// A grid cell shows at most this many bytes of an annotation's first line.
constexpr size_t kCellAnnotationLength = 300;

// Blanks, control characters and, read as signed bytes, every byte of 128
// or more: where a long annotation may be cut.
bool IsBreakByte(char c) { return static_cast<signed char>(c) <= 32; }
// Unlike IsBreakByte this reads bytes as unsigned, so bytes of 128 or more are not trimmed as
// blanks.
bool IsBlankOrControl(char c) { return static_cast<unsigned char>(c) <= 32; }
// A byte of the form 10xxxxxx, which continues a multi-byte UTF-8 character and never begins one.
bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The record may be null; the tests below treat a null record as neither a shown folder nor a
// built image.
const CNodeData* RecordOf(const TreeNode& node) { return node.Data(); }

// Excluded folders, non-folders and nodes without a record get no entry on an index page.
bool IsShownSubFolder(const CNodeData* record) { return record && !record->Excluded && record->IsFolder(); }

// An image the folder's build made pictures of: a source that could not be
// read has none, and a cell showing it would show a missing picture.
bool IsBuiltImage(const CNodeData* record) {
  return record && !record->Excluded && !record->IsFolder() && !record->Unreadable;
}

// The same test FindFolderImage uses to tell a leaf folder from one shown as an index.
bool HasShownSubFolder(const TreeNode& folder) {
  for (size_t i = 0; i < folder.Count(); ++i)
    if (IsShownSubFolder(RecordOf(*folder.Item(i)))) return true;
  return false;
}

}  // namespace

// The folder-page settings are copied once per page; Columns may still be raised later by
// CollectSubFolders.
TRecursionHtml::TRecursionHtml(TRecursionExhibit& exhibit)
    : CHtmlFile(*exhibit.Project, exhibit.Images),
      LinkBar(exhibit.RecursionLinkBar()),
      Columns(exhibit.Project->FolderPageColumns),
      CaptionMode(exhibit.Project->FolderPageCaption),
      ShowAnnotation(exhibit.Project->FolderPageAnnotation),
      ShowThumbnails(exhibit.Project->FolderPageThumbnails),
      SimpleList(exhibit.Project->FolderPageSimpleList) {}

// CollectSubFolders must run before WritePage, which reads the vectors it fills and the clamped
// Columns.
bool TRecursionHtml::Write(const std::string& folderPath, TreeNode* node) {
  // When the file cannot be opened the method returns before any state is set or any markup is
  // written.
  if (!Open(PageFileName(folderPath, node->Level()), node)) return false;
  FolderPrefix = NodeData->GetOutputFolder(false) + "/";
  CollectSubFolders();
  WritePage();
  return true;
}

// Entries keep the tree's order, and FolderImages gets exactly one slot per entry, null when there
// is no image, so the two vectors stay index-aligned.
void TRecursionHtml::CollectSubFolders() {
  for (size_t i = 0; i < Node->Count(); ++i) {
    const TreeNode& child = *Node->Item(i);
    if (!IsShownSubFolder(RecordOf(child))) continue;
    SubFolders.push_back(RecordOf(child));
    FolderImages.push_back(FindFolderImage(child));
  }
  // A setting of 0 or less gives one column; WriteSimpleList divides by this value, so zero would
  // divide by zero.
  if (Columns < 1) Columns = 1;
}

// A folder with sub-folders gets an index page, and no engine builds the
// images lying in it: its picture must come from a folder below, whose
// thumbnails a nested build makes.
CNodeData* TRecursionHtml::FindFolderImage(const TreeNode& folder) {
  // Leaf case: the first built image in the tree's order.
  if (!HasShownSubFolder(folder)) {
    for (size_t i = 0; i < folder.Count(); ++i) {
      CNodeData* record = folder.Item(i)->Data();
      if (IsBuiltImage(record)) return record;
    }
    return nullptr;
  }
  // Index case: sub-folders are tried in order and any without an image is passed over; e.g. with
  // sub-folders B holding only unreadable images and C holding x, the result is x.
  for (size_t i = 0; i < folder.Count(); ++i) {
    const TreeNode& child = *folder.Item(i);
    if (!IsShownSubFolder(RecordOf(child))) continue;
    if (CNodeData* image = FindFolderImage(child)) return image;
  }
  return nullptr;
}

// The opening and closing DIVs nest as GS_EXHIBIT around GS_RECURDIV, which holds the prolog and
// the entries.
void TRecursionHtml::WritePage() {
  WriteHead(Project->PageTitle);
  WriteString("<BODY>", 1);
  WriteString("<DIV class=\"GS_EXHIBIT\">", 1);
  WriteBanner();
  // At the root with no host link the bar has no links, so it is left out entirely.
  if (LinkBar.HasLinks()) WriteString(LinkBar.GetMarkup(), 1);
  WriteString("<DIV class=\"GS_RECURDIV\">", 1);
  WriteProlog();
  // Exactly one layout is written, and either writes nothing when there are no sub-folders.
  if (SimpleList)
    WriteSimpleList();
  else
    WriteGrid();
  WriteString("</DIV>", 1);
  WriteFooter(*NodeData);
  WriteString("</DIV>", 1);
  WriteScript();
  WriteBodyEnd();
}

// Writes nothing unless the folder has its own text; the <P> separates the annotation from the
// caption only when both are present.
void TRecursionHtml::WriteProlog() {
  if (!HasFolderText) return;
  WriteString("<DIV ID=\"GID_CONPROLOG\" class=\"GS_RECUR_PROLOG_TEXT\">", 1);
  if (!FolderCaption.empty())
    WriteString(Format("<span ID=\"GID_CAPTION\" CLASS=\"GS_PROLOG_CAPTION\">%s</span>", FolderCaption), 1);
  if (!FolderAnnotation.empty()) {
    if (!FolderCaption.empty()) WriteString("<P>", 1);
    WriteString(Format("<span ID=\"GID_ANNOTATION\" CLASS=\"GS_PROLOG_ANNOTATION\">%s</span>", FolderAnnotation),
                1);
  }
  WriteString("</DIV>", 1);
}

// Rows of Columns cells each, the last row possibly shorter; e.g. 7 sub-folders in 3 columns give
// rows of 3, 3 and 1.
bool TRecursionHtml::WriteGrid() {
  if (SubFolders.empty()) return false;
  WriteString("<DIV class=\"GS_RECURTABLE\">", 1);
  const size_t columns = static_cast<size_t>(Columns);
  for (size_t first = 0; first < SubFolders.size(); first += columns) {
    WriteString("<DIV class=\"GS_RECURROW\">", 1);
    for (size_t entry = first; entry < first + columns && entry < SubFolders.size(); ++entry) WriteCell(entry);
    WriteString("</DIV>", 1);
  }
  WriteString("</DIV>", 1);
  return true;
}

// With thumbnails the picture is wrapped in the link, whose NAME is the image's key (empty when
// there is no image); the folder's text follows in the same cell.
void TRecursionHtml::WriteCell(size_t entry) {
  const CNodeData& folder = *SubFolders[entry];
  const CNodeData* image = FolderImages[entry];
  WriteString("<DIV CLASS=\"GS_RECURCELL\">", 1);
  if (ShowThumbnails) {
    WriteString(Format("<A HREF=\"%s\" NAME=\"%s\">", EscapeHtml(GetFolderLink(folder)),
                       image ? EscapeHtml(image->GetKey()) : std::string()),
                1);
    WriteThumbnail(image, entry);
    WriteString("</A>", 1);
  }
  WriteFolderText(folder, image);
  WriteString("</DIV>", 1);
}

// A sub-folder without any image to show keeps its link, without a picture.
// Where the leaves make no thumbnails, the display image stands in, drawn
// at the size its thumbnail would have.
void TRecursionHtml::WriteThumbnail(const CNodeData* image, size_t entry) {
  if (!image) return;
  // The id GID_RT<entry> is passed to the OnMouseOver and OnMouseOut handlers that WriteScript
  // writes.
  const std::string id = Format("GID_RT%d", entry);
  std::string size;
  // Width and height attributes are written only when the display image stands in, so that it is
  // drawn at thumbnail size.
  if (!Project->MakesThumbnails()) {
    const PixelSize thumbnail = image->GetThumbnailSize(true);
    size = Format(" WIDTH=\"%d\" HEIGHT=\"%d\"", thumbnail.Width, thumbnail.Height);
  }
  WriteString(Format("<IMG ID=\"%s\"CLASS=\"GS_RECURTHUMBNAIL\" OnMouseOver=\"OnMouseOver('%s')\" "
                     "OnMouseOut=\"OnMouseOut('%s')\" SRC=\"%s\"%s ALT=\"\">",
                     id, id, id, EscapeHtml(GetThumbnailUrl(*image)), size),
              1);
}

// Entries run down one cell per column, and the first count % columns cells take one more; e.g. 10
// sub-folders in 3 columns give cells of 4, 3 and 3, and 2 sub-folders in 3 columns give two cells
// of 1, the loop stopping once all entries are used.
bool TRecursionHtml::WriteSimpleList() {
  const size_t count = SubFolders.size();
  if (count == 0) return false;
  const size_t columns = static_cast<size_t>(Columns);
  const size_t perCell = count / columns;
  const size_t longCells = count % columns;
  WriteString("<DIV class=\"GS_RECURTABLE\">", 1);
  WriteString("<DIV ID=\"GS_RECURROW\" class=\"GS_RECURROW\">", 1);
  size_t entry = 0;
  for (size_t cell = 0; cell < columns && entry < count; ++cell) {
    const size_t end = entry + perCell + (cell < longCells ? 1 : 0);
    WriteString("<DIV CLASS=\"GS_RECURCELL\">", 1);
    // first marks where this cell began, so a <br> goes only between entries of the same cell.
    for (size_t first = entry; entry < end; ++entry) {
      if (entry > first) WriteString("<br>", 1);
      const CNodeData* image = FolderImages[entry];
      WriteString(Format("<A CLASS=\"GS_RECURCAPTIONLINK\" HREF=\"%s\" NAME=\"%s\">",
                         EscapeHtml(GetFolderLink(*SubFolders[entry])),
                         image ? EscapeHtml(image->GetKey()) : std::string()),
                  1);
      // A list entry shows text only; null keeps WriteFolderText from treating it as a picture
      // cell.
      WriteFolderText(*SubFolders[entry], nullptr);
      WriteString("</A>", 1);
    }
    WriteString("</DIV>", 1);
  }
  WriteString("</DIV>", 1);
  WriteString("</DIV>", 1);
  return true;
}

// With captions off both texts stay empty; in FolderName mode the folder's name replaces the
// caption text, but the annotation is still looked up by the folder's key.
void TRecursionHtml::WriteFolderText(const CNodeData& folder, const CNodeData* image) {
  std::string caption;
  std::string annotation;
  if (CaptionMode != FolderCaptionKind::None) {
    caption = Project->GetCaptionText(folder.GetKey());
    annotation = Project->GetAnnotationText(folder.GetKey());
    if (CaptionMode == FolderCaptionKind::FolderName) caption = folder.GetFolderName();
  }
  if (SimpleList)
    WriteListEntryText(folder, caption);
  else
    WriteCellText(folder, std::move(caption), std::move(annotation), image);
}

// An empty caption falls back to the folder's name, so every list link has visible text.
void TRecursionHtml::WriteListEntryText(const CNodeData& folder, const std::string& caption) {
  WriteString(EscapeHtml(caption.empty() ? folder.GetFolderName() : caption), 1);
}

void TRecursionHtml::WriteCellText(const CNodeData& folder, std::string caption, std::string annotation,
                                   const CNodeData* image) {
  // Without a thumbnail and without text a cell would have nothing to click, so the folder's name
  // is shown instead.
  if (caption.empty() && annotation.empty() && !ShowThumbnails) caption = folder.GetFolderName();
  const std::string link = EscapeHtml(GetFolderLink(folder));
  const std::string name = image ? EscapeHtml(image->GetKey()) : std::string();
  // When thumbnails are shown the picture already carries the link, so the caption is plain text;
  // otherwise the caption itself becomes the link.
  if (!caption.empty()) {
    if (ShowThumbnails) {
      WriteString("<span CLASS=\"GS_RECURCAPTION\">", 1);
      WriteString(EscapeHtml(caption), 1);
      WriteString("</span>", 1);
    } else {
      WriteString(Format("<A CLASS=\"GS_RECURCAPTIONLINK\" HREF=\"%s\" NAME=\"%s\">", link, name), 1);
      WriteString(EscapeHtml(caption), 1);
      WriteString("</A>", 1);
    }
  }
  // The annotation appears only when the setting is on and the text is non-empty, and it is always
  // shortened first.
  if (!ShowAnnotation || annotation.empty()) return;
  ShortenText(annotation);
  // The annotation becomes the link only when neither a picture nor a caption already carries it.
  if (ShowThumbnails || !caption.empty()) {
    WriteString("<P CLASS=\"GS_RECURANNOTATION\">", 1);
    WriteString(EscapeHtml(annotation), 1);
    WriteString("</P>", 1);
  } else {
    WriteString(Format("<A CLASS=\"GS_RECURANNOTATIONLINK\" HREF=\"%s\" NAME=\"%s\">", link, name), 1);
    WriteString(EscapeHtml(annotation), 1);
    WriteString("</A>", 1);
  }
}

void TRecursionHtml::ShortenText(std::string& text) {
  const size_t original = text.size();
  // Empty text returns at once and never gets " ...".
  if (original == 0) return;
  if (const size_t lineFeed = text.find('\n'); lineFeed != std::string::npos) text.resize(lineFeed);
  if (text.size() > kCellAnnotationLength) {
    // Searches back from byte 300 for the last break byte among the first 300 and cuts just after
    // it; e.g. a space at index 295 gives keep 296. When none of those bytes is a break byte,
    // nothing is cut by length.
    for (size_t keep = kCellAnnotationLength; keep >= 1; --keep) {
      if (!IsBreakByte(text[keep - 1])) continue;
      // A break byte may begin or continue a multi-byte character: the cut
      // then goes before that character, never through it.
      while (keep > 0 && IsContinuationByte(text[keep])) --keep;
      text.resize(keep);
      break;
    }
  }
  size_t first = 0;
  while (first < text.size() && IsBlankOrControl(text[first])) ++first;
  size_t end = text.size();
  while (end > first && IsBlankOrControl(text[end - 1])) --end;
  text = text.substr(first, end - first);
  // Any removal counts, trimming included; e.g. "abc " becomes "abc ...".
  if (text.size() < original) text += " ...";
}

// The sub-folder's page name comes from its output folder name and its tree level, is URL-encoded
// and is then passed through GeneratedLink.
std::string TRecursionHtml::GetFolderLink(const CNodeData& folder) const {
  return GeneratedLink(*Project, EncodeUrlPath(PageFileName(folder.GetOutputFolderName(), folder.Node->Level())));
}

std::string TRecursionHtml::GetThumbnailUrl(const CNodeData& image) const {
  const std::string file =
      Project->MakesThumbnails() ? image.GetThumbnailFileName() : image.GetDisplayImageFileName();
  std::string path = image.GetOutputFolder(false) + "/" + file;
  // Dropping this page's own folder makes the path relative; e.g. prefix "a/" and path "a/b/t.jpg"
  // give "b/t.jpg". A path outside the prefix is kept whole.
  if (path.starts_with(FolderPrefix)) path.erase(0, FolderPrefix.size());
  return GeneratedLink(*Project, EncodeUrlPath(path));
}

// The mouse-out template receives the project's selected-border width.
void TRecursionHtml::WriteScript() {
  WriteString(LoadStr(kScriptStart), 2);
  WriteString(LoadStr(kRecursionMouseOver), 2);
  WriteString(Format(LoadStr(kRecursionMouseOut), Project->SelectedBorderWidth), 1);
  WriteString(LoadStr(kScriptEnd), 1);
  WriteString(LoadStr(kNoScript), 1);
}

}  // namespace glx
