#pragma once
// Lists of texts kept in one settings record as comma text: items separated
// by commas, an item holding a blank, a comma or a double quote written in
// double quotes with its quotes doubled. Reading also splits at unquoted
// blanks, as lists written by earlier versions expect.

#include <string>
#include <string_view>
#include <vector>

namespace glx {

std::string JoinCommaText(const std::vector<std::string>& items);
std::vector<std::string> SplitCommaText(std::string_view text);

}  // namespace glx
