#pragma once
// Where a project's files lie: its working copies and untitled names, both
// numbered within their folder, the default-properties file and the
// templates.

#include <optional>
#include <string>
#include <string_view>

#include "platform/FailureReason.h"

namespace glx {

// Project files and templates.
inline constexpr std::string_view kProjectExtension = ".gpf";

// folder + '/' + prefix + n + extension: n starts at the number of names in
// folder matching prefix*extension and grows while that name is taken.
std::string MakeNumberedPath(const std::string& folder, std::string_view prefix,
                             std::string_view extension);

// A new working copy in the private temporary work folder: "GlxProj" + n +
// ".tmp", numbered as above and created empty (mode 0600) by this call, so
// two projects never share one. Empty when the folder or the file cannot be
// made; errno tells why.
std::string MakeWorkingCopyPath();

// Removes the working copies in the temporary work folder that no open
// project holds (an open working copy is locked), left by programs that
// died. Only a caller that knows no other program is making a working copy
// there may call it: one that is being made is not yet locked.
void RemoveWorkingCopyLeftovers();

// "Untitled" + n + ".gpf" in the window's projects folder, or in the
// temporary work folder when that is not known.
std::string MakeUntitledProjectPath();

// "Default.gpf" in the program's application-data folder (created when
// missing), made writable; the bare name when that folder is unknown.
std::string GetDefaultPropertiesPath();

// Templates are project files holding properties and no tree, one per
// template in the "templates" folder of the program's application-data
// folder (returned with a trailing '/'; empty when unknown). New projects
// take their properties from the default template, "_DEFAULT.gpf" there.
inline constexpr std::string_view kDefaultTemplateName = "_DEFAULT";
std::string GetTemplatesFolder();
std::string GetDefaultTemplatePath();

// The default template the program ships: "templates/_DEFAULT.gpf" in the
// program folder.
std::string GetShippedDefaultTemplatePath(const std::string& programFolder);

// Gives the user a default template when there is none: the shipped copy
// is copied to GetDefaultTemplatePath(), its folder made when missing. An
// entry already there (the user's own template) is never replaced, and two
// programs seeding at once leave one whole copy. The reason when the user
// still has no default template: the shipped copy is missing, the
// configuration folder is unknown or the copy failed.
[[nodiscard]] FailureReason SeedDefaultTemplate(const std::string& programFolder);

}  // namespace glx
