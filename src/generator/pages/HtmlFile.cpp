/*
 * Writes the shared parts of every generated HTML page and the helpers that build links,
 * hit-counter markup and numbers for them. A page writer calls Open (which runs Init) before any
 * Write method: Init binds the writer to a folder node and sets the flags the later writes read,
 * namely IsRoot, ShowsLinkRow, ShowsProductLink and ShowsHitCounter. WriteHead takes its date and
 * time from a clock that SetPageClock can replace. User text for the hit counter is filled in by a
 * local parser, so the formatter never sees it as a template.
 */
#include "generator/pages/HtmlFile.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <optional>

#include "generator/pages/GeneratedPaths.h"
#include "generator/pages/HtmlEscape.h"
#include "model/project/Project.h"
#include "model/project/tree/NodeData.h"
#include "model/project/tree/NodeTree.h"
#include "model/system/DateText.h"
#include "model/system/Version.h"
#include "model/system/files/FileDates.h"
#include "model/system/files/PathText.h"
#include "platform/Format.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

namespace glx {

// Built during static initialisation from kVersionText and written into each page's GENERATOR
// element by WriteHead.
std::string GeneratorText = "Glimmerax, " + std::string(kVersionText);

namespace {

// Where a node's caption is shown (CNodeData::GetCaptionText).
constexpr int kImagePagePlace = 1;

// Atomic, so SetPageClock and Now may run on different threads; the null start value selects the
// system clock.
std::atomic<PageClock> pageClock{nullptr};

// Returns the installed clock's time when one is set; otherwise the system time converted to local
// time with POSIX localtime_r.
std::tm Now() {
  if (const PageClock clock = pageClock.load()) return clock();
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  return local;
}

constexpr std::string_view kHitCounterScript = "g~hit_count/_g~counter.pl";
constexpr std::string_view kHitCountData = "g~hits.txt";

// The user's hit-count text with the counter element where its text
// directive stands, read as the formatter reads a template with one text
// argument: "%%" is one percent sign, and exactly one directive of kind s,
// with an optional '-', width and precision (at most that many bytes), takes
// the element. Any other directive, a second one or none gives nothing. The
// user's text never reaches the formatter itself.
std::optional<std::string> FillHitCountText(std::string_view text, std::string_view element) {
  // The number lambda stops reading digits once the value passes this limit, so an overlong digit
  // run cannot overflow; the check below then rejects it.
  constexpr size_t kLargestWidth = 99999;  // the formatter refuses larger ones
  auto number = [&](size_t& at) {
    size_t value = 0;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9' && value <= kLargestWidth) {
      value = value * 10 + static_cast<size_t>(text[at++] - '0');
    }
    return value;
  };
  std::string out;
  bool used = false;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out += text[i];
      continue;
    }
    if (i + 1 < text.size() && text[i + 1] == '%') {
      out += '%';
      ++i;
      continue;
    }
    // A single '%' opens a directive. For example, "Hits: %5s" with element "abc" reads width 5
    // and no precision, giving "Hits:   abc"; "%-.2s" gives "ab"; a '%' at the end of the text, or
    // "%d", rejects the whole text.
    size_t at = i + 1;
    const bool left = at < text.size() && text[at] == '-';
    if (left) ++at;
    const size_t width = number(at);
    size_t precision = std::string_view::npos;
    if (at < text.size() && text[at] == '.') precision = number(++at);
    if (used || width > kLargestWidth || (precision != std::string_view::npos && precision > kLargestWidth) ||
        at >= text.size() || (text[at] != 's' && text[at] != 'S')) {
      return std::nullopt;
    }
    // A precision of npos keeps the whole element; a width larger than the shown part pads it with
    // spaces, on the right when '-' was given and on the left otherwise.
    const std::string_view shown = element.substr(0, precision);
    const std::string pad(width > shown.size() ? width - shown.size() : 0, ' ');
    out += left ? std::string(shown) + pad : pad + std::string(shown);
    used = true;
    // Moves i to the 's', and the loop's ++i steps past it.
    i = at;
  }
  // Text with no directive is rejected, so a counter never silently disappears from text that was
  // meant to show it.
  if (!used) return std::nullopt;
  return out;
}

}  // namespace

