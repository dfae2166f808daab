#pragma once
// What the page and style-sheet writers read besides the project's
// properties: the caption texts stored with the project, the header of a
// background image and the clock. One replaceable interface, so that golden
// tests give fixed texts, sizes and a fixed time.

#include <ctime>
#include <string>
#include <string_view>

#include "generator/EngineGeometry.h"
#include "model/project/HtmlFont.h"
#include "model/project/PixelSize.h"

namespace glx {

class CProject;
class CNodeData;

// Places of a node's caption (CNodeData::GetCaptionText).
inline constexpr int kThumbnailPlace = 0;
inline constexpr int kImagePagePlace = 1;
inline constexpr int kFolderPlace = 2;

class IPageSources {
 public:
  virtual ~IPageSources() = default;
  // The HTML of a node's CAPTION or ANNOTATION text in the image-page fonts
  // or the folder-page fonts; empty when there is none.
  virtual std::string GetImageCaptionHtml(CProject& project, const std::string& key) const = 0;
  virtual std::string GetImageAnnotationHtml(CProject& project, const std::string& key) const = 0;
  virtual std::string GetFolderCaptionHtml(CProject& project, const std::string& key) const = 0;
  virtual std::string GetFolderAnnotationHtml(CProject& project, const std::string& key) const = 0;
  // The node's caption for a place (file name, user caption or fallback).
  virtual std::string GetCaptionText(CProject& project, const CNodeData& node, int place,
                                     bool plain, bool fallback) const = 0;
  // The plain text of a node's ANNOTATION record; empty when there is none.
  virtual std::string GetAnnotationText(CProject& project, const std::string& key) const = 0;
  // Banner and footer rich text as HTML against a base font, and whether
  // their visible text is empty.
  virtual std::string RtfToHtml(std::string_view rtf, const CHtmlFont& base) const = 0;
  virtual bool IsBannerEmpty(const CProject& project) const = 0;
  virtual bool IsFooterEmpty(const CProject& project) const = 0;
  // The pixel size an image file's header states; (0, 0) when unreadable.
  virtual PixelSize GetFileDimensions(const std::string& path) const = 0;
  // The current local date and time.
  virtual std::tm LocalTime() const = 0;
};

// The project's own texts, the imaging wrapper and the system clock.
class ProjectPageSources : public IPageSources {
 public:
  std::string GetImageCaptionHtml(CProject& project, const std::string& key) const override;
  std::string GetImageAnnotationHtml(CProject& project, const std::string& key) const override;
  std::string GetFolderCaptionHtml(CProject& project, const std::string& key) const override;
  std::string GetFolderAnnotationHtml(CProject& project, const std::string& key) const override;
  std::string GetCaptionText(CProject& project, const CNodeData& node, int place, bool plain,
                             bool fallback) const override;
  std::string GetAnnotationText(CProject& project, const std::string& key) const override;
  std::string RtfToHtml(std::string_view rtf, const CHtmlFont& base) const override;
  bool IsBannerEmpty(const CProject& project) const override;
  bool IsFooterEmpty(const CProject& project) const override;
  PixelSize GetFileDimensions(const std::string& path) const override;
  std::tm LocalTime() const override;
};

// The node's caption or annotation, as image-page HTML, is not empty.
bool HasImageText(CProject& project, const CNodeData& node);

// A project's folder texts as the shared geometry functions read them,
// through the current sources.
class PageFolderTexts : public FolderTextSource {
 public:
  explicit PageFolderTexts(CProject& project) : project_(project) {}
  std::string GetFolderCaptionHtml(const std::string& key) const override;
  std::string GetFolderAnnotationHtml(const std::string& key) const override;

 private:
  CProject& project_;
};

// The sources every writer uses: the installed ones, else ProjectPageSources.
const IPageSources& CurrentPageSources();

// Installs sources for a scope (a test) and restores the previous ones
// after it. Install before any engine thread starts.
class ScopedPageSources {
 public:
  explicit ScopedPageSources(const IPageSources& sources);
  ~ScopedPageSources();
  ScopedPageSources(const ScopedPageSources&) = delete;
  ScopedPageSources& operator=(const ScopedPageSources&) = delete;

 private:
  const IPageSources* previous_;
};

}  // namespace glx
