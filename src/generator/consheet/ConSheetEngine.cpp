#include "generator/consheet/ConSheetEngine.h"

#include "generator/consheet/ConSheetCss.h"
#include "generator/consheet/ConSheetExhibit.h"
#include "generator/consheet/ConSheetHtml.h"
#include "generator/consheet/ConSheetImageHtml.h"
#include "generator/engine/MakeImages.h"
#include "generator/engine/Synch.h"
#include "model/project/NodeData.h"
#include "model/project/Project.h"
#include "platform/StringIds.h"

namespace glx {

namespace {

// The contact sheet shows its status texts without moving the bar.
constexpr int kNoStep = 0;

}  // namespace

TConSheetEngine::TConSheetEngine(CProject* project, TreeNode* node) : TEngineBase(project, node) {}

bool TConSheetEngine::Build() {
  TConExhibit exhibit(*Project, *NodeData);
  if (Project->BuildMakesImages) TMakeImages(Project, &Images, Synch()).MakeAll();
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
