/*
 * Builds one folder of the nav-bar exhibit: first its images when the project asks, then the
 * exhibit page, its style sheet and, with linked originals, the original-image page. Each step is
 * announced with a step of 1.
 */
#include "generator/NavBarEngine.h"

#include "generator/NavBarCss.h"
#include "generator/NavExhibit.h"
#include "generator/NavExhibitHtml.h"
#include "generator/Synch.h"
#include "model/project/NodeData.h"
#include "model/project/Project.h"

namespace glx {

namespace {

constexpr int32_t kMakingPage = 2513;

}  // namespace

TNavBarEngine::TNavBarEngine(CProject* project, TreeNode* node) : TEngineBase(project, node) {}

TNavBarEngine::~TNavBarEngine() { TerminateAndWait(); }

bool TNavBarEngine::Build() {
  // The layout gathers the images left once their files are made.
  if (Project->BuildMakesImages) MakeImages();
  TNavExhibit exhibit(*Project, *NodeData);
  const std::string path = NodeData->GetExhibitFolderPath(true);
  ShowStatus(kMakingPage, 1);
  TNavExhibitHtml(exhibit).Write(path, Node);
  ShowStatus(kMakingStyleSheet, 1);
  TNaveExhibitCss(exhibit).Write(*NodeData);
  // Here the original-image page comes after the page and style sheet.
  if (Project->LinkOriginalImage) WriteOriginalImagePage(exhibit, 1);
  return true;
}

}  // namespace glx