// Only the file part survives: "sub\start.htm" becomes "start.htm" once the backslashes are turned
// into forward slashes.
std::string StartPageName(const CProject& project) {
  return std::string(FileNamePart(ToForwardSlashes(project.StartPage)));
}

void SetPageClock(PageClock clock) { pageClock.store(clock); }

// This test only looks for "%s"; FillHitCountText can still reject the text, and then no counter
// is written.
bool ShowsHitCountText(const CProject& project) {
  return project.ShowHitCount && project.HitCountText.find("%s") != std::string::npos;
}

// The link goes up one folder. At depth 1 the parent is the root, so it names the start page;
// deeper, it names the folder page with the project's HTML extension applied.
std::string MakeBackLink(const CProject& project, int32_t depth) {
  const std::string page =
      depth > 1 ? project.ApplyHtmlExtension(kFolderPageName) : StartPageName(project);
  return Format(" <A %s HREF=\"../%s\" TITLE=\"Back\">%s</A>", "CLASS=\"link\"",
                EscapeHtml(EncodeUrlPath(GeneratedLink(project, page))), "Back");
}

std::string MakeHostLink(const CProject& project) {
  return Format("<A HREF=\"%s\">%s</A>", EscapeHtml(EncodeUrl(project.HostLinkUrl)),
                project.HostLinkLabel);
}

// HasHostLinkFlag is computed through Project, which the header declares earlier, so Project is
// already set when it runs.
CHtmlFile::CHtmlFile(CProject& project, const std::vector<CNodeData*>& images)
    : Project(&project),
      Images(images),
      HasHostLinkFlag(HasHostLink()),
      LargestThumbnail(project.GetMaxThumbnailSize(images)) {}

// The folder caption and annotation are cleared first, so a writer that is reused for another node
// carries no text over from the previous one. At the root the link row shows only when a host link
// exists.
void CHtmlFile::Init(TreeNode* node) {
  Node = node;
  NodeData = node->Data();
  IsRoot = node->Level() == 0;
  ShowsLinkRow = !IsRoot || HasHostLinkFlag;
  ShowsProductLink = IsRoot && Project->IncludeProductLink;
  FolderCaption.clear();
  FolderAnnotation.clear();
  if (NodeData->IsFolder()) {
    FolderCaption = Project->GetImageCaptionHtml(NodeData->GetKey());
    FolderAnnotation = Project->GetImageAnnotationHtml(NodeData->GetKey());
  }
  HasFolderText = !FolderCaption.empty() || !FolderAnnotation.empty();
  ShowsHitCounter = IsRoot && ShowsHitCountText(*Project);
}

bool CHtmlFile::Open(const std::string& path, TreeNode* node) {
  Init(node);
  return TFileBase::Open(GeneratedPath(*Project, path));
}

void CHtmlFile::WriteHead(std::string_view title) {
  // If the date or time picture comes out empty, a single space is written in its place.
  const std::tm now = Now();
  std::string date = FormatDatePicture("MMMM d',' yyyy", now);
  std::string time = FormatTimePicture(kDefaultTimePicture, now);
  if (date.empty()) date = " ";
  if (time.empty()) time = " ";
  WriteString(LoadStr(kDocType), 1);
  WriteString(LoadStr(kHtmlHead), 2);
  // A title is text, never markup: "&" or "<" in it must not break the head.
  WriteString(Format(LoadStr(kTitle), EscapeHtml(title)), 1);
  WriteString(LoadStr(kContentType), 1);
  WriteString(Format(LoadStr(kGenerator), GeneratorText, ""), 1);
  WriteString(Format(LoadStr(kDateTime), date, time), 1);
  WriteString(Format(LoadStr(kStyleSheetLink), kStyleSheetName), 1);
  WriteString(LoadStr(kHeadEnd), 1);
}

