#pragma once
// What the project file asks of the main window, which implements this and
// installs itself once; tests install a fake. Without a window the project
// saves no tree, names untitled projects in the temporary work folder, sees
// no keys held and shows no busy state.

#include <string>
#include <string_view>

#include "model/project/properties/ProjectProperties.h"

namespace glx {

class NodeTree;

class ProjectWindow {
 public:
  virtual ~ProjectWindow() = default;
  // The project tree whose first node is the top that a save walks.
  virtual NodeTree* GetProjectTree() = 0;
  // The folder of untitled projects; empty when unknown.
  virtual std::string GetProjectsFolder() const = 0;
  // The keyboard now; sampled once when a project's properties are read.
  virtual HeldKeys GetHeldKeys() const = 0;
  // While a save runs: the hourglass and the status text; EndBusy puts back
  // the cursor and the status line as they were.
  virtual void BeginBusy(std::string_view status) = 0;
  virtual void EndBusy() = 0;
};

// The program's one window (or null).
void SetProjectWindow(ProjectWindow* window);
ProjectWindow* GetProjectWindow();

}  // namespace glx
