#pragma once
// FMProject: the project commands of the main window. This holds the part
// the start and the recent-projects list need: opening a project file and
// closing the open one. What the main window does around them goes through
// ProjectHost.

#include <string>

#include "model/project/ProjectChoices.h"

namespace glx {

class CProject;

// What the project commands ask of the main window.
class ProjectHost {
 public:
  virtual ~ProjectHost() = default;
  virtual void UpdateCaption() = 0;
  virtual void UpdateCommands() = 0;
  virtual void ShowImageSourceControls(ImageSourceKind mode) = 0;
  virtual void AddRecentProject(const std::string& path) = 0;
  virtual void RemoveRecentProject(const std::string& path) = 0;
};

class FMProject {
 public:
  FMProject(ProjectHost& host, CProject& project) : host_(host), project_(project) {}

  // Closes the open project and opens path; true when it is open. An
  // opened project file leaves the recent list while it is open.
  bool OpenProject(const std::string& path);
  // Closes the open project; its file goes to the top of the recent list.
  // Nothing here can change a project yet, so there is nothing to ask.
  bool CloseProject();

 private:
  ProjectHost& host_;
  CProject& project_;
};

}  // namespace glx
