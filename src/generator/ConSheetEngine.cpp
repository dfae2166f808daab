#include "generator/ConSheetEngine.h"

#include "generator/ConSheetCss.h"
#include "generator/ConSheetExhibit.h"
#include "generator/ConSheetHtml.h"
#include "generator/ConSheetImageHtml.h"
#include "generator/Synch.h"
#include "model/project/NodeData.h"
#include "model/project/Project.h"

namespace glx {

namespace {

constexpr int32_t kMakingExhibitPage = 2513;
constexpr int32_t kMakingImagePage = 2516;

// The contact sheet shows its status texts without moving the bar.
constexpr int kNoStep = 0;

}  // namespace

TConSheetEngine::TConSheetEngine(CProject* project, TreeNode* node) : TEngineBase(project, node) {}

bool TConSheetEngine::Build() {
  // The layout gathers the images left once their files are made.
  if (Project->BuildMakesImages) MakeImages();
  TConExhibit exhibit(*Project, *NodeData);
  const std::string folderPath = NodeData->GetExhibitFolderPath(true);

  if (Project->LinkOriginalImage) WriteOriginalImagePage(exhibit, kNoStep);
  ShowStatus(kMakingExhibitPage, kNoStep);
  TConSheetHtml(exhibit).Write(folderPath, Node);
  ShowStatus(kMakingImagePage, kNoStep);
  TConImagePage(exhibit).Write(folderPath, Node);
  ShowStatus(kMakingStyleSheet, kNoStep);
  TConSheetCss(exhibit).Write(*NodeData);
  return true;
}

}  // namespace glx
