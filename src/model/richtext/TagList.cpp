#include "model/richtext/TagList.h"

#include <algorithm>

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

void TTagList::RemoveKind(TagKind kind) {
  auto it = std::find_if(tags_.begin(), tags_.end(), [&](const HtmlTag& t) { return t.kind == kind; });
  if (it != tags_.end()) tags_.erase(it);
}

void TTagList::RemoveAt(std::size_t index) { tags_.erase(tags_.begin() + static_cast<std::ptrdiff_t>(index)); }

int TTagList::Find(TagKind kind, std::string_view value) const {
  for (std::size_t i = 0; i < tags_.size(); ++i)
    if (tags_[i].kind == kind && EqualIgnoringAtoZ(tags_[i].value, value)) return static_cast<int>(i);
  return -1;
}

int TTagList::Count(TagKind kind) const {
  return static_cast<int>(std::count_if(tags_.begin(), tags_.end(), [&](const HtmlTag& t) { return t.kind == kind; }));
}

std::string_view TTagList::ValueOf(TagKind kind) const {
  for (const HtmlTag& t : tags_)
    if (t.kind == kind) return t.value;
  return {};
}

}  // namespace glx
