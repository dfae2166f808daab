#include "model/kdf/Kdf.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <new>
#include <utility>

#include "platform/io/FolderSync.h"
#include "platform/ByteOrder.h"
#include "platform/io/DriveType.h"
#include "platform/io/FileDescriptor.h"

namespace glx {
namespace {

// Record offsets and lengths are stored as u32.
constexpr uint64_t kMaxFileOffset = 0xFFFFFFFFu;
constexpr size_t kHashedBytes = 256;
constexpr size_t kCopyChunk = 64 * 1024;
// An entry's offset and length are rewritten in place only when one write
// of theirs lies within a single disk sector: a kill or a power cut then
// leaves them wholly old or wholly new.
constexpr uint64_t kSectorSize = 512;
constexpr size_t kEntryTailSize = 8;
// The close compacts a file whose dead space (records since rewritten)
// exceeds its live record bytes by this much.
constexpr uint64_t kDeadSpaceSlack = 64 * 1024;

unsigned char UpperAscii(unsigned char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<unsigned char>(c - 'a' + 'A') : c;
}

// Zero-terminated key fields compared without regard to ASCII case.
int CompareFolded(const unsigned char* a, const unsigned char* b, size_t size) {
  for (size_t i = 0; i < size; ++i) {
    unsigned char ca = UpperAscii(a[i]);
    unsigned char cb = UpperAscii(b[i]);
    if (ca != cb) return ca < cb ? -1 : 1;
    if (ca == 0) break;
  }
  return 0;
}

std::string ResolvedPath(const std::string& path) {
  char* resolved = ::realpath(path.c_str(), nullptr);
  if (!resolved) return path;
  std::string result(resolved);
  std::free(resolved);
  return result;
}

std::string FolderOf(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? std::string("/") : path.substr(0, slash);
}

// The names TempFile gives: "KDF" and mkostemp's six characters.
constexpr std::string_view kTempPrefix = "KDF";
constexpr size_t kTempSuffixSize = 6;

// The compaction's temporary copy: removed unless handed over.
class TempFile {
 public:
  explicit TempFile(const std::string& folder)
      : path_(folder + "/" + std::string(kTempPrefix) + "XXXXXX"), fd_(::mkostemp(path_.data(), O_CLOEXEC)) {}
  ~TempFile() {
    if (!fd_.valid()) return;
    fd_ = FileDescriptor();
    ::unlink(path_.c_str());
  }
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;

  int Fd() const { return fd_.get(); }
  const std::string& Path() const { return path_; }
  int Release() { return fd_.Release(); }

