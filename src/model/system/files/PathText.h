#pragma once
// Path texts taken apart and put together without touching the disk. Paths
// on disk use '/' wherever the program's own names speak of a backslash
// (RemoveTrailingBackslash and its kin); ToForwardSlashes and MakeUrlPath
// turn real backslashes (of stored keys) into '/' for links in pages.

#include <string>
#include <string_view>

#include "platform/AsciiCase.h"  // LowerAtoZ, the rule LowerBelowFolder applies

namespace glx {

// The path without one trailing '/'. The root "/" stays: without its slash
// it would name nothing at all rather than the drive.
std::string RemoveTrailingBackslash(std::string_view path);

// A non-empty path that does not end in '/' gets one; empty stays empty.
std::string AddTrailingBackslash(std::string_view path);

// The last component of path: the text after its last '/', closing slashes
// left out (a folder path that ends in '/' still names its folder); empty
// for the root.
std::string_view FileNamePart(std::string_view path);
// name without its extension (the text from its last dot).
std::string_view WithoutExtension(std::string_view name);
// AddTrailingBackslash(folder) + name.
std::string JoinPath(std::string_view folder, std::string_view name);

// Replaces the extension of the last path component (the text from its last
// dot) by extension, which gets a leading dot when it has none; an empty
// extension removes it. A dot in a folder name never counts. An empty path
// is returned unchanged.
std::string ChangeFileExtension(std::string_view path, std::string_view extension);

// The text with one character replaced by another wherever it stands.
std::string ReplaceChar(std::string_view text, char from, char to);

// Every backslash replaced by '/'.
std::string ToForwardSlashes(std::string_view path);

// Blanks become "%20", '#' becomes "%23" and backslashes '/'; everything else
// (a percent sign included) stays as it is.
std::string MakeUrlPath(std::string_view path);


// path with its part below folder lower-cased (LowerAtoZ); unchanged when
// it does not lie below folder. The one rule for every name a build
// generates: the folder itself, the user's, keeps its case.
std::string LowerBelowFolder(std::string_view path, std::string_view folder);

// True for the root: a path made of slashes only.
bool IsBareDrive(std::string_view path);

// True when path is neither folder nor inside it. Texts are compared whole
// component by component (so /photos2 is outside /photos) and with case,
// as the file system compares them.
bool IsOutsideFolder(std::string_view folder, std::string_view path);

}  // namespace glx