void CHtmlFile::WriteBanner() {
  if (!Project->IncludeBanner || Project->IsBannerEmpty()) return;
  WriteString("<DIV ID=\"GID_BANNER\" class=\"GS_BANNER\">", 1);
  WriteString(Project->RtfToHtml(Project->BannerText, Project->BannerFont), 1);
  WriteString("</DIV>", 1);
}

void CHtmlFile::WriteFooter(const CNodeData& record) {
  // The product link is decided from the record's own level, while the hit counter uses the
  // ShowsHitCounter flag set by Init.
  const bool product = record.Node->Level() == 0 && Project->IncludeProductLink;
  const bool footer = Project->IncludeFooter && !Project->IsFooterEmpty();
  // With nothing to show, no empty footer DIV is written.
  if (!footer && !product && !ShowsHitCounter) return;
  WriteString("<DIV class=\"GS_FOOTER\">", 1);
  bool wrote = false;
  if (footer) {
    const std::string html = Project->RtfToHtml(Project->FooterText, Project->FooterFont);
    WriteString(html, 1);
    wrote = !html.empty();
  }
  // Parts are written in this order: footer text, hit counter, product link. A "<br>" goes before
  // a later part only when an earlier part wrote something.
  if (ShowsHitCounter && WriteHitCounter(record, wrote)) wrote = true;
  if (product) {
    if (wrote) WriteString("<br>", 0);
    WriteProductLink();
  }
  WriteString("</DIV>", 1);
}

// Depth 0 is correct here because ShowsHitCounter is only set on the root page, so the counter
// script path starts at the root folder.
bool CHtmlFile::WriteHitCounter(const CNodeData& record, bool leadingBreak) {
  // A text the formatter would refuse shows no counter at all, rather than
  // an element left open in the middle of the footer.
  const std::optional<std::string> text =
      FillHitCountText(Project->HitCountText, MakeHitCounterTag(0, record.GetRelativePath(false)));
  if (!text) return false;
  if (leadingBreak) WriteString("<br>", 0);
  WriteString(Format("<span CLASS=\"%s\">", "GS_EXHIBITHITS"), 1);
  WriteString(*text, 0);
  WriteString("</span>", 1);
  return true;
}

std::string CHtmlFile::MakeHitCounterTag(int32_t depth, std::string_view dataName) const {
  // An empty name falls back to the shared data file. Slashes, backslashes and spaces become '_':
  // "sub dir/a.htm" becomes "sub_dir_a.htm".
  std::string data(dataName.empty() ? kHitCountData : dataName);
  for (char& c : data) {
    if (c == '\\' || c == '/' || c == ' ') c = '_';
  }
  const std::string script = EncodeUrlPath(GetUpPath(depth, '/') + std::string(kHitCounterScript));
  return Format("<script type=\"text/javascript\" src=\"%s?datafile=%s\"></script>", script,
                EncodeQueryValue(data));
}

void CHtmlFile::WriteProductLink() { WriteString(Format(LoadStr(kProductLink), "GS_GLINK"), 1); }

void CHtmlFile::WriteBodyEnd() { WriteString("</BODY>\r\n</HTML>", 1); }

// The clearing break counts as one of the count breaks: count 2 with clearKind 3 writes the "all"
// break and one "<br>". With count 0, the clearing break is still written.
void CHtmlFile::WriteBreaks(int32_t count, int32_t clearKind) {
  static constexpr std::string_view kClearing[] = {"<BR CLEAR=\"left\">", "<BR CLEAR=\"right\">",
                                                   "<BR CLEAR=\"all\">"};
  if (clearKind >= 1 && clearKind <= 3) {
    WriteString(kClearing[clearKind - 1], 1);
    --count;
  }
  for (int32_t i = 0; i < count; ++i) WriteString("<br>", 0);
}

void CHtmlFile::WriteBackLink(int32_t depth) { WriteString(MakeBackLink(*Project, depth), 1); }

