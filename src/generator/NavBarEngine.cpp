#include "generator/NavBarEngine.h"

#include <memory>

#include "generator/EngineRegistry.h"
#include "generator/MakeImages.h"
#include "generator/NavBarCss.h"
#include "generator/NavExhibit.h"
#include "generator/NavExhibitHtml.h"
#include "generator/OriginalImageCss.h"
#include "generator/OriginalImageHtml.h"
#include "generator/Synch.h"
#include "model/project/NodeData.h"
#include "model/project/Project.h"
#include "model/system/Folders.h"
#include "platform/StringTable.h"

namespace glx {

namespace {

constexpr int32_t kMakingPage = 2513;
constexpr int32_t kMakingStyleSheet = 2514;
constexpr int32_t kMakingOriginalPage = 2515;

void ShowStatus(int32_t text) {
  if (TSynch* synch = TEngineBase::Synch()) synch->ShowStatus(LoadStr(text), 1);
}

}  // namespace

TNavBarEngine::TNavBarEngine(CProject* project, TreeNode* node) : TEngineBase(project, node) {}

TNavBarEngine::~TNavBarEngine() { TerminateAndWait(); }

void TNavBarEngine::Register() {
  for (int8_t type = 0; type <= 3; ++type) {
    EngineRegistry::RegisterExhibitType(type, [](CProject* project, TreeNode* node) {
      return std::make_unique<TNavBarEngine>(project, node);
    });
  }
}

bool TNavBarEngine::Build() {
  TNavExhibit exhibit(*Project, *NodeData);
  const std::string path = NodeData->GetExhibitFolderPath(true);
  // A folder built for the first time has no exhibit folder yet.
  CreateFolder(path, LowerCase, Project->ExhibitFolder);
  if (Project->BuildMakesImages) TMakeImages(Project, &Images, Synch()).MakeAll();
  {
    TNavExhibitHtml page(exhibit, Synch());
    ShowStatus(kMakingPage);
    page.Write(path, Node);
  }
  {
    TNaveExhibitCss styles(exhibit);
    ShowStatus(kMakingStyleSheet);
    styles.Write(*NodeData);
  }
  if (Project->LinkOriginalImage) {
    {
      TFullResHtml page(*Project, Images);
      ShowStatus(kMakingOriginalPage);
      page.Write(path, Node);
    }
    TFullResCss styles(exhibit);
    ShowStatus(kMakingStyleSheet);
    styles.Write(*NodeData);
  }
  return true;
}

}  // namespace glx
