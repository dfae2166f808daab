#include "generator/consheet/ConSheetEngine.h"

#include "generator/consheet/ConSheetCss.h"
#include "generator/consheet/ConSheetExhibit.h"
#include "generator/consheet/ConSheetHtml.h"
#include "generator/consheet/ConSheetImageHtml.h"
#include "generator/engine/Synch.h"
#include "model/project/Project.h"
#include "model/project/tree/NodeData.h"
#include "platform/StringIds.h"

namespace glx {

namespace {

// The contact sheet shows its status texts without moving the bar.
constexpr int kNoStep = 0;

}  // namespace

TConSheetEngine::TConSheetEngine(CProject* project, TreeNode* node) : TEngineBase(project, node) {}

bool TConSheetEngine::Build() {
  // The layout gathers the images left once their files are made.
  PrepareImages();
  TConExhibit exhibit(*Project, *NodeData);
  const std::string folderPath = NodeData->GetExhibitFolderPath(true);

  if (Project->LinkOriginalImage) WriteOriginalImagePage(exhibit, kNoStep);
  ShowStatus(kMakingExhibitPage, kNoStep);
  TConSheetHtml sheet(exhibit);
  sheet.Write(folderPath, Node);
  Written(sheet);
  ShowStatus(kMakingImagePage, kNoStep);
  TConImagePage imagePage(exhibit);
  imagePage.Write(folderPath, Node);
  Written(imagePage);
  ShowStatus(kMakingStyleSheet, kNoStep);
  TConSheetCss styles(exhibit);
  styles.Write(*NodeData);
  Written(styles);
  return true;
}

}  // namespace glx
