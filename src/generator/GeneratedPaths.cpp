#include "generator/GeneratedPaths.h"

#include "model/project/Project.h"
#include "model/system/PathText.h"

namespace glx {

std::string LowerBelowFolder(std::string_view path, std::string_view exhibitFolder) {
  const std::string folder = AddTrailingBackslash(RemoveTrailingBackslash(exhibitFolder));
  if (folder.empty() || path.size() <= folder.size() || path.substr(0, folder.size()) != folder) {
    return std::string(path);
  }
  return folder + LowerAtoZ(path.substr(folder.size()));
}

std::string GeneratedPath(const CProject& project, std::string_view path) {
  if (!project.ForceLowerCase) return std::string(path);
  return LowerBelowFolder(path, project.ExhibitFolder);
}

std::string GeneratedLink(const CProject& project, std::string_view link) {
  return project.ForceLowerCase ? LowerAtoZ(link) : std::string(link);
}

}  // namespace glx
