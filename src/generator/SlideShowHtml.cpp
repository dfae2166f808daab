/*
 * Writes the slide show's start page. Write opens the file, decides whether the host link and the
 * audio are used, then WriteBody emits the head, banner, optional link bar, prolog, slide group,
 * footer and script. The script is put together from string-table pieces in a fixed order, with
 * the init piece filled from the project's timings, colours and the control bar's labels. HasAudio
 * is set in Write before WriteBody and WriteScript read it.
 */
#include "generator/SlideShowHtml.h"

#include <sys/stat.h>

#include "generator/CssValues.h"
#include "model/system/FileCopies.h"
#include "generator/HtmlEscape.h"
#include "generator/SlideShowControlBar.h"
#include "generator/SlideShowExhibit.h"
#include "generator/SlideShowImageGroup.h"
#include "model/project/NodeData.h"
#include "model/project/Project.h"
#include "model/system/PathText.h"
#include "platform/Format.h"
#include "platform/StringTable.h"

namespace glx {
namespace {

constexpr int32_t kMouseOver = 2121;
constexpr int32_t kOnLoad = 2122;
constexpr int32_t kOnLoadWithAudio = 2123;
constexpr int32_t kImageClick = 2124;
constexpr int32_t kSetFontColour = 2125;
constexpr int32_t kMouseOut = 2126;
constexpr int32_t kShowNext = 2130;
constexpr int32_t kShowPrev = 2131;
constexpr int32_t kShowFirst = 2132;
constexpr int32_t kShowLast = 2133;
constexpr int32_t kToggle = 2134;
constexpr int32_t kShowImageFiltered = 2135;
constexpr int32_t kSlideImage = 2136;
constexpr int32_t kScriptStart = 2164;
constexpr int32_t kScriptEnd = 2165;
constexpr int32_t kVariables = 2176;
constexpr int32_t kInit = 2177;
constexpr int32_t kAudioSize = 2178;
constexpr int32_t kBlendImage = 2179;
constexpr int32_t kSetOpacity = 2180;
constexpr int32_t kShowImageBlended = 2181;
constexpr int32_t kFilterDelay = 2184;
constexpr int32_t kBlendDelay = 2185;

// True only for an existing regular file; a directory or a failing stat gives false. stat follows
// symbolic links.
bool IsFile(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// Takes its own copy, escapes it for script text and returns it.
std::string ScriptText(std::string text) {
  EscapeScriptText(text);
  return text;
}

// The stored colour is signed; its bits are passed on as unsigned to CssColour.
uint32_t ScriptColour(int32_t colour) { return CssColour(static_cast<uint32_t>(colour)); }

}  // namespace

TSlideShowHtml::TSlideShowHtml(TSlideExhibit& exhibit, MissingAudioNotice missingAudio)
    : CHtmlFile(*exhibit.Project, exhibit.Images),
      Exhibit(&exhibit),
      CtrlBar(exhibit.CtrlBar.get()),
      missingAudio_(std::move(missingAudio)) {}

// The page index is ignored: the slide show has one page, the start page inside the folder.
std::string TSlideShowHtml::PageFileName(std::string_view folderPath, int32_t) const {
  return AddTrailingBackslash(folderPath) + StartPageName(*Project);
}

bool TSlideShowHtml::Write(const std::string& folderPath, TreeNode* node) {
  if (!Open(PageFileName(folderPath, 0), node)) return false;
  const CProject& p = *Project;
  // The host link is shown only when it is enabled and both its URL and its label are non-empty.
  ShowHostLink = p.IncludeHostLink && !p.HostLinkUrl.empty() && !p.HostLinkLabel.empty();
  HasAudio = !p.SlideAudioFile.empty();
  if (HasAudio) {
    // A missing audio file is reported once through the callback, if one was given, and audio is
    // turned off on both the page and the control bar, so neither the script nor the bar refers to
    // it.
    if (IsFile(p.SlideAudioFile)) {
      CopyAudioFile();
    } else {
      if (missingAudio_) missingAudio_(p.SlideAudioFile);
      HasAudio = false;
      CtrlBar->HasAudio = false;
    }
  }
  WriteBody();
  return true;
}

// An existing copy is kept as it is, even when the source has changed; a
// copy that fails leaves the page linking to nothing, as it always has.
void TSlideShowHtml::CopyAudioFile() const {
  CopyFileTo(Project->SlideAudioFile, JoinPath(Project->ExhibitFolder, SlideAudioCopyName(*Project)), true);
}

void TSlideShowHtml::WriteBody() {
  WriteHead(Project->PageTitle);
  // The body's onload handler calls the OnLoad function the script defines.
  WriteString("<BODY" + BodyHandler("onload", "OnLoad") + ">", 1);
  WriteString("<DIV class=\"GS_EXHIBIT\">", 1);
  WriteBanner();
  if (ShowHostLink) WriteString(Exhibit->LinkBar->GetMarkup(), 1);
  WriteProlog();
  WriteString(Exhibit->SlideGroup().GetMarkup(), 1);
  WriteFooter(*NodeData);
  WriteString("</DIV>", 1);
  WriteScript();
  WriteBodyEnd();
}

void TSlideShowHtml::WriteProlog() {
  // Writes nothing without folder text; a paragraph tag separates caption and annotation only when
  // both are present.
  if (!HasFolderText) return;
  WriteString("<DIV class=\"GS_PROLOG_TEXT\">", 1);
  if (!FolderCaption.empty()) WriteString(Format("<DIV CLASS=\"GS_PROLOG_CAPTION\">%s</DIV>", FolderCaption), 1);
  if (!FolderAnnotation.empty()) {
    if (!FolderCaption.empty()) WriteString("<P>", 1);
    WriteString(Format("<DIV CLASS=\"GS_PROLOG_ANNOTATION\">%s</DIV>", FolderAnnotation), 1);
  }
  WriteString("</DIV>", 1);
}

void TSlideShowHtml::WriteScript() {
  const CProject& p = *Project;
  WriteString(LoadStr(kScriptStart), 1);
  WriteString(LoadStr(kVariables), 1);
  WriteString(LoadStr(HasAudio ? kOnLoadWithAudio : kOnLoad), 1);
  // Tenths of a second times 100 give milliseconds, so 50 becomes 5000. Image count minus one is
  // the last index, computed in 64 bits so that an empty list gives -1 instead of wrapping.
  WriteString(Format(LoadStr(kInit), p.SlideDurationTenths * 100, static_cast<int64_t>(Images.size()) - 1,
                     CssColour(p.SlideShowFont.Colour), ScriptColour(p.SlideInactiveColour),
                     ScriptColour(p.SlideMouseoverColour), ScriptText(CtrlBar->GetPauseLabel()),
                     ScriptText(CtrlBar->GetResumeLabel())),
              1);
  // Cross-browser blending uses the transition time in milliseconds; the filtered form gets the
  // fixed values 1000 and 3000.
  if (p.SlideCrossBrowserBlend)
    WriteString(Format(LoadStr(kBlendDelay), p.SlideTransitionTenths * 100), 1);
  else
    WriteString(Format(LoadStr(kFilterDelay), 1000, 3000), 1);
  if (HasAudio) WriteString(Format(LoadStr(kAudioSize), CtrlBar->AudioSize.Width, CtrlBar->AudioSize.Height), 1);
  WriteString("}", 0);
  // These shared handlers are written in this order in both transition modes.
  for (const int32_t piece : {kSetFontColour, kMouseOver, kMouseOut, kShowNext, kShowPrev, kShowFirst, kShowLast,
                              kImageClick})
    WriteString(LoadStr(piece), 1);
  // Blending needs three functions, the filtered mode one.
  if (p.SlideCrossBrowserBlend) {
    WriteString(LoadStr(kShowImageBlended), 1);
    WriteString(LoadStr(kBlendImage), 1);
    WriteString(LoadStr(kSetOpacity), 1);
  } else {
    WriteString(LoadStr(kShowImageFiltered), 1);
  }
  WriteString(LoadStr(kToggle), 1);
  WriteString(LoadStr(kSlideImage), 1);
  // The image data follows every function and comes before the script's closing piece.
  WriteImageData();
  WriteString(LoadStr(kScriptEnd), 1);
}

}  // namespace glx
