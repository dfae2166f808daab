#pragma once
// The layout object of a folder built as a navigation-bar exhibit (exhibit
// types 0 to 3): the navigation bar beside the image-and-text group, and the
// link bar, which adds the original-image link. The bar stands left of the
// group (type 0), above it (1), right of it (2) or below it (3).

#include <memory>

#include "generator/navbar/NavigationBar.h"
#include "generator/pages/ExhibitBase.h"
#include "generator/pages/ImageTextGroup.h"
#include "generator/pages/LinkBar.h"

namespace glx {

class TNavExhibit : public TExhibitBase {
 public:
  // Sizes the bar from the plain group, then puts the bar's own group in
  // its place.
  TNavExhibit(CProject& project, CNodeData& folder);
  ~TNavExhibit() override;

  // The group's least size, then the bar's (a horizontal bar widens).
  void SetMinSize(int32_t width, int32_t height) override;

  std::unique_ptr<TNavigationBar> NavigationBar;
  // Types 0 and 2: the bar stands beside the group.
  bool IsVertical = false;
};

// The image-and-text group of a navigation-bar page: beside an upright bar
// it takes what the bar leaves of the exhibit's width.
class TNavImgTxtGrp : public TImageTextGroup {
 public:
  TNavImgTxtGrp(CProject& project, CNodeData& folder, const TNavigationBar& navigationBar);

  void SetMinSize(int32_t width, int32_t height) override;

 private:
  const TNavigationBar* NavigationBar;
};

// The link bar of a navigation-bar page; its further link opens the
// selected image's original.
class TNavLinkBar : public TLinkBar {
 public:
  TNavLinkBar(CProject& project, CNodeData& folder);

  std::string GetExtraLinks() override;
};

}  // namespace glx
