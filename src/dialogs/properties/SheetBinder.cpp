/*
 * Moves values between a sheet's named controls and the project's properties through FieldValue,
 * which carries either an int32_t or a string. Load reads each listed property via the property
 * table, applies the field's inversion and display rule, then writes it into the control found by
 * name. Save does the reverse, reading the control and storing it through the same table. A
 * missing control, an unknown property or an unsupported control type throws std::logic_error, so
 * a bad table entry fails on the first Load or Save.
 */
#include "dialogs/properties/SheetBinder.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QWidget>
#include <stdexcept>
#include <string_view>

#include "controls/BorderStyleCombo.h"
#include "controls/HtmlColorPicker.h"
#include "controls/RichEdit.h"
#include "dialogs/properties/RadioGroup.h"
#include "model/project/properties/ProjectProperties.h"

namespace glx {
namespace {

// std::get throws std::bad_variant_access if the value holds a string instead of a number.
int32_t Number(const FieldValue& v) { return std::get<int32_t>(v); }
QString Text(const FieldValue& v) { return QString::fromStdString(std::get<std::string>(v)); }

// An id with no button checks the group's first button; an empty group is left as it is.
void CheckId(QButtonGroup& group, int id) {
  QAbstractButton* button = group.button(id);
  if (button == nullptr && !group.buttons().isEmpty()) button = group.buttons().first();
  if (button != nullptr) button->setChecked(true);
}

// With no button checked, the first button's id.
int32_t CheckedId(const QButtonGroup& group) {
  // checkedId is -1 when nothing is checked; an empty group still returns that -1.
  if (group.checkedId() != -1 || group.buttons().isEmpty()) return group.checkedId();
  return group.id(group.buttons().first());
}

// Linear search by name over the whole property table for every field access.
const PropertyInfo& Find(const char* property) {
  for (const PropertyInfo& info : ProjectProperties())
    if (info.Name == std::string_view(property)) return info;
  throw std::logic_error(std::string("no property ") + property);
}

[[noreturn]] void Unbindable(const char* what) {
  throw std::logic_error(std::string("no control edits ") + what);
}

}  // namespace

namespace {

// A colour field names its own edit "ebxHtmlColor", as the background sheet
// names its colour text: a part of a colour field is never a sheet's control.
bool InsideColourField(const QObject& object, const QWidget& root) {
  // Walks up the parents only as far as the sheet root, so a picker that encloses the root itself
  // does not hide the root's own controls.
  for (const QObject* up = object.parent(); up != nullptr && up != &root; up = up->parent())
    if (dynamic_cast<const TTHtmlColorPicker*>(up) != nullptr) return true;
  return false;
}

}  // namespace

QObject* FindSheetControl(const QWidget& root, const char* name) {
  // Takes the first descendant with the name, at any depth, that is not inside a colour picker.
  for (QObject* found : root.findChildren<QObject*>(QString::fromLatin1(name)))
    if (!InsideColourField(*found, root)) return found;
  return nullptr;
}

// Same lookup as FindSheetControl, but a name that is absent throws instead of returning null.
QObject* FindControl(const QWidget& root, const char* name) {
  QObject* found = FindSheetControl(root, name);
  if (found == nullptr) throw std::logic_error(std::string("no control ") + name);
  return found;
}

FieldValue ReadControl(const QObject& c) {
  // A check box reads as 0 or 1, so it can be inverted as a number by Load and Save.
  if (auto* box = qobject_cast<const QCheckBox*>(&c)) return int32_t{box->isChecked()};
  if (auto* edit = qobject_cast<const QLineEdit*>(&c)) return edit->text().toStdString();
  if (auto* memo = qobject_cast<const QPlainTextEdit*>(&c)) return memo->toPlainText().toStdString();
  if (auto* rich = qobject_cast<const YwRichEdit*>(&c)) return rich->GetBuffer();
  if (auto* combo = qobject_cast<const QComboBox*>(&c)) return int32_t{combo->currentIndex()};
  if (auto* spin = qobject_cast<const QSpinBox*>(&c)) return int32_t{spin->value()};
  // A QButtonGroup is a QObject, not a widget, so it is found here only because the lookup
  // searches all QObject children by name.
  if (auto* group = qobject_cast<const QButtonGroup*>(&c)) return CheckedId(*group);
  // TRadioGroup declares no Q_OBJECT, so qobject_cast cannot identify it and dynamic_cast is used
  // instead.
  if (auto* radio = dynamic_cast<const TRadioGroup*>(&c)) return int32_t{radio->ItemIndex()};
  if (auto* picker = dynamic_cast<const TTHtmlColorPicker*>(&c))
    return static_cast<int32_t>(picker->GetColor());
  if (auto* style = dynamic_cast<const TComboBdrStyle*>(&c)) return int32_t{style->Styles()->currentIndex()};
  // Any other control type throws, naming the control.
  Unbindable(c.objectName().toLatin1().constData());
}

void WriteControl(QObject& c, const FieldValue& v) {
  if (auto* box = qobject_cast<QCheckBox*>(&c)) return box->setChecked(Number(v) != 0);
  if (auto* edit = qobject_cast<QLineEdit*>(&c)) return edit->setText(Text(v));
  if (auto* memo = qobject_cast<QPlainTextEdit*>(&c)) return memo->setPlainText(Text(v));
  if (auto* rich = qobject_cast<YwRichEdit*>(&c)) {
    // SetBuffer keeps what the editor shows for an empty text; an empty
    // property (a template without a banner) is an empty editor.
    const std::string& rtf = std::get<std::string>(v);
    return rtf.empty() ? rich->Clear() : rich->SetBuffer(rtf);
  }
  if (auto* combo = qobject_cast<QComboBox*>(&c)) return combo->setCurrentIndex(Number(v));
  if (auto* spin = qobject_cast<QSpinBox*>(&c)) {
    // Blocks valueChanged while the loaded value is set, so handlers connected to the spin box do
    // not react to loading.
    const QSignalBlocker quiet(spin);
    return spin->setValue(Number(v));
  }
  if (auto* group = qobject_cast<QButtonGroup*>(&c)) return CheckId(*group, Number(v));
  if (auto* radio = dynamic_cast<TRadioGroup*>(&c)) return radio->SetItemIndex(Number(v));
  if (auto* picker = dynamic_cast<TTHtmlColorPicker*>(&c))
    return picker->SetColor(static_cast<WinColour>(Number(v)));
  if (auto* style = dynamic_cast<TComboBdrStyle*>(&c)) return style->Styles()->setCurrentIndex(Number(v));
  Unbindable(c.objectName().toLatin1().constData());
}

FieldValue GetProjectField(const CProject& p, const char* property) {
  // Dispatches on which kind of member the property table holds. A bool becomes 0 or 1, and a
  // choice goes through its getter. Kinds other than these four still compile, but they throw when
  // reached.
  return std::visit(
      [&](const auto& m) -> FieldValue {
        using M = std::decay_t<decltype(m)>;
        if constexpr (std::is_same_v<M, int32_t CProject::*>) return p.*m;
        else if constexpr (std::is_same_v<M, ChoiceMember>) return m.Get(p);
        else if constexpr (std::is_same_v<M, bool CProject::*>) return int32_t{p.*m};
        else if constexpr (std::is_same_v<M, std::string CProject::*>) return p.*m;
        else Unbindable(property);
      },
      Find(property).Member);
}

void SetProjectField(CProject& p, const char* property, const FieldValue& v) {
  std::visit(
      [&](const auto& m) {
        using M = std::decay_t<decltype(m)>;
        if constexpr (std::is_same_v<M, int32_t CProject::*>) p.*m = Number(v);
        else if constexpr (std::is_same_v<M, ChoiceMember>) m.Set(p, Number(v));
        else if constexpr (std::is_same_v<M, bool CProject::*>) p.*m = Number(v) != 0;
        else if constexpr (std::is_same_v<M, std::string CProject::*>) p.*m = std::get<std::string>(v);
        else Unbindable(property);
      },
      Find(property).Member);
}

void SheetBinder::Load(std::span<const ProjectField> fields, const CProject& project) const {
  for (const ProjectField& f : fields) {
    FieldValue v = GetProjectField(project, f.Property);
    // With Inverted, a stored 1 becomes 0 in the control. Inversion runs before Shown, which is
    // given the string value.
    if (f.Rule.Inverted) v = int32_t{Number(v) == 0};
    if (f.Rule.Shown != nullptr) v = f.Rule.Shown(std::get<std::string>(v));
    WriteControl(*FindControl(root_, f.Control), v);
  }
}

void SheetBinder::Save(std::span<const ProjectField> fields, CProject& project) const {
  for (const ProjectField& f : fields) {
    FieldValue v = ReadControl(*FindControl(root_, f.Control));
    // Inverting again on the way back means a box shown checked for a stored 0 saves 0. Shown is
    // not reversed here; the control's value is stored as it is read.
    if (f.Rule.Inverted) v = int32_t{Number(v) == 0};
    SetProjectField(project, f.Property, v);
  }
}

}  // namespace glx
