/*
 * Decides each word from the answers kept during one spell check; Remember fills the change-all
 * map, the ignore-all set and the user dictionary that Judge then reads.
 */
#include "model/spelling/SpellSession.h"

namespace glx {

SpellVerdict SpellSession::Judge(std::string_view word) const {
  // A change-all answer is checked before the dictionary, so a known word the user chose to
  // replace is still replaced.
  if (const auto change = changed_.find(word); change != changed_.end())
    return {SpellVerdict::Kind::Replace, change->second};
  if (ignored_.contains(word) || dictionary_.IsKnown(word)) return {SpellVerdict::Kind::Accept, {}};
  return {SpellVerdict::Kind::Ask, {}};
}

bool SpellSession::Remember(SpellAction action, std::string_view word, std::string_view replacement) {
  switch (action) {
    case SpellAction::IgnoreAll: ignored_.emplace(word); break;
    case SpellAction::ChangeAll: changed_.insert_or_assign(std::string(word), std::string(replacement)); break;
    case SpellAction::Add: return dictionary_.AddToUserDictionary(word);
    // Change, Ignore and Cancel hold only for the current copy, so nothing is kept and true is
    // returned.
    default: break;
  }
  return true;
}

}  // namespace glx
