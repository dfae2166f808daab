#pragma once
// The per-folder layout object of an exhibit kind: the folder's build
// images, its image-and-text group and link bar, and the flags that decide
// which shared parts its page and style sheet carry. Created for one folder,
// used by that folder's page and style-sheet writers, then deleted.

#include <memory>
#include <vector>

#include "generator/pages/ImageTextGroup.h"
#include "generator/pages/LinkBar.h"

namespace glx {

class CProject;
class CNodeData;
class TreeNode;

class TExhibitBase {
 public:
  // Collects the folder's build images, then creates the group for them.
  // The kind's layout object creates the link bar.
  TExhibitBase(CProject& project, CNodeData& folder);
  virtual ~TExhibitBase();
  TExhibitBase(const TExhibitBase&) = delete;
  TExhibitBase& operator=(const TExhibitBase&) = delete;

  // Passes the least size on to the group.
  virtual void SetMinSize(int32_t width, int32_t height);
  bool ShowsHitCount() const { return ShowsHitCounter; }
  bool HasFooterArea() const { return FooterArea; }

  std::unique_ptr<TLinkBar> LinkBar;
  std::unique_ptr<TImageTextGroup> Group;
  CProject* Project;
  CNodeData* Folder;
  TreeNode* Node = nullptr;
  std::vector<CNodeData*> Images;
  bool IsRoot = false;
  bool ShowsHitCounter = false;
  bool ShowsProductLink = false;
  // A footer with text, the product link or the hit counter.
  bool FooterArea = false;
  // The folder has a caption or an annotation.
  bool HasText = false;
};

}  // namespace glx
