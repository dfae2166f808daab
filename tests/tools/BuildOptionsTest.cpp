#include "BuildOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/project/Project.h"

namespace glx {
namespace {

std::optional<std::string> Parse(std::vector<std::string_view> args, BuildOptions& options) {
  return ParseBuildOptions(args, options);
}

TEST(BuildOptionsTest, TakesEveryOptionInOrder) {
  BuildOptions options;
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
    BuildOptions options;
    EXPECT_EQ(Parse(c.args, options), c.error);
  }
}

TEST(BuildOptionsTest, SetsPropertiesByTheirNames) {
  CProject project;
  const std::pair<const char*, const char*> settings[] = {
      {"PageTitle", "Summer Walk"}, {"ThumbnailSize", "150"}, {"ExhibitType", "4"},
      {"Recurse", "true"},          {"ForceLowerCase", "0"},  {"ContactPrologSize", "300,-1"},
      {"ContactSheetColumns", "0"},  // repaired as when read from a file
  };
  for (const auto& [name, value] : settings) EXPECT_EQ(SetPropertyByName(project, name, value), std::nullopt) << name;
  EXPECT_EQ(project.PageTitle, "Summer Walk");
  EXPECT_EQ(project.ThumbnailSize, 150);
  EXPECT_EQ(project.ExhibitType, ExhibitKind::ContactSheet);
  EXPECT_TRUE(project.Recurse);
  EXPECT_FALSE(project.ForceLowerCase);
  EXPECT_EQ(project.ContactPrologWidth, 300);
  EXPECT_EQ(project.ContactPrologHeight, -1);
  EXPECT_EQ(project.ContactSheetColumns, 4);
}

TEST(BuildOptionsTest, RefusesUnknownNamesAndValuesThatDoNotFit) {
  struct Case {
    const char* name;
    const char* value;
    std::string error;
  };
  const Case cases[] = {
      {"Recurse", "yes", "cannot set Recurse to \"yes\": it takes true, false, 1 or 0"},
      {"ThumbnailSize", "12px", "cannot set ThumbnailSize to \"12px\": it takes a whole number"},
      {"ThumbnailSize", "99999999999",
       "cannot set ThumbnailSize to \"99999999999\": it takes a whole number"},
      {"ExhibitType", "300",
       "cannot set ExhibitType to \"300\": it takes a whole number from -128 to 127"},
      {"ContactPrologSize", "300",
       "cannot set ContactPrologSize to \"300\": it takes two whole numbers as width,height"},
      {"BannerFont", "Arial", "cannot set BannerFont to \"Arial\": it has no text form"},
  };
  CProject project;
  for (const Case& c : cases) EXPECT_EQ(SetPropertyByName(project, c.name, c.value), c.error);
  // An unknown name lists the names that take a value, records left out.
  for (const char* name : {"NoSuchThing", "pagetitle"}) {
    const std::string error = SetPropertyByName(project, name, "1").value_or("");
    EXPECT_EQ(error.rfind("unknown property " + std::string(name) + "; the properties are BannerText, ", 0), 0u)
        << error;
    EXPECT_NE(error.find(", PageTitle, "), std::string::npos);
    EXPECT_EQ(error.find("BannerFont"), std::string::npos);
  }
  EXPECT_EQ(project.ThumbnailSize, 100);
  EXPECT_FALSE(project.Recurse);
}

}  // namespace
}  // namespace glx
