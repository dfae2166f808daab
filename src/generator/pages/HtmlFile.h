#pragma once
// The base of every page writer. It writes what all pages share: the page
// skeleton up to the end of the head, the banner, the footer with the hit
// counter and the product link, the back and host links and the script
// array of image data; it names the pages of folders. A writer of an
// exhibit kind opens its page, writes the head, its body (placing the
// banner, its link row and scripts), the footer and the body end.

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include "generator/pages/FileBase.h"
#include "model/project/text/PixelSize.h"

namespace glx {

class CProject;
class CNodeData;
class TreeNode;

// The program and version the GENERATOR meta element of every page names;
// set once before any page is written.
extern std::string GeneratorText;

// The clock whose local time the DATETIME element of a page states; null
// (the start) means the system's. Golden tests fix it; set it before any
// engine thread starts.
using PageClock = std::tm (*)();
void SetPageClock(PageClock clock);

// The file name of every folder page below the root, before the page
// extension is applied.
inline constexpr std::string_view kFolderPageName = "exhibit.htm";
inline constexpr std::string_view kStyleSheetName = "gss~styles.css";

// The start page as a file name, as stored: a folder part (which the
// properties dialog refuses) is dropped, so that no project can place its
// start page outside the exhibit folder.
std::string StartPageName(const CProject& project);

// The root page shows a hit counter: ShowHitCount is on and HitCountText
// holds "%s".
bool ShowsHitCountText(const CProject& project);

// The link back to the parent folder's page of a folder at depth (1 or more):
// ' <A CLASS="link" HREF="../page" TITLE="Back">Back</A>'.
std::string MakeBackLink(const CProject& project, int32_t depth);
// The link to the project's host address: '<A HREF="url">label</A>'.
std::string MakeHostLink(const CProject& project);

class CHtmlFile : public TFileBase {
 public:
  CHtmlFile(CProject& project, const std::vector<CNodeData*>& images);
  ~CHtmlFile() override = default;

  // Binds the writer to the page's folder node.
  void Init(TreeNode* node);
  // Init, then creates the page (its generated part lower-cased under
  // ForceLowerCase); false when the file cannot be created.
  bool Open(const std::string& path, TreeNode* node);

  // The page from the document type to "</HEAD>"; the title is plain text
  // and written HTML-escaped.
  void WriteHead(std::string_view title);
  virtual void WriteBanner();
  virtual void WriteFooter(const CNodeData& record);
  // True when the counter was written.
  bool WriteHitCounter(const CNodeData& record, bool leadingBreak);
  // The script element that runs the hit-counter script of the exhibit
  // root from a folder depth levels below it.
  std::string MakeHitCounterTag(int32_t depth, std::string_view dataName) const;
  void WriteProductLink();
  void WriteBodyEnd();
  // clearKind 1 left, 2 right, 3 all writes one clearing break first.
  void WriteBreaks(int32_t count, int32_t clearKind);
  void WriteBackLink(int32_t depth);
  void WriteHostLink();
  // The back link (below the root) or the host link; one "<br>" after it
  // and true when nothing follows it in the row. False when no link row
  // shows.
  bool WriteLinkRow(std::string_view following);
  // The script array ImgData of the images; the number of entries.
  int32_t WriteImageData();
  // The full path of the page of a folder at tree level `level`.
  virtual std::string PageFileName(std::string_view folderPath, int32_t level) const;
  bool HasHostLink() const;

  // 1234567 gives "1,234,567", -1234 "-1,234".
  static std::string FormatNumber(int64_t value);
  static std::string InsertThousands(std::string_view number);
  // ".." and the separator, n times.
  static std::string GetUpPath(int32_t n, char separator);
  // The record's caption for a place as HTML (CNodeData::GetCaption, no
  // fallback): the user's caption as it is, a file name escaped.
  static std::string CaptionHtml(const CNodeData& record, int place);
  // ` event="..."` for the BODY tag: calls the page script's function only
  // once it is defined, since leaving or stopping a page while it loads
  // fires the event before the script at the page's end has been read.
  static std::string BodyHandler(std::string_view event, std::string_view function);

 protected:
  TreeNode* Node = nullptr;
  CNodeData* NodeData = nullptr;
  CProject* Project;
  std::string FolderCaption;
  std::string FolderAnnotation;
  const std::vector<CNodeData*>& Images;
  bool HasFolderText = false;
  bool IsRoot = false;
  bool ShowsLinkRow = false;
  bool HasHostLinkFlag;
  bool ShowsProductLink = false;
  bool ShowsHitCounter = false;
  PixelSize LargestThumbnail;
};

}  // namespace glx
