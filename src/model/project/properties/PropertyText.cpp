/*
 * Turns a property's name and text value into a change to one CProject member. SetPropertyByName
 * finds the ProjectProperties() entry with that exact name and visits its member with
 * MemberSetter, which has one overload per kind of member to parse the text. Record kinds (font,
 * background, text area, layout) split their text into ';' parts with SplitParts and pass each
 * part to a per-record setter through ParseRecord, starting from a blank record. A member changes
 * only when all of its text parses; otherwise AcceptedValue builds the reason that says which form
 * the member takes.
 */
#include "model/project/properties/PropertyText.h"

#include <algorithm>
#include <charconv>
#include <initializer_list>
#include <cstdint>
#include <limits>
#include <tuple>
#include <utility>
#include <vector>

#include "model/project/properties/ProjectProperties.h"
#include "platform/Blanks.h"

namespace glx {
namespace {

constexpr int32_t kIntMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kIntMax = std::numeric_limits<int32_t>::max();

// Parsing into 64 bits lets the range test reject values that would not fit. The whole text must
// be digits with an optional leading '-', so "", " 5", "+5" and "5px" all give nullopt. Example:
// "150" gives 150, while "-1" with min 0 fails.
std::optional<int32_t> ParseInt(std::string_view text, int32_t min, int32_t max) {
  int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < min || value > max)
    return std::nullopt;
  return static_cast<int32_t>(value);
}

std::optional<bool> ParseFlag(std::string_view text) {
  // Only these four exact spellings count; "True" or "yes" give nullopt.
  if (text == "true" || text == "1") return true;
  if (text == "false" || text == "0") return false;
  return std::nullopt;
}

// "#RRGGBB" as a stored colour, 0x00BBGGRR.
std::optional<uint32_t> ParseColour(std::string_view text) {
  // The length test allows exactly six digits, so rgb never exceeds 0xFFFFFF and rgb >> 16 is the
  // red byte alone.
  if (text.size() != 7 || text[0] != '#') return std::nullopt;
  uint32_t rgb = 0;
  const auto [end, error] = std::from_chars(text.data() + 1, text.data() + text.size(), rgb, 16);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  // Example: "#1F5A96" parses to 0x1F5A96 and comes back as 0x965A1F, with red moved to the low
  // byte.
  return (rgb & 0xFF) << 16 | (rgb & 0xFF00) | rgb >> 16;
}

// One part of a record's text form: its first word and the rest.
struct Part {
  // Everything before the part's first blank, e.g. "face" in "face Arial".
  std::string_view Word;
  // The trimmed rest after that blank; empty for a bare word such as "bold".
  std::string_view Value;
};

// The parts of text between ';', blanks around them dropped; empty parts
// are left out, so a trailing ';' does no harm.
std::vector<Part> SplitParts(std::string_view text) {
  std::vector<Part> parts;
  // Example: "face Arial; bold;" gives {face, Arial} and {bold, empty}. The text after the last
  // ';' is empty, so the loop ends with no further part. Only ' ' separates a word from its value.
  while (!text.empty()) {
    const size_t semicolon = text.find(';');
    const std::string_view part = TrimSpaces(text.substr(0, semicolon));
    text = semicolon == std::string_view::npos ? std::string_view() : text.substr(semicolon + 1);
    if (part.empty()) continue;
    const size_t blank = part.find(' ');
    if (blank == std::string_view::npos)
      parts.push_back({part, {}});
    else
      parts.push_back({part.substr(0, blank), TrimSpaces(part.substr(blank + 1))});
  }
  return parts;
}

// Sets a colour member when the part names it; nothing when it does not,
// false when it names it with a bad colour.
template <typename Record>
std::optional<bool> SetColourPart(Record& record, const Part& part,
                                  std::initializer_list<std::pair<std::string_view, uint32_t Record::*>> names) {
  // Stops at the first matching name and reports whether the value was a colour; a bad colour
  // leaves the member unchanged.
  for (const auto& [name, member] : names) {
    if (part.Word != name) continue;
    const auto colour = ParseColour(part.Value);
    if (colour) record.*member = *colour;
    return colour.has_value();
  }
  return std::nullopt;
}

bool SetFontPart(CHtmlFont& font, const Part& part) {
  if (const auto set = SetColourPart(font, part,
                                     {{"colour", &CHtmlFont::Colour},
                                      {"visited", &CHtmlFont::VisitedColour},
                                      {"active", &CHtmlFont::ActiveColour},
                                      {"hover", &CHtmlFont::HoverColour}}))
    return *set;
  // Face and size need a value, while the three styles must have none, so "size" alone or "bold
  // yes" fail.
  if (part.Word == "face" || part.Word == "size") {
    if (part.Value.empty()) return false;
    part.Word == "face" ? font.SetFace(part.Value) : font.SetSize(part.Value);
    return true;
  }
  const std::pair<std::string_view, bool CHtmlFont::*> styles[] = {
      {"bold", &CHtmlFont::Bold}, {"italic", &CHtmlFont::Italic}, {"underline", &CHtmlFont::Underline}};
  for (const auto& [name, member] : styles) {
    if (part.Word != name) continue;
    // The flag is set before the value test, but a false return makes ParseRecord discard the
    // whole record, so the change never reaches the project.
    font.*member = true;
    return part.Value.empty();
  }
  return false;
}

bool SetBackgroundPart(t_Background& background, const Part& part) {
  if (const auto set = SetColourPart(background, part, {{"colour", &t_Background::Colour}})) return *set;
  // Apart from a colour, a background accepts only a bare "container"; any other word fails the
  // record.
  if (part.Word != "container" || !part.Value.empty()) return false;
  background.UseContainer = true;
  return true;
}

// "width N" or "width auto", likewise for the height.
bool SetTextAreaPart(t_TextArea& area, const Part& part) {
  const std::tuple<std::string_view, int32_t t_TextArea::*, bool t_TextArea::*> sides[] = {
      {"width", &t_TextArea::Width, &t_TextArea::AutoWidth},
      {"height", &t_TextArea::Height, &t_TextArea::AutoHeight}};
  for (const auto& [name, size, automatic] : sides) {
    if (part.Word != name) continue;
    // Neither branch clears the other's member: "auto" sets only the flag, and a number sets only
    // the size.
    if (part.Value == "auto") {
      area.*automatic = true;
      return true;
    }
    // Negative sizes are refused.
    const auto number = ParseInt(part.Value, 0, kIntMax);
    if (number) area.*size = *number;
    return number.has_value();
  }
  return false;
}

// A record from the parts of its text, each given to setPart in turn,
// starting from blank.
template <typename Record>
std::optional<Record> ParseRecord(std::string_view text, Record blank, bool (*setPart)(Record&, const Part&)) {
  // The blank is taken by value and filled in place. The first rejected part returns nullopt, so a
  // project member is never half set. Empty text returns the blank unchanged, and a repeated
  // colour or number part is applied again, so the later value wins.
  for (const Part& part : SplitParts(text))
    if (!setPart(blank, part)) return std::nullopt;
  return blank;
}

// A background's text names its container when it takes that one.
t_Background BlankBackground() {
  t_Background background;
  // The text form can only turn UseContainer on, so it must start off for a background written
  // without "; container".
  background.UseContainer = false;
  return background;
}

// Four sizes in CSS order: top, right, bottom, left.
bool SetSides(std::string_view text, int16_t& top, int16_t& right, int16_t& bottom, int16_t& left) {
  // Example: "24 0 24 0" sets 24, 0, 24, 0. "24 0 24" fails at the fourth side because empty text
  // does not parse, and "1 2 3 4 5" fails on the leftover "5". Sides are written as they parse,
  // which only matters for the record ParseRecord then discards.
  int16_t* const sides[] = {&top, &right, &bottom, &left};
  for (int16_t* side : sides) {
    text = TrimSpaces(text);
    // With no blank left, the number runs to the end of the text.
    const size_t blank = std::min(text.find(' '), text.size());
    const auto number = ParseInt(text.substr(0, blank), 0, INT16_MAX);
    if (!number) return false;
    *side = static_cast<int16_t>(*number);
    text = text.substr(blank);
  }
  return TrimSpaces(text).empty();
}

// "border WIDTH STYLE #RRGGBB": one width for every side.
bool SetBorder(t_Border& border, std::string_view text) {
  // Example: "1 solid #D9D4CA" gives first 1 and second 7, so the width is "1", the style "solid"
  // and the colour "#D9D4CA". Text with fewer than two blanks fails.
  const size_t first = text.find(' ');
  const size_t second = first == std::string_view::npos ? first : text.find(' ', first + 1);
  if (second == std::string_view::npos) return false;
  const auto width = ParseInt(text.substr(0, first), 0, INT16_MAX);
  const auto colour = ParseColour(TrimSpaces(text.substr(second + 1)));
  const std::string_view style = text.substr(first + 1, second - first - 1);
  // The style names end where the blank of an unknown style begins.
  int32_t index = 0;
  while (GetBorderStyleName(index) != " " && GetBorderStyleName(index) != style) ++index;
  // The three results are tested together after the style search, so the border changes only when
  // width, style and colour are all good. The style is stored as its index in the name list.
  if (!width || !colour || GetBorderStyleName(index) == " ") return false;
  border.Top = border.Right = border.Bottom = border.Left = static_cast<int16_t>(*width);
  border.Style = static_cast<uint8_t>(index);
  border.Colour = *colour;
  return true;
}

bool SetLayoutPart(TDivData& layout, const Part& part) {
  if (part.Word == "margin") {
    t_Margin& m = layout.Margin;
    return SetSides(part.Value, m.Top, m.Right, m.Bottom, m.Left);
  }
  if (part.Word == "padding") {
    t_Margin& p = layout.Padding;
    return SetSides(part.Value, p.Top, p.Right, p.Bottom, p.Left);
  }
  // Any other word fails the record, and so does a "border" with no value, because SetBorder finds
  // no blanks.
  return part.Word == "border" && SetBorder(layout.Border, part.Value);
}

// Numbers named "...Colour" hold a colour, blue in the high byte.
bool IsColourNumber(const PropertyInfo& info) { return info.Name.ends_with("Colour"); }

// What one member takes as its text form.
struct AcceptedValue {
  // std::visit picks one overload per kind of member in info.Member. Its text completes the "it
  // takes ..." part of SetPropertyByName's reason.
  const PropertyInfo& info;
  std::string operator()(int32_t CProject::*) const {
    return IsColourNumber(info) ? "a colour as #RRGGBB or a whole number" : "a whole number";
  }
  std::string operator()(ChoiceMember member) const {
    // Byte choices are held in one signed byte, hence the narrower range, the same range
    // MemberSetter enforces.
    return member.Byte ? "a whole number from -128 to 127" : "a whole number";
  }
  std::string operator()(bool CProject::*) const { return "true, false, 1 or 0"; }
  std::string operator()(std::string CProject::*) const { return "any text"; }
  std::string operator()(PairMember) const { return "two whole numbers as width,height"; }
  std::string operator()(CHtmlFont CProject::*) const {
    return "a font as \"face NAME; size SIZE; colour #RRGGBB; visited #RRGGBB; active #RRGGBB; "
           "hover #RRGGBB; bold; italic; underline\", each part optional";
  }
  std::string operator()(t_Background CProject::*) const {
    return "a background as \"colour #RRGGBB\", with \"; container\" to take the enclosing block's";
  }
  std::string operator()(TDivData CProject::*) const {
    return "a layout as \"margin T R B L; padding T R B L; border WIDTH STYLE #RRGGBB\", each part "
           "optional";
  }
  std::string operator()(t_TextArea CProject::*) const {
    return "a text area as \"width N; height N\", either of them \"auto\"";
  }
};

// Sets one member from its text form; false when the text does not fit.
struct MemberSetter {
  CProject& project;
  const PropertyInfo& info;
  std::string_view value;

