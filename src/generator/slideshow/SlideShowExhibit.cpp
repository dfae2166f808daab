/*
 * Builds a slide-show folder's exhibit with its control bar, slide group and link bar.
 */
#include "generator/slideshow/SlideShowExhibit.h"

#include "generator/slideshow/SlideShowImageGroup.h"

namespace glx {

TSlideExhibit::TSlideExhibit(CProject& project, CNodeData& folder)
    : TExhibitBase(project, folder), CtrlBar(std::make_unique<TSlideShowCtrlBar>(project)) {
  Group = std::make_unique<TSlideShowImgTxtGrp>(project, folder, Images, *CtrlBar);
  LinkBar = std::make_unique<TLinkBar>(project, folder);
}

// The group points at the bar: it goes first.
TSlideExhibit::~TSlideExhibit() {
  Group.reset();
  LinkBar.reset();
}

// The cast holds because the constructor puts a TSlideShowImgTxtGrp in Group.
TSlideShowImgTxtGrp& TSlideExhibit::SlideGroup() const { return static_cast<TSlideShowImgTxtGrp&>(*Group); }

}  // namespace glx
