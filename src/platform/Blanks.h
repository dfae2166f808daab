#pragma once
// Blanks taken off either end of a text. Two readings of "blank" are in
// use: names typed into a field lose their spaces only, while a page name
// also loses tabs, line ends and other control characters.

#include <string_view>

namespace glx {

// text without the spaces (' ') at its start and end.
std::string_view TrimSpaces(std::string_view text);
// text without the spaces and control characters (bytes up to ' ') at its
// start and end.
std::string_view TrimBlanks(std::string_view text);

}  // namespace glx
