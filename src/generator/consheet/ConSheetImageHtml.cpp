/*
 * Writes a contact-sheet folder's image page, one per folder under a fixed name whatever the tree
 * depth. WriteBody writes the image-window bar and empty image, caption and annotation elements,
 * laid out by the project's float and position settings. WriteScript then writes the script with
 * the data of every image, from WriteImageData. On a paged sheet the script also gets a Back link
 * to the sheet page, built from the folder path that Write stores before the body is written.
 */
#include "generator/consheet/ConSheetImageHtml.h"

#include "generator/consheet/ConSheetExhibit.h"
#include "generator/pages/FullResHtml.h"
#include "generator/pages/GeneratedPaths.h"
#include "generator/pages/HtmlEscape.h"
#include "model/project/Project.h"
#include "model/project/tree/NodeData.h"
#include "model/project/tree/NodeTree.h"
#include "model/system/files/PathText.h"
#include "platform/Format.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

namespace glx {

namespace {

// The project's page extension is applied to this name by ConImagePageName.
constexpr std::string_view kImagePageName = "gip~cs.htm";

// The source, caption and annotation are empty in the markup; only the script can fill them.
constexpr std::string_view kImageElement =
    "<IMG ID=\"GID_IMAGE\" CLASS=\"GS_IMG\" SRC=\"\" ALT=\"\" onClick=\"NextImage()\">";
constexpr std::string_view kCaptionElement = "<DIV ID=\"GID_CAPTION\" CLASS=\"GS_IMG_CAPTION\"></DIV>";
constexpr std::string_view kAnnotationElement = "<DIV ID=\"GID_ANNOTATION\" CLASS=\"GS_IMG_ANNOTATION\"></DIV>";

// A link as a single-quoted script string holds it.
std::string ScriptLink(std::string_view link) {
  std::string text = EncodeUrlPath(link);
  EscapeScriptText(text);
  return text;
}

}  // namespace

std::string ConImagePageName(const CProject& project) { return project.ApplyHtmlExtension(kImagePageName); }

std::string ConImagePageLink(const CProject& project) {
  return EncodeUrlPath(GeneratedLink(project, ConImagePageName(project)));
}

TConImagePage::TConImagePage(TConExhibit& exhibit) : CHtmlFile(*exhibit.Project, exhibit.Images), Exhibit(&exhibit) {}

std::string TConImagePage::PageFileName(std::string_view folderPath) const {
  return AddTrailingBackslash(folderPath) + ConImagePageName(*Project);
}

bool TConImagePage::Write(std::string_view folderPath, TreeNode* node) {
  // Stored first because SheetPageLink, called while the script is written, reads it.
  FolderPath = folderPath;
  if (!Open(PageFileName(folderPath), node)) return true;
  WriteBody();
  return true;
}

void TConImagePage::WriteBody() {
  WriteHead(Project->PageTitle);
  std::string tag = "<BODY" + BodyHandler("onload", "PageLoaded");
  // PageLoaded is always hooked; PageUnloaded only when originals are linked.
  if (Project->LinkOriginalImage) tag += BodyHandler("onunload", "PageUnloaded");
  WriteString(tag + ">", 1);
  WriteString("<DIV class=\"GS_CONIPEXHIBIT\">", 1);
  WriteString(Exhibit->ImageWindowBar->GetMarkup(), 1);
  WriteImageText();
  WriteString("</DIV>", 1);
  WriteScript();
  WriteBodyEnd();
}

void TConImagePage::WriteImageText() {
  // A floating image goes inside the text block as one element set, whatever ImagePosition says.
  if (Project->ImageFloat != ImageFloatKind::None) {
    WriteFloatBlock();
    return;
  }
  const Placement position = Project->ImagePosition;
  // Right and Below put the text block first in the markup; any other position puts the image
  // block first.
  if (position == Placement::Right || position == Placement::Below) {
    WriteTextBlock();
    WriteImageBlock();
  } else {
    WriteImageBlock();
    WriteTextBlock();
  }
}

void TConImagePage::WriteImageBlock() {
  WriteString("<DIV ID=\"GID_IMGGRP\" class=\"GS_IMGGRP\">", 1);
  WriteString(kImageElement, 1);
  WriteString("</DIV>", 1);
}

void TConImagePage::WriteTextBlock() {
  WriteString("<DIV ID=\"GID_TEXT\" class=\"GS_IMGTEXT\">", 1);
  WriteString(kCaptionElement, 1);
  WriteString(kAnnotationElement, 1);
  WriteString("</DIV>", 1);
}

void TConImagePage::WriteFloatBlock() {
  WriteString("<DIV ID=\"GID_TEXT\" class=\"GS_IMGTEXT\">", 1);
  WriteString(kImageElement, 1);
  WriteString(kCaptionElement, 1);
  WriteString(kAnnotationElement, 1);
  WriteString("</DIV>", 1);
}

std::string TConImagePage::SheetPageLink() const {
  // The sheet page's name for this node's level; only its file-name part goes into the link.
  const std::string path = CHtmlFile::PageFileName(FolderPath, Node->Level());
  return ScriptLink(GeneratedLink(*Project, FileNamePart(path)));
}

void TConImagePage::WriteScript() {
  const bool paged = Project->GetMaxThumbnailsPerPage() > 0;
  const bool separate = Project->SeparateImageWindow;
  WriteString(LoadStr(kScriptStart), 2);
  if (paged) {
    WriteString(LoadStr(kConImagePagedOnload), 2);
    WriteString(Format(LoadStr(kConImageBack), SheetPageLink()), 2);
  } else {
    WriteString(LoadStr(kConImageOnload), 2);
  }
  // Only a separate window calls ShowSelected(nCurNdx) in the display code; otherwise a single
  // space fills the template's slot.
  WriteString(Format(LoadStr(kConImageDisplay), separate ? "\n  ShowSelected(nCurNdx)\n" : " "), 1);
  if (separate) WriteString(LoadStr(kConImageCloseWindow), 1);
  for (const int32_t id : {kConImageFirst, kConImagePrevious, kConImageNext, kConImageLast, kConImageGetDataNdx}) {
    WriteString(LoadStr(id), 1);
  }
  WriteString(LoadStr(paged ? kConImageShowNofNPaged : kConImageShowNofN), 1);
  if (separate) WriteString(LoadStr(kConImageShowSelected), 1);
  if (Project->LinkOriginalImage) WriteString(MakeOriginalImageOpener(*Project, *NodeData), 2);
  const int32_t entries = WriteImageData();
  // The state takes the last index and the span stepped through: 30 images with 12 per page give
  // 29 and 12, and unpaged they give 29 and 30.
  WriteString(Format(LoadStr(kConImageState), entries - 1, paged ? Project->GetMaxThumbnailsPerPage() : entries), 2);
  if (paged) WriteString(LoadStr(kConImageArgArray), 0);
  WriteString(LoadStr(kScriptEnd), 1);
  WriteString(LoadStr(kNoScript), 1);
}

}  // namespace glx
