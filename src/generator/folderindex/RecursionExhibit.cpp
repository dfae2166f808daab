/*
 * Builds the link bar of a folder-index page with its prolog and original-image link turned off,
 * and puts it into the exhibit.
 */
#include "generator/folderindex/RecursionExhibit.h"

#include <memory>

namespace glx {

TRecursionLinkBar::TRecursionLinkBar(CProject& project, CNodeData& folder) : TLinkBar(project, folder) {
  HasProlog = false;
  OriginalLink = false;
}

TRecursionExhibit::TRecursionExhibit(CProject& project, CNodeData& folder) : TExhibitBase(project, folder) {
  LinkBar = std::make_unique<TRecursionLinkBar>(project, folder);
}

}  // namespace glx
