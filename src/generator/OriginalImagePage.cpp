/*
 * Writes into a folder's originals folder one page for the folder's original images, plus that
 * folder's style sheet. The page holds navigation and info cells with fixed ids, an image with an
 * empty source, and a script block. The script block carries the string table's scripts and an
 * ImgData array of source, caption, file name, size, date and dimensions for each image. Other
 * pages link to it through OriginalImagePageLink and MakeOriginalImageOpener.
 */
#include "generator/OriginalImagePage.h"

#include "generator/CssColour.h"
#include "generator/ExhibitBase.h"
#include "generator/GeneratedPaths.h"
#include "generator/HtmlEscape.h"
#include "model/project/BuildImages.h"
#include "model/project/NodeData.h"
#include "model/project/NodeTree.h"
#include "model/project/Project.h"
#include "model/system/FileDates.h"
#include "platform/Format.h"
#include "platform/StringTable.h"

namespace glx {

namespace {

constexpr int32_t kRowRule = 1300;
constexpr int32_t kOnLoadScript = 1301;
constexpr int32_t kDisplayScript = 1302;
constexpr int32_t kOpenerScript = 1303;
constexpr int32_t kBodyRule = 1304;
constexpr int32_t kCaptionCellRule = 1305;
constexpr int32_t kInfoCellRule = 1306;
constexpr int32_t kNavCellRule = 1542;
constexpr int32_t kScriptStart = 1013;
constexpr int32_t kScriptEnd = 1014;
constexpr int32_t kNoScript = 1015;

// The image page's caption (CNodeData::GetCaptionText).
constexpr int kImagePagePlace = 1;

constexpr std::string_view kPageName = "goi~image.htm";

// The caption column is as wide as its longest caption.
constexpr std::string_view kWidestCaption = "Image dimensions:";
constexpr int32_t kInfoCellWidth = 400;

// Returns the text after the last '/', or the whole path without one: "a/b/c.jpg" gives "c.jpg".
std::string_view FileNamePart(std::string_view path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::string OriginalImagePageName(const CProject& project) { return project.ApplyHtmlExtension(kPageName); }

std::string OriginalImagePageLink(const CProject& project, const CNodeData& folder) {
  // The up-path for the folder's level, then the folder's originals folder and the page name.
  const std::string link = CHtmlFile::GetUpPath(folder.Node->Level(), '/') + folder.GetOriginalsFolder(true) +
                           OriginalImagePageName(project);
  // Lower-cased as the project asks before URL encoding.
  return EncodeUrlPath(GeneratedLink(project, link));
}

std::string MakeOriginalImageOpener(const CProject& project, const CNodeData& folder) {
  return Format(LoadStr(kOpenerScript), OriginalImagePageLink(project, folder));
}

TFullResHtml::TFullResHtml(CProject& project, const std::vector<CNodeData*>& images)
    : CHtmlFile(project, images) {}

TFullResHtml::~TFullResHtml() = default;

// folderPath is not used; the page's own path comes from the node. The result is true even when
// the file cannot be opened.
bool TFullResHtml::Write(std::string_view /*folderPath*/, TreeNode* node) {
  // Cleared so that a reused writer starts from this folder's images only.
  FolderImages.clear();
  TreeNode* folder = node;
  GetBuildImages(FolderImages, folder);
  if (Open(GetPageFileName(folder), folder)) WritePage();
  return true;
}

std::string TFullResHtml::GetPageFileName(const TreeNode* node) const {
  return node->Data()->GetOriginalsFolderPath(true) + OriginalImagePageName(*Project);
}

bool TFullResHtml::WritePage() {
  WriteHead(Project->PageTitle);
  WriteString("<BODY onLoad=\"onload()\">", 1);
  WriteNavRow();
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
  // The captions must stay in step with kWidestCaption, which sizes the caption column.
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
  WriteString(LoadStr(kScriptStart), 2);
  WriteString(LoadStr(kOnLoadScript), 1);
  WriteString(LoadStr(kDisplayScript), 1);
  WriteImageTable();
  WriteString(LoadStr(kScriptEnd), 2);
  WriteString(LoadStr(kNoScript), 1);
}

void TFullResHtml::WriteImageTable() {
  WriteString("var ImgData = new Array();", 1);
  // Each array index equals the image's position in FolderImages, from 0.
  int32_t index = 0;
  for (const CNodeData* record : FolderImages) {
    // The copy lies beside the page, so its bare name is its address.
    const std::string source =
        EncodeUrlPath(GeneratedLink(*Project, FileNamePart(record->GetOriginalImagePath())));
    // The caption, file name and date are escaped for the single-quoted script strings, the file
    // name after HTML escaping. The date is empty when the creation date cannot be read.
    std::string caption = record->GetCaptionText(kImagePagePlace, false, false);
    EscapeScriptText(caption);
    std::string fileName = EscapeHtml(record->GetFileName(1));
    EscapeScriptText(fileName);
    std::string date = GetFileCreationDateText(record->GetSourcePath()).value_or("");
    EscapeScriptText(date);
    WriteString(Format("ImgData[%d] = new Array('%s', '%s', '%s', '%s', '%s', '%s');", index, source, caption,
                       fileName, GetFileSizeText(*record), date, GetDimensionsText(*record)),
                1);
    ++index;
  }
}

// FileSize as FormatNumber prints it.
std::string TFullResHtml::GetFileSizeText(const CNodeData& record) { return FormatNumber(record.FileSize); }

std::string TFullResHtml::GetDimensionsText(const CNodeData& record) {
  // For example "800 x 600".
  return Format("%d x %d", record.Width, record.Height);
}

TFullResCss::TFullResCss(TExhibitBase& exhibit) : TCssFileBase(exhibit) {}

TFullResCss::~TFullResCss() = default;

// When the sheet cannot be opened, nothing is written and the result is false.
bool TFullResCss::Write(CNodeData& node) {
  if (!Open(node)) return false;
  WriteHeaderComment();
  WriteRules();
  return true;
}

bool TFullResCss::Open(CNodeData& node) {
  Folder = &node;
  // The depth and root flag come from the node's level, and the layout is calculated before the
  // file opens.
  Depth = node.Node->Level();
  IsRoot = Depth == 0;
  CalculateLayout();
  return TFileBase::Open(
      GeneratedPath(*Project, node.GetOriginalsFolderPath(true) + std::string(kStyleSheetName)));
}

void TFullResCss::CalcExhibitWidth() { ExhibitSize.Width = GetGroupWidth(); }

void TFullResCss::WriteRules() {
  const CHtmlFont& font = Project->LinkFont;
  // The sheet lies one folder further from the exhibit root than the
  // folder's own pages.
  WriteString(Format(LoadStr(kBodyRule), font.FamilyCss(), font.Size, CssColour(font.Colour),
                     GetBackgroundCss(kExhibitBackground, "../")),
              1);
  WriteString(LoadStr(kRowRule), 1);
  // The width of "Image dimensions:" in the link font. The info cell rule receives it plus 8, so
  // 120 gives 128, together with kInfoCellWidth.
  const int32_t captionWidth = font.GetTextExtent(kWidestCaption).Width;
  WriteString(Format(LoadStr(kCaptionCellRule), captionWidth, 4, 4, 4, 8, 2, 2, 2, 2), 1);
  WriteString(Format(LoadStr(kInfoCellRule), captionWidth + 8, kInfoCellWidth, 4, 4, 4, 4, 2, 2, 2, 2), 1);
  // The nav cell rule receives the link font's text height.
  WriteString(Format(LoadStr(kNavCellRule), font.GetTextHeight()), 1);
}

}  // namespace glx
