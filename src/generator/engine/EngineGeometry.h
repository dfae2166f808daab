#pragma once
// Small geometry and text functions that the page and style-sheet writers of
// every exhibit kind share.

#include <cstdint>
#include <string>

#include "model/project/text/PixelSize.h"

namespace glx {

class CNodeData;
class CProject;
class TDivData;
struct t_Background;
struct t_posize;

// CSS texts of a block's left and right margins: "<n>px", or "auto" on the
// side(s) the margin's alignment leaves free.
struct HorzMargins {
  std::string Left;
  std::string Right;
};
HorzMargins GetHorzMargins(const TDivData& div);

// CSS width and height: "auto" for -1, else "<n>px".
struct SizeTexts {
  std::string Width;
  std::string Height;
};
SizeTexts GetSizeTexts(const t_posize& posize);

// The block's size; with_frame adds borders (when styled), margins and
// paddings, but only to a block whose width and height are both at least 1.
PixelSize GetOuterSize(const TDivData& div, bool with_frame);

// A folder's caption and annotation as page HTML, empty when the text is
// empty. The project provides them from its stored texts.
class FolderTextSource {
 public:
  virtual ~FolderTextSource() = default;
  virtual std::string GetFolderCaptionHtml(const std::string& key) const = 0;
  virtual std::string GetFolderAnnotationHtml(const std::string& key) const = 0;
};

// The texts as the project stores them.
class ProjectFolderTexts : public FolderTextSource {
 public:
  explicit ProjectFolderTexts(const CProject& project) : project_(project) {}
  std::string GetFolderCaptionHtml(const std::string& key) const override;
  std::string GetFolderAnnotationHtml(const std::string& key) const override;

 private:
  const CProject& project_;
};

// The folder has a caption or an annotation to show.
bool HasFolderText(const FolderTextSource& texts, const CNodeData& node);

// Rows above a folder's content: one for the back link (below the root) or
// the host link (at the root, when the project has one), one for its text.
int CountFolderHeadRows(const CProject& project, const FolderTextSource& texts,
                        const CNodeData& node);

// The complement of the effective background colour: the container's when
// the element's own background says to use it, an image's average colour
// when the background has an image.
uint32_t GetContrastColor(const t_Background& own, const t_Background& container);

}  // namespace glx
