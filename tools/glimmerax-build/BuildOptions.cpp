#include "BuildOptions.h"

#include <charconv>
#include <limits>
#include <type_traits>

#include "model/project/ProjectProperties.h"

namespace glx {

const char* const kBuildUsage =
    "usage: glimmerax-build --source DIR --exhibit DIR [--project FILE]\n"
    "                       [--set Name=Value ...] [--html-only] [--jobs N]\n"
    "       glimmerax-build --help\n";

const char* const kBuildHelp =
    "Builds the exhibit of a folder of photos, as Build All does in Glimmerax.\n"
    "\n"
    "  --source DIR       the folder of photos (with its sub-folders when Recurse=1)\n"
    "  --exhibit DIR      where the exhibit goes; created when missing\n"
    "  --project FILE     a project file to build (a missing one starts a new\n"
    "                     project with the default properties; it is not saved)\n"
    "  --set Name=Value   sets a project property by its name, for example\n"
    "                     --set ExhibitType=4 --set PageTitle=\"Our trip\"\n"
    "  --html-only        writes the pages and style sheets, not the images\n"
    "  --jobs N           makes images on at most N workers (default: one per\n"
    "                     core, fewer when memory is short)\n"
    "  --help             shows this text\n"
    "\n"
    "Exit status: 0 built, 1 failed or refused, 2 bad arguments, 3 nothing\n"
    "builds the project's exhibit type.\n";

namespace {

// Far beyond any machine's cores; the bound keeps a typo from starting
// thousands of threads.
constexpr int32_t kMaxJobs = 1024;

std::optional<std::string> TakeValue(std::span<const std::string_view> args, size_t& i,
                                     std::string& target) {
  if (i + 1 >= args.size() || args[i + 1].empty())
    return "missing value after " + std::string(args[i]);
  if (!target.empty()) return std::string(args[i]) + " given twice";
  target = args[++i];
  return std::nullopt;
}

std::optional<int32_t> ParseInt(std::string_view text, int32_t min, int32_t max) {
  int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < min || value > max)
    return std::nullopt;
  return static_cast<int32_t>(value);
}

std::optional<bool> ParseFlag(std::string_view text) {
  if (text == "true" || text == "1") return true;
  if (text == "false" || text == "0") return false;
  return std::nullopt;
}

int32_t Repaired(const PropertyInfo& info, int32_t value) {
  if (info.Repair && (value < info.Repair->Min || value > info.Repair->Max))
    return info.Repair->Replacement;
  return value;
}

// What one member takes as its text form.
struct AcceptedValue {
  std::string operator()(int32_t CProject::*) const { return "a whole number"; }
  std::string operator()(ChoiceMember member) const {
    return member.Byte ? "a whole number from -128 to 127" : "a whole number";
  }
  std::string operator()(bool CProject::*) const { return "true, false, 1 or 0"; }
  std::string operator()(std::string CProject::*) const { return "any text"; }
  std::string operator()(PairMember) const { return "two whole numbers as width,height"; }
  template <typename Record>
  std::string operator()(Record CProject::*) const {
    return {};
  }
};

// Sets one member from its text form; false when the text does not fit.
struct MemberSetter {
  CProject& project;
  const PropertyInfo& info;
  std::string_view value;

  bool operator()(int32_t CProject::*member) const {
    const auto number = ParseInt(value, std::numeric_limits<int32_t>::min(),
                                 std::numeric_limits<int32_t>::max());
    if (number) project.*member = Repaired(info, *number);
    return number.has_value();
  }
  bool operator()(ChoiceMember member) const {
    const auto number = member.Byte ? ParseInt(value, -128, 127)
                                    : ParseInt(value, std::numeric_limits<int32_t>::min(),
                                               std::numeric_limits<int32_t>::max());
    if (number) member.Set(project, Repaired(info, *number));
    return number.has_value();
  }
  bool operator()(bool CProject::*member) const {
    const auto flag = ParseFlag(value);
    if (flag) project.*member = *flag;
    return flag.has_value();
  }
  bool operator()(std::string CProject::*member) const {
    project.*member = value;
    return true;
  }
  bool operator()(PairMember member) const {
    const size_t comma = value.find(',');
    if (comma == std::string_view::npos) return false;
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    const auto first = ParseInt(value.substr(0, comma), kMin, kMax);
    const auto second = ParseInt(value.substr(comma + 1), kMin, kMax);
    if (!first || !second) return false;
    project.*member.First = Repaired(info, *first);
    project.*member.Second = Repaired(info, *second);
    return true;
  }
  // Fonts, layouts, backgrounds and text areas have no text form here.
  template <typename Record>
  bool operator()(Record CProject::*) const {
    return false;
  }
};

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
      const auto jobs = error ? std::nullopt : ParseInt(count, 1, kMaxJobs);
      if (!error && !jobs) error = "--jobs needs a whole number from 1 to " + std::to_string(kMaxJobs);
      if (jobs) options.Jobs = static_cast<unsigned>(*jobs);
    } else if (arg == "--help") {
      options.Help = true;
      return std::nullopt;
    } else if (arg == "--set") {
      std::string setting;
      error = TakeValue(args, i, setting);
      const size_t equals = setting.find('=');
      if (!error && (equals == std::string::npos || equals == 0))
        error = "--set needs Name=Value, not " + setting;
      if (!error) options.Properties.emplace_back(setting.substr(0, equals), setting.substr(equals + 1));
    } else {
      error = "unknown argument " + std::string(arg);
    }
    if (error) return error;
  }
  if (options.Source.empty()) return "--source is missing";
  if (options.Exhibit.empty()) return "--exhibit is missing";
  return std::nullopt;
}

std::string SettablePropertyNames() {
  std::string names;
  for (const PropertyInfo& info : ProjectProperties()) {
    if (std::visit(AcceptedValue{}, info.Member).empty()) continue;
    names += names.empty() ? "" : ", ";
    names += info.Name;
  }
  return names;
}

std::optional<std::string> SetPropertyByName(CProject& project, std::string_view name,
                                             std::string_view value) {
  for (const PropertyInfo& info : ProjectProperties()) {
    if (info.Name != name) continue;
    if (std::visit(MemberSetter{project, info, value}, info.Member)) return std::nullopt;
    const std::string accepted = std::visit(AcceptedValue{}, info.Member);
    std::string error = "cannot set " + std::string(name) + " to \"" + std::string(value) + "\": ";
    return error + (accepted.empty() ? "it has no text form" : "it takes " + accepted);
  }
  return "unknown property " + std::string(name) + "; the properties are " + SettablePropertyNames();
}

}  // namespace glx
