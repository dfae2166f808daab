#pragma once
// The style sheet of a folder-index page: the shared rules, then the rules
// of the index block, its grid (or list) of cells, the entries' links and
// thumbnails, and the folder's own text.

#include <cstdint>

#include "generator/pages/CssFileBase.h"

namespace glx {

class TRecursionExhibit;
class TRecursionLinkBar;

class TRecursionCss : public TCssFileBase {
 public:
  explicit TRecursionCss(TRecursionExhibit& exhibit);

  bool Write(CNodeData& node) override;
  void CalculateLayout() override;
  void CalcGroupSize() override;

  // The folder's sub-folders that are not excluded.
  int32_t CountSubFolders() const;

  t_posize DivSize;
  t_posize RowSize;
  t_posize CellSize;

 private:
  void WriteRecursionRules();
  void WriteFolderTextRules();
  void WritePrologRules();
  // The columns of the grid or list: FolderPageColumns, at least 1.
  int32_t ColumnCount() const;

  TRecursionLinkBar& LinkBar;
};

}  // namespace glx
