/*
 * Builds the layout state of one folder. It gathers the folder's build images and makes its
 * image-and-text group. From the node's depth and the project settings it works out, once, the
 * flags that the folder's page and style-sheet writers read later.
 */
#include "generator/pages/ExhibitBase.h"

#include "generator/pages/HtmlFile.h"
#include "model/project/Project.h"
#include "model/project/tree/BuildImages.h"
#include "model/project/tree/NodeTree.h"

namespace glx {

TExhibitBase::TExhibitBase(CProject& project, CNodeData& folder) : Project(&project), Folder(&folder) {
  TreeNode* node = folder.Node;
  GetBuildImages(Images, node);
  Node = folder.Node;
  Group = std::make_unique<TImageTextGroup>(project, folder);
  IsRoot = Node->Level() == 0;
  // Both root-only flags depend on IsRoot, so the hit counter and the product link appear only for
  // the level-0 folder.
  ShowsHitCounter = IsRoot && ShowsHitCountText(project);
  ShowsProductLink = IsRoot && project.IncludeProductLink;
  FooterArea = (project.IncludeFooter && !project.FooterText.empty()) || ShowsProductLink || ShowsHitCounter;
  HasText = project.HasImageText(folder);
}

TExhibitBase::~TExhibitBase() = default;

void TExhibitBase::SetMinSize(int32_t width, int32_t height) { Group->SetMinSize(width, height); }

}  // namespace glx
