#include "ftp/profiles/FtpDataFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <utility>

#include "platform/AsciiCase.h"
#include "model/kdf/KdfFile.h"
#include "model/kdf/KdfHeader.h"
#include "model/system/files/FileRenames.h"
#include "model/system/files/Folders.h"
#include "model/system/files/PathText.h"
#include "model/system/files/UserFolders.h"
#include "platform/ByteOrder.h"
#include "platform/io/FileDescriptor.h"

namespace glx::ftp {
namespace {

constexpr int kNumericKeys = 1;
constexpr size_t kDateTimeFormatSize = 32;
// Profile keys run from 100 to the largest u32 and wrap back to 100.
constexpr uint64_t kProfileKeySpace = (uint64_t{1} << 32) - FtpDataFile::kProfileKeyOffset;

uint32_t Id(FtpRecord key) { return static_cast<uint32_t>(key); }

uint32_t NextProfileId(uint32_t id) {
  return id == UINT32_MAX ? FtpDataFile::kProfileKeyOffset : id + 1;
}

// Steps from a to b along the walk of profile keys.
uint64_t Steps(uint32_t a, uint32_t b) {
  return (uint64_t{b} + kProfileKeySpace - a) % kProfileKeySpace;
}

// The name as its 31-byte field keeps it.
std::string_view StoredName(std::string_view name) { return CutUtf8(name, TProfile::kNameSize - 1); }

// The file's owner alone may read it (it names hosts and users), and may
// write it even when it was made read-only.
void RestrictToOwner(const std::string& path) { ::chmod(path.c_str(), S_IRUSR | S_IWUSR); }

// A free name beside path for a file set aside.
bool RenameAside(const std::string& path, std::string& aside) {
  for (int n = 1; n <= 100; ++n) {
    aside = path + ".unreadable" + (n == 1 ? std::string() : "-" + std::to_string(n));
    if (RenameNoReplace(path, aside)) return true;
    if (errno != EEXIST) return false;
  }
  return false;
}

// A file whose header is not ours (or cannot be read) is not ours to repair,
// and it may hold every profile the user has: it is renamed aside, never
// deleted, and a new file is started. It is checked and renamed under the
// exclusive lock a data file's writer takes, so a profile file another
// instance has open is left alone (and the open that follows reports it in
// use). The new name of a file set aside, else empty.
std::string SetAsideIfForeign(const std::string& path) {
  FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!file.valid() || ::flock(file.get(), LOCK_EX | LOCK_NB) != 0) return {};
  std::array<unsigned char, kKdfHeaderSize> header{};
  bool readable = ::pread(file.get(), header.data(), header.size(), 0) == static_cast<ssize_t>(header.size());
  if (readable && EqualIgnoringAtoZ(t_KdfHeader::Decode(header.data()).GetFileTypeText(), FtpDataFile::kFileType))
    return {};
  std::string aside;
  return RenameAside(path, aside) ? aside : std::string();
}

bool Exists(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0;
}

}  // namespace

FtpDataFile::FtpDataFile(const std::string& productName, IPasswordKeyring* keyring) : keyring_(keyring) {
  std::string folder = GetAppDataSubFolder(productName);
  if (!folder.empty()) CreateFolderTree(folder);
  path_ = folder + "/" + kFileName;
  try {
    OpenFile();
  } catch (const CKdfException& e) {
    Fail(e);
  }
}

void FtpDataFile::OpenFile() {
  if (Exists(path_)) {
    RestrictToOwner(path_);
    setAsidePath_ = SetAsideIfForeign(path_);
  }
  file_.Open(path_, kNumericKeys, kOpenAlways, kKdfOwnerFlags);
  RestrictToOwner(path_);
  file_.SetFileType(kFileType);
  LoadProfileIds();
}

void FtpDataFile::LoadProfileIds() {
  // Walked by count: kNoMoreIds is itself a possible key.
  for (uint32_t i = 0, count = file_.GetHeader().Count; i < count; ++i)
    if (uint32_t id = file_.GetNextId(); id >= kProfileKeyOffset) profileIds_.push_back(id);
}

bool FtpDataFile::Close() {
  error_.clear();
  try {
    file_.Close();
    return true;
  } catch (const CKdfException& e) {
    return Fail(e);
  }
}

template <typename Step>
bool FtpDataFile::Run(Step step) {
  // A file that could not be opened keeps the text of that failure.
  if (!IsOpen()) return false;
  error_.clear();
  try {
    return step();
  } catch (const CKdfException& e) {
    return Fail(e);
  }
}

