#pragma once
// The page of a folder built as a navigation-bar exhibit: the link bar, the
// navigation bar with one cell per image and the image-and-text group, and
// the script that swaps image, caption and annotation when a cell is
// chosen. Everything the page shows is in the script's ImgData array; when
// the folder has its own text, a last prolog row shows it in place of an
// image and the page opens on it.

#include <cstdint>
#include <string>

#include "generator/pages/HtmlFile.h"

namespace glx {

class TImageTextGroup;
class TNavExhibit;
class TreeNode;

class TNavExhibitHtml : public CHtmlFile {
 public:
  explicit TNavExhibitHtml(TNavExhibit& exhibit);

  // Writes the page of the folder at node into folderPath (ending in a
  // separator). A page that cannot be created is passed over; always true.
  bool Write(const std::string& folderPath, TreeNode* node);

 protected:
  virtual void WriteBody();
  virtual void WriteHorizontalCells();
  void WriteNavigationBar();
  void WriteVerticalCells();
  void WriteListCells();
  void WriteScript();

 private:
  // A cell's caption as page markup.
  std::string ThumbnailCaption(const CNodeData& image) const;
  // The link of an image's thumbnail, relative to the page.
  std::string ThumbnailUrl(const CNodeData& image) const;
  // The link bar goes on the page.
  bool ShowsLinkBar() const;

  bool ListMode;
  TNavExhibit* Exhibit;
  TImageTextGroup* Group;
  int32_t ScrollTemplate;
};

}  // namespace glx
