#include "generator/folderindex/RecursionEngine.h"

#include <exception>
#include <memory>

#include "generator/engine/EngineRegistry.h"
#include "generator/engine/Synch.h"
#include "generator/folderindex/RecursionCss.h"
#include "generator/folderindex/RecursionExhibit.h"
#include "generator/folderindex/RecursionHtml.h"
#include "model/project/Project.h"
#include "model/project/tree/NodeData.h"
#include "model/project/tree/NodeTree.h"
#include "model/system/files/PathText.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

namespace glx {
namespace {

// Exhibit types whose engines build a leaf folder: the navigation-bar types
// 0 to 3 and the contact sheet 4. A slide show has no place in an index.
bool NestsExhibitType(ExhibitKind type) { return type >= ExhibitKind::NavBarLeft && type <= ExhibitKind::ContactSheet; }

constexpr std::string_view kIndexReason = "a folder with sub-folders shows an index page.";

bool IsBuiltSubFolder(const CNodeData* record) { return record && !record->Excluded && record->IsFolder(); }

}  // namespace

TRecursionEngine::TRecursionEngine(CProject* project, TreeNode* node) : TEngineBase(project, node) {}


bool TRecursionEngine::Build() {
  if (!NodeData->Excluded) BuildFolder(Node);
  return true;
}

bool TRecursionEngine::IsCancelled() {
  if (!Cancelled) Cancelled = Synch()->IsCancelled();
  return Cancelled;
}

void TRecursionEngine::BuildFolder(TreeNode* node) {
  ShowStatus(kGatheringData, 0);
  if (HasSubFolders(node)) {
    WarnOfUnshownImages(*node);
    BuildSubFolders(node);
  } else if (!Cancelled) {
    BuildLeafFolder(node);
  }
  // A cancel seen while looking for sub-folders leaves the folder alone: a
  // nested build would replace its index page with an exhibit of its images.
}

bool TRecursionEngine::HasSubFolders(TreeNode* node) {
  CNodeData& record = *node->Data();
  for (size_t i = 0; i < node->Count(); ++i) {
    if (IsCancelled()) {
      record.HasSubFolders = true;
      return false;
    }
    if (IsBuiltSubFolder(node->Item(i)->Data())) {
      record.HasSubFolders = true;
      return true;
    }
  }
  record.HasSubFolders = false;
  return false;
}

void TRecursionEngine::WarnOfUnshownImages(const TreeNode& node) {
  const CNodeData& record = *node.Data();
  // Images listed before a sub-folder was included again are shown by no
  // page either.
  int32_t count = record.UnlistedImages;
  for (size_t i = 0; i < node.Count(); ++i) {
    const CNodeData* child = node.Item(i)->Data();
    if (child && !child->IsFolder() && !child->Excluded) ++count;
  }
  if (count > 0) WarnOfUnshownPhotos(node, count, kIndexReason);
}

void TRecursionEngine::BuildSubFolders(TreeNode* node) {
  for (size_t i = 0; Project->Recurse && i < node->Count(); ++i) {
    if (IsCancelled()) break;
    TreeNode* child = node->Item(i);
    const CNodeData* record = child->Data();
    if (!IsBuiltSubFolder(record)) continue;
    MakeFolder(JoinPath(Project->ExhibitFolder, record->GetOutputFolder(false)));
    Synch()->ShowImage(*record, 0);
    BuildFolder(child);
  }
  WriteFolderPage(node);
}

void TRecursionEngine::BuildLeafFolder(TreeNode* node) {
  if (!NestsExhibitType(Project->ExhibitType)) return;
  std::unique_ptr<TEngineBase> nested = EngineRegistry::CreateKindEngine(*Project, node);
  if (!nested) return;
  nested->Resume();
  nested->WaitFor();
  // A leaf that failed fails the build, as it would have failed on its own.
  const std::exception_ptr failure = nested->FatalException();
  nested.reset();
  if (failure) std::rethrow_exception(failure);
}

void TRecursionEngine::WriteFolderPage(TreeNode* node) {
  CNodeData& record = *node->Data();
  const std::string relative = record.GetRelativePath(false);
  const std::string output = record.GetOutputFolder(false);
  const std::string folder = output.empty() ? Project->ExhibitFolder : JoinPath(Project->ExhibitFolder, output);
  // The build folder's own was swept as the build began; a folder between
  // it and the leaves is written by no other engine.
  if (node != Node) RemoveAbandonedTemporariesIn(OnDisk(folder));
  Synch()->ShowStatus(std::string(LoadStr(kMakingRecursionPage)) + relative, 1);
  TRecursionExhibit exhibit(*Project, record);
  TRecursionHtml page(exhibit);
  page.Write(folder, node);
  Written(page);
  ShowStatus(kMakingStyleSheet, 1);
  TRecursionCss styles(exhibit);
  styles.Write(record);
  Written(styles);
}

}  // namespace glx
