#pragma once
// CKdf: one file holding any number of records, each found by a key through
// a sorted index at the front of the file.
//
//   offset 0                       header (KdfHeader.h)
//   offset 356                     index: capacity entries of entry size
//                                  bytes, the first count in use, sorted by
//                                  key; an entry is the key, then the
//                                  record's u32 offset and u32 length
//   offset 356 + capacity x size   record bytes, with possible dead space
//
// While a file is open the whole index is in memory: lookups are binary
// searches. Every record write appends its bytes past the last record, so
// no byte an index entry names is ever overwritten; a rewrite of an existing
// key then makes its bytes durable and puts the new offset and length into
// its on-disk entry with one small write, so a crash at any moment leaves
// each record reading as its old or its new bytes. New and deleted keys and
// a grown index (capacity only grows, by 256 entries) change where entries
// lie: the close then compacts, as it does when dead space outweighs the
// live records. Compaction writes a temporary file in the same folder and
// renames it over, so a failure or a crash never damages the original.
// A file opened as a scratch file (SetScratch) skips every sync: its owner
// keeps it only while it runs and makes a durable copy of it elsewhere, and
// the order of the writes still keeps it whole when the process dies.
//
// Key type 1 keys are u32 numbers (the *Id operations); key types 2 to 10
// are strings compared without regard to ASCII case. Every record operation
// does nothing (0, false or the default) on a closed file. Failures throw
// CKdfException.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/kdf/KdfException.h"
#include "model/kdf/KdfFile.h"
#include "model/kdf/KdfHeader.h"

namespace glx {

class CKdf {
 public:
  static constexpr int32_t kNotFound = 0x7FFFFFFF;
  static constexpr uint32_t kNoMoreIds = 0x7FFFFFFF;
  static constexpr uint32_t kInitialCapacity = 1024;
  static constexpr uint32_t kGrowthStep = 256;
  static constexpr const char* kDefaultFileType = "KDF_FILE 2.0";

  CKdf();
  // Closes; a failure of that last close is swallowed (call Close to see it).
  virtual ~CKdf();
  CKdf(const CKdf&) = delete;
  CKdf& operator=(const CKdf&) = delete;

  // Opens or creates path and loads header and index; an open file is closed
  // first. flags: kKdfRead/kKdfWrite access, kKdfShareRead/kKdfShareWrite.
  // keyType 0 accepts the stored key type of an existing file. False for an
  // empty path. A file that is refused (foreign, damaged, another key type)
  // is closed without a byte written, and the object stays closed.
  bool Open(const std::string& path, int keyType, int disposition, uint32_t flags);
  // Opens an existing file for reading alone, sharing it with other
  // readers; false, and nothing thrown, when there is no file at path.
  // Writes and deletes then throw code 2 (read-only).
  bool OpenToRead(const std::string& path, int keyType);
  // Writes header and index (compacting when the index grew), flushes and
  // closes. Always leaves the object closed; throws when those writes fail
  // (a failed compaction leaves the file as it was at the open).
  void Close();
  // Writes header and index as the close does, syncs, and keeps the file open; on
  // a failure (thrown) the object stays open with every record written so
  // far, so a later Flush or Close may still succeed.
  void Flush();
  // No sync for this object's file from now on (see above).
  void SetScratch(bool scratch) { scratch_ = scratch; }
  // Removes the temporary files that compactions in folder left behind
  // when their process died ("KDF" and six characters, regular files).
  // Only a caller that knows no compaction runs there may call it.
  static void RemoveCompactionLeftovers(const std::string& folder);
  bool IsOpen() const { return file_.Valid(); }
  const std::string& GetPath() const { return path_; }
  // The in-memory header; owners size read buffers by its LargestRecord.
  const t_KdfHeader& GetHeader() const { return header_; }

  // Replaces the file-type text; reaches the disk with the close.
  bool SetFileType(const std::string& text);
  // Rewrites the file without dead space, records in key order; false when
  // not open. The file stays open.
  bool Compact();
  int32_t GetLargestRecordLength() const;
  // Key type 1: the next key in ascending order from the cursor (0 after
  // every open), kNoMoreIds after the last.
  uint32_t GetNextId();
  // Key type 1: every key in ascending order, whatever the cursor.
  std::vector<uint32_t> ListIds() const;

