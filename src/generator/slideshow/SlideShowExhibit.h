#pragma once
// The per-folder layout object of a slide show: the folder's build images,
// its control bar, the slide-show image-and-text group placed in the plain
// group's stead, and the plain link bar. Shared by the folder's page and
// style-sheet writers.

#include <memory>

#include "generator/pages/ExhibitBase.h"
#include "generator/slideshow/SlideShowControlBar.h"

namespace glx {

class TSlideShowImgTxtGrp;

class TSlideExhibit : public TExhibitBase {
 public:
  TSlideExhibit(CProject& project, CNodeData& folder);
  ~TSlideExhibit() override;

  TSlideShowImgTxtGrp& SlideGroup() const;

  std::unique_ptr<TSlideShowCtrlBar> CtrlBar;
};

}  // namespace glx
