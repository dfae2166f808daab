#include "model/settings/Config.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <exception>
#include <array>
#include <limits>

#include "model/message/Message.h"
#include "model/system/files/Folders.h"
#include "model/system/files/PathText.h"
#include "model/system/files/UserFolders.h"
#include "platform/ByteOrder.h"
#include "platform/ProgramContext.h"
#include "platform/io/FileDescriptor.h"

namespace glx {
namespace {

constexpr int kNumericKeys = 1;

// How far a saved placement is kept from the screen's edges.
constexpr int64_t kVisibleMargin = 50;

template <typename Operation>
void Ignored(Operation&& operation) {
  try {
    operation();
  } catch (const CKdfException&) {
  }
}

// Reasons a file cannot be opened for writing although it can be read.
bool RefusesWriting(const CKdfException& failure) {
  const int code = failure.GetCode();
  return failure.IsSystemError() && (code == EROFS || code == EACCES || code == EPERM);
}

// A settings file the user made read-only still has to take the settings;
// only a regular file of our own name is touched, never what a link names.
// A settings file of no bytes is what a program that died while creating
// it leaves behind; it holds nothing, so it is removed and made anew rather
// than refused on every start. The lock makes sure no one is writing it.
void RemoveIfEmpty(const std::string& path) {
  FileDescriptor file(open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  struct stat info {};
  if (!file.valid() || flock(file.get(), LOCK_EX | LOCK_NB) != 0) return;
  if (fstat(file.get(), &info) == 0 && S_ISREG(info.st_mode) && info.st_size == 0)
    unlink(path.c_str());
}

void AllowWriting(const std::string& path) {
  struct stat info {};
  if (lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || (info.st_mode & S_IWUSR)) return;
  chmod(path.c_str(), (info.st_mode & 07777) | S_IWUSR);
}

std::string SettingsFolder(bool create) {
  std::string folder = ProgramContext::SettingsFolder();
  if (!folder.empty()) {
    // A failure shows its own box; the open below then reports the file.
    if (create) CreateFolderTree(RemoveTrailingBackslash(folder));
    return folder;
  }
  folder = ProgramContext::ProgramFolder();
  return folder.empty() ? ProgramContext::ExecutableFolder() : folder;
}

// The text of a string record: up to its first zero.
std::string RecordText(const std::string& record) {
  return record.substr(0, std::min(record.find('\0'), record.size()));
}

int32_t ToInt32(int64_t value) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

// Saved values come from a file, so the sums are taken wide enough never to
// overflow.
void PullOntoScreen(TWinPos& pos, ScreenSize screen) {
  const int64_t maxX = int64_t{screen.width} - kVisibleMargin;
  const int64_t maxY = int64_t{screen.height} - kVisibleMargin;
  int64_t left = pos.Left;
  int64_t top = pos.Top;
  if (left + pos.Width < kVisibleMargin) left = kVisibleMargin - pos.Width;
  if (left > maxX) left = maxX - kVisibleMargin;
  if (top < 0) top = 0;
  if (top > maxY) top = maxY - kVisibleMargin;
  pos.Left = ToInt32(left);
  pos.Top = ToInt32(top);
}

std::string DefaultColours() {
  std::string slots(CConfig::kColourSlots * CConfig::kColourSlotSize, '\0');
  for (size_t i = 0; i < CConfig::kColourSlots; ++i) {
    std::string entry = std::string("Color") + static_cast<char>('A' + i) + "=ffffff";
    slots.replace(i * CConfig::kColourSlotSize, entry.size(), entry);
  }
  return slots;
}

}  // namespace

CConfig::CConfig(ConfigAccess access) : uncaughtAtStart_(std::uncaught_exceptions()) {
  TakeUserFolders();
  if (access == ConfigAccess::ReadOnly)
    OpenForReading();
  else
    OpenSettingsFile();
}

CConfig::~CConfig() {
  if (!IsOpen()) return;
  const auto close = [&] {
    SetFileType(kFileType);
    Close();
  };
  if (std::uncaught_exceptions() > uncaughtAtStart_)
    Ignored(close);
  else
    Shown(close);
}

template <typename Operation>
void CConfig::Shown(Operation&& operation) {
  try {
    operation();
  } catch (const CKdfException& failure) {
    ShowFailure(failure);
  }
}

void CConfig::ShowFailure(const CKdfException& failure) {
  if (failureShown_) return;
  failureShown_ = true;
  const bool refused = writeRefusal_ && !failure.IsSystemError() && failure.GetCode() == kKdfReadOnly;
  CMessage::Box(nullptr, (refused ? *writeRefusal_ : failure).GetMessage(), MsgBox::kOk);
}

void CConfig::OpenSettingsFile() {
  std::string path = JoinPath(SettingsFolder(true), kFileName);
  RemoveIfEmpty(path);
  AllowWriting(path);
  // A refused file is left exactly as it was; this use of the settings
  // then works with the defaults.
  try {
    Open(path, kNumericKeys, kOpenAlways, kKdfOwnerFlags);
  } catch (const CKdfException& failure) {
    if (!RefusesWriting(failure)) return ShowFailure(failure);
    // The settings are read all the same; a write tells why it cannot be.
    bool read = false;
    Ignored([&] { read = OpenToRead(path, kNumericKeys); });
    if (!read) return ShowFailure(failure);
    writeRefusal_ = failure;
  }
}

void CConfig::OpenForReading() {
  const std::string path = JoinPath(SettingsFolder(false), kFileName);
  // Before the first start that writes settings there are none to read.
  Shown([&] { OpenToRead(path, kNumericKeys); });
}

// The folders behind the folder defaults. Taken whether or not the file
// opens, so a closed file still gives the user's folders as defaults.
void CConfig::TakeUserFolders() {
  documents_ = GetMyDocumentsFolder();
  if (documents_.empty()) documents_ = "/";
  pictures_ = GetMyPicturesFolder();
  if (pictures_.empty()) pictures_ = documents_;
  music_ = GetMyMusicFolder();
  if (music_.empty()) music_ = documents_;
}

void CConfig::SetWindowState(uint8_t state) {
  Shown([&] { WriteDwordId(cfg::kWindowState, state); });
}

uint8_t CConfig::GetWindowState() {
  uint8_t state = 0;
  Shown([&] { state = static_cast<uint8_t>(ReadDwordId(cfg::kWindowState, 0)); });
  return state < 3 ? state : 0;
}

void CConfig::SetBuildSound(int32_t sound) {
  Shown([&] { WriteDwordId(cfg::kBuildSound, static_cast<uint32_t>(sound)); });
}

void CConfig::GetBuildSound(int32_t& sound) {
  if (!IsOpen()) return;
  Shown([&] {
    sound = static_cast<int32_t>(ReadDwordId(cfg::kBuildSound, ConfigDefault(cfg::kBuildSound)));
  });
}

void CConfig::SetPanelSizes(int32_t treeWidth, int32_t panelHeight) {
  SetPair(treeWidth, panelHeight, cfg::kPanelSizes);
}

void CConfig::GetPanelSizes(int32_t& treeWidth, int32_t& panelHeight) {
  GetPair(cfg::kPanelSizes, treeWidth, panelHeight);
}

void CConfig::SetString(const std::string& text, uint32_t id) {
  Shown([&] {
    if (text.empty())
      DeleteId(id);
    else
      WriteStringId(id, text);
  });
}

// Reads the whole record, so a text longer than any record the file held
// when it was opened still comes back whole.
std::string CConfig::GetString(uint32_t id, const std::string& defaultText) {
  std::string text;
  Shown([&] { text = RecordText(ReadRecordId(id)); });
  return text.empty() ? defaultText : text;
}

void CConfig::SetPair(int32_t a, int32_t b, uint32_t id) {
  RecordWriter record(8);
  record.I32(a).I32(b);
  Shown([&] { WriteRecordId(id, record.Data()); });
}

void CConfig::GetPair(uint32_t id, int32_t& a, int32_t& b) {
  std::array<unsigned char, 8> bytes{};
  Shown([&] { ReadRecordId(id, bytes.data(), bytes.size()); });
  a = GetI32(bytes.data());
  b = GetI32(bytes.data() + 4);
}

void CConfig::SetRect(const TRect& rect, uint32_t id) {
  RecordWriter record(16);
  record.I32(rect.Left).I32(rect.Top).I32(rect.Right).I32(rect.Bottom);
  Shown([&] { WriteRecordId(id, record.Data()); });
}

TRect CConfig::GetRect(uint32_t id) {
  std::array<unsigned char, 16> bytes{};
  Shown([&] { ReadRecordId(id, bytes.data(), bytes.size()); });
  RecordReader record(bytes.data(), bytes.size());
  TRect rect;
  rect.Left = record.I32();
  rect.Top = record.I32();
  rect.Right = record.I32();
  rect.Bottom = record.I32();
  return rect;
}

void CConfig::SetBool(uint32_t id, bool flag) { WriteDwordId(id, flag ? 1 : 0); }

bool CConfig::GetBool(uint32_t id, bool defaultFlag) {
  return ReadDwordId(id, defaultFlag ? 1 : 0) != 0;
}

void CConfig::GetCustomColours(std::vector<std::string>& colours) {
  Shown([&] {
    std::string slots = DefaultColours();
    ReadRecordId(cfg::kCustomColours, slots.data(), slots.size());
    colours.clear();
    for (size_t at = 0; at < slots.size(); at += kColourSlotSize)
      if (slots[at] != '\0')
        colours.push_back(GetText(reinterpret_cast<const unsigned char*>(slots.data()) + at,
                                  kColourSlotSize));
  });
}

// A 16-byte entry fills its slot without a terminating zero.
void CConfig::SetCustomColours(const std::vector<std::string>& colours) {
  std::string slots(kColourSlots * kColourSlotSize, '\0');
  for (size_t i = 0; i < std::min(colours.size(), kColourSlots); ++i) {
    std::string_view entry = CutUtf8(colours[i], kColourSlotSize);
    slots.replace(i * kColourSlotSize, entry.size(), entry);
  }
  Shown([&] { WriteRecordId(cfg::kCustomColours, slots); });
}

// A short record overwrites only the leading values, as reading it over the
// caller's placement always has.
bool CConfig::GetWinPos(uint32_t id, TWinPos& pos) {
  bool whole = false;
  try {
    whole = ReadWinPos(id, pos);
  } catch (const CKdfException&) {
    PullOntoScreen(pos, GetVirtualScreenSize());
  }
  return whole;
}

void CConfig::SetWinPos(uint32_t id, const TWinPos& pos) {
  Ignored([&] { WriteWinPos(id, pos); });
}

bool CConfig::ReadWinPos(uint32_t id, TWinPos& pos) {
  std::string record = pos.Encode();
  int32_t read = ReadRecordId(id, record.data(), record.size());
  if (read > 0) pos.Decode(record);
  PullOntoScreen(pos, GetVirtualScreenSize());
  return read == static_cast<int32_t>(TWinPos::kRecordSize);
}

void CConfig::WriteWinPos(uint32_t id, const TWinPos& pos) { WriteRecordId(id, pos.Encode()); }

std::string CConfig::GetProjectsFolder() {
  return GetString(cfg::kProjectsFolder, JoinPath(documents_, "G_Projects"));
}

void CConfig::SetProjectsFolder(const std::string& folder) { SetString(folder, cfg::kProjectsFolder); }

std::string CConfig::GetBackgroundImagesFolder() {
  return GetString(cfg::kBackgroundImagesFolder, JoinPath(pictures_, "Background Images"));
}

void CConfig::SetBackgroundImagesFolder(const std::string& folder) {
  SetString(folder, cfg::kBackgroundImagesFolder);
}

std::string CConfig::GetBackgroundSoundsFolder() {
  return GetString(cfg::kBackgroundSoundsFolder, JoinPath(music_, "Background Sounds"));
}

void CConfig::SetBackgroundSoundsFolder(const std::string& folder) {
  SetString(folder, cfg::kBackgroundSoundsFolder);
}

int32_t CConfig::GetToolbarButtons() {
  int32_t mask = ConfigDefault(cfg::kToolbarButtons);
  Ignored([&] {
    std::string record = ReadRecordId(cfg::kToolbarButtons);
    if (record.size() == 4) mask = GetI32(reinterpret_cast<const unsigned char*>(record.data()));
  });
  return mask;
}

void CConfig::SetToolbarButtons(int32_t mask) {
  Ignored([&] { WriteDwordId(cfg::kToolbarButtons, static_cast<uint32_t>(mask)); });
}

std::string CConfig::GetRecentProject(int n) { return GetString(cfg::kRecentProject0 + n, ""); }

void CConfig::SetRecentProject(const std::string& path, int n) {
  struct stat info {};
  bool exists = !path.empty() && stat(path.c_str(), &info) == 0;
  SetString(exists ? path : std::string(), cfg::kRecentProject0 + n);
}

void CConfig::ClearRecentProject(int n) { SetString(std::string(), cfg::kRecentProject0 + n); }

}  // namespace glx
