#pragma once
// ProfileEditor: the host profile the profiles dialog shows, and the rules
// between it and the dialog's edit boxes: the time offset split into hours
// and minutes, the default port, and the two passwords of a profile (the
// normal login's and the anonymous one's) that share one edit box.

#include <optional>
#include <string>
#include <string_view>

#include "ftp/profiles/Profile.h"

namespace glx::ftp {

inline constexpr char kPasswordNotRememberedText[] =
    "No desktop keyring answered, so the password of this profile is not remembered.";

// An integer as the edit boxes hold it: optional sign, digits, nothing else.
std::optional<int> ParseEditInteger(std::string_view text);

// What the profile's edit boxes and check boxes show.
struct ProfileControls {
  std::string Address;
  std::string UserId;
  std::string Password;
  bool Anonymous = false;
  bool RememberPassword = true;
  std::string Notes;
  int ServerIndex = 0;
  std::string Port = "21";
  std::string OffsetHours = "0";
  std::string OffsetMinutes = "0";
  std::string MaxIdleTime = "0";
};

class ProfileEditor {
 public:
  static constexpr char kDefaultPort[] = "21";
  static constexpr int kMaxHours = 23;
  static constexpr int kMaxMinutes = 59;

  TProfile& Profile() { return profile_; }
  const TProfile& Profile() const { return profile_; }

  // The controls for the profile as read: the user id "anonymous" in
  // anonymous mode, the password of the mode when it is remembered.
  ProfileControls Show() const;
  // Takes the controls into the profile (not the histories).
  void Store(const ProfileControls& controls, bool selected);
  // The user just turned "Anonymous" to shown.Anonymous: a remembered typed
  // password goes to the mode being left; the result shows the other mode.
  ProfileControls ToggleAnonymous(const ProfileControls& shown);

  // Minutes from the hour and minute boxes (empty counts as 0; hours above
  // 23 become 23, minutes above 59 become 59; the minutes take the hours'
  // sign, "-0" included); nothing when a box holds no number.
  static std::optional<int> OffsetMinutes(std::string_view hours, std::string_view minutes);
  // The boxes for an offset; under an hour west of UTC the hours show "-0"
  // so that storing them again keeps the sign.
  static void OffsetTexts(int offset, std::string& hours, std::string& minutes);

 private:
  TProfile profile_;
};

}  // namespace glx::ftp
