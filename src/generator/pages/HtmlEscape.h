#pragma once
// Text placed into generated pages, escaped for where it lands. Ordinary
// names (letters, digits, '-', '_', '.', '~') come out unchanged everywhere.

#include <string>
#include <string_view>

namespace glx {

// Markup and attribute values: '"' "&quot;", '&' "&amp;", '<' "&lt;",
// '>' "&gt;"; nothing else changes.
std::string EscapeHtml(std::string_view text);

// The inside of a single-quoted script string: a backslash doubled, "'"
// gets a backslash, CR dropped, LF written as backslash and "n", every '<'
// written "\x3C" and U+2028 and U+2029 written "\u2028" and "\u2029", so
// that no caption can end or open anything in the page's script element.
void EscapeScriptText(std::string& text);

// A relative link path of generated or user-named files, folders separated
// by '/': every byte but letters, digits, '/' and -._~!$()*+,;=@ is
// percent-encoded (a blank "%20", '#' "%23", an apostrophe "%27", a
// backslash, which is part of a name, "%5C", UTF-8 letters byte by byte).
std::string EncodeUrlPath(std::string_view path);

// An address the user typed (the host link): backslashes become '/', a
// blank "%20" and '#' "%23" as for paths; control bytes, non-ASCII bytes
// and '"', '<', '>', "'" are percent-encoded; every other character (the
// scheme, query and an existing percent escape) stays.
std::string EncodeUrl(std::string_view url);

// One value of a query string: every byte but letters, digits and -._~ is
// percent-encoded.
std::string EncodeQueryValue(std::string_view value);

}  // namespace glx
