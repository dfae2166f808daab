/*
 * Opens and closes the project through CProject, then has the host refresh the caption, the
 * commands, the image-source controls and the recent list, so the window follows the project's
 * state.
 */
#include "mainwindow/ProjectCommands.h"

#include "model/project/Project.h"

namespace glx {

bool FMProject::OpenProject(const std::string& path) {
  CloseProject();
  const bool opened = project_.Open(path);
  if (opened) host_.RemoveRecentProject(project_.GetFileName());
  host_.UpdateCaption();
  host_.ShowImageSourceControls(project_.ImageSource);
  host_.UpdateCommands();
  return opened;
}

bool FMProject::CloseProject() {
  if (!project_.IsDataFileOpen()) return true;
  const std::string path = project_.GetFileName();
  project_.Close();
  host_.AddRecentProject(path);
  host_.UpdateCaption();
  host_.UpdateCommands();
  return true;
}

}  // namespace glx