 private:
  std::string path_;
  FileDescriptor fd_;
};

// The drive's own texts only where the drive is the cause; a folder without
// write rights, a missing file or a lock keep the system's text.
[[noreturn]] void ThrowOpenFailure(int error, const std::string& path) {
  DriveType drive = GetDriveType(path);
  if (error == EROFS && drive == DriveType::CdRom) ThrowKdfCode(kKdfDriveNotWritable, path);
  if ((error == ENOMEDIUM || error == ENXIO || error == ENODEV) && drive == DriveType::Removable)
    ThrowKdfCode(kKdfDriveNotReady, path);
  ThrowKdfSystemError(error, path);
}

// A folder that cannot be synced at all (EINVAL: the file system has no
// such thing) holds the rename as well as it ever will.
void SyncFolderOf(const std::string& file, const std::string& reported) {
  if (const int error = SyncFolder(FolderOf(file))) ThrowKdfSystemError(error, reported);
}

}  // namespace

CKdf::CKdf() { Reset(); }

CKdf::~CKdf() {
  try {
    Close();
  } catch (const CKdfException&) {
    // A destructor cannot report; the file is left as it was before.
  }
}

void CKdf::Reset() {
  indexMoved_ = false;
  entriesPending_ = false;
  path_.clear();
  realPath_.clear();
  header_.Init();
  header_.SetFileTypeText(kDefaultFileType);
  header_.Capacity = kInitialCapacity;
  std::vector<unsigned char>().swap(index_);
  cursor_ = 0;
  file_.Close();
  fileEnd_ = 0;
  keySize_ = 0;
  key_.fill(0);
}

bool CKdf::Open(const std::string& path, int keyType, int disposition, uint32_t flags) {
  Close();
  if (path.empty()) return false;
  if (keyType < 0 || keyType > kKdfMaxKeyType) ThrowKdfCode(kKdfKeyTypeMismatch, path);
  // Key type 0 takes the key type a file states; a new file could state none.
  if (keyType == 0 && disposition == kOpenAlways) disposition = kOpenExisting;

  KdfHandle file = KdfCreateFile(path, flags & (kKdfRead | kKdfWrite),
                                 flags & (kKdfShareRead | kKdfShareWrite), disposition);
  if (!file.Valid()) ThrowOpenFailure(KdfKeptError(), path);
  path_ = path;
  file_ = std::move(file);
  try {
    if (file_.Existed())
      LoadExisting(keyType);
    else
      CreateNew(keyType);
  } catch (...) {
    Reset();
    throw;
  }
  realPath_ = ResolvedPath(path_);
  return true;
}

bool CKdf::OpenToRead(const std::string& path, int keyType) {
  try {
    return Open(path, keyType, kOpenExisting, kKdfRead | kKdfShareRead);
  } catch (const CKdfException& failure) {
    if (failure.IsSystemError() && failure.GetCode() == ENOENT) return false;
    throw;
  }
}

void CKdf::LoadExisting(int requestedKeyType) {
  int64_t fileSize = KdfFileSize(file_.Fd());
  if (fileSize < 0) ThrowKdfSystemError(KdfKeptError(), path_);
  unsigned char bytes[kKdfHeaderSize];
  if (static_cast<uint64_t>(fileSize) < kKdfHeaderSize ||
      KdfReadAt(file_.Fd(), 0, bytes, sizeof bytes) != sizeof bytes)
    ThrowKdfCode(kKdfUnknownError, path_);

  t_KdfHeader stored = t_KdfHeader::Decode(bytes);
  if (requestedKeyType != 0 && stored.KeyType != requestedKeyType)
    ThrowKdfCode(kKdfKeyTypeMismatch, path_);
  uint32_t entrySize = KdfEntrySize(stored.KeyType);
  if (entrySize == 0 || stored.EntrySize != entrySize) ThrowKdfCode(kKdfKeyTypeMismatch, path_);
  // The index must lie within the file, so a hostile capacity cannot make
  // the load allocate more than the file holds.
  uint64_t indexBytes = uint64_t{stored.Capacity} * entrySize;
  if (indexBytes > static_cast<uint64_t>(fileSize) - kKdfHeaderSize || stored.Count > stored.Capacity)
    ThrowKdfCode(kKdfUnknownError, path_);

  header_ = stored;
  keySize_ = KdfKeySize(stored.KeyType);
  try {
    index_.assign(indexBytes, 0);
  } catch (const std::bad_alloc&) {
    ThrowKdfCode(kKdfUnknownError, path_);
  }
  if (KdfReadAt(file_.Fd(), kKdfHeaderSize, index_.data(), index_.size()) != index_.size())
    ThrowKdfCode(kKdfUnknownError, path_);
  // Entries past the count are taken as free, whatever a foreign file holds.
  std::fill(index_.begin() + size_t{header_.Count} * entrySize, index_.end(), 0);
  if (int code = ValidateIndex(fileSize)) ThrowKdfCode(code, path_);
  header_.LargestRecord = std::max<uint32_t>(header_.LargestRecord, GetLargestRecordLength());
  fileEnd_ = static_cast<uint64_t>(fileSize);
}

int CKdf::ValidateIndex(int64_t fileSize) const {
  uint64_t indexEnd = IndexEnd();
  for (uint32_t i = 0; i < header_.Count; ++i) {
    uint64_t offset = EntryOffset(i);
    uint64_t length = EntryLength(i);
    if (length > 0 && (offset < indexEnd || offset + length > static_cast<uint64_t>(fileSize)))
      return kKdfUnknownError;
    if (header_.KeyType != 1 && !std::memchr(Entry(i), 0, keySize_)) return kKdfUnknownError;
    if (i > 0 && CompareKeys(Entry(i - 1), Entry(i)) >= 0) return kKdfUnknownError;
  }
  return kKdfSuccess;
}

void CKdf::CreateNew(int keyType) {
  header_.KeyType = static_cast<int16_t>(keyType);
  header_.EntrySize = KdfEntrySize(keyType);
  header_.Capacity = kInitialCapacity;
  keySize_ = KdfKeySize(keyType);
  index_.assign(size_t{header_.Capacity} * header_.EntrySize, 0);
  if (!WriteHeaderAndIndex()) {
    int error = KdfKeptError();
    // The file is ours alone (just created, locked); a half-written one
    // would only be refused by every later open.
    ::unlink(path_.c_str());
    ThrowKdfSystemError(error, path_);
  }
  fileEnd_ = IndexEnd();
}

void CKdf::Close() {
  if (!IsOpen()) {
    Reset();
    return;
  }
  try {
    Flush();
  } catch (...) {
    Reset();
    throw;
  }
  Reset();
}

void CKdf::Flush() {
  if (!IsOpen() || !file_.Writable()) return;
  // Writing a changed index in place could be cut short and leave it torn;
  // the compacted copy takes the file's name in one rename.
  if (indexMoved_ || entriesPending_ || DeadSpace() > LiveBytes() + kDeadSpaceSlack)
    Compact();
  else if (!WriteHeader())
    ThrowKdfSystemError(KdfKeptError(), path_);
  // Records the disk may not hold are no saved settings or project.
  if (!scratch_ && ::fdatasync(file_.Fd()) != 0) ThrowKdfSystemError(errno, path_);
}

bool CKdf::WriteHeaderAndIndex() {
  std::vector<unsigned char> bytes(kKdfHeaderSize);
  header_.Encode(bytes.data());
  bytes.insert(bytes.end(), index_.begin(), index_.end());
  return KdfWriteAt(file_.Fd(), 0, bytes.data(), bytes.size());
}

bool CKdf::WriteHeader() {
  unsigned char bytes[kKdfHeaderSize];
  header_.Encode(bytes);
  return KdfWriteAt(file_.Fd(), 0, bytes, sizeof bytes);
}

uint64_t CKdf::LiveBytes() const {
  uint64_t live = 0;
  for (uint32_t i = 0; i < header_.Count; ++i) live += EntryLength(i);
  return live;
}

uint64_t CKdf::DeadSpace() const {
  uint64_t records = fileEnd_ > IndexEnd() ? fileEnd_ - IndexEnd() : 0;
  uint64_t live = LiveBytes();
  return records > live ? records - live : 0;
}

bool CKdf::SetFileType(const std::string& text) {
  if (!IsOpen()) return false;
  header_.SetFileTypeText(text);
  return true;
}

bool CKdf::Compact() {
  if (!IsOpen()) return false;
  if (!file_.Writable()) ThrowKdfSystemError(EBADF, path_);
  TempFile temp(FolderOf(realPath_));
  if (temp.Fd() < 0) ThrowKdfSystemError(errno, path_);
  struct stat info {};
  if (::fstat(file_.Fd(), &info) == 0) ::fchmod(temp.Fd(), info.st_mode & 07777);

  std::vector<unsigned char> index;
  try {
    index = index_;
  } catch (const std::bad_alloc&) {
    ThrowKdfCode(kKdfUnknownError, path_);
  }
  uint64_t end = CopyRecordsInto(temp.Fd(), index);
  // Lock the copy before it takes the file's name, so no other writer can
  // slip in between the rename and this object's next write.
  if ((!scratch_ && ::fsync(temp.Fd()) != 0) || ::flock(temp.Fd(), LOCK_EX | LOCK_NB) != 0 ||
      ::rename(temp.Path().c_str(), realPath_.c_str()) != 0)
    ThrowKdfSystemError(errno, path_);

  file_ = KdfHandle(temp.Release(), true, true);
  index_.swap(index);
  fileEnd_ = end;
  header_.LargestRecord = static_cast<uint32_t>(GetLargestRecordLength());
  indexMoved_ = false;
  entriesPending_ = false;
  // Until the folder is synced a power cut may bring the old file back
  // under the name; the object is open on the new one either way.
  if (!scratch_) SyncFolderOf(realPath_, path_);
  return true;
}

uint64_t CKdf::CopyRecordsInto(int fd, std::vector<unsigned char>& index) {
  uint32_t entrySize = header_.EntrySize;
  uint64_t at = IndexEnd();
  // The records are gathered in the chunk and written a chunk at a time: a
  // project holds thousands of small records, and each write is a system
  // call. chunkAt: where the chunk's first byte goes.
  std::vector<unsigned char> chunk(kCopyChunk);
  size_t filled = 0;
  uint64_t chunkAt = at;
  const auto writeChunk = [&] {
    if (filled != 0 && !KdfWriteAt(fd, chunkAt, chunk.data(), filled))
      ThrowKdfSystemError(KdfKeptError(), path_);
    chunkAt += filled;
    filled = 0;
  };
  for (uint32_t i = 0; i < header_.Count; ++i) {
    uint64_t from = EntryOffset(i);
    uint32_t length = EntryLength(i);
    PutU32(index.data() + size_t{i} * entrySize + keySize_, static_cast<uint32_t>(at));
    for (uint32_t done = 0; done < length;) {
      if (filled == chunk.size()) writeChunk();
      size_t part = std::min<size_t>(chunk.size() - filled, length - done);
      KdfKeepError(0);
      if (KdfReadAt(file_.Fd(), from + done, chunk.data() + filled, part) != part) {
        if (KdfKeptError() == 0) ThrowKdfCode(kKdfUnknownError, path_);
        ThrowKdfSystemError(KdfKeptError(), path_);
      }
      filled += part;
      done += static_cast<uint32_t>(part);
    }
    at += length;
  }
  writeChunk();
  // The header keeps the largest length from before, as large as any record.
  std::vector<unsigned char> front(kKdfHeaderSize);
  header_.Encode(front.data());
  front.insert(front.end(), index.begin(), index.end());
  if (!KdfWriteAt(fd, 0, front.data(), front.size())) ThrowKdfSystemError(KdfKeptError(), path_);
  return at;
}

int32_t CKdf::GetLargestRecordLength() const {
  uint32_t largest = 0;
  for (uint32_t i = 0; i < header_.Count; ++i) largest = std::max(largest, EntryLength(i));
  return static_cast<int32_t>(largest);
}

uint32_t CKdf::GetNextId() {
  if (!IsOpen() || header_.KeyType != 1 || cursor_ >= header_.Count) return kNoMoreIds;
  return GetU32(Entry(cursor_++));
}

std::vector<uint32_t> CKdf::ListIds() const {
  std::vector<uint32_t> ids;
  if (!IsOpen() || header_.KeyType != 1) return ids;
  ids.reserve(header_.Count);
  for (uint32_t position = 0; position < header_.Count; ++position) ids.push_back(GetU32(Entry(position)));
  return ids;
}

// --- keys and the index ---

void CKdf::MakeKey(uint32_t id) {
  if (header_.KeyType != 1) ThrowKdfCode(kKdfKeyTypeMismatch, path_);
  key_.fill(0);
  PutU32(key_.data(), id);
}

void CKdf::MakeKey(std::string_view key) {
  key = key.substr(0, std::min(key.size(), key.find('\0')));
  if (header_.KeyType < 2 || key.size() + 1 > keySize_) ThrowKdfCode(kKdfKeyTypeMismatch, path_);
  key_.fill(0);
  std::memcpy(key_.data(), key.data(), key.size());
}

int CKdf::CompareKeys(const unsigned char* a, const unsigned char* b) const {
  if (header_.KeyType == 1) {
    uint32_t x = GetU32(a);
    uint32_t y = GetU32(b);
    return x < y ? -1 : (x > y ? 1 : 0);
  }
  return CompareFolded(a, b, keySize_);
}

CKdf::SearchResult CKdf::Search() const {
  uint32_t lower = 0;
  uint32_t upper = header_.Count;
  while (lower < upper) {
    uint32_t middle = lower + (upper - lower) / 2;
    int order = CompareKeys(Entry(middle), key_.data());
    if (order > 0)
      upper = middle;
    else if (order < 0)
      lower = middle + 1;
    else
      return {true, middle};
  }
  return {false, lower};
}

uint32_t CKdf::InsertKey(bool& inserted) {
  if (header_.Count == header_.Capacity) GrowIndex();
  SearchResult at = Search();
  inserted = !at.found;
  if (inserted) {
    size_t entrySize = header_.EntrySize;
    std::memmove(Entry(at.position) + entrySize, Entry(at.position),
                 (header_.Count - at.position) * entrySize);
    std::memset(Entry(at.position), 0, entrySize);
    std::memcpy(Entry(at.position), key_.data(), keySize_);
    ++header_.Count;
    indexMoved_ = true;
  }
  return at.position;
}

void CKdf::GrowIndex() {
  uint64_t capacity = uint64_t{header_.Capacity} + kGrowthStep;
  if (kKdfHeaderSize + capacity * header_.EntrySize > kMaxFileOffset) ThrowKdfCode(kKdfUnknownError, path_);
  try {
    index_.resize(capacity * header_.EntrySize, 0);
  } catch (const std::bad_alloc&) {
    ThrowKdfCode(kKdfUnknownError, path_);
  }
  header_.Capacity = static_cast<uint32_t>(capacity);
  indexMoved_ = true;
}

void CKdf::RemoveEntry(uint32_t position) {
  size_t entrySize = header_.EntrySize;
  std::memmove(Entry(position), Entry(position) + entrySize,
               (header_.Count - position - 1) * entrySize);
  --header_.Count;
  std::memset(Entry(header_.Count), 0, entrySize);
  indexMoved_ = true;
}

uint32_t CKdf::EntryOffset(uint32_t position) const { return GetU32(Entry(position) + keySize_); }
uint32_t CKdf::EntryLength(uint32_t position) const { return GetU32(Entry(position) + keySize_ + 4); }

void CKdf::SetEntry(uint32_t position, uint32_t offset, uint32_t length) {
  PutU32(Entry(position) + keySize_, offset);
  PutU32(Entry(position) + keySize_ + 4, length);
}

uint64_t CKdf::IndexEnd() const {
  return kKdfHeaderSize + uint64_t{header_.Capacity} * header_.EntrySize;
}

// --- records, on the key built last ---

void CKdf::WriteBuiltKey(const void* data, size_t length) {
  if (!file_.Writable()) ThrowKdfCode(kKdfReadOnly, path_);
  // New bytes go past every record, so none that the file's index may still
  // name is overwritten: a crash at any moment leaves each record whole.
  const uint64_t offset = fileEnd_;
  if (length > kMaxFileOffset || offset + length > kMaxFileOffset) ThrowKdfSystemError(EFBIG, path_);
  if (!KdfWriteAt(file_.Fd(), offset, data, length)) ThrowKdfSystemError(KdfKeptError(), path_);
  fileEnd_ = offset + length;
  bool inserted = false;
  const uint32_t position = InsertKey(inserted);
  const uint32_t oldOffset = EntryOffset(position);
  const uint32_t oldLength = EntryLength(position);
  SetEntry(position, static_cast<uint32_t>(offset), static_cast<uint32_t>(length));
  header_.LargestRecord = std::max(header_.LargestRecord, static_cast<uint32_t>(length));
  header_.Flags |= 1;
  if (inserted || CommitEntry(position)) return;
  SetEntry(position, oldOffset, oldLength);
  ThrowKdfSystemError(KdfKeptError(), path_);
}

bool CKdf::CommitEntry(uint32_t position) {
  // A new key or a grown index moves entries: the close compacts.
  if (indexMoved_) return true;
  const uint64_t at = kKdfHeaderSize + uint64_t{position} * header_.EntrySize + keySize_;
  if (at / kSectorSize != (at + kEntryTailSize - 1) / kSectorSize) {
    entriesPending_ = true;
    return true;
  }
  // The record, and a header whose largest length admits it, reach the disk
  // before the entry names them.
  if (!WriteHeader()) return false;
  if (!scratch_ && ::fdatasync(file_.Fd()) != 0) {
    KdfKeepError(errno);
    return false;
  }
  return KdfWriteAt(file_.Fd(), at, Entry(position) + keySize_, kEntryTailSize);
}

int32_t CKdf::ReadBuiltKey(void* buffer, size_t size) {
  SearchResult at = Search();
  if (!at.found) return 0;
  size_t wanted = std::min<size_t>(EntryLength(at.position), size);
  return static_cast<int32_t>(KdfReadAt(file_.Fd(), EntryOffset(at.position), buffer, wanted));
}

std::string CKdf::ReadWholeBuiltKey() {
  SearchResult at = Search();
  if (!at.found) return std::string();
  std::string bytes(EntryLength(at.position), '\0');
  bytes.resize(KdfReadAt(file_.Fd(), EntryOffset(at.position), bytes.data(), bytes.size()));
  return bytes;
}

uint32_t CKdf::ReadDwordBuiltKey(uint32_t defaultValue) {
  unsigned char bytes[4];
  PutU32(bytes, defaultValue);
  ReadBuiltKey(bytes, sizeof bytes);
  return GetU32(bytes);
}

char* CKdf::ReadStringBuiltKey(char* buffer, size_t size) {
  if (size == 0) return buffer;
  std::memset(buffer, 0, size);
  size_t got = static_cast<size_t>(ReadBuiltKey(buffer, size));
  buffer[std::min(got, size - 1)] = '\0';
  return buffer;
}

bool CKdf::DeleteBuiltKey() {
  SearchResult at = Search();
  if (!at.found) return false;
  // Only in memory, it would seem done and be lost at the close.
  if (!file_.Writable()) ThrowKdfCode(kKdfReadOnly, path_);
  uint32_t length = EntryLength(at.position);
  RemoveEntry(at.position);
  if (length == header_.LargestRecord) header_.LargestRecord = static_cast<uint32_t>(GetLargestRecordLength());
  return true;
}

int32_t CKdf::FindBuiltKey() const {
  SearchResult at = Search();
  return at.found ? static_cast<int32_t>(at.position) : kNotFound;
}

// --- the public record operations ---

void CKdf::WriteRecord(std::string_view key, const void* data, size_t length) {
  if (!IsOpen()) return;
  MakeKey(key);
  WriteBuiltKey(data, length);
}

int32_t CKdf::ReadRecord(std::string_view key, void* buffer, size_t size) {
  if (!IsOpen()) return 0;
  MakeKey(key);
  return ReadBuiltKey(buffer, size);
}

void CKdf::WriteDword(std::string_view key, uint32_t value) {
  unsigned char bytes[4];
  PutU32(bytes, value);
  WriteRecord(key, bytes, sizeof bytes);
}

uint32_t CKdf::ReadDword(std::string_view key, uint32_t defaultValue) {
  if (!IsOpen()) return defaultValue;
  MakeKey(key);
  return ReadDwordBuiltKey(defaultValue);
}

void CKdf::WriteString(std::string_view key, const std::string& text) {
  if (!text.empty()) WriteRecord(key, text.c_str(), text.size() + 1);
}

char* CKdf::ReadString(std::string_view key, char* buffer, size_t size) {
  if (!IsOpen()) return buffer;
  MakeKey(key);
  return ReadStringBuiltKey(buffer, size);
}

bool CKdf::Delete(std::string_view key) {
  if (!IsOpen()) return false;
  MakeKey(key);
  return DeleteBuiltKey();
}

int32_t CKdf::Find(std::string_view key) {
  if (!IsOpen()) return kNotFound;
  MakeKey(key);
  return FindBuiltKey();
}

void CKdf::WriteRecordId(uint32_t id, const void* data, size_t length) {
  if (!IsOpen()) return;
  MakeKey(id);
  WriteBuiltKey(data, length);
}

int32_t CKdf::ReadRecordId(uint32_t id, void* buffer, size_t size) {
  if (!IsOpen()) return 0;
  MakeKey(id);
  return ReadBuiltKey(buffer, size);
}

std::string CKdf::ReadRecordId(uint32_t id) {
  if (!IsOpen()) return std::string();
  MakeKey(id);
  return ReadWholeBuiltKey();
}

void CKdf::WriteDwordId(uint32_t id, uint32_t value) {
  unsigned char bytes[4];
  PutU32(bytes, value);
  WriteRecordId(id, bytes, sizeof bytes);
}

uint32_t CKdf::ReadDwordId(uint32_t id, uint32_t defaultValue) {
  if (!IsOpen()) return defaultValue;
  MakeKey(id);
  return ReadDwordBuiltKey(defaultValue);
}

void CKdf::WriteStringId(uint32_t id, const std::string& text) {
  if (!text.empty()) WriteRecordId(id, text.c_str(), text.size() + 1);
}

char* CKdf::ReadStringId(uint32_t id, char* buffer, size_t size) {
  if (!IsOpen()) return buffer;
  MakeKey(id);
  return ReadStringBuiltKey(buffer, size);
}

std::string CKdf::ReadStringId(uint32_t id, size_t size) {
  std::vector<char> buffer(size + 1, '\0');
  ReadStringId(id, buffer.data(), size);
  return std::string(buffer.data());
}

bool CKdf::DeleteId(uint32_t id) {
  if (!IsOpen()) return false;
  MakeKey(id);
  return DeleteBuiltKey();
}

int32_t CKdf::FindId(uint32_t id) {
  if (!IsOpen()) return kNotFound;
  MakeKey(id);
  return FindBuiltKey();
}

void CKdf::RemoveCompactionLeftovers(const std::string& folder) {
  std::error_code error;
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
       it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (name.size() != kTempPrefix.size() + kTempSuffixSize || !name.starts_with(kTempPrefix)) continue;
    std::error_code ignored;
    if (it->is_regular_file(ignored) && !it->is_symlink(ignored)) ::unlink(it->path().c_str());
  }
}

// --- keys from names ---

uint32_t CKdf::HashKey(const std::string& text) const { return HashKeyData(text.data(), text.size()); }

uint32_t CKdf::HashKeyData(const void* data, size_t length) const {
  size_t n = std::min(length, kHashedBytes);
  // Three spare zero bytes let the last words run past n.
  unsigned char bytes[kHashedBytes + 3] = {};
  std::memcpy(bytes, data, n);
  for (size_t i = 0; i < n; ++i) bytes[i] = UpperAscii(bytes[i]);
  uint32_t sum = 0;
  for (size_t at = 0; at < n; at += 4) sum += GetU32(bytes + at);
  for (size_t at = 1; at < n; at += 4) sum += GetU32(bytes + at);
  return sum;
}

}  // namespace glx
