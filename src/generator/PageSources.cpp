/*
 * Supplies the page writers with their outside inputs and lets a scope swap them.
 * ProjectPageSources gives empty texts for every caption and annotation query, converts rich text
 * with RtToHtml in the base font's style, reads image header sizes through CImage and reads the
 * system clock. CurrentPageSources returns the installed sources when a pointer is set, else one
 * function-local ProjectPageSources. ScopedPageSources swaps that atomic pointer on construction
 * and puts the previous one back on destruction. HasImageText and PageFolderTexts look up the
 * current sources on every call, so they follow whatever is installed at that moment.
 */
#include "generator/PageSources.h"

#include <atomic>
#include <chrono>

#include "model/imaging/Image.h"
#include "model/project/NodeData.h"
#include "model/project/Project.h"
#include "model/richtext/RtToHtml.h"

namespace glx {

namespace {

// Builds the rich-text style from the font in aggregate order: face, point size, colour, bold,
// italic, underline.
RtTextStyle StyleOf(const CHtmlFont& font) {
  return {font.Face, font.GetPointSize(), font.Colour, font.Bold, font.Italic, font.Underline};
}

// Non-owning pointer to the sources a scope installed; null means the default project sources are
// used. An installed object must outlive its scope.
std::atomic<const IPageSources*> installed{nullptr};

}  // namespace

// The stored caption and annotation records are read through the project
// file, which these sources reach once it offers them; until then a node has
// no text of its own.
std::string ProjectPageSources::GetImageCaptionHtml(CProject&, const std::string&) const { return {}; }
std::string ProjectPageSources::GetImageAnnotationHtml(CProject&, const std::string&) const { return {}; }
std::string ProjectPageSources::GetFolderCaptionHtml(CProject&, const std::string&) const { return {}; }
std::string ProjectPageSources::GetFolderAnnotationHtml(CProject&, const std::string&) const { return {}; }
std::string ProjectPageSources::GetCaptionText(CProject&, const CNodeData&, int, bool, bool) const {
  return {};
}
std::string ProjectPageSources::GetAnnotationText(CProject&, const std::string&) const { return {}; }

std::string ProjectPageSources::RtfToHtml(std::string_view rtf, const CHtmlFont& base) const {
  // Empty rich text yields empty HTML without building a converter.
  if (rtf.empty()) return {};
  return RtToHtml().Convert(rtf, StyleOf(base));
}

bool ProjectPageSources::IsBannerEmpty(const CProject& project) const {
  // Emptiness is judged on the banner's plain text, not on its rich-text string.
  return RtToHtml().GetPlainText(project.BannerText).empty();
}

bool ProjectPageSources::IsFooterEmpty(const CProject& project) const {
  return RtToHtml().GetPlainText(project.FooterText).empty();
}

PixelSize ProjectPageSources::GetFileDimensions(const std::string& path) const {
  const ImageSize size = CImage::GetFileDimensions(path);
  return {size.width, size.height};
}

std::tm ProjectPageSources::LocalTime() const {
  // localtime_r is the reentrant POSIX form; its result is not checked, so on failure the
  // zero-initialised tm is returned.
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  return local;
}

// True when either the caption or the annotation HTML for the node's key is non-empty; the
// annotation is queried only when the caption is empty.
bool HasImageText(CProject& project, const CNodeData& node) {
  const IPageSources& sources = CurrentPageSources();
  const std::string key = node.GetKey();
  return !sources.GetImageCaptionHtml(project, key).empty() ||
         !sources.GetImageAnnotationHtml(project, key).empty();
}

std::string PageFolderTexts::GetFolderCaptionHtml(const std::string& key) const {
  return CurrentPageSources().GetFolderCaptionHtml(project_, key);
}

std::string PageFolderTexts::GetFolderAnnotationHtml(const std::string& key) const {
  return CurrentPageSources().GetFolderAnnotationHtml(project_, key);
}

const IPageSources& CurrentPageSources() {
  // Built on the first call, which C++ makes thread-safe, and kept for the program's life as the
  // fallback.
  static const ProjectPageSources project;
  const IPageSources* sources = installed.load();
  return sources ? *sources : project;
}

// exchange installs the new sources and returns the old pointer in one atomic step, so the
// destructor can restore it.
ScopedPageSources::ScopedPageSources(const IPageSources& sources) : previous_(installed.exchange(&sources)) {}

// Restores what was installed before this scope; nested scopes must end in reverse order of
// creation.
ScopedPageSources::~ScopedPageSources() { installed.store(previous_); }

}  // namespace glx
