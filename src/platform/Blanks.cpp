/*
 * Trims a view at both ends by a chosen blank test; the result is a view into the caller's text.
 */
#include "platform/Blanks.h"

namespace glx {
namespace {

template <typename IsBlank>
std::string_view Trim(std::string_view text, IsBlank blank) {
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace

std::string_view TrimSpaces(std::string_view text) {
  return Trim(text, [](char c) { return c == ' '; });
}

std::string_view TrimBlanks(std::string_view text) {
  // The byte is read unsigned, so UTF-8 bytes of 128 and up are never taken for blanks.
  return Trim(text, [](char c) { return static_cast<unsigned char>(c) <= ' '; });
}

}  // namespace glx
