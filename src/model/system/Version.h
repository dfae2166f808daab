#pragma once
#include <string>
#include <string_view>

namespace glx {

// The program's version, major.minor.release.build: the project's version
// as CMake knows it.
extern const std::string_view kVersionText;

// Splits a version text at its dots, from the right: the last part is the
// build, the one before it the release, and so on; parts that are missing
// are empty.
void SplitVersion(std::string& major, std::string& minor, std::string& release, std::string& build,
                  std::string_view version = kVersionText);

// Major, minor and build joined by dots ("3.5.141"), as the about box and
// the splash window show it.
std::string GetVersionText();

}  // namespace glx
