#pragma once
// Which engine builds a node. The folder-index engine builds a folder when
// the project recurses; otherwise the exhibit type decides (0 to 3
// navigation bar, 4 contact sheet, 5 slide show). A type no engine is
// registered for builds nothing.
//
// Each exhibit kind registers the maker of its engine once at program start
// (RegisterExhibitKinds, which the main window and the headless driver
// call). A maker returns the engine created suspended.

#include <cstdint>
#include <functional>
#include <memory>

#include "generator/engine/EngineBase.h"
#include "model/project/properties/ProjectChoices.h"

namespace glx {

class CProject;
class TreeNode;

using EngineMaker = std::function<std::unique_ptr<TEngineBase>(CProject* project, TreeNode* node)>;

// The maker of every exhibit kind's engine: its constructor takes the
// project and the node.
template <class Kind>
std::unique_ptr<TEngineBase> MakeEngine(CProject* project, TreeNode* node) {
  return std::make_unique<Engine<Kind>>(project, node);
}

class EngineRegistry {
 public:
  // An empty maker takes the registration back.
  static void RegisterExhibitType(ExhibitKind exhibitType, EngineMaker maker);
  static void RegisterFolderIndex(EngineMaker maker);

  // The engine for node (suspended); null when nothing builds it.
  static std::unique_ptr<TEngineBase> CreateEngine(CProject& project, TreeNode* node);
  // The engine of the project's exhibit type for node, whatever Recurse
  // says (a folder-index build's leaf folders); null when none is registered.
  static std::unique_ptr<TEngineBase> CreateKindEngine(CProject& project, TreeNode* node);
};

// Registers the engines of every exhibit kind the program has.
void RegisterExhibitKinds();

}  // namespace glx
