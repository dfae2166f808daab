/*
 * Holds the usage and help texts and parses the driver's arguments into BuildOptions. The parse
 * walks the arguments once. Each option that takes a value consumes the next argument through
 * TakeValue, which also advances the index. The first error found is returned at once. After the
 * walk, --source and --exhibit are required only when no project file is named.
 */
#include "BuildOptions.h"

#include <charconv>

namespace glx {

const char* const kBuildUsage =
    "usage: glimmerax-build --source DIR --exhibit DIR [--project FILE]\n"
    "                       [--set Name=Value ...] [--html-only] [--jobs N]\n"
    "       glimmerax-build --project FILE [--source DIR] [--exhibit DIR] ...\n"
    "       glimmerax-build --help\n";

const char* const kBuildHelp =
    "Builds the exhibit of a folder of photos, as Build All does in Glimmerax.\n"
    "\n"
    "  --source DIR       the folder of photos (with its sub-folders when Recurse=1);\n"
    "                     with --project, instead of the project's source folder\n"
    "  --exhibit DIR      where the exhibit goes, created when missing; with\n"
    "                     --project, instead of the project's exhibit folder\n"
    "  --project FILE     a project file to build, in its own order of images;\n"
    "                     without one (or when it is missing) a new project\n"
    "                     takes the default template's properties, and it is\n"
    "                     not saved\n"
    "  --set Name=Value   sets a project property by its name, for example\n"
    "                     --set ExhibitType=4 --set PageTitle=\"Our trip\"\n"
    "                     --set \"LinkFont=face Arial; size 10pt; colour #1F4E79\"\n"
    "  --html-only        writes the pages and style sheets, not the images\n"
    "  --jobs N           makes images on at most N workers (default: one per\n"
    "                     core); fewer decode at once when memory is short\n"
    "  --help             shows this text\n"
    "\n"
    "Exit status: 0 built, 1 failed or refused, 2 bad arguments, 3 nothing\n"
    "builds the project's exhibit type.\n";

namespace {

// Far beyond any machine's cores; the bound keeps a typo from starting
// thousands of threads.
constexpr int32_t kMaxJobs = 1024;

// Takes the next argument, whatever it begins with, as the option's value. It fails when there is
// none or it is empty, or when target already holds a value.
std::optional<std::string> TakeValue(std::span<const std::string_view> args, size_t& i,
                                     std::string& target) {
  if (i + 1 >= args.size() || args[i + 1].empty())
    return "missing value after " + std::string(args[i]);
  // Only the options stored straight into BuildOptions are refused twice. --jobs and --set pass a
  // fresh local string, so they may repeat; for --jobs the last one wins.
  if (!target.empty()) return std::string(args[i]) + " given twice";
  // The pre-increment makes the caller's loop step past the value as well.
  target = args[++i];
  return std::nullopt;
}

// A worker count from 1 to kMaxJobs; nothing for any other text.
std::optional<unsigned> ParseJobs(std::string_view text) {
  unsigned value = 0;
  // from_chars rejects a sign, spaces and overflow. A trailing part such as "8x" leaves end short
  // of the text. "0" and "2000" fail the range test.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < 1 || value > kMaxJobs)
    return std::nullopt;
  return value;
}

}  // namespace

std::optional<std::string> ParseBuildOptions(std::span<const std::string_view> args,
                                             BuildOptions& options) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    std::optional<std::string> error;
    if (arg == "--source") {
      error = TakeValue(args, i, options.Source);
    } else if (arg == "--exhibit") {
      error = TakeValue(args, i, options.Exhibit);
    } else if (arg == "--project") {
      error = TakeValue(args, i, options.Project);
    } else if (arg == "--html-only") {
      options.HtmlOnly = true;
    } else if (arg == "--jobs") {
      std::string count;
      error = TakeValue(args, i, count);
      // ParseJobs runs only when a value was taken; otherwise the TakeValue error is kept.
      const auto jobs = error ? std::nullopt : ParseJobs(count);
      if (!error && !jobs) error = "--jobs needs a whole number from 1 to " + std::to_string(kMaxJobs);
      if (jobs) options.Jobs = *jobs;
    } else if (arg == "--help") {
      options.Help = true;
      // Returns before later arguments and the folder checks are looked at. An error in an
      // argument before --help has already been returned.
      return std::nullopt;
    } else if (arg == "--set") {
      std::string setting;
      error = TakeValue(args, i, setting);
      // The split is at the first '=': "PageTitle=A=B" sets PageTitle to "A=B". "=x" is refused,
      // while "Name=" gives an empty value.
      const size_t equals = setting.find('=');
      if (!error && (equals == std::string::npos || equals == 0))
        error = "--set needs Name=Value, not " + setting;
      if (!error) options.Properties.emplace_back(setting.substr(0, equals), setting.substr(equals + 1));
    } else {
      error = "unknown argument " + std::string(arg);
    }
    if (error) return error;
  }
  // A project file names its folders; a new project has only these.
  if (options.Project.empty() && options.Source.empty()) return "--source is missing";
  // With a project file, both folders may be left empty here.
  if (options.Project.empty() && options.Exhibit.empty()) return "--exhibit is missing";
  return std::nullopt;
}

}  // namespace glx
