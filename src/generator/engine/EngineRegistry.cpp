/*
 * Maps exhibit kinds to engine makers and picks the maker for a node: the folder-index maker for a
 * folder in a recursing project, otherwise the maker of the project's exhibit type. Both tables
 * are function-local statics, so they exist on first use whatever the order of static
 * initialisation. RegisterExhibitKinds fills them, and it must run before CreateEngine, or every
 * lookup yields null.
 */
#include "generator/engine/EngineRegistry.h"

#include <map>

#include "generator/consheet/ConSheetEngine.h"
#include "generator/engine/EngineBase.h"
#include "generator/engine/Synch.h"
#include "generator/folderindex/RecursionEngine.h"
#include "generator/navbar/NavBarEngine.h"
#include "generator/slideshow/SlideShowEngine.h"
#include "model/project/Project.h"
#include "model/project/tree/NodeData.h"
#include "model/project/tree/NodeTree.h"

namespace glx {
namespace {

// Registered at start on the main thread, read by the build driver there.
std::map<ExhibitKind, EngineMaker>& ExhibitTypes() {
  static std::map<ExhibitKind, EngineMaker> makers;
  return makers;
}

EngineMaker& FolderIndex() {
  static EngineMaker maker;
  return maker;
}

}  // namespace

void EngineRegistry::RegisterExhibitType(ExhibitKind exhibitType, EngineMaker maker) {
  // Erasing an empty maker makes the later find fail, so CreateKindEngine returns null instead of
  // calling an empty std::function, which would throw.
  if (maker)
    ExhibitTypes()[exhibitType] = std::move(maker);
  else
    ExhibitTypes().erase(exhibitType);
}

void EngineRegistry::RegisterFolderIndex(EngineMaker maker) { FolderIndex() = std::move(maker); }

std::unique_ptr<TEngineBase> EngineRegistry::CreateEngine(CProject& project, TreeNode* node) {
  const CNodeData* record = node ? node->Data() : nullptr;
  if (project.Recurse && record && record->IsFolder()) {
    // A recursing project's folder does not fall back to its kind engine here, even when no
    // folder-index maker is registered.
    return FolderIndex() ? FolderIndex()(&project, node) : nullptr;
  }
  return CreateKindEngine(project, node);
}

std::unique_ptr<TEngineBase> EngineRegistry::CreateKindEngine(CProject& project, TreeNode* node) {
  const auto found = ExhibitTypes().find(project.ExhibitType);
  return found == ExhibitTypes().end() ? nullptr : found->second(&project, node);
}

void RegisterExhibitKinds() {
  EngineRegistry::RegisterFolderIndex(MakeEngine<TRecursionEngine>);
  // All four navigation-bar placements share one engine type.
  for (ExhibitKind type : {ExhibitKind::NavBarLeft, ExhibitKind::NavBarTop, ExhibitKind::NavBarRight,
                           ExhibitKind::NavBarBottom}) {
    EngineRegistry::RegisterExhibitType(type, MakeEngine<TNavBarEngine>);
  }
  EngineRegistry::RegisterExhibitType(ExhibitKind::ContactSheet, MakeEngine<TConSheetEngine>);
  EngineRegistry::RegisterExhibitType(ExhibitKind::SlideShow, MakeEngine<TSlideShowEngine>);
}

}  // namespace glx