void CHtmlFile::WriteHostLink() { WriteString(MakeHostLink(*Project), 1); }

// At the root ShowsLinkRow already requires a host link, so that branch always writes one; below
// the root the back link uses the node's level as its depth.
bool CHtmlFile::WriteLinkRow(std::string_view following) {
  if (!ShowsLinkRow) return false;
  if (IsRoot) {
    if (HasHostLinkFlag) WriteHostLink();
  } else {
    WriteBackLink(Node->Level());
  }
  if (!following.empty()) return false;
  WriteBreaks(1, 0);
  return true;
}

// Each entry holds the index, the encoded source URL, the caption and the annotation. The file
// date is appended only to a caption that is not empty, and "<P>" separates the annotation from a
// caption that exists.
int32_t CHtmlFile::WriteImageData() {
  WriteString("var ImgData = new Array();", 1);
  int32_t index = 0;
  for (const CNodeData* record : Images) {
    std::string caption = CaptionHtml(*record, kImagePagePlace);
    if (!caption.empty()) {
      EscapeScriptText(caption);
      if (Project->CaptionWithFileDate) {
        caption += "<br>" + GetFileCreationDateText(record->GetSourcePath()).value_or("");
      }
    }
    std::string annotation = Project->GetImageAnnotationHtml(record->GetKey());
    if (!annotation.empty()) {
      EscapeScriptText(annotation);
      if (!caption.empty()) annotation = "<P>" + annotation;
    }
    const std::string source =
        EncodeUrlPath(GeneratedLink(*Project, record->GetDisplayImageFileName()));
    WriteString(Format("ImgData[%d] = new Array(%d, '%s', '%s', '%s');", index, index, source,
                       caption, annotation),
                1);
    ++index;
  }
  return index;
}

// Level 0 names the start page and any other level names the folder page, both with the HTML
// extension applied, under folderPath with a trailing backslash.
std::string CHtmlFile::PageFileName(std::string_view folderPath, int32_t level) const {
  const std::string page = level == 0 ? StartPageName(*Project) : std::string(kFolderPageName);
  return AddTrailingBackslash(folderPath) + Project->ApplyHtmlExtension(page);
}

bool CHtmlFile::HasHostLink() const { return Project->HasHostLink(); }

std::string CHtmlFile::FormatNumber(int64_t value) { return InsertThousands(std::to_string(value)); }

// The sign is kept in front and commas are placed by counting back from the decimal point:
// "-1234567.5" gives first 1 and point 8, so commas go before the '2' and the '5', giving
// "-1,234,567.5".
std::string CHtmlFile::InsertThousands(std::string_view number) {
  const size_t first = !number.empty() && (number[0] == '-' || number[0] == '+') ? 1 : 0;
  const size_t point = std::min(number.find('.'), number.size());
  std::string out(number.substr(0, first));
  for (size_t i = first; i < point; ++i) {
    if (i > first && (point - i) % 3 == 0) out += ',';
    out += number[i];
  }
  out += number.substr(point);
  return out;
}

// A caption that comes from the file name is HTML-escaped; a caption the user typed is passed on
// unchanged as HTML.
std::string CHtmlFile::CaptionHtml(const CNodeData& record, int place) {
  CNodeData::Caption caption = record.GetCaption(place, false, false);
  return caption.IsName ? EscapeHtml(caption.Text) : std::move(caption.Text);
}

// BodyHandler("onUnload", "Stop") gives ` onUnload="if (window.Stop) Stop()"`.
std::string CHtmlFile::BodyHandler(std::string_view event, std::string_view function) {
  return Format(" %s=\"if (window.%s) %s()\"", event, function, function);
}

// GetUpPath(2, '/') gives "../../"; n of 0 or less gives an empty string.
std::string CHtmlFile::GetUpPath(int32_t n, char separator) {
  std::string out;
  for (int32_t i = 0; i < n; ++i) {
    out += "..";
    out += separator;
  }
  return out;
}

}  // namespace glx
