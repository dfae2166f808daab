/*
 * Keeps an ordered list of style tags of a kind and a value. AddTag checks another list with Find
 * before appending, and the removal methods filter the list in place, keeping the order of what
 * remains.
 */
#include "model/richtext/TagList.h"

#include <algorithm>
#include <array>

#include "platform/AsciiCase.h"

namespace glx {

int TTagList::AddTag(TagKind kind, std::string_view value, const TTagList& other) {
  if (other.Find(kind, value) >= 0) return -1;
  Append(kind, value);
  return static_cast<int>(tags_.size()) - 1;
}

void TTagList::Append(TagKind kind, std::string_view value) {
  tags_.push_back(HtmlTag{kind, std::string(value)});
}

void TTagList::RemoveFirstOfKinds(const TTagList& removals) {
  // How many tags of each kind are still to be removed; two Bold tags in `removals` remove the
  // first two Bold tags here.
  std::array<std::size_t, kTagKindCount> pending{};
  for (const HtmlTag& t : removals.tags_) ++pending[static_cast<std::size_t>(t.kind)];
  std::erase_if(tags_, [&](const HtmlTag& t) {
    std::size_t& left = pending[static_cast<std::size_t>(t.kind)];
    if (left == 0) return false;
    --left;
    return true;
  });
}

void TTagList::RemoveKinds(TagKind a, TagKind b) {
  std::erase_if(tags_, [&](const HtmlTag& t) { return t.kind == a || t.kind == b; });
}

int TTagList::Find(TagKind kind, std::string_view value) const {
  for (std::size_t i = 0; i < tags_.size(); ++i)
    if (tags_[i].kind == kind && EqualIgnoringAtoZ(tags_[i].value, value)) return static_cast<int>(i);
  return -1;
}

std::string_view TTagList::ValueOf(TagKind kind) const {
  for (const HtmlTag& t : tags_)
    if (t.kind == kind) return t.value;
  // Returns an empty view when no tag of that kind exists, which looks the same as a tag whose
  // value is empty.
  return {};
}

}  // namespace glx
