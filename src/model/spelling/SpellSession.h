#pragma once
// One spell check from opening the dictionary to closing it: what the user
// answered about unknown words, so that "Ignore All" and "Change All" hold
// for their later copies in every text of the check.

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "model/spelling/SpellDictionary.h"

namespace glx {

// The buttons of the spelling dialog.
enum class SpellAction : int8_t { Change, ChangeAll, Ignore, IgnoreAll, Add, Cancel };

// What the check does with a word before asking anyone.
struct SpellVerdict {
  enum class Kind : int8_t { Accept, Replace, Ask };
  Kind kind = Kind::Accept;
  std::string replacement;  // for Replace
};

class SpellSession {
 public:
  explicit SpellSession(SpellDictionary dictionary) : dictionary_(std::move(dictionary)) {}

  // Known, added or ignored for good: Accept; changed for good: Replace;
  // else Ask. Words compare exactly.
  SpellVerdict Judge(std::string_view word) const;
  // Keeps the answers that hold for later copies (IgnoreAll, ChangeAll
  // with its replacement, Add). False with errno set when Add could not
  // write the user dictionary.
  bool Remember(SpellAction action, std::string_view word, std::string_view replacement);

  SpellDictionary& Dictionary() { return dictionary_; }

 private:
  SpellDictionary dictionary_;
  std::set<std::string, std::less<>> ignored_;
  std::map<std::string, std::string, std::less<>> changed_;
};

}  // namespace glx
