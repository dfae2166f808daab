/*
 * Builds one folder as a navigation-bar exhibit. Images are prepared first, then the layout object
 * is made; the page and then the style sheet are written, each after a status message; the
 * original-image page is written only when originals are linked.
 */
#include "generator/navbar/NavBarEngine.h"

#include "generator/engine/Synch.h"
#include "generator/navbar/NavExhibit.h"
#include "generator/navbar/NavExhibitCss.h"
#include "generator/navbar/NavExhibitHtml.h"
#include "model/project/Project.h"
#include "model/project/tree/NodeData.h"
#include "platform/StringIds.h"

namespace glx {

TNavBarEngine::TNavBarEngine(CProject* project, TreeNode* node) : TEngineBase(project, node) {}

bool TNavBarEngine::Build() {
  // The layout gathers the images left once their files are made.
  PrepareImages();
  // The layout is made only after PrepareImages, so it holds the images that remain once their
  // files exist.
  TNavExhibit exhibit(*Project, *NodeData);
  const std::string path = NodeData->GetExhibitFolderPath(true);
  ShowStatus(kMakingExhibitPage, 1);
  TNavExhibitHtml page(exhibit);
  page.Write(path, Node);
  Written(page);
  ShowStatus(kMakingStyleSheet, 1);
  TNaveExhibitCss styles(exhibit);
  styles.Write(*NodeData);
  Written(styles);
  if (Project->LinkOriginalImage) WriteOriginalImagePage(exhibit, 1);
  return true;
}

}  // namespace glx
