#include "generator/navbar/NavBarEngine.h"

#include "generator/engine/MakeImages.h"
#include "generator/navbar/NavExhibitCss.h"
#include "generator/navbar/NavExhibit.h"
#include "generator/navbar/NavExhibitHtml.h"
#include "generator/engine/Synch.h"
#include "model/project/NodeData.h"
#include "model/project/Project.h"
#include "platform/StringIds.h"

namespace glx {

TNavBarEngine::TNavBarEngine(CProject* project, TreeNode* node) : TEngineBase(project, node) {}

TNavBarEngine::~TNavBarEngine() { TerminateAndWait(); }

bool TNavBarEngine::Build() {
  TNavExhibit exhibit(*Project, *NodeData);
  const std::string path = NodeData->GetExhibitFolderPath(true);
  if (Project->BuildMakesImages) TMakeImages(Project, &Images, Synch()).MakeAll();
  ShowStatus(kMakingExhibitPage, 1);
  TNavExhibitHtml(exhibit).Write(path, Node);
  ShowStatus(kMakingStyleSheet, 1);
  TNaveExhibitCss(exhibit).Write(*NodeData);
  if (Project->LinkOriginalImage) WriteOriginalImagePage(exhibit, 1);
  return true;
}

}  // namespace glx
