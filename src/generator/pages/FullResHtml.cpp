/*
 * Writes each folder's original-image page, and gives the folder's own pages the name, link and
 * opener script that reach it. Write gathers the folder's build images afresh and opens the page
 * through CHtmlFile. It then writes the head, the navigation row and the empty image and info
 * elements, followed by a script whose ImgData table holds one entry per image in FolderImages
 * order. Every text put into that table is escaped for a single-quoted script string.
 */
#include "generator/pages/FullResHtml.h"

#include "generator/pages/GeneratedPaths.h"
#include "generator/pages/HtmlEscape.h"
#include "model/project/Project.h"
#include "model/project/tree/BuildImages.h"
#include "model/project/tree/NodeData.h"
#include "model/project/tree/NodeTree.h"
#include "model/system/files/FileDates.h"
#include "model/system/files/PathText.h"
#include "platform/Format.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

namespace glx {

namespace {

// The image page's caption (CNodeData::GetCaptionText).
constexpr int kImagePagePlace = 1;

constexpr std::string_view kPageName = "goi~image.htm";

}  // namespace

std::string OriginalImagePageName(const CProject& project) { return project.ApplyHtmlExtension(kPageName); }

std::string OriginalImagePageLink(const CProject& project, const CNodeData& folder) {
  const std::string link = CHtmlFile::GetUpPath(folder.Node->Level(), '/') + folder.GetOriginalsFolder(true) +
                           OriginalImagePageName(project);
  return EncodeUrlPath(GeneratedLink(project, link));
}

std::string MakeOriginalImageOpener(const CProject& project, const CNodeData& folder) {
  return Format(LoadStr(kFullResOpenerScript), OriginalImagePageLink(project, folder));
}

TFullResHtml::TFullResHtml(CProject& project, const std::vector<CNodeData*>& images)
    : CHtmlFile(project, images) {}

TFullResHtml::~TFullResHtml() = default;

bool TFullResHtml::Write(TreeNode* node) {
  // Cleared on each call so that a second Write does not add one folder's images to another
  // folder's table.
  FolderImages.clear();
  // An image node is mapped to its folder, so writing for an image node writes its folder's page.
  TreeNode* folder = GetFolderNode(*node->Data());
  GetBuildImages(FolderImages, folder);
  // A page that cannot be opened is skipped, and the result stays true either way.
  if (Open(GetPageFileName(folder), folder)) WritePage();
  return true;
}

std::string TFullResHtml::GetPageFileName(const TreeNode* node) const {
  return node->Data()->GetOriginalsFolderPath(true) + OriginalImagePageName(*Project);
}

bool TFullResHtml::WritePage() {
  WriteHead(Project->PageTitle);
  WriteString("<BODY" + BodyHandler("onLoad", "PageLoaded") + ">", 1);
  WriteNavRow();
  // The image and the info cells are written empty; only the ImgData table carries values.
  WriteString("<IMG ID=\"GID_IMAGE\" SRC=\"\" ALT=\"\" >", 1);
  WriteInfoRows();
  WriteScript();
  WriteBodyEnd();
  return true;
}

void TFullResHtml::WriteNavRow() {
  WriteString("<DIV class=\"GS_OIROW\">", 1);
  WriteString("<div class=\"GS_CONIPNAVCELL\" style=\"cursor: pointer;\" onclick=\"javascript:window.close()\">"
              "Close</div>&nbsp&nbsp|&nbsp",
              1);
  WriteString("<div id=\"GID_CAPTION\" class=\"GS_CONIPNAVCELL\" ></div>", 1);
  WriteString("</DIV>", 1);
}

void TFullResHtml::WriteInfoRows() {
  static constexpr std::string_view kRows[] = {
      "<DIV style=\"cursor: pointer\" onclick=\"javascript:window.close()\">Close</div>",
      "<DIV class=\"GS_OICELLCAP\">File name:</DIV><DIV id=\"GID_FILENAME\" class=\"GS_OICELLINFO\"></DIV>",
      "<DIV class=\"GS_OICELLCAP\">Creation date:</DIV><DIV id=\"GID_CREATDATE\" class=\"GS_OICELLINFO\"></DIV>",
      "<DIV class=\"GS_OICELLCAP\">File size:</DIV><DIV id=\"GID_FILESIZE\" class=\"GS_OICELLINFO\"></DIV>",
      "<DIV class=\"GS_OICELLCAP\">Image dimensions:</DIV><DIV id=\"GID_DIMENSIONS\" "
      "class=\"GS_OICELLINFO\"></DIV>",
  };
  for (std::string_view row : kRows) {
    WriteString("<DIV class=\"GS_OIROW\">", 1);
    WriteString(row, 1);
    WriteString("</DIV>", 1);
  }
}

void TFullResHtml::WriteScript() {
  // The table is written after the load and display scripts and before the script end, inside the
  // same script element.
  WriteString(LoadStr(kScriptStart), 2);
  WriteString(LoadStr(kFullResOnLoadScript), 1);
  WriteString(LoadStr(kFullResDisplayScript), 1);
  WriteImageTable();
  WriteString(LoadStr(kScriptEnd), 2);
  WriteString(LoadStr(kNoScript), 1);
}

void TFullResHtml::WriteImageTable() {
  WriteString("var ImgData = new Array();", 1);
  // index counts from 0 in FolderImages order, giving the numbers the folder's pages pass to this
  // page.
  int32_t index = 0;
  for (const CNodeData* record : FolderImages) {
    // The copy lies beside the page, so its bare name is its address.
    const std::string source =
        EncodeUrlPath(GeneratedLink(*Project, FileNamePart(record->GetOriginalImagePath())));
    // The caption already comes as markup, so it gets script escaping only. The plain file name is
    // HTML-escaped first and then script-escaped.
    std::string caption = CaptionHtml(*record, kImagePagePlace);
    EscapeScriptText(caption);
    std::string fileName = EscapeHtml(record->GetFileName(1));
    EscapeScriptText(fileName);
    // When there is no creation date, the row gets an empty string.
    const std::string date = GetFileCreationDateText(record->GetSourcePath()).value_or("");
    // The source needs no script escaping, because EncodeUrlPath leaves no quote or backslash.
    // Size and dimensions hold only digits, commas and " x ". A row looks like ImgData[0] = new
    // Array('a.jpg', 'Sea', 'a.jpg', '1,024', '', '640 x 480');
    WriteString(Format("ImgData[%d] = new Array('%s', '%s', '%s', '%s', '%s', '%s');", index, source, caption,
                       fileName, GetFileSizeText(*record), date, GetDimensionsText(*record)),
                1);
    ++index;
  }
}

std::string TFullResHtml::GetFileSizeText(const CNodeData& record) { return FormatNumber(record.FileSize); }

std::string TFullResHtml::GetDimensionsText(const CNodeData& record) {
  return Format("%d x %d", record.Width, record.Height);
}

}  // namespace glx
