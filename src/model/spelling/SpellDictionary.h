#pragma once
// The English dictionary that captions are checked against: a Hunspell
// dictionary (an .aff and a .dic file) plus the user's own words, kept one a
// line in the user dictionary "userdct.txt" of the program's data folder.
// Words are UTF-8; a dictionary in another encoding is refused.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class Hunspell;

namespace glx {

class SpellDictionary {
 public:
  // Opens base + ".aff" and base + ".dic" and adds the words of the user
  // dictionary at userPath (a missing file holds none). Nothing when the
  // dictionary is missing, unreadable or not UTF-8.
  static std::optional<SpellDictionary> Open(const std::string& base, std::string userPath);

  SpellDictionary(SpellDictionary&&) noexcept;
  SpellDictionary& operator=(SpellDictionary&&) noexcept;
  ~SpellDictionary();

  bool IsKnown(std::string_view word) const;
  // At most max suggestions, best first.
  std::vector<std::string> Suggest(std::string_view word, size_t max) const;
  // Known from now on, and appended to the user dictionary (its folder made
  // when missing); false with errno set when the file could not be written,
  // the word is then known for this session only.
  bool AddToUserDictionary(std::string_view word);

 private:
  SpellDictionary(std::unique_ptr<Hunspell> speller, std::string userPath);
  void LoadUserWords();

  std::unique_ptr<Hunspell> speller_;
  std::string user_path_;
};

// The system's English dictionary: the base path of en_US in Hunspell's
// dictionary folder.
std::string EnglishDictionaryBase();
// The user dictionary: "userdct.txt" in the program's data folder; empty
// when that folder is unknown.
std::string UserDictionaryPath();

}  // namespace glx
