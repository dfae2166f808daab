#pragma once
// The sheet page of a contact-sheet folder: the thumbnails in rows of cells
// (or the captions in list columns), the links bar with the page numbers,
// the folder's prolog, and the script that highlights the chosen image,
// opens the image page in this window or in a window of its own and, when
// the sheet is paged, fills the cells of the chosen page.

#include <cstdint>
#include <string>
#include <string_view>

#include "generator/pages/HtmlFile.h"
#include "model/project/properties/DivData.h"

namespace glx {

class TConExhibit;
class TreeNode;

class TConSheetHtml : public CHtmlFile {
 public:
  explicit TConSheetHtml(TConExhibit& exhibit);
  ~TConSheetHtml() override = default;

  // Writes the folder's sheet page; a page that cannot be created is passed
  // over. Always true.
  bool Write(std::string_view folderPath, TreeNode* node);

  virtual void WriteBody();
  virtual void WriteGrid();
  virtual void WriteScript();
  void WriteList();
  void WriteProlog();
  void WriteLinksBar();
  void WritePageLinks();
  // The TnData array of every image of the folder; the number of entries.
  int32_t WriteThumbnailData();
  int32_t GetPageCount() const;
  // The separate image window: the image page's content and frame.
  void CalcImageWindowSize();

 private:
  void WriteBodyStart();
  void WriteBodyWithProlog();
  void WriteBodyPlain();
  void WriteSheet();
  void WriteListItem(int32_t index, bool firstInColumn);
  void WriteImageOpening(bool paged);
  // The thumbnail of image index as a link from the sheet page.
  std::string ThumbnailLink(int32_t index) const;
  // The largest thumbnail height of the folder less this one's.
  int32_t ThumbnailTopMargin(int32_t index) const;
  std::string ThumbnailCaption(int32_t index) const;
  // The image page's name as a script string holds it.
  std::string ImagePageScriptName() const;

  t_posize ImageWindowSize;
  TConExhibit* Exhibit;
};

}  // namespace glx
