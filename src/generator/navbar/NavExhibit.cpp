/*
 * Builds the layout of a navigation-bar exhibit. The constructor sizes the bar, which is
 * horizontal or upright, from the plain group's sizes, then replaces the group with one that knows
 * the bar. SetMinSize passes a least size to the group and then to the bar.
 */
#include "generator/navbar/NavExhibit.h"

#include "model/project/Project.h"

namespace glx {

TNavExhibit::TNavExhibit(CProject& project, CNodeData& folder) : TExhibitBase(project, folder) {
  // Both sizes are read from the plain group before it is replaced.
  const PixelSize imageGroup = Group->GetImageGroupSize();
  const PixelSize textOuter = Group->GetTextOuterSize();
  if (project.IsHorizontalNavBar()) {
    NavigationBar = std::make_unique<TNavigationBarHor>(project, folder, textOuter, imageGroup, Images);
  } else {
    NavigationBar = std::make_unique<TNavigationBarVer>(project, folder, textOuter, imageGroup, Images);
    IsVertical = true;
  }
  // The new group keeps a pointer to the bar, so the bar must be made first and must outlive it.
  Group = std::make_unique<TNavImgTxtGrp>(project, folder, *NavigationBar);
  LinkBar = std::make_unique<TNavLinkBar>(project, folder);
}

// The group points to the bar, so it goes first.
TNavExhibit::~TNavExhibit() { Group.reset(); }

void TNavExhibit::SetMinSize(int32_t width, int32_t height) {
  Group->SetMinSize(width, height);
  NavigationBar->Resize(width, height);
}

TNavImgTxtGrp::TNavImgTxtGrp(CProject& project, CNodeData& folder, const TNavigationBar& navigationBar)
    : TImageTextGroup(project, folder), NavigationBar(&navigationBar) {}

// The height is ignored. Beside a left or right bar the group's width is what the bar leaves; e.g.
// width 800 with a bar 150 wide gives 650. Other types leave the width as it was but still mark a
// least size and lay the group out again.
void TNavImgTxtGrp::SetMinSize(int32_t width, int32_t) {
  const ExhibitKind type = Project->ExhibitType;
  if (Project->IsHorizontalNavBar()) {
    MinSize.Width = width;
  } else if (type == ExhibitKind::NavBarLeft || type == ExhibitKind::NavBarRight) {
    MinSize.Width = width - NavigationBar->GetOuterSize().Width;
  }
  HasMinSize = true;
  Layout();
}

TNavLinkBar::TNavLinkBar(CProject& project, CNodeData& folder) : TLinkBar(project, folder) {
  OriginalLink = project.LinkOriginalImage;
}

std::string TNavLinkBar::GetExtraLinks() {
  if (!OriginalLink) return {};
  // Empty when originals are not linked; otherwise the original link, preceded by the separator
  // only when one is pending.
  std::string links = SeparatorPending ? Separator : std::string();
  return links + GetOriginalLink();
}

}  // namespace glx
