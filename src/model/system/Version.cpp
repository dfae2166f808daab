/*
 * Holds the build's version text and splits it at its dots.
 */
#include "model/system/Version.h"

namespace glx {

extern constexpr std::string_view kVersionText = GLX_VERSION;

void SplitVersion(std::string& major, std::string& minor, std::string& release, std::string& build,
                  std::string_view version) {
  std::string* parts[] = {&build, &release, &minor, &major};
  for (std::string* part : parts) {
    size_t dot = version.find_last_of('.');
    if (dot == std::string_view::npos) {
      *part = std::string(version);
      version = {};
    } else {
      *part = std::string(version.substr(dot + 1));
      version = version.substr(0, dot);
    }
  }
}

std::string GetVersionText() {
  std::string major, minor, release, build;
  SplitVersion(major, minor, release, build);
  return major + "." + minor + "." + build;
}

}  // namespace glx
