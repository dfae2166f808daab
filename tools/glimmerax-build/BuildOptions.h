#pragma once
// The command line of the headless build driver:
//   glimmerax-build --source DIR --exhibit DIR [--project FILE]
//                   [--set Name=Value ...] [--html-only] [--jobs N]
//   glimmerax-build --project FILE [--source DIR] [--exhibit DIR] ...
// A project file names its own folders: with one, --source and --exhibit
// only replace them.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace glx {

struct BuildOptions {
  std::string Source;   // empty: the project's
  std::string Exhibit;  // empty: the project's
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

}  // namespace glx
