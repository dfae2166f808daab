#pragma once
// The sizes of a folder's contact sheet: one thumbnail cell, a row of cells,
// the list columns and the sheet as a whole, and the sheet's own style rules.
// Everything is worked out at construction; the object is read-only after.

#include <cstdint>
#include <string>
#include <vector>

#include "model/project/properties/DivData.h"
#include "model/project/text/PixelSize.h"

namespace glx {

class CProject;
class CNodeData;

class TConSheet {
 public:
  TConSheet(CProject& project, CNodeData& folder, const std::vector<CNodeData*>& images);
  virtual ~TConSheet() = default;

  // The sheet's size; withBox adds the layout's frame (not in the list
  // style, whose columns carry the frame themselves).
  PixelSize GetOuterSize(bool withBox) const;
  // The sheet rule, then the list rules or the cell and row rules.
  std::string GetStyle() const;
  std::string GetSheetRule() const;
  std::string GetCellRule() const;
  std::string GetRowRule() const;
  std::string GetListRules() const;

  int32_t GetColumns() const { return Columns; }
  PixelSize GetLargestThumbnail() const { return LargestThumbnail; }
  PixelSize GetCellSize() const { return {CellSize.Width, CellSize.Height}; }
  PixelSize GetRowSize() const { return {RowSize.Width, RowSize.Height}; }
  int32_t GetListColumnHeight() const { return ListColumnHeight; }

 private:
  void CalcSheetSize();

  CProject* Project;
  CNodeData* Folder;
  const std::vector<CNodeData*>& Images;
  t_posize SheetSize;
  t_posize RowSize;
  t_posize CellSize;
  TDivData Layout;
  int32_t Columns = 1;
  int32_t ListColumnWidth = 0;
  int32_t ListColumnHeight = 0;
  PixelSize LargestThumbnail;
  bool HasProlog = false;
  bool ListStyle = false;
};

// A layout without a border style has no border widths and no border colour.
void DropUnstyledBorder(TDivData& layout);

}  // namespace glx
