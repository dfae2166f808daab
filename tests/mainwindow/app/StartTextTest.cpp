/*
 * Tests turning a start-up command line into a project path, and building the main window caption
 * from the project file's name.
 */
#include <gtest/gtest.h>

#include "mainwindow/app/StartText.h"

namespace glx {
namespace {

TEST(StartText, ProjectPathDropsOuterQuotesAndBlanks) {
  const std::pair<const char*, const char*> cases[] = {
      {"\"/home/me/My Trip.gpf\"", "/home/me/My Trip.gpf"},
      {"  /a/b.gpf ", "/a/b.gpf"},
      {"\"/a/b.gpf", "/a/b.gpf"},
      {"/a/\"b\".gpf", "/a/\"b\".gpf"},
      {"\"\"", ""},
      {"", ""},
  };
  // Each outer quote is dropped on its own, so an unmatched one goes too; quotes inside the path
  // stay.
  for (const auto& [line, path] : cases) EXPECT_EQ(StartProjectPath(line), path) << line;
  // The arguments are joined with one space, so a path split at its space comes back whole.
  EXPECT_EQ(JoinCommandLine({"/home/me/My", "Trip.gpf"}), "/home/me/My Trip.gpf");
}

TEST(StartText, CaptionNamesTheProjectFile) {
  const std::pair<std::string, std::string> cases[] = {
      {"", "Glimmerax"},
      {"/p/Trip.gpf", "Glimmerax - Trip.gpf"},
      // Thirty characters are shown whole.
      {"/p/abcdefghijklmnopqrstuvwxy.gpf", "Glimmerax - abcdefghijklmnopqrstuvwxy.gpf"},
      {"/p/ab\x01"
       "cd.gpf",
       "Glimmerax - ab ..."},
      // Only the first 20 characters are looked at for control characters.
      {std::string("/p/abcdefghijklmnopqrstu\x01.gpf"),
       std::string("Glimmerax - abcdefghijklmnopqrstu\x01.gpf")},
  };
  // An empty file gives the bare program name. A control character cuts the name there, followed
  // by " ...".
  for (const auto& [file, caption] : cases) EXPECT_EQ(MainCaption(file), caption) << file;
}

}  // namespace
}  // namespace glx