  bool operator()(int32_t CProject::*member) const {
    // A leading '#' switches a colour number to colour parsing. "#1F5A96" stores 0x965A1F as it
    // is, skipping RepairProperty, while a plain number goes through the repair.
    if (IsColourNumber(info) && value.starts_with('#')) {
      const auto colour = ParseColour(value);
      if (colour) project.*member = static_cast<int32_t>(*colour);
      return colour.has_value();
    }
    const auto number = ParseInt(value, kIntMin, kIntMax);
    if (number) project.*member = RepairProperty(info, *number);
    return number.has_value();
  }
  bool operator()(ChoiceMember member) const {
    // For a byte choice "200" fails outright; a number inside the parse range still goes through
    // RepairProperty for the property's own bounds.
    const auto number = member.Byte ? ParseInt(value, -128, 127) : ParseInt(value, kIntMin, kIntMax);
    if (number) member.Set(project, RepairProperty(info, *number));
    return number.has_value();
  }
  bool operator()(bool CProject::*member) const {
    const auto flag = ParseFlag(value);
    if (flag) project.*member = *flag;
    return flag.has_value();
  }
  bool operator()(std::string CProject::*member) const {
    // Any text, the empty one included, is taken as it is; a string member never fails.
    project.*member = value;
    return true;
  }
  bool operator()(PairMember member) const {
    // Example: "640,480" sets 640 and 480, each repaired. "640, 480" fails because from_chars
    // takes no leading blank, and "1,2,3" fails on "2,3". Both numbers parse before either member
    // changes.
    const size_t comma = value.find(',');
    if (comma == std::string_view::npos) return false;
    const auto first = ParseInt(value.substr(0, comma), kIntMin, kIntMax);
    const auto second = ParseInt(value.substr(comma + 1), kIntMin, kIntMax);
    if (!first || !second) return false;
    project.*member.First = RepairProperty(info, *first);
    project.*member.Second = RepairProperty(info, *second);
    return true;
  }
  bool operator()(CHtmlFont CProject::*member) const {
    return Take(ParseRecord(value, CHtmlFont(), SetFontPart), member);
  }
  bool operator()(t_Background CProject::*member) const {
    return Take(ParseRecord(value, BlankBackground(), SetBackgroundPart), member);
  }
  bool operator()(t_TextArea CProject::*member) const {
    return Take(ParseRecord(value, t_TextArea(), SetTextAreaPart), member);
  }
  bool operator()(TDivData CProject::*member) const {
    return Take(ParseRecord(value, TDivData(), SetLayoutPart), member);
  }

