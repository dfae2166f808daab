/*
 * Holds one host profile and converts it to and from its 14124-byte record. Encode and Decode walk
 * the same fields in the same order, with the four 2820-byte histories in the middle. The
 * constructor delegates to Reset for its defaults. The password slot is written as zeros, but
 * Decode reads it into Password.
 */
#include "ftp/profiles/Profile.h"

#include "platform/ByteOrder.h"

namespace glx::ftp {
namespace {

constexpr size_t kHostSize = 128;
constexpr size_t kUserSize = 32;
constexpr size_t kPasswordSize = 32;
constexpr size_t kPortSize = 8;
constexpr size_t kReservedSize = 2044;

}  // namespace

TProfile::TProfile(std::string_view name) { Reset(name); }

void TProfile::Reset(std::string_view name) {
  RememberPassword = true;
  Selected = Anonymous = false;
  ServerType = FtpSystemType::AutoDetect;
  TimeOffsetMinutes = MaxIdleTime = 0;
  Host.clear();
  UserId.clear();
  Password.clear();
  PasswordUnread = false;
  AnonymousPassword.clear();
  Port.clear();
  Notes.clear();
  // Clear empties only the ten TFtpMru entries, which is why each history's current text survives
  // Reset.
  for (TShortList* history : {&LocalFolders, &RemoteFolders, &LocalFilters, &RemoteFilters}) history->Clear();
  SetName(name);
}

// kNameSize - 1 = 31 bytes, so the 32-byte field always has room for its zero.
void TProfile::SetName(std::string_view name) { name_ = std::string(CutUtf8(name, kNameSize - 1)); }

std::string TProfile::Encode() const {
  RecordWriter out(kRecordSize);
  out.Text(kNameSize, name_).Text(kHostSize, Host).Text(kUserSize, UserId);
  // The 32 zero bytes keep every later offset in place, such as 224 for the remember flag.
  out.Zeros(kPasswordSize);
  out.I32(RememberPassword ? 1 : 0).I32(Selected ? 1 : 0).Text(kPortSize, Port);
  out.I32(static_cast<int32_t>(ServerType)).I32(TimeOffsetMinutes).I32(Anonymous ? 1 : 0);
  out.Text(kPasswordSize, AnonymousPassword);
  for (const TShortList* history : {&LocalFolders, &RemoteFolders, &LocalFilters, &RemoteFilters})
    history->Encode(out);
  // The fields up to here end at 12080. The 2044 reserved zeros bring the total to 14124, and
  // Decode never reads them.
  out.Text(kNotesSize, Notes).I32(MaxIdleTime).Zeros(kReservedSize);
  return out.Take();
}

bool TProfile::Decode(std::string_view record) {
  // The length is checked before any field is assigned, so a record of another length leaves the
  // profile as it was.
  if (record.size() != kRecordSize) return false;
  RecordReader in(record);
  name_ = in.Text(kNameSize);
  Host = in.Text(kHostSize);
  UserId = in.Text(kUserSize);
  Password = in.Text(kPasswordSize);
  // Any nonzero value, not only 1, reads as true.
  RememberPassword = in.I32() != 0;
  Selected = in.I32() != 0;
  Port = in.Text(kPortSize);
  ServerType = static_cast<FtpSystemType>(in.I32());
  TimeOffsetMinutes = in.I32();
  Anonymous = in.I32() != 0;
  AnonymousPassword = in.Text(kPasswordSize);
  // These reads must follow Encode's order, since each reader call advances through the record.
  for (TShortList* history : {&LocalFolders, &RemoteFolders, &LocalFilters, &RemoteFilters}) history->Decode(in);
  Notes = in.Text(kNotesSize);
  MaxIdleTime = in.I32();
  return true;
}

}  // namespace glx::ftp
