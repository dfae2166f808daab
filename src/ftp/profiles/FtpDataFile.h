#pragma once
// FtpDataFile: everything the FTP library remembers between runs, in one
// keyed data file per user, "FtpProfile.gfp" in the product's folder of the
// configuration home: the host profiles and the small records of its
// dialogs. A user opens it for one task and closes it by dropping the
// object; every operation does nothing, or answers false, when the file
// could not be opened.
//
// A profile's key is the data file's hash of its 32-byte name field (which
// ignores the case of A to Z) plus 100, above the dialogs' records. The
// hash is weak: two different names can share it, so a profile goes to the
// next free key when another name's profile holds its own, and lookups
// follow the same walk. Names that differ only in letter case are one
// profile.
//
// Passwords never reach the file: a profile that remembers its password
// keeps it in the keyring (PasswordKeyring.h), and a password found in a
// file of an earlier version is moved there on reading. When no keyring
// takes a password, the profile does not remember it and
// PasswordNotRemembered tells so. The file is readable by its owner only.
//
// Failures of the data file are caught: the operation answers false and
// GetError holds the text to show the user.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ftp/profiles/FtpDialogRecords.h"
#include "ftp/profiles/PasswordKeyring.h"
#include "ftp/profiles/Profile.h"
#include "model/kdf/Kdf.h"

namespace glx::ftp {

// The records below the profiles, by key.
enum class FtpRecord : uint32_t {
  DialogState = 2,         // FtpDialogState
  SimplifiedMessages = 4,  // u32 flag of the FTP dialog's log
  ProfilesPlacement = 5,   // TWinPos
  LogPlacement = 6,        // TWinPos
  ChmodPlacement = 7,      // ChmodRecall
  FolderPlacement = 8,     // TWinPos
  DateTimeFormat = 10,     // 32 bytes of text, zero-padded
  OptionsPlacement = 11,   // TWinPos
  Animation = 12,          // u32 busy-animation choice
};

// A profile as the profiles dialog lists it.
struct ProfileListing {
  std::string Name;
  bool Selected = false;
};

class FtpDataFile {
 public:
  static constexpr const char* kFileName = "FtpProfile.gfp";
  static constexpr const char* kFileType = "YW FTP Profiles 1.1";
  static constexpr uint32_t kProfileKeyOffset = 100;

  // Opens the profile file in productName's folder of the configuration
  // home, creating folder and file when missing. A file of another type, or
  // one whose header cannot be read, is renamed aside (SetAsidePath) and a
  // new one is started. keyring may be null: passwords are then never
  // remembered.
  FtpDataFile(const std::string& productName, IPasswordKeyring* keyring);
  FtpDataFile(const FtpDataFile&) = delete;
  FtpDataFile& operator=(const FtpDataFile&) = delete;

  bool IsOpen() const { return file_.IsOpen(); }
  const std::string& GetPath() const { return path_; }
  // The text of the last failure (of the open, while the file is not
  // open); empty when the last operation succeeded.
  const std::string& GetError() const { return error_; }
  // Where this open renamed an unreadable profile file; empty when it did not.
  const std::string& SetAsidePath() const { return setAsidePath_; }
  // What to tell the user about that; empty when nothing was set aside.
  std::string SetAsideNotice() const;
  // Set by the last profile operation when a password could not be kept.
  bool PasswordNotRemembered() const { return passwordNotRemembered_; }
  // Writes what is left and closes; false (GetError set) when that failed.
  // Dropping the object closes too, silently.
  bool Close();

  // The key a profile of that name has when no other name holds it.
  uint32_t HashKey(std::string_view name) const;

  bool ProfileExists(std::string_view name);
  // Writes a profile whose name no profile has yet; otherwise false with
  // "A profile already exists for\n<name>\nSelect a different name.".
  bool AddProfile(TProfile& profile);
  // Writes the profile over the one of its name, or as a new one; false for
  // an empty name. Keeps or forgets the password in the keyring as the
  // profile says; a password the keyring refuses turns RememberPassword
  // off in profile and file.
  bool WriteProfile(TProfile& profile);
  // Reads the profile named by profile's name into it, the remembered
  // password from the keyring; false when there is none.
  bool ReadProfile(TProfile& profile);
  // Reads the first profile, in key order, that is marked selected.
  bool FindSelectedProfile(TProfile& profile);
  // Deletes the profile of that name and forgets its password.
  bool DeleteProfile(std::string_view name);
  // Every profile's name and selected mark, in key order.
  std::vector<ProfileListing> ListProfiles();

  bool WriteSettings(const FtpDialogState& state);
  // Zeroes state first; true when the record was there.
  bool ReadSettings(FtpDialogState& state);
  bool WriteWinPos(FtpRecord key, const TWinPos& placement);
  // Without a stored placement: false, with left and top set to 100.
  bool ReadWinPos(FtpRecord key, TWinPos& placement);
  bool WriteChmodRecall(const ChmodRecall& recall);
  // Zeroes recall first; true when the record was there.
  bool ReadChmodRecall(ChmodRecall& recall);
  // At most 31 bytes of format.
  bool SetDateTimeFormat(std::string_view format);
  // Empty when none is stored.
  std::string GetDateTimeFormat();
  bool WriteDword(FtpRecord key, uint32_t value);
  uint32_t ReadDword(FtpRecord key, uint32_t defaultValue);

 private:
  // Where a name's profile is or would go: its id and, when there, the
  // profile stored.
  struct Slot {
    uint32_t Id;
    std::optional<TProfile> Stored;
  };

  void OpenFile();
  void LoadProfileIds();
  Slot Probe(std::string_view name);
  // Moves the profiles that walked past hole back onto their walks.
  void CloseGap(uint32_t hole);
  void WriteRecord(uint32_t id, const std::string& bytes);
  void DeleteRecord(uint32_t id);
  // The stored profile, with its remembered password, becomes the caller's
  // profile; a password still in the file moves to the keyring first.
  void TakeStored(uint32_t id, TProfile stored, TProfile& profile);
  // Brings the keyring in line with the profile's password and choice.
  void KeepPassword(TProfile& profile);
  std::optional<std::string> ReadFixed(FtpRecord key, size_t size);
  // A record type with Encode, Decode and kRecordSize under key.
  template <typename Record>
  bool WriteTyped(FtpRecord key, const Record& record);
  template <typename Record>
  bool ReadTyped(FtpRecord key, Record& record);
  // Runs a step on the open file; a data-file failure becomes false.
  template <typename Step>
  bool Run(Step step);
  bool Fail(const CKdfException& e);
  bool Fail(std::string text);

  CKdf file_;
  IPasswordKeyring* keyring_;
  std::string path_;
  std::string setAsidePath_;
  std::string error_;
  bool passwordNotRemembered_ = false;
  std::vector<uint32_t> profileIds_;  // ascending
};

}  // namespace glx::ftp
