#pragma once
// The command line of the headless build driver:
//   glimmerax-build --source DIR --exhibit DIR [--project FILE]
//                   [--set Name=Value ...] [--html-only]

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace glx {

class CProject;

struct BuildOptions {
  std::string Source;
  std::string Exhibit;
  std::string Project;  // empty: a new project over the source folder
  std::vector<std::pair<std::string, std::string>> Properties;  // in command-line order
  bool HtmlOnly = false;
};

extern const char* const kBuildUsage;

// The options of args (the program name left out); the reason when they are
// not usable.
std::optional<std::string> ParseBuildOptions(std::span<const std::string_view> args,
                                             BuildOptions& options);

// Sets the project property called name (as the project file's property
// list names it) from value: a number, a choice, a flag (true/false, 1/0)
// or a text; a size pair as "width,height". Values outside a property's
// range take the property's repair as if read from a file. The reason when
// the name is unknown, the value does not fit or the property is a record
// that has no text form.
std::optional<std::string> SetPropertyByName(CProject& project, std::string_view name,
                                             std::string_view value);

}  // namespace glx
