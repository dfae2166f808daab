#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace glx {

// One style setting of the converter's runs.
enum class TagKind : uint8_t {
  Run = 0,        // marks that a run was written (removal list only)
  FontFamily = 1, // face name
  Bold = 2,       // "1" or "0"
  Italic = 3,     // "1" or "0"
  Underline = 4,  // "1" or "0"
  Colour = 5,     // "#RRGGBB"
  FontSize = 6,   // whole points
  Paragraph = 7,
  LineBreak = 8,
};
inline constexpr std::size_t kTagKindCount = 9;

struct HtmlTag {
  TagKind kind;
  std::string value;
};

// An ordered list of settings. Values compare without regard to case.
class TTagList {
 public:
  // Appends (kind, value) unless `other` holds that kind with an equal
  // value; the new index, or -1 when nothing was added.
  int AddTag(TagKind kind, std::string_view value, const TTagList& other);
  void Append(TagKind kind, std::string_view value);
  // For each kind, removes as many of its first tags as `removals` holds
  // tags of that kind; one pass, however long the lists.
  void RemoveFirstOfKinds(const TTagList& removals);
  // Removes every tag of either kind.
  void RemoveKinds(TagKind a, TagKind b);
  // Index of the first tag of that kind whose value is equal, -1 when none.
  int Find(TagKind kind, std::string_view value) const;
  // Value of the first tag of that kind; empty when none.
  std::string_view ValueOf(TagKind kind) const;

  std::size_t size() const { return tags_.size(); }
  bool empty() const { return tags_.empty(); }
  const HtmlTag& operator[](std::size_t index) const { return tags_[index]; }
  void clear() { tags_.clear(); }

 private:
  std::vector<HtmlTag> tags_;
};

}  // namespace glx
