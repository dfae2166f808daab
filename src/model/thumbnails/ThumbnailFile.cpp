/*
 * Keeps the thumbnails of a folder in one data file, a CKdf whose records are numbered by key:
 * HashKey gives a home number, and reads and writes probe forward from it for at most kProbeLimit
 * records, telling keys apart by the key tail stored in each record. For a folder on a CD-ROM the
 * file lives in the temporary work folder under a checksum name, and keys are stored with the
 * folder in front. Open removes a damaged file and tries again; PurgeOldFiles deletes temporary
 * thumbnail files not read for a given number of days.
 */
#include "model/thumbnails/ThumbnailFile.h"

#include <charconv>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <vector>

#include "model/kdf/KdfFile.h"
#include "model/system/files/FileDates.h"
#include "model/system/files/Folders.h"
#include "model/system/files/UserFolders.h"
#include "model/thumbnails/SystemTime.h"
#include "model/thumbnails/ThumbnailRecord.h"
#include "model/thumbnails/UnusedFile.h"
#include "platform/Wildcard.h"

namespace glx {
namespace {

constexpr int kKeyType = 1;
constexpr size_t kChecksummedPathBytes = 255;
// Colliding names come in small families (digits trading places), so a run
// of this many other keys only happens in a hostile file; then the home
// number is overwritten rather than searching on.
constexpr uint32_t kProbeLimit = 64;

// A damaged file of ours is refused with the data file's own codes; system
// errors (in use, no rights) are not the file's fault.
bool RefusedAsDamaged(const CKdfException& refusal) {
  return !refusal.IsSystemError() &&
         (refusal.GetCode() == kKdfUnknownError || refusal.GetCode() == kKdfKeyTypeMismatch);
}

std::string_view AsChars(const std::vector<uint8_t>& bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

}  // namespace

CThumbnailFile::CThumbnailFile(const std::string& folder) {
  if (!folder.empty()) Open(folder);
}

bool CThumbnailFile::Open(const std::string& folder) {
  return Open(folder, !folder.empty() && IsCdRomPath(folder));
}

bool CThumbnailFile::Open(const std::string& folder, bool onCdRom) {
  Close();
  // Cleared before any early return, so a failed open leaves no folder prefix from an earlier one.
  folderQualifier_.clear();
  if (folder.empty()) return false;
  std::string path = GetThumbnailFilePath(folder, onCdRom);
  if (path.empty()) return false;
  RemoveForeignFile(path, kFileType);
  try {
    OpenCacheFile(path);
  } catch (const CKdfException& refusal) {
    // A damaged file is removed and opened once more (kOpenAlways creates it anew); a system
    // error, a failed removal or a failing second open reaches the caller as an exception.
    if (!RefusedAsDamaged(refusal) || !RemoveUnusedFile(path)) throw;
    OpenCacheFile(path);
  }
  // Set only after opening, and read by StoredKey for every later key.
  if (onCdRom) folderQualifier_ = folder;
  return IsOpen();
}

void CThumbnailFile::OpenCacheFile(const std::string& path) {
  // The file type is set only when the open succeeds.
  if (CKdf::Open(path, kKeyType, kOpenAlways, kKdfOwnerFlags)) SetFileType(kFileType);
}

bool CThumbnailFile::WriteImage(const CImage& image, const std::string& key) {
  if (!IsOpen()) return false;
  ImageSize size = image.GetSize();
  std::vector<uint8_t> rgb = image.GetRgbPixels();
  // Three bytes per pixel: 160 by 120 needs 57600 bytes.
  if (size.width <= 0 || size.height <= 0 || rgb.size() != size_t(size.width) * size_t(size.height) * 3)
    return false;
  WriteRecordId(SlotToWrite(key),
                EncodeThumbnailRecord(uint32_t(size.width), uint32_t(size.height), AsChars(rgb),
                                      StoredKey(key)));
  return true;
}

bool CThumbnailFile::ReadImage(CImage& image, const std::string& key) {
  if (!IsOpen()) return false;
  std::optional<Slot> slot = FindRecord(key);
  if (!slot) return false;
  std::optional<ThumbnailRecord> record = DecodeThumbnailRecord(slot->bytes);
  image.SetPixels(reinterpret_cast<const uint8_t*>(record->pixels.data()), record->width,
                  record->height);
  return true;
}

bool CThumbnailFile::DeleteImage(const std::string& key) {
  if (!IsOpen()) return false;
  std::optional<Slot> slot = FindRecord(key);
  if (!slot) return false;
  // The slot is kept with an empty record, whose empty key tail SlotToWrite treats as reusable.
  WriteRecordId(slot->id, EncodeThumbnailRecord(0, 0, {}, {}));
  return true;
}

std::optional<CThumbnailFile::Slot> CThumbnailFile::FindRecord(const std::string& key) {
  // Same tail and home number as SlotToWrite, so both walk the same run of records.
  const std::string tail = ThumbnailKeyTail(StoredKey(key));
  const uint32_t home = HashKey(key);
  for (uint32_t probe = 0; probe < kProbeLimit; ++probe) {
    Slot slot{home + probe, ReadRecordId(home + probe)};
    // A record number with no data ends the search, since SlotToWrite never writes past the first
    // one it meets.
    if (slot.bytes.empty()) return std::nullopt;
    std::optional<ThumbnailRecord> record = DecodeThumbnailRecord(slot.bytes);
    if (record && record->keyTail == tail) return slot;
  }
  return std::nullopt;
}

uint32_t CThumbnailFile::SlotToWrite(const std::string& key) {
  const std::string tail = ThumbnailKeyTail(StoredKey(key));
  const uint32_t home = HashKey(key);
  std::optional<uint32_t> reusable;
  for (uint32_t probe = 0; probe < kProbeLimit; ++probe) {
    const uint32_t id = home + probe;
    std::string bytes = ReadRecordId(id);
    // Example: home 100, record 100 of another key, 101 with an empty tail, 102 without data: the
    // key goes to 101.
    if (bytes.empty()) return reusable.value_or(id);
    std::optional<ThumbnailRecord> record = DecodeThumbnailRecord(bytes);
    if (record && record->keyTail == tail) return id;
    // A record that names no key cannot be told from anyone's: it is taken
    // by nobody's reads and may be overwritten.
    if ((!record || record->keyTail.empty()) && !reusable) reusable = id;
  }
  // Every probed record belongs to other keys: the home record is overwritten.
  return reusable.value_or(home);
}

std::string CThumbnailFile::StoredKey(const std::string& key) const {
  if (folderQualifier_.empty()) return key;
  std::string stored = folderQualifier_;
  stored.push_back('\0');  // no path holds one, so folder and key stay apart
  return stored + key;
}

bool CThumbnailFile::CloseAndDelete() {
  if (!IsOpen()) return false;
  std::string path = GetPath();
  Close();
  // The path is read while the file is open and removed only after Close.
  return RemoveUnusedFile(path);
}

void CThumbnailFile::PurgeOldFiles(int days) { PurgeOldFiles(days, std::chrono::system_clock::now()); }

void CThumbnailFile::PurgeOldFiles(int days, std::chrono::system_clock::time_point now) {
  std::string folder = GetTempWorkFolder();
  if (folder.empty()) return;
  SystemTime threshold = ToLocalSystemTime(now);
  // Example: 7 days back from the 3rd gives day -4, which borrows a month of 30 days: the 26th of
  // the month before, clamped to its length.
  AddToSystemTime(threshold, -days, kTimeDays);
  const auto oldest = FromLocalSystemTime(threshold);

  namespace fs = std::filesystem;
  std::error_code error;
  // With error_code overloads, a failing folder read ends the loop instead of throwing.
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    if (!MatchesWildcard(it->path().filename().string(), "*.tbf")) continue;
    std::error_code statError;
    // symlink_status does not follow links, so only plain files are removed.
    if (it->symlink_status(statError).type() != fs::file_type::regular) continue;
    std::chrono::system_clock::time_point accessed;
    // A file whose access time cannot be read is kept.
    if (GetFileAccessTime(accessed, it->path().string()) && accessed < oldest)
      RemoveUnusedFile(it->path().string());
  }
}

std::string GetThumbnailFilePath(const std::string& folder) {
  return GetThumbnailFilePath(folder, !folder.empty() && IsCdRomPath(folder));
}

std::string GetThumbnailFilePath(const std::string& folder, bool onCdRom) {
  // folder and kFileName are joined as they stand.
  if (!onCdRom) return folder + CThumbnailFile::kFileName;
  std::string temp = GetTempWorkFolder();
  return temp.empty() ? std::string() : temp + "/" + MakeFolderChecksumName(folder) + ".tbf";
}

std::string MakeFolderChecksumName(const std::string& path) {
  // Only the first 255 bytes are hashed; longer paths that share them share a name.
  std::string_view cut = std::string_view(path).substr(0, kChecksummedPathBytes);
  uint32_t sum = CKdf().HashKeyData(cut.data(), cut.size());
  char digits[8];
  // Eight characters hold any 32-bit value in base 16; to_chars writes lowercase digits without
  // leading zeros.
  auto [end, status] = std::to_chars(digits, digits + sizeof digits, sum, 16);
  return std::string(digits, end);
}

}  // namespace glx
