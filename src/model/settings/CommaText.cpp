/*
 * Joins a list of texts into comma text and splits it back. Items that need it are quoted, with
 * their quotes doubled. On reading, a comma or an unquoted blank ends an item.
 */
#include "model/settings/CommaText.h"

namespace glx {
namespace {

// Any byte up to the space counts as blank, control bytes included.
bool IsBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }

bool NeedsQuotes(std::string_view item) {
  // An empty item is written as "" so that splitting gives it back.
  if (item.empty()) return true;
  for (char c : item)
    if (IsBlank(c) || c == ',' || c == '"') return true;
  return false;
}

// A quoted item from the quote at text[at]; the offset then stands past its
// closing quote.
std::string ReadQuoted(std::string_view text, size_t& at) {
  std::string item;
  // A quote with no closing quote takes the rest of the text.
  for (++at; at < text.size(); ++at) {
    if (text[at] != '"') {
      item += text[at];
    } else if (at + 1 < text.size() && text[at + 1] == '"') {
      item += '"';
      ++at;
    } else {
      ++at;
      break;
    }
  }
  return item;
}

}  // namespace

std::string JoinCommaText(const std::vector<std::string>& items) {
  std::string text;
  for (const std::string& item : items) {
    if (!text.empty()) text += ',';
    if (!NeedsQuotes(item)) {
      text += item;
      continue;
    }
    text += '"';
    for (char c : item) text += c == '"' ? std::string("\"\"") : std::string(1, c);
    text += '"';
  }
  return text;
}

std::vector<std::string> SplitCommaText(std::string_view text) {
  std::vector<std::string> items;
  size_t at = 0;
  while (at < text.size() && IsBlank(text[at])) ++at;
  while (at < text.size()) {
    std::string item;
    if (text[at] == '"') {
      item = ReadQuoted(text, at);
    } else {
      while (at < text.size() && text[at] != ',' && !IsBlank(text[at])) item += text[at++];
    }
    items.push_back(std::move(item));
    while (at < text.size() && IsBlank(text[at])) ++at;
    if (at < text.size() && text[at] == ',') {
      ++at;
      while (at < text.size() && IsBlank(text[at])) ++at;
      // A comma at the end still stands for an item: "a," gives "a" and an empty item.
      if (at == text.size()) items.emplace_back();
    }
  }
  return items;
}

}  // namespace glx