std::string FtpDataFile::SetAsideNotice() const {
  if (setAsidePath_.empty()) return {};
  return "The FTP profile file could not be read. It was kept as\n" + setAsidePath_ +
         "\nand a new, empty profile file was started.";
}

bool FtpDataFile::Fail(const CKdfException& e) { return Fail(e.GetMessage()); }

bool FtpDataFile::Fail(std::string text) {
  error_ = std::move(text);
  return false;
}

uint32_t FtpDataFile::HashKey(std::string_view name) const {
  std::array<unsigned char, TProfile::kNameSize> field{};
  PutText(field.data(), field.size(), name);
  uint32_t key = file_.HashKeyData(field.data(), field.size()) + kProfileKeyOffset;
  // A hash near the top of the range would wrap onto the dialogs' records.
  return key < kProfileKeyOffset ? key + kProfileKeyOffset : key;
}

FtpDataFile::Slot FtpDataFile::Probe(std::string_view name) {
  name = StoredName(name);
  // Every step past the first passes a profile, so the walk meets a free
  // key within one step more than there are profiles.
  uint32_t id = HashKey(name);
  for (size_t step = 0; step <= profileIds_.size(); ++step, id = NextProfileId(id)) {
    if (file_.FindId(id) == CKdf::kNotFound) return {id, std::nullopt};
    TProfile stored;
    if (stored.Decode(file_.ReadRecordId(id)) && EqualIgnoringAtoZ(stored.GetName(), name)) return {id, std::move(stored)};
  }
  return {id, std::nullopt};
}

void FtpDataFile::WriteRecord(uint32_t id, const std::string& bytes) {
  file_.WriteRecordId(id, bytes);
  auto at = std::lower_bound(profileIds_.begin(), profileIds_.end(), id);
  if (id >= kProfileKeyOffset && (at == profileIds_.end() || *at != id)) profileIds_.insert(at, id);
}

void FtpDataFile::DeleteRecord(uint32_t id) {
  file_.DeleteId(id);
  auto at = std::lower_bound(profileIds_.begin(), profileIds_.end(), id);
  if (at != profileIds_.end() && *at == id) profileIds_.erase(at);
}

void FtpDataFile::CloseGap(uint32_t hole) {
  for (uint32_t id = NextProfileId(hole); file_.FindId(id) != CKdf::kNotFound; id = NextProfileId(id)) {
    std::string bytes = file_.ReadRecordId(id);
    TProfile stored;
    if (!stored.Decode(bytes)) continue;
    uint32_t home = HashKey(stored.GetName());
    if (Steps(home, hole) < Steps(home, id)) {
      WriteRecord(hole, bytes);
      DeleteRecord(id);
      hole = id;
    }
  }
}

void FtpDataFile::KeepPassword(TProfile& profile) {
  std::string account = ProfileAccount(profile.GetName());
  if (profile.RememberPassword && !profile.Password.empty()) {
    if (keyring_ && keyring_->StorePassword(account, profile.Password)) {
      profile.PasswordUnread = false;
      return;
    }
    profile.RememberPassword = false;
    passwordNotRemembered_ = true;
  }
  // Still remembered in a keyring that did not answer the read: an empty
  // password here is only one that could not be shown.
  if (profile.RememberPassword && profile.PasswordUnread) return;
  if (keyring_) keyring_->RemovePassword(account);
}

void FtpDataFile::TakeStored(uint32_t id, TProfile stored, TProfile& profile) {
  if (!stored.Password.empty()) {
    // Written by an earlier version: the password leaves the file.
    KeepPassword(stored);
    WriteRecord(id, stored.Encode());
  } else if (stored.RememberPassword && keyring_) {
    KeyringRead read = keyring_->LoadPassword(ProfileAccount(stored.GetName()));
    stored.PasswordUnread = !read.answered;
    stored.Password = read.password.value_or("");
  }
  profile = std::move(stored);
}

bool FtpDataFile::ProfileExists(std::string_view name) {
  return Run([&] { return Probe(name).Stored.has_value(); });
}

bool FtpDataFile::AddProfile(TProfile& profile) {
  return Run([&] {
    if (Probe(profile.GetName()).Stored)
      return Fail("A profile already exists for\n" + profile.GetName() + "\nSelect a different name.");
    return WriteProfile(profile);
  });
}

