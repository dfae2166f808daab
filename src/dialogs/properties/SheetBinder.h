#pragma once
// The one way a properties sheet moves values between its controls and the
// project: a table of control name, what the control edits and the rule of
// showing and taking. A project field names its property as the property
// list (ProjectProperties.h) does; a block field reaches into one layout
// block or other record the node shows.
//
// Controls the binder knows: check boxes (0 or 1), line edits and plain text
// edits (text), rich editors (RTF; an empty text leaves the editor's text
// as it is), combo boxes (item index), spin boxes (position), button
// groups and radio groups (the checked id; a value with no button checks the
// first, and with none checked the first is taken), colour pickers (the
// colour) and border-style lists (item index).

#include <QString>
#include <cstdint>
#include <span>
#include <string>
#include <type_traits>
#include <variant>

class QObject;
class QWidget;

namespace glx {

class CProject;

using FieldValue = std::variant<int32_t, std::string>;

// How a stored value is shown and taken.
struct FieldRule {
  // A flag shown ticked when it is 0 and stored 0 when ticked.
  bool Inverted = false;
  // The text shown for the stored text (for example a default in place of
  // an empty value); the shown text is taken as typed.
  std::string (*Shown)(const std::string& stored) = nullptr;
};

struct ProjectField {
  const char* Control;
  const char* Property;
  FieldRule Rule{};
};

// A field of a block; Value is FieldValue for a table mixing texts and
// numbers.
template <class Block, class Value = int32_t>
struct BlockField {
  const char* Control;
  Value (*Get)(const Block&);
  void (*Set)(Block&, const Value&);
};

// The control called name below root, never a part of a colour field (whose
// edit shares the background sheet's colour-text name); nullptr when there
// is none.
QObject* FindSheetControl(const QWidget& root, const char* name);
// The same; throws std::logic_error when there is none, since the tables and
// the sheets are written together.
QObject* FindControl(const QWidget& root, const char* name);
FieldValue ReadControl(const QObject& control);
void WriteControl(QObject& control, const FieldValue& value);

// A property's value in a project; a flag as 0 or 1. Throws std::logic_error
// for an unknown name or a record type no control edits.
FieldValue GetProjectField(const CProject& project, const char* property);
void SetProjectField(CProject& project, const char* property, const FieldValue& value);

class SheetBinder {
 public:
  explicit SheetBinder(const QWidget& root) : root_(root) {}

  void Load(std::span<const ProjectField> fields, const CProject& project) const;
  void Save(std::span<const ProjectField> fields, CProject& project) const;

  template <class Block, class Value>
  void Load(std::span<const BlockField<Block, Value>> fields, const Block& block) const {
    for (const auto& f : fields) WriteControl(*FindControl(root_, f.Control), FieldValue(f.Get(block)));
  }
  template <class Block, class Value>
  void Save(std::span<const BlockField<Block, Value>> fields, Block& block) const {
    for (const auto& f : fields) {
      FieldValue value = ReadControl(*FindControl(root_, f.Control));
      if constexpr (std::is_same_v<Value, FieldValue>)
        f.Set(block, value);
      else
        f.Set(block, std::get<Value>(value));
    }
  }

 private:
  const QWidget& root_;
};

}  // namespace glx
