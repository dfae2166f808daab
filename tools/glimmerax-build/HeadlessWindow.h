#pragma once
// The main window as far as the project file needs one: the tree a save
// writes. Untitled projects are named in the private work folder, no keys
// are held while properties are read, and a save shows no busy state.

#include <string>
#include <string_view>

#include "model/project/ProjectWindow.h"
#include "model/project/tree/NodeTree.h"

namespace glx {

class HeadlessWindow : public ProjectWindow {
 public:
  HeadlessWindow() { SetProjectWindow(this); }
  ~HeadlessWindow() override { SetProjectWindow(nullptr); }
  HeadlessWindow(const HeadlessWindow&) = delete;
  HeadlessWindow& operator=(const HeadlessWindow&) = delete;

  NodeTree* GetProjectTree() override { return &Tree; }
  std::string GetProjectsFolder() const override { return {}; }
  HeldKeys GetHeldKeys() const override { return {}; }
  void BeginBusy(std::string_view) override {}
  void EndBusy() override {}

  NodeTree Tree;
};

}  // namespace glx
