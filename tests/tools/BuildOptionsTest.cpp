/*
 * Checks ParseBuildOptions, which returns no value on success and an error text otherwise: one
 * command line uses every option in a mixed order, and a table pairs each bad command line with
 * its exact message.
 */
#include "BuildOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace glx {
namespace {

std::optional<std::string> Parse(std::vector<std::string_view> args, BuildOptions& options) {
  return ParseBuildOptions(args, options);
}

TEST(BuildOptionsTest, TakesEveryOptionInOrder) {
  BuildOptions options;
  // A --set argument is split at its first '=', so "A=B" stays whole as the value and an empty
  // value is kept; settings stay in the order given.
  ASSERT_EQ(Parse({"--set", "PageTitle=A=B", "--source", "in", "--html-only", "--exhibit", "out",
                   "--project", "p.gpf", "--set", "Recurse=", "--jobs", "3"},
                  options),
            std::nullopt);
  EXPECT_EQ(options.Source, "in");
  EXPECT_EQ(options.Exhibit, "out");
  EXPECT_EQ(options.Project, "p.gpf");
  EXPECT_TRUE(options.HtmlOnly);
  EXPECT_EQ(options.Jobs, 3u);
  using Setting = std::pair<std::string, std::string>;
  EXPECT_EQ(options.Properties, (std::vector<Setting>{{"PageTitle", "A=B"}, {"Recurse", ""}}));
}

TEST(BuildOptionsTest, RefusesWhatItCannotUse) {
  struct Case {
    std::vector<std::string_view> args;
    std::string error;
  };
  // An empty list reports --source before --exhibit, an empty value counts as missing, and --jobs
  // takes only whole numbers from 1 to 1024.
  const Case cases[] = {
      {{}, "--source is missing"},
      {{"--source", "in"}, "--exhibit is missing"},
      {{"--source", "in", "--exhibit"}, "missing value after --exhibit"},
      {{"--source", "", "--exhibit", "out"}, "missing value after --source"},
      {{"--source", "a", "--source", "b", "--exhibit", "out"}, "--source given twice"},
      {{"--source", "in", "--exhibit", "out", "--verbose"}, "unknown argument --verbose"},
      {{"--source", "in", "--exhibit", "out", "--set", "Recurse"}, "--set needs Name=Value, not Recurse"},
      {{"--source", "in", "--exhibit", "out", "--set", "=1"}, "--set needs Name=Value, not =1"},
      {{"--source", "in", "--exhibit", "out", "--jobs", "0"}, "--jobs needs a whole number from 1 to 1024"},
      {{"--source", "in", "--exhibit", "out", "--jobs", "2x"}, "--jobs needs a whole number from 1 to 1024"},
      {{"--source", "in", "--exhibit", "out", "--jobs"}, "missing value after --jobs"},
  };
  for (const Case& c : cases) {
    // Each case gets fresh options, so no case sees values that an earlier one set.
    BuildOptions options;
    EXPECT_EQ(Parse(c.args, options), c.error);
  }
}

}  // namespace
}  // namespace glx
