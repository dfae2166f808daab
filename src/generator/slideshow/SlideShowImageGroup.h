#pragma once
// The image-and-text group of a slide-show page. Its image group holds the
// slide inside a blend box together with the control bar; its text block
// shows the caption and annotation of the slide on show. It never floats.
// Besides the shared group rules it gives the rules of the control bar, its
// cells and the audio box.

#include <cstdint>
#include <string>
#include <vector>

#include "generator/pages/ImageTextGroup.h"

namespace glx {

class TSlideShowCtrlBar;

class TSlideShowImgTxtGrp : public TImageTextGroup {
 public:
  // Lays out as the plain group first, then once more with the bar. Layout
  // adds the bar to whatever image-group size it finds, so it must not run
  // again.
  TSlideShowImgTxtGrp(CProject& project, CNodeData& folder, const std::vector<CNodeData*>& images,
                      TSlideShowCtrlBar& ctrlBar);

  std::string GetStyleText() override;
  std::string GetMarkup() const override;
  void Layout() override;
  void CalcImageGroupSize() override;

  TSlideShowCtrlBar* CtrlBar;
  const std::vector<CNodeData*>* Images;
  PixelSize BarOuterSize;  // with margins and the audio box
  PixelSize BarBox;        // without margins, with the audio box
  PixelSize CellBox;       // widest label, line height

 private:
  std::string ControlBarRules() const;
  std::string SlideMarkup() const;
  std::string SlideGroupMarkup() const;
};

}  // namespace glx
