/*
 * Keeps the installed ProjectWindow in one file-scope pointer. SetProjectWindow replaces it, and
 * GetProjectWindow returns it, null until set.
 */
#include "model/project/ProjectWindow.h"

namespace glx {
namespace {
ProjectWindow* installedWindow = nullptr;
}  // namespace

void SetProjectWindow(ProjectWindow* window) { installedWindow = window; }

ProjectWindow* GetProjectWindow() { return installedWindow; }

}  // namespace glx
