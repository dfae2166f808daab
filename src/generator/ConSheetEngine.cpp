#include "generator/ConSheetEngine.h"

#include "generator/ConSheetCss.h"
#include "generator/ConSheetExhibit.h"
#include "generator/ConSheetHtml.h"
#include "generator/ConSheetImageHtml.h"
#include "generator/MakeImages.h"
#include "generator/OriginalImageCss.h"
#include "generator/OriginalImageHtml.h"
#include "generator/Synch.h"
#include "model/project/NodeData.h"
#include "model/project/Project.h"
#include "platform/StringTable.h"

namespace glx {

namespace {

constexpr int32_t kMakingExhibitPage = 2513;
constexpr int32_t kMakingStyleSheet = 2514;
constexpr int32_t kMakingOriginalPage = 2515;
constexpr int32_t kMakingImagePage = 2516;

void ShowStatus(int32_t id) {
  if (TSynch* synch = TEngineBase::Synch()) synch->ShowStatus(LoadStr(id), 0);
}

}  // namespace

TConSheetEngine::TConSheetEngine(CProject* project, TreeNode* node) : TEngineBase(project, node) {}

bool TConSheetEngine::Build() {
  TConExhibit exhibit(*Project, *NodeData);
  if (Project->BuildMakesImages) TMakeImages(Project, &Images, Synch()).MakeAll();
  const std::string folderPath = NodeData->GetExhibitFolderPath(true);

  if (Project->LinkOriginalImage) {
    ShowStatus(kMakingOriginalPage);
    TFullResHtml(*Project, Images).Write(Project->ExhibitFolder, Node);
    ShowStatus(kMakingStyleSheet);
    TFullResCss(exhibit).Write(*NodeData);
  }
  ShowStatus(kMakingExhibitPage);
  TConSheetHtml(exhibit).Write(folderPath, Node);
  ShowStatus(kMakingImagePage);
  TConImagePage(exhibit).Write(folderPath, Node);
  ShowStatus(kMakingStyleSheet);
  TConSheetCss(exhibit).Write(*NodeData);
  return true;
}

std::unique_ptr<TEngineBase> MakeConSheetEngine(CProject* project, TreeNode* node) {
  return std::make_unique<TConSheetEngine>(project, node);
}

}  // namespace glx
