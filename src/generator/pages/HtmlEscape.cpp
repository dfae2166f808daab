/*
 * Holds four escapers for generated pages, each a single pass that appends byte by byte to a new
 * string. The URL escapers share AppendPercent and differ only in which bytes they keep.
 */
#include "generator/pages/HtmlEscape.h"

#include <cstdint>

namespace glx {

namespace {

// Writes the byte in upper-case hex: a blank, 0x20, gives "%20" and 0xE9 gives "%E9".
void AppendPercent(std::string& out, unsigned char c) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  out += '%';
  out += kHex[c >> 4];
  out += kHex[c & 0xF];
}

bool IsAlnum(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

bool KeptInPath(unsigned char c) {
  return IsAlnum(c) || std::string_view("/-._~!$()*+,;=@").find(static_cast<char>(c)) != std::string_view::npos;
}

bool EncodedInUrl(unsigned char c) {
  return c <= 0x20 || c >= 0x7F || c == '#' || c == '"' || c == '<' || c == '>' || c == '\'';
}

// U+2028 or U+2029 in UTF-8 (E2 80 A8, E2 80 A9) starting at text[i].
bool IsLineSeparator(std::string_view text, size_t i) {
  // The check i + 2 < size makes sure all three bytes exist before any is read.
  return i + 2 < text.size() && text[i] == '\xE2' && text[i + 1] == '\x80' &&
         (text[i + 2] == '\xA8' || text[i + 2] == '\xA9');
}

}  // namespace

std::string EscapeHtml(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '"': out += "&quot;"; break;
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      default: out += c;
    }
  }
  return out;
}

void EscapeScriptText(std::string& text) {
  std::string out;
  // Leaves room for an extra eighth, since escapes make the text grow.
  out.reserve(text.size() + text.size() / 8);
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\'': out += "\\'"; break;
      // CR is dropped so that a CR LF pair comes out as a single "\n".
      case '\r': break;
      case '\n': out += "\\n"; break;
      // No '<' reaches the page's script element, where "</script" would
      // end it and "<!--" followed by "<script" would make the browser read
      // the rest of the page as script.
      case '<': out += "\\x3C"; break;
      default:
        if (IsLineSeparator(text, i)) {
          // U+2028 and U+2029 end a string literal in older script engines.
          out += text[i + 2] == '\xA8' ? "\\u2028" : "\\u2029";
          // Together with the loop's own step, this skips all three bytes of the separator.
          i += 2;
        } else {
          out += c;
        }
    }
  }
  text = std::move(out);
}

std::string EncodeUrlPath(std::string_view path) {
  std::string out;
  out.reserve(path.size());
  for (char ch : path) {
    const auto c = static_cast<unsigned char>(ch);
    if (KeptInPath(c)) {
      out += ch;
    } else {
      AppendPercent(out, c);
    }
  }
  return out;
}

std::string EncodeQueryValue(std::string_view value) {
  std::string out;
  out.reserve(value.size());
  for (char ch : value) {
    const auto c = static_cast<unsigned char>(ch);
    // For example, "a b&c" gives "a%20b%26c".
    if (IsAlnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
      out += ch;
    } else {
      AppendPercent(out, c);
    }
  }
  return out;
}

std::string EncodeUrl(std::string_view url) {
  std::string out;
  out.reserve(url.size());
  for (char ch : url) {
    const auto c = static_cast<unsigned char>(ch);
    // The backslash test comes first, so a backslash becomes '/' and is never encoded. '%' passes
    // through unchanged.
    if (c == '\\') {
      out += '/';
    } else if (EncodedInUrl(c)) {
      AppendPercent(out, c);
    } else {
      out += ch;
    }
  }
  return out;
}

}  // namespace glx
