#pragma once
// The one list of a project's stored properties. Each row gives the record id
// under which the project file keeps the property, the member that holds it
// (its type fixes the record's kind), the value of a new project, the value
// taken when the record is missing, the repair applied after reading, and
// whether CProject::SetDefaults resets it. Assignment copies every row.
//
// Record kinds: a number is an int32; a choice is a signed byte written as an
// int32 whose low byte is read back; a flag is an int32, 0x7FFFFFFF for true
// and read as true when not 0; a text is its bytes and a terminating zero,
// with no record at all when empty; a pair is two int32 (width, height);
// fonts, layouts, backgrounds and text areas are their raw records.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

#include "model/project/Project.h"

namespace glx {

// Two numbers stored in one record.
struct PairMember {
  int32_t CProject::*First;
  int32_t CProject::*Second;
};

// A choice, held as its named enumeration (ProjectChoices.h) and stored as
// its number: a byte-sized one as a choice record, a wider one as a number.
struct ChoiceMember {
  int32_t (*Get)(const CProject&);
  void (*Set)(CProject&, int32_t);
  bool Byte;
};

template <auto Member>
constexpr ChoiceMember Choice() {
  using Enum = std::remove_cvref_t<decltype(std::declval<CProject&>().*Member)>;
  static_assert(std::is_enum_v<Enum>);
  return {[](const CProject& p) { return static_cast<int32_t>(p.*Member); },
          [](CProject& p, int32_t v) { p.*Member = static_cast<Enum>(v); },
          sizeof(Enum) == 1};
}

using PropertyMember =
    std::variant<int32_t CProject::*, ChoiceMember, bool CProject::*, std::string CProject::*,
                 PairMember, CHtmlFont CProject::*, TDivData CProject::*, t_Background CProject::*,
                 t_TextArea CProject::*>;

// A default: a number (a pair takes it for both halves), a text, or, for a
// record type, the type's constructor values (a font with a text: the default
// font with that size text).
using PropertyDefault = std::variant<std::monostate, int32_t, std::string_view>;

// Values outside Min..Max become Replacement.
struct PropertyRepair {
  int32_t Min;
  int32_t Max;
  int32_t Replacement;
};

// How reading a record does more than set its member.
enum class PropertyReadRule : uint8_t {
  Plain,
  ImageSource,     // chosen by file version and held keys, see PropertyReadContext
  AlsoLoadedStart, // the value read is also kept as LoadedStartPage
};

struct PropertyInfo {
  int32_t Id;
  std::string_view Name;
  PropertyMember Member;
  PropertyDefault Default;
  // Taken when the record is missing (for a text also when empty); monostate
  // keeps the member's current value.
  PropertyDefault ReadDefault;
  std::optional<PropertyRepair> Repair;
  bool ResetByDefaults;
  PropertyReadRule Rule = PropertyReadRule::Plain;
};

// Every stored property in record-id order.
std::span<const PropertyInfo> ProjectProperties();
const PropertyInfo* FindProperty(int32_t id);
// value, or the property's replacement when its repair refuses it.
int32_t RepairProperty(const PropertyInfo& info, int32_t value);

// The state of the keyboard when a project's properties are read: holding
// Ctrl with S or F forces the image source to the selected images (S) or the
// whole folder (F).
struct HeldKeys {
  bool Ctrl = false;
  bool S = false;
  bool F = false;
};

struct PropertyReadContext {
  int32_t FileVersion = 0;  // of the file read: 1 or 2; other values keep ImageSource
  HeldKeys Keys;
};

// The record of one property; nothing for an empty text, whose record the
// writer deletes.
std::optional<std::string> EncodeProperty(const CProject& project, const PropertyInfo& info);

// Sets one property from its record (nothing when missing), applying the
// read default, the repair and the read rule.
void DecodeProperty(CProject& project, const PropertyInfo& info,
                    const std::optional<std::string>& record, const PropertyReadContext& context);

// Gives a record id its bytes (nothing: delete the record).
using PropertyRecordSink = std::function<void(int32_t id, const std::optional<std::string>& record)>;
// Reads the record of an id; nothing when there is none.
using PropertyRecordSource = std::function<std::optional<std::string>(int32_t id)>;

void WritePropertyRecords(const CProject& project, const PropertyRecordSink& sink);

// Reads every property; a missing record gives its read default, so a
// source that holds no record at all (a defaults file nothing was saved to
// yet) still gives a project the read defaults and repairs.
void ReadPropertyRecords(CProject& project, const PropertyRecordSource& source,
                         const PropertyReadContext& context);

// Applies the default of one property (used by CProject::SetDefaults).
void ApplyPropertyDefault(CProject& project, const PropertyInfo& info);
// Copies one property from another project (used by CProject::Assign).
void CopyProperty(CProject& target, const CProject& source, const PropertyInfo& info);

}  // namespace glx
