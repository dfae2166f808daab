/*
 * Applies the project's ForceLowerCase: file paths go through LowerBelowFolder with the exhibit
 * folder, links through LowerAtoZ, and otherwise both are returned unchanged.
 */
#include "generator/GeneratedPaths.h"

#include "model/project/Project.h"
#include "model/system/PathText.h"

namespace glx {

std::string GeneratedPath(const CProject& project, std::string_view path) {
  if (!project.ForceLowerCase) return std::string(path);
  return LowerBelowFolder(path, project.ExhibitFolder);
}

std::string GeneratedLink(const CProject& project, std::string_view link) {
  return project.ForceLowerCase ? LowerAtoZ(link) : std::string(link);
}

}  // namespace glx
