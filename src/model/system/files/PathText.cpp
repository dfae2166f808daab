/*
 * Path texts built and taken apart without the disk. One-slash trimming and adding underlie
 * JoinPath, IsOutsideFolder and LowerBelowFolder, so these treat "a" and "a/" alike; the root "/"
 * is never trimmed to an empty text.
 */
#include "model/system/files/PathText.h"

#include <algorithm>

#include "platform/AsciiCase.h"

namespace glx {

std::string RemoveTrailingBackslash(std::string_view path) {
  // Only one slash goes: "a//" becomes "a/".
  if (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
  return std::string(path);
}

std::string AddTrailingBackslash(std::string_view path) {
  std::string result(path);
  if (!result.empty() && result.back() != '/') result += '/';
  return result;
}

std::string_view FileNamePart(std::string_view path) {
  while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
  // With no '/' left, npos + 1 wraps to 0 and the whole text is the name. "/a/b/" trims to "/a/b"
  // and gives "b"; "/" stays "/" and gives "".
  return path.substr(path.find_last_of('/') + 1);
}

std::string_view WithoutExtension(std::string_view name) { return name.substr(0, name.find_last_of('.')); }

std::string JoinPath(std::string_view folder, std::string_view name) {
  return AddTrailingBackslash(folder) + std::string(name);
}

std::string ChangeFileExtension(std::string_view path, std::string_view extension) {
  if (path.empty()) return std::string();
  size_t name_start = path.find_last_of('/');
  name_start = name_start == std::string_view::npos ? 0 : name_start + 1;
  size_t dot = path.find_last_of('.');
  // Example: "/my.dir/file" with "jpg": the last dot (3) lies before name_start (8), so the whole
  // path is kept and "/my.dir/file.jpg" results.
  std::string result(path.substr(0, dot != std::string_view::npos && dot >= name_start ? dot : path.size()));
  // No dot is added for an empty extension, so the old one is simply removed.
  if (!extension.empty() && extension.front() != '.') result += '.';
  result += extension;
  return result;
}

std::string ReplaceChar(std::string_view text, char from, char to) {
  std::string result(text);
  std::replace(result.begin(), result.end(), from, to);
  return result;
}

std::string ToForwardSlashes(std::string_view path) { return ReplaceChar(path, '\\', '/'); }

std::string MakeUrlPath(std::string_view path) {
  std::string result;
  result.reserve(path.size());
  for (char c : path) {
    if (c == ' ')
      result += "%20";
    else if (c == '#')
      result += "%23";
    else
      result += c == '\\' ? '/' : c;
  }
  return result;
}

bool IsBareDrive(std::string_view path) {
  // Empty text is not the root; "/" and "//" are.
  return !path.empty() && path.find_first_not_of('/') == std::string_view::npos;
}

bool IsOutsideFolder(std::string_view folder, std::string_view path) {
  std::string wanted = RemoveTrailingBackslash(folder);
  std::string at = RemoveTrailingBackslash(path);
  // Walks up from path one component at a time. Folder "/photos", path "/photos2/a": "/photos2/a",
  // "/photos2", "/" never equal it, so the result is true.
  for (;;) {
    if (at == wanted) return false;
    size_t slash = at.find_last_of('/');
    if (slash == std::string::npos || at == "/") return true;
    // A slash at 0 means the parent is the root, kept as "/" rather than an empty text.
    at = slash == 0 ? std::string("/") : at.substr(0, slash);
  }
}

std::string LowerBelowFolder(std::string_view path, std::string_view folder) {
  // Exactly one trailing '/' makes the prefix test match whole components only: "/photos/" is no
  // prefix of "/photos2/x".
  const std::string root = AddTrailingBackslash(RemoveTrailingBackslash(folder));
  // A path no longer than root is the folder itself and keeps its case.
  if (root.empty() || path.size() <= root.size() || path.substr(0, root.size()) != root)
    return std::string(path);
  return root + LowerAtoZ(path.substr(root.size()));
}

}  // namespace glx