  template <typename Record>
  bool Take(std::optional<Record> parsed, Record CProject::*member) const {
    // The member is replaced only by a fully parsed record.
    if (parsed) project.*member = std::move(*parsed);
    return parsed.has_value();
  }
};

std::string PropertyNames() {
  std::string names;
  // Names are listed in ProjectProperties() order and joined by ", " for the unknown-property
  // reason.
  for (const PropertyInfo& info : ProjectProperties()) {
    names += names.empty() ? "" : ", ";
    names += info.Name;
  }
  return names;
}

}  // namespace

FailureReason SetPropertyByName(CProject& project, std::string_view name,
                                             std::string_view value) {
  // The first entry whose name matches exactly, letter case included, is used. An empty reason
  // (std::nullopt) means the member was set; the value is quoted back in the reason when it does
  // not fit.
  for (const PropertyInfo& info : ProjectProperties()) {
    if (info.Name != name) continue;
    if (std::visit(MemberSetter{project, info, value}, info.Member)) return std::nullopt;
    return "cannot set " + std::string(name) + " to \"" + std::string(value) + "\": it takes " +
           std::visit(AcceptedValue{info}, info.Member);
  }
  return "unknown property " + std::string(name) + "; the properties are " + PropertyNames();
}

}  // namespace glx
