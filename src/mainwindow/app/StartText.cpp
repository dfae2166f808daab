/*
 * Pure string helpers for the start: joining the arguments, taking a project path out of a
 * command-line text, and building the main window caption.
 */
#include "mainwindow/app/StartText.h"

#include <algorithm>

#include "platform/StringTable.h"

namespace glx {

std::string JoinCommandLine(const std::vector<std::string_view>& arguments) {
  std::string text;
  for (std::string_view argument : arguments) {
    if (!text.empty()) text += ' ';
    text += argument;
  }
  return text;
}

std::string StartProjectPath(std::string_view commandLine) {
  std::string text(commandLine);
  // Example: "\"/p/a b.glx\"" gives "/p/a b.glx". Only blanks are trimmed, and a text of only
  // blanks gives an empty path.
  if (!text.empty() && text.front() == '"') text.front() = ' ';
  if (!text.empty() && text.back() == '"') text.back() = ' ';
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  const size_t last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1);
}

std::string MainCaption(std::string_view projectFile) {
  std::string caption(LoadStr(520));
  if (projectFile.empty()) return caption;
  const size_t slash = projectFile.find_last_of('/');
  std::string name(slash == std::string_view::npos ? projectFile : projectFile.substr(slash + 1));
  const size_t n = std::min<size_t>(name.size(), 21);
  // i stops one short of n, so the 21st character, or a shorter name's last, is not tested.
  // "ab\ncd" gives "ab ...".
  for (size_t i = 0; i + 1 < n; ++i) {
    if (static_cast<unsigned char>(name[i]) < 32) {
      name = name.substr(0, i) + " ...";
      break;
    }
  }
  return caption + " - " + name;
}

}  // namespace glx
