/*
 * Keeps the mode as a decimal number whose three digits are octal ones, and maps each box's tag to
 * a digit weight and a bit.
 */
#include "ftpdialogs/dialogs/PermissionCode.h"

#include "platform/Blanks.h"
#include "ftpdialogs/dialogs/ProfileEditor.h"

namespace glx::ftp {
namespace {

int Weight(int tag) {
  if (tag & PermissionCode::kOwner) return 100;
  if (tag & PermissionCode::kGroup) return 10;
  return 1;
}

int Value(int tag) { return tag & ~(PermissionCode::kOwner | PermissionCode::kGroup); }

}  // namespace

bool PermissionCode::Set(std::string_view text) {
  code_ = 0;
  text = TrimBlanks(text);
  if (text.empty()) return false;
  const std::optional<int> code = ParseEditInteger(text);
  if (code) code_ = *code;
  return code.has_value();
}

void PermissionCode::TakeEdit(std::string_view text) {
  if (std::optional<int> code = ParseEditInteger(text)) code_ = *code;
}

void PermissionCode::Toggle(int tag, bool ticked) {
  // Tag 36 (owner read) is value 4 times weight 100, so ticking adds 400 and unticking subtracts
  // it.
  const int change = Value(tag) * Weight(tag);
  code_ += ticked ? change : -change;
}

bool PermissionCode::Ticked(int tag) const {
  // For code 755 and tag 20, the group digit is 755 / 10 % 10 = 5, and 5 & 4 is set.
  const int digit = code_ / Weight(tag) % 10;
  return (digit & Value(tag)) != 0;
}

}  // namespace glx::ftp