bool FtpDataFile::WriteProfile(TProfile& profile) {
  passwordNotRemembered_ = false;
  return Run([&] {
    if (profile.GetName().empty()) return false;
    Slot slot = Probe(profile.GetName());
    KeepPassword(profile);
    WriteRecord(slot.Id, profile.Encode());
    return true;
  });
}

bool FtpDataFile::ReadProfile(TProfile& profile) {
  passwordNotRemembered_ = false;
  return Run([&] {
    Slot slot = Probe(profile.GetName());
    if (!slot.Stored) return false;
    TakeStored(slot.Id, std::move(*slot.Stored), profile);
    return true;
  });
}

bool FtpDataFile::FindSelectedProfile(TProfile& profile) {
  passwordNotRemembered_ = false;
  return Run([&] {
    for (uint32_t id : profileIds_) {
      TProfile stored;
      if (stored.Decode(file_.ReadRecordId(id)) && stored.Selected) {
        TakeStored(id, std::move(stored), profile);
        return true;
      }
    }
    return false;
  });
}

bool FtpDataFile::DeleteProfile(std::string_view name) {
  return Run([&] {
    Slot slot = Probe(name);
    if (!slot.Stored) return false;
    DeleteRecord(slot.Id);
    CloseGap(slot.Id);
    if (keyring_) keyring_->RemovePassword(ProfileAccount(slot.Stored->GetName()));
    return true;
  });
}

std::vector<ProfileListing> FtpDataFile::ListProfiles() {
  std::vector<ProfileListing> profiles;
  Run([&] {
    for (uint32_t id : profileIds_) {
      TProfile stored;
      if (stored.Decode(file_.ReadRecordId(id))) profiles.push_back({stored.GetName(), stored.Selected});
    }
    return true;
  });
  return profiles;
}

std::optional<std::string> FtpDataFile::ReadFixed(FtpRecord key, size_t size) {
  std::string bytes(size, '\0');
  if (file_.ReadRecordId(Id(key), bytes.data(), size) != static_cast<int32_t>(size)) return std::nullopt;
  return bytes;
}

template <typename Record>
bool FtpDataFile::WriteTyped(FtpRecord key, const Record& record) {
  return Run([&] {
    file_.WriteRecordId(Id(key), record.Encode());
    return true;
  });
}

template <typename Record>
bool FtpDataFile::ReadTyped(FtpRecord key, Record& record) {
  return Run([&] {
    auto bytes = ReadFixed(key, Record::kRecordSize);
    return bytes && record.Decode(*bytes);
  });
}

bool FtpDataFile::WriteSettings(const FtpDialogState& state) { return WriteTyped(FtpRecord::DialogState, state); }

bool FtpDataFile::ReadSettings(FtpDialogState& state) {
  state = FtpDialogState{};
  return ReadTyped(FtpRecord::DialogState, state);
}

bool FtpDataFile::WriteWinPos(FtpRecord key, const TWinPos& placement) { return WriteTyped(key, placement); }

bool FtpDataFile::ReadWinPos(FtpRecord key, TWinPos& placement) {
  if (ReadTyped(key, placement)) return true;
  placement.Left = TWinPos::kDefaultLeft;
  placement.Top = TWinPos::kDefaultTop;
  return false;
}

bool FtpDataFile::WriteChmodRecall(const ChmodRecall& recall) {
  return WriteTyped(FtpRecord::ChmodPlacement, recall);
}

bool FtpDataFile::ReadChmodRecall(ChmodRecall& recall) {
  recall = ChmodRecall{};
  return ReadTyped(FtpRecord::ChmodPlacement, recall);
}

bool FtpDataFile::SetDateTimeFormat(std::string_view format) {
  return Run([&] {
    file_.WriteRecordId(Id(FtpRecord::DateTimeFormat), RecordWriter().Text(kDateTimeFormatSize, format).Data());
    return true;
  });
}

std::string FtpDataFile::GetDateTimeFormat() {
  std::string format;
  Run([&] {
    format = file_.ReadStringId(Id(FtpRecord::DateTimeFormat), kDateTimeFormatSize);
    return true;
  });
  return format;
}

bool FtpDataFile::WriteDword(FtpRecord key, uint32_t value) {
  return Run([&] {
    file_.WriteDwordId(Id(key), value);
    return true;
  });
}

uint32_t FtpDataFile::ReadDword(FtpRecord key, uint32_t defaultValue) {
  uint32_t value = defaultValue;
  Run([&] {
    value = file_.ReadDwordId(Id(key), defaultValue);
    return true;
  });
  return value;
}

}  // namespace glx::ftp
