/*
 * Parses the integers typed into the profile edit boxes and converts a TProfile to and from its
 * control values. Show and Store go in opposite directions. ToggleAnonymous updates the profile
 * while the user switches mode, so both passwords survive until Store.
 */
#include "ftpdialogs/dialogs/ProfileEditor.h"

#include <charconv>
#include <cstdlib>

#include <algorithm>

#include "ftp/listing/ServerTypes.h"

namespace glx::ftp {

std::optional<int> ParseEditInteger(std::string_view text) {
  // A leading plus is dropped, and from_chars then takes an optional minus and digits. Any text
  // left over, as in "12a", gives nothing.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<int> ProfileEditor::OffsetMinutes(std::string_view hoursText,
                                                std::string_view minutesText) {
  if (hoursText.empty()) hoursText = "0";
  if (minutesText.empty()) minutesText = "0";
  std::optional<int> hours = ParseEditInteger(hoursText);
  std::optional<int> minutes = ParseEditInteger(minutesText);
  if (!hours || !minutes) return std::nullopt;
  *hours = std::min(*hours, kMaxHours);
  int m = std::min(std::abs(*minutes), kMaxMinutes);
  // The sign comes from the text, not the parsed number: "-2" and "15" give -120 - 15 = -135, and
  // "-0" and "30" give -30.
  if (hoursText.front() == '-') m = -m;
  return *hours * 60 + m;
}

void ProfileEditor::OffsetTexts(int offset, std::string& hours, std::string& minutes) {
  // Division truncates toward zero, so -135 gives hours "-2" and minutes "15". However, -30 gives
  // hours 0, hence the "-0" below.
  hours = std::to_string(offset / 60);
  if (offset < 0 && offset > -60) hours = "-0";
  minutes = std::to_string(std::abs(offset % 60));
}

ProfileControls ProfileEditor::Show() const {
  ProfileControls c;
  c.Address = profile_.Host;
  c.Anonymous = profile_.Anonymous;
  c.UserId = profile_.Anonymous ? "anonymous" : profile_.UserId;
  c.RememberPassword = profile_.RememberPassword;
  if (profile_.RememberPassword)
    c.Password = profile_.Anonymous ? profile_.AnonymousPassword : profile_.Password;
  c.Notes = profile_.Notes;
  c.ServerIndex = static_cast<int>(ServerTypeIndex(profile_.ServerType));
  // An empty stored port shows as the default, and Store does the same when the box is emptied.
  c.Port = profile_.Port.empty() ? kDefaultPort : profile_.Port;
  OffsetTexts(profile_.TimeOffsetMinutes, c.OffsetHours, c.OffsetMinutes);
  c.MaxIdleTime = profile_.MaxIdleTime > 0 ? std::to_string(profile_.MaxIdleTime) : "0";
  return c;
}

void ProfileEditor::Store(const ProfileControls& c, bool selected) {
  profile_.Selected = selected;
  profile_.Host = c.Address;
  profile_.Anonymous = c.Anonymous;
  // In anonymous mode the box shows "anonymous", so the stored user id is kept.
  if (!c.Anonymous) profile_.UserId = c.UserId;
  profile_.RememberPassword = c.RememberPassword;
  if (!c.RememberPassword) {
    profile_.Password.clear();
    profile_.AnonymousPassword.clear();
  } else {
    (c.Anonymous ? profile_.AnonymousPassword : profile_.Password) = c.Password;
  }
  profile_.Notes = c.Notes;
  profile_.Port = c.Port.empty() ? kDefaultPort : c.Port;
  profile_.ServerType = ServerTypeAt(static_cast<std::size_t>(c.ServerIndex));
  profile_.TimeOffsetMinutes = OffsetMinutes(c.OffsetHours, c.OffsetMinutes).value_or(0);
  // A box that holds no number leaves the previous idle time.
  if (std::optional<int> idle = ParseEditInteger(c.MaxIdleTime)) profile_.MaxIdleTime = *idle;
}

ProfileControls ProfileEditor::ToggleAnonymous(const ProfileControls& shown) {
  if (shown.RememberPassword)
    (shown.Anonymous ? profile_.Password : profile_.AnonymousPassword) = shown.Password;
  ProfileControls c = shown;
  c.UserId = shown.Anonymous ? "anonymous" : profile_.UserId;
  c.Password = shown.Anonymous ? profile_.AnonymousPassword : profile_.Password;
  return c;
}

}  // namespace glx::ftp
