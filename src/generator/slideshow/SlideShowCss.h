#pragma once
// The style sheet of a slide-show folder: a selection of the shared rules,
// the group with its control bar, the slide image with its transition
// filter or the cross-browser blend box, and the folder's prolog text.

#include <cstdint>
#include <string>

#include "generator/pages/CssFileBase.h"
#include "model/project/text/PixelSize.h"

namespace glx {

class TSlideExhibit;
class TSlideShowCtrlBar;
class TSlideShowImgTxtGrp;

// The old browser's transition filter for a transition index (the list the
// properties dialog offers) lasting tenths tenths of a second. The duration
// is written with a point whatever the locale.
std::string SlideTransitionFilter(int32_t transition, int32_t tenths);

class TSlideShowCss : public TCssFileBase {
 public:
  explicit TSlideShowCss(TSlideExhibit& exhibit);

  bool Write(CNodeData& folder) override;
  void CalculateLayout() override;
  void CalcExhibitWidth() override;
  void CalcPrologSize();
  PixelSize GetPrologOuterSize() const;

  TSlideExhibit* SlideExhibit;
  TSlideShowCtrlBar* CtrlBar;
  TSlideShowImgTxtGrp* Group;
  // Taken as the writer is made; stands in for the base's group size.
  PixelSize GroupOuterSize;

 private:
  std::string GroupRule() const;
  void WriteImageRules();
  void WritePrologRules();
};

}  // namespace glx
