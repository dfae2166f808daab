/*
 * Writes a slide-show folder's start page. Write opens the file and copies the audio file into the
 * exhibit root, or reports it missing. WriteBody then puts out the banner, the optional link bar,
 * the prolog, the slide group, the footer and the page script. The script's pieces come from the
 * string table and are picked by the audio and blend settings.
 */
#include "generator/slideshow/SlideShowHtml.h"

#include <sys/stat.h>

#include "generator/pages/CssValues.h"
#include "generator/pages/ExhibitFiles.h"
#include "generator/pages/HtmlEscape.h"
#include "generator/slideshow/SlideShowControlBar.h"
#include "generator/slideshow/SlideShowExhibit.h"
#include "generator/slideshow/SlideShowImageGroup.h"
#include "model/project/Project.h"
#include "model/project/tree/NodeData.h"
#include "model/system/files/PathText.h"
#include "platform/Format.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

namespace glx {
namespace {

bool IsFile(const std::string& path) {
  struct stat info {};
  // Only an existing regular file counts; a folder path is treated as missing.
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::string ScriptText(std::string text) {
  // Labels are escaped so they can sit inside the script's string literals.
  EscapeScriptText(text);
  return text;
}

// The colour is taken as unsigned before the CSS conversion.
uint32_t ScriptColour(int32_t colour) { return CssColour(static_cast<uint32_t>(colour)); }

}  // namespace

TSlideShowHtml::TSlideShowHtml(TSlideExhibit& exhibit, MissingAudioNotice missingAudio)
    : CHtmlFile(*exhibit.Project, exhibit.Images),
      Exhibit(&exhibit),
      CtrlBar(exhibit.CtrlBar.get()),
      missingAudio_(std::move(missingAudio)) {}

// The depth argument is not used; the page is always the folder's start page.
std::string TSlideShowHtml::PageFileName(std::string_view folderPath, int32_t) const {
  return AddTrailingBackslash(folderPath) + StartPageName(*Project);
}

bool TSlideShowHtml::Write(const std::string& folderPath, TreeNode* node) {
  if (!Open(PageFileName(folderPath, 0), node)) return false;
  const CProject& p = *Project;
  // The host link needs the option, a URL and a label; only then is the link bar written.
  ShowHostLink = p.IncludeHostLink && !p.HostLinkUrl.empty() && !p.HostLinkLabel.empty();
  HasAudio = !p.SlideAudioFile.empty();
  if (HasAudio) {
    if (IsFile(p.SlideAudioFile)) {
      CopyAudioFile();
    } else {
      if (missingAudio_) missingAudio_(p.SlideAudioFile);
      // Both flags are cleared so the script and the bar's markup and sizes leave out the audio.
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
  CopyIntoExhibit(Project->SlideAudioFile, JoinPath(Project->ExhibitFolder, SlideAudioCopyName(*Project)),
                  true);
}

void TSlideShowHtml::WriteBody() {
  WriteHead(Project->PageTitle);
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
  if (!HasFolderText) return;
  WriteString("<DIV class=\"GS_PROLOG_TEXT\">", 1);
  if (!FolderCaption.empty()) WriteString(Format("<DIV CLASS=\"GS_PROLOG_CAPTION\">%s</DIV>", FolderCaption), 1);
  if (!FolderAnnotation.empty()) {
    // A paragraph separates the caption and annotation only when both are present.
    if (!FolderCaption.empty()) WriteString("<P>", 1);
    WriteString(Format("<DIV CLASS=\"GS_PROLOG_ANNOTATION\">%s</DIV>", FolderAnnotation), 1);
  }
  WriteString("</DIV>", 1);
}

void TSlideShowHtml::WriteScript() {
  const CProject& p = *Project;
  WriteString(LoadStr(kSlideShowScriptStart), 1);
  WriteString(LoadStr(kSlideShowVariables), 1);
  WriteString(LoadStr(HasAudio ? kSlideShowOnLoadWithAudio : kSlideShowOnLoad), 1);
  // Durations go to the script in milliseconds, so 30 tenths give 3000. The last image index is
  // computed as signed, so an empty folder gives -1.
  WriteString(Format(LoadStr(kSlideShowInit), p.SlideDurationTenths * 100, static_cast<int64_t>(Images.size()) - 1,
                     CssColour(p.SlideShowFont.Colour), ScriptColour(p.SlideInactiveColour),
                     ScriptColour(p.SlideMouseoverColour), ScriptText(CtrlBar->GetPauseLabel()),
                     ScriptText(CtrlBar->GetResumeLabel())),
              1);
  // The blend delay follows the transition time; filter mode passes fixed delays.
  if (p.SlideCrossBrowserBlend)
    WriteString(Format(LoadStr(kBlendDelay), p.SlideTransitionTenths * 100), 1);
  else
    WriteString(Format(LoadStr(kFilterDelay), 1000, 3000), 1);
  // The audio box size is passed only when the audio survived Write's check.
  if (HasAudio) WriteString(Format(LoadStr(kAudioSize), CtrlBar->AudioSize.Width, CtrlBar->AudioSize.Height), 1);
  WriteString("}", 0);
  for (const int32_t piece : {kSlideShowSetFontColour, kSlideShowMouseOver, kSlideShowMouseOut, kSlideShowNext,
                              kSlideShowPrev, kSlideShowFirst, kSlideShowLast, kSlideShowImageClick})
    WriteString(LoadStr(piece), 1);
  // The blend needs three image functions, the filter only one.
  if (p.SlideCrossBrowserBlend) {
    WriteString(LoadStr(kShowImageBlended), 1);
    WriteString(LoadStr(kBlendImage), 1);
    WriteString(LoadStr(kSetOpacity), 1);
  } else {
    WriteString(LoadStr(kShowImageFiltered), 1);
  }
  WriteString(LoadStr(kSlideShowToggle), 1);
  WriteString(LoadStr(kSlideImage), 1);
  WriteImageData();
  WriteString(LoadStr(kSlideShowScriptEnd), 1);
}

}  // namespace glx
