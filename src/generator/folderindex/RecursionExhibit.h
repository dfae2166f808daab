#pragma once
// The layout object of a folder-index page (a folder that holds sub-folders)
// and its link bar. The bar carries no prolog or original-image link, so it
// holds at most the back link below the root or the host link at the root.

#include "generator/pages/ExhibitBase.h"
#include "generator/pages/LinkBar.h"

namespace glx {

class TRecursionLinkBar : public TLinkBar {
 public:
  TRecursionLinkBar(CProject& project, CNodeData& folder);

  // Below the root there is always the back link; at the root only the
  // host link, when the project has one.
  bool HasLinks() const { return Depth > 0 || HasHostLink; }
};

class TRecursionExhibit : public TExhibitBase {
 public:
  TRecursionExhibit(CProject& project, CNodeData& folder);

  TRecursionLinkBar& RecursionLinkBar() const { return static_cast<TRecursionLinkBar&>(*LinkBar); }
};

}  // namespace glx
