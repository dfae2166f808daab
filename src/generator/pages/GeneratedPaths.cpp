/*
 * Applies the project's ForceLowerCase rule to written paths and links, and names the copies of
 * background images.
 */
#include "generator/pages/GeneratedPaths.h"

#include "model/project/Project.h"
#include "model/system/files/PathText.h"
#include "platform/AsciiCase.h"

namespace glx {

std::string GeneratedPath(const CProject& project, std::string_view path) {
  if (!project.ForceLowerCase) return std::string(path);
  return LowerBelowFolder(path, project.ExhibitFolder);
}

std::string GeneratedLink(const CProject& project, std::string_view link) {
  return project.ForceLowerCase ? LowerAtoZ(link) : std::string(link);
}

std::string BackgroundCopyName(std::string_view imageFile) {
  // Any of the three separators ends the folder part: "C:\pics\sky.jpg" gives "gbg~sky.jpg", and a
  // name with no separator is used whole.
  const size_t cut = imageFile.find_last_of("\\/:");
  return "gbg~" + std::string(cut == std::string_view::npos ? imageFile : imageFile.substr(cut + 1));
}

}  // namespace glx