  // Records under string keys (key types 2 to 10). A key longer than the
  // key type allows throws code 3.
  void WriteRecord(std::string_view key, const void* data, size_t length);
  int32_t ReadRecord(std::string_view key, void* buffer, size_t size);
  void WriteDword(std::string_view key, uint32_t value);
  uint32_t ReadDword(std::string_view key, uint32_t defaultValue);
  void WriteString(std::string_view key, const std::string& text);
  char* ReadString(std::string_view key, char* buffer, size_t size);
  bool Delete(std::string_view key);
  int32_t Find(std::string_view key);

  // The same under numeric keys (key type 1).
  void WriteRecordId(uint32_t id, const void* data, size_t length);
  void WriteRecordId(uint32_t id, std::string_view bytes) { WriteRecordId(id, bytes.data(), bytes.size()); }
  // Copies up to size bytes; the count read, 0 for a missing key.
  int32_t ReadRecordId(uint32_t id, void* buffer, size_t size);
  // The whole record; empty for a missing key.
  std::string ReadRecordId(uint32_t id);
  void WriteDwordId(uint32_t id, uint32_t value);
  // The default with up to 4 stored bytes read over it (little-endian).
  uint32_t ReadDwordId(uint32_t id, uint32_t defaultValue);
  // The text and its terminating zero; an empty text writes nothing.
  void WriteStringId(uint32_t id, const std::string& text);
  // Zero-fills buffer, reads up to size bytes, always terminates.
  char* ReadStringId(uint32_t id, char* buffer, size_t size);
  // The text as ReadStringId would leave it in a size-byte buffer.
  std::string ReadStringId(uint32_t id, size_t size);
  bool DeleteId(uint32_t id);
  // The index position of the key, kNotFound when missing.
  int32_t FindId(uint32_t id);

  // The numeric key of a name: HashKeyData over its bytes.
  virtual uint32_t HashKey(const std::string& text) const;
  // Sum of the little-endian words at offsets 0, 4, 8, ... and 1, 5, 9, ...
  // of the first 256 bytes, ASCII upper-cased and zero-padded. Different
  // names may collide ("DSC00101.JPG" and "DSC01010.JPG").
  virtual uint32_t HashKeyData(const void* data, size_t length) const;

 private:
  struct SearchResult {
    bool found;
    uint32_t position;
  };

  void Reset();
  void LoadExisting(int requestedKeyType);
  void CreateNew(int keyType);
  int ValidateIndex(int64_t fileSize) const;
  void MakeKey(uint32_t id);
  void MakeKey(std::string_view key);
  int CompareKeys(const unsigned char* a, const unsigned char* b) const;
  SearchResult Search() const;
  uint32_t InsertKey(bool& inserted);
  void GrowIndex();
  void RemoveEntry(uint32_t position);
  void WriteBuiltKey(const void* data, size_t length);
  int32_t ReadBuiltKey(void* buffer, size_t size);
  std::string ReadWholeBuiltKey();
  uint32_t ReadDwordBuiltKey(uint32_t defaultValue);
  char* ReadStringBuiltKey(char* buffer, size_t size);
  bool DeleteBuiltKey();
  int32_t FindBuiltKey() const;
  bool WriteHeaderAndIndex();
  bool WriteHeader();
  // Puts a rewritten key's new offset and length into its on-disk entry (or
  // leaves it to the close); false, the error kept, when a write failed.
  bool CommitEntry(uint32_t position);
  uint64_t LiveBytes() const;
  uint64_t DeadSpace() const;
  // Writes header, index (offsets updated in index) and records, packed in
  // key order, into fd; returns the copy's size.
  uint64_t CopyRecordsInto(int fd, std::vector<unsigned char>& index);

  unsigned char* Entry(uint32_t position) { return index_.data() + size_t{position} * header_.EntrySize; }
  const unsigned char* Entry(uint32_t position) const { return index_.data() + size_t{position} * header_.EntrySize; }
  uint32_t EntryOffset(uint32_t position) const;
  uint32_t EntryLength(uint32_t position) const;
  void SetEntry(uint32_t position, uint32_t offset, uint32_t length);
  uint64_t IndexEnd() const;

  bool scratch_ = false;
  // The on-disk index no longer matches the in-memory one entry for entry.
  bool indexMoved_ = false;
  // Some rewritten entries reach the disk only with the close's compaction.
  bool entriesPending_ = false;
  std::string path_;
  std::string realPath_;
  t_KdfHeader header_;
  std::vector<unsigned char> index_;
  uint32_t cursor_ = 0;
  KdfHandle file_;
  uint64_t fileEnd_ = 0;
  uint32_t keySize_ = 0;
  std::array<unsigned char, 512> key_{};
};

}  // namespace glx
