#pragma once
// The command line of the headless build driver:
//   glimmerax-build --source DIR --exhibit DIR [--project FILE]
//                   [--set Name=Value ...] [--html-only] [--jobs N]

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
  unsigned Jobs = 0;  // the most image workers; 0: one per core
  bool Help = false;  // --help: show kBuildHelp, build nothing
};

extern const char* const kBuildUsage;
extern const char* const kBuildHelp;

// The options of args (the program name left out); the reason when they are
// not usable. --help ends the parse.
std::optional<std::string> ParseBuildOptions(std::span<const std::string_view> args,
                                             BuildOptions& options);

// Sets the project property called name (as the project file's property
// list names it) from value: a number, a choice, a flag (true/false, 1/0)
// or a text; a size pair as "width,height". Values outside a property's
// range take the property's repair as if read from a file. The reason when
// the name is unknown (naming the properties there are), the value does not
// fit (naming what it takes) or the property is a record that has no text
// form.
std::optional<std::string> SetPropertyByName(CProject& project, std::string_view name,
                                             std::string_view value);

}  // namespace glx
