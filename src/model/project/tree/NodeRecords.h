#pragma once
// The records of the tree's nodes in a project file. A record's id is the
// data file's hash of its record key: the node's key followed directly by a
// record name. The hash collides often ("DSC00101.JPG" and "DSC01010.JPG"
// give one number), so two keys must never share an id:
//
//   stored record = the record's own bytes | 0 | the record key
//
// The tail names the key the record belongs to. A key whose id is taken by
// another key's record goes to the next free id (ids of the property
// records are skipped), and a lookup walks the same way until it finds its
// key or a free id. A record without a tail (written before tails were
// kept) at a key's own id is taken as that key's. Deleting a record moves the records
// that had to step over it back towards their own ids, so that every
// lookup still reaches its record before a free id.
//
// Own bytes by record name: FOLDER_DATA 12, IMAGE_DATA 580, SECTION_DATA
// 92 per entry (as many as the first entry's count, which must fit in the
// record), CAPTION and ANNOTATION the RTF up to the first zero byte.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace glx {

class CKdf;

inline constexpr std::string_view kFolderDataRecord = "FOLDER_DATA";
inline constexpr std::string_view kImageDataRecord = "IMAGE_DATA";
inline constexpr std::string_view kSectionDataRecord = "SECTION_DATA";
inline constexpr std::string_view kCaptionRecord = "CAPTION";
inline constexpr std::string_view kAnnotationRecord = "ANNOTATION";

// Keys are the same ignoring ASCII case, as their ids are.
bool SameRecordKey(std::string_view a, std::string_view b);

// Whether a stored node key, which differs from the key asked for only in
// letter case, belongs to another photo or folder of its own (a case twin)
// rather than to the one asked for under an older spelling of its name.
using CaseTwinTest = std::function<bool(std::string_view stored, std::string_view asked)>;

// The leading parts of a stored node key under which a case twin of the
// node asked for could have its file: each folder part where the two keys
// part, and in the last part each leading piece that holds a dot (a
// section's key is its image's followed by the section's name).
std::vector<std::string> CaseTwinCandidates(std::string_view stored, std::string_view asked);
// recordKey ends with the record name, ignoring case.
bool HasRecordName(std::string_view recordKey, std::string_view name);

// A stored record taken apart: its own bytes and, when it has a well-formed
// tail, the record key in it. A record too short for its name, or with
// bytes after its own ones that are no tail, is foreign: it belongs to no
// key of that name and is never read or overwritten as one.
struct StoredNodeRecord {
  std::string_view Own;
  std::optional<std::string_view> Key;
  bool Foreign = false;
};

// Splits a record stored under recordKey's name. Without a known record
// name at the end of recordKey the whole record is its own bytes.
StoredNodeRecord SplitNodeRecord(std::string_view stored, std::string_view recordKey);

// The node records of one open data file. Reads never throw; writes and
// deletes throw CKdfException as the data file does.
//
// A record key finds the record stored under exactly that key first. Only
// when there is none does it take a record whose key differs in letter
// case alone (a name lower-cased on disk keeps its records that way), and
// only when twins says that key is no case twin's; without a test every
// such record is taken. A write taken that way stores the record under the
// key asked for from then on.
class NodeRecordStore {
 public:
  explicit NodeRecordStore(CKdf& file, CaseTwinTest twins = {}) : file_(file), twins_(std::move(twins)) {}

  // The own bytes of the record of recordKey; nothing when it has none.
  std::optional<std::string> Read(const std::string& recordKey) const;
  void Write(const std::string& recordKey, std::string_view own);
  // True when a record was deleted.
  bool Delete(const std::string& recordKey);

 private:
  struct Slot {
    uint32_t Id;
    bool Found;
    std::string Stored;
  };
  // The id holding recordKey's record, else the first free id on its walk;
  // nothing when the walk found neither within its bound.
  std::optional<Slot> Probe(const std::string& recordKey) const;
  // A record stored under storedKey, which differs from askedKey in case
  // alone, belongs to a case twin.
  bool IsCaseTwin(std::string_view storedKey, std::string_view askedKey) const;
  // The id a stored record's tail key hashes to; nothing without a tail.
  std::optional<uint32_t> HomeOf(std::string_view stored) const;
  void CloseGap(uint32_t hole);

  CKdf& file_;
  CaseTwinTest twins_;
};

}  // namespace glx
