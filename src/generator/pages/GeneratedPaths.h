#pragma once
// Lower-casing of what a build writes when the project asks for lower-case
// names (ForceLowerCase). One rule for folders, files and links alike: the
// letters A to Z only, whatever the locale, and only in the part of a path
// that the build generates, below the exhibit folder; the exhibit folder
// itself and anything outside it keep their case.

#include <string>
#include <string_view>

namespace glx {

class CProject;

// A path on disk: LowerBelowFolder with the project's ExhibitFolder when
// ForceLowerCase is on, else unchanged.
std::string GeneratedPath(const CProject& project, std::string_view path);

// A relative link between generated files: lower-cased (A to Z) when
// ForceLowerCase is on, else unchanged.
std::string GeneratedLink(const CProject& project, std::string_view link);

// The name of a background image's copy at the top of the exhibit, which
// the style sheets link to: "gbg~" and the image's file name, taken after
// its last '/', '\\' or ':' so that the link names the file written.
std::string BackgroundCopyName(std::string_view imageFile);

}  // namespace glx
