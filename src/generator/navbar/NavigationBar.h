#pragma once
// The navigation bar of a navigation-bar page: the strip of thumbnails (or,
// upright, a list of captions) beside the selected image. A bar sizes
// itself from the thumbnails, the caption rows, the image-and-text group
// beside it and the project's ThumbnailsDiv block, and gives the start and
// end of its markup and its style rules; the page writer writes the cells
// between start and end. The folder's layout object owns the bar.
//
// TNavigationBarHor lies above or below the group (exhibit types 1 and 3)
// and scrolls sideways; TNavigationBarVer stands left or right of it (types
// 0 and 2) and scrolls up and down.

#include <cstdint>
#include <string>
#include <vector>

#include "model/project/properties/DivData.h"
#include "model/project/text/PixelSize.h"

namespace glx {

class CProject;
class CNodeData;

// The height the system gives a horizontal scroll bar.
inline constexpr int32_t kHorizontalScrollBarHeight = 17;

class TNavigationBar {
 public:
  virtual ~TNavigationBar() = default;
  TNavigationBar(const TNavigationBar&) = delete;
  TNavigationBar& operator=(const TNavigationBar&) = delete;

  // The exhibit was widened: a horizontal bar takes width as its outer
  // width and sizes itself again; height is not used.
  virtual void Resize(int32_t width, int32_t height) = 0;
  // The spanner, cell and bar rules.
  virtual std::string GetStyle() const;
  virtual std::string GetMarkupStart() const = 0;
  virtual std::string GetMarkupEnd() const = 0;

  // The bar's size with its frame (borders only with a border style).
  PixelSize GetOuterSize() const;
  PixelSize GetSize() const { return {BarLayout.Posize.Width, BarLayout.Posize.Height}; }
  PixelSize GetCellsSize() const { return CellsSize; }
  PixelSize GetSpannerSize() const { return {SpannerLayout.Posize.Width, SpannerLayout.Posize.Height}; }
  virtual std::string GetCellRule() const = 0;
  std::string GetSpannerRule() const;
  std::string GetBarRule() const;

 protected:
  // textOuterSize and imageGroupSize measure the plain image-and-text group
  // the bar stands beside; images are the folder's in page order.
  TNavigationBar(CProject& project, CNodeData& folder, PixelSize textOuterSize, PixelSize imageGroupSize,
                 const std::vector<CNodeData*>& images);

  // The sums over all cells; a derived bar then sizes its spanner.
  virtual void CalcCells();
  virtual void CalcSize() = 0;
  // 2 x SelectedBorderWidth + ThumbnailPadding: what a cell adds around its
  // thumbnail.
  int32_t CellPadding() const;

  CProject* Project;
  CNodeData* Folder;
  bool ListMode;
  // Its width and height become the bar's inner size.
  TDivData BarLayout;
  // Only the width and height are used: the size of the spanner block.
  TDivData SpannerLayout;
  const std::vector<CNodeData*>& ImageList;
  bool Floating;
  std::string CssFloat = "none";
  int32_t HScrollHeight = kHorizontalScrollBarHeight;
  int32_t VScrollWidth;
  int32_t CaptionLineHeight;
  PixelSize MaxThumbnailSize;
  PixelSize ImageGroupSize;
  PixelSize TextOuterSize;
  PixelSize CellsSize;
  std::string OverflowX;
  std::string OverflowY;
  bool HasForcedWidth = false;
  int32_t ForcedWidth = 0;
};

class TNavigationBarHor : public TNavigationBar {
 public:
  TNavigationBarHor(CProject& project, CNodeData& folder, PixelSize textOuterSize, PixelSize imageGroupSize,
                    const std::vector<CNodeData*>& images);

  void Resize(int32_t width, int32_t height) override;
  std::string GetMarkupStart() const override;
  std::string GetMarkupEnd() const override;
  std::string GetCellRule() const override;

 protected:
  void CalcCells() override;
  void CalcSize() override;
};

class TNavigationBarVer : public TNavigationBar {
 public:
  TNavigationBarVer(CProject& project, CNodeData& folder, PixelSize textOuterSize, PixelSize imageGroupSize,
                    const std::vector<CNodeData*>& images);

  // An upright bar keeps its size.
  void Resize(int32_t width, int32_t height) override;
  // With the list-item rule in list mode.
  std::string GetStyle() const override;
  std::string GetMarkupStart() const override;
  std::string GetMarkupEnd() const override;
  std::string GetCellRule() const override;

 protected:
  void CalcCells() override;
  void CalcSize() override;
};

}  // namespace glx
