#pragma once
// The style sheet of a contact-sheet folder, shared by its sheet page and
// its image page. Besides the rules every kind writes it sizes the exhibit
// block to the sheet and its prolog, and adds the rules of the sheet, the
// links bar with the page numbers, the prolog and the image page.

#include <cstdint>

#include "generator/pages/CssFileBase.h"
#include "model/project/properties/DivData.h"

namespace glx {

class TConExhibit;

class TConSheetCss : public TCssFileBase {
 public:
  explicit TConSheetCss(TConExhibit& exhibit);
  ~TConSheetCss() override = default;

  bool Write(CNodeData& node) override;
  void CalculateLayout() override;
  void CalcExhibitWidth() override;
  void CalcGroupSize() override;
  void WriteMainViewRule() override;

  void WriteContactRules();
  void WriteImagePageRule();
  void WritePrologRules();
  int32_t GetPrologOuterWidth(bool withBox) const;
  int32_t GetPrologOuterHeight(bool withBox) const;

  t_posize LinksBarSize;
  t_posize ImagePageSize;
  t_posize ImageNavSize;
  TDivData PrologBox;

 private:
  void CalcPrologBox();
  void CalcLinksBarWidth();
  void CalcImageNavHeight();
  void CalcImagePageSize();

  TConExhibit* ConExhibit;
  int32_t SheetOuterWidth;
  int32_t SheetOuterHeight;
};

}  // namespace glx
