/*
 * Stores node records in the data file under ids found by linear probing from each record key's
 * hash. Probe is the one walk behind Read, Write and Delete: it skips reserved ids and foreign
 * records, stops at the exact key or the first free id, and remembers the first key that differs
 * only in case. SplitNodeRecord applies each name's length rule to part own bytes from tail, and
 * CloseGap uses it through HomeOf to move only records with a well-formed tail.
 */
#include "model/project/tree/NodeRecords.h"

#include <algorithm>

#include "model/kdf/Kdf.h"
#include "model/project/properties/ProjectProperties.h"
#include "model/project/tree/ImageData.h"
#include "platform/AsciiCase.h"
#include "platform/ByteOrder.h"

namespace glx {
namespace {

// A walk longer than this only happens in a hostile file; it stops there.
constexpr uint32_t kMaxProbes = 4096;

enum class OwnLength { Fixed, Sections, Text, Whole };

struct RecordName {
  std::string_view Name;
  OwnLength Rule;
  size_t Fixed = 0;
};

// Each name's rule for how many leading bytes are the record's own; NameOf takes the first entry
// the key ends with, ignoring case, and gives any other key the Whole rule with an empty name.
constexpr RecordName kRecordNames[] = {
    {kFolderDataRecord, OwnLength::Fixed, t_FolderData::kRawSize},
    {kImageDataRecord, OwnLength::Fixed, TImageData::kRawSize},
    {kSectionDataRecord, OwnLength::Sections},
    {kCaptionRecord, OwnLength::Text},
    {kAnnotationRecord, OwnLength::Text},
};

RecordName NameOf(std::string_view recordKey) {
  for (const RecordName& name : kRecordNames)
    if (HasRecordName(recordKey, name.Name)) return name;
  return {{}, OwnLength::Whole};
}

// How many of the stored bytes are the record's own; nothing when they
// cannot be a whole record of that name.
std::optional<size_t> OwnSize(std::string_view stored, const RecordName& name) {
  switch (name.Rule) {
    case OwnLength::Fixed:
      if (stored.size() < name.Fixed) return std::nullopt;
      return name.Fixed;
    case OwnLength::Sections: {
      if (stored.size() < t_SectionData::kRawSize) return std::nullopt;
      const int32_t count = GetI32(reinterpret_cast<const unsigned char*>(stored.data()));
      // The first entry's leading four bytes hold the count. Dividing keeps the bound free of
      // overflow: with 200 stored bytes and entries of 92, a count of 2 gives 184 own bytes and a
      // 16-byte tail, while 3 is refused.
      if (count <= 0 || static_cast<uint64_t>(count) > stored.size() / t_SectionData::kRawSize)
        return std::nullopt;
      return static_cast<size_t>(count) * t_SectionData::kRawSize;
    }
    // find gives npos when there is no zero byte, and min turns that into the whole record; "abc",
    // a zero, then a key gives 3.
    case OwnLength::Text: return std::min(stored.find('\0'), stored.size());
    // An unknown name leaves no tail, so Probe takes such a record only at its key's home id and
    // HomeOf gives it no home.
    case OwnLength::Whole: return stored.size();
  }
  return std::nullopt;
}

// Ids the node records never take: the property records' and the one the
// data file's id cursor uses to say there are no more.
bool IsReservedId(uint32_t id) {
  return id == CKdf::kNoMoreIds || (id <= INT32_MAX && FindProperty(static_cast<int32_t>(id)));
}

}  // namespace

bool SameRecordKey(std::string_view a, std::string_view b) {
  return EqualIgnoringAtoZ(a, b);
}

std::vector<std::string> CaseTwinCandidates(std::string_view stored, std::string_view asked) {
  std::vector<std::string> candidates;
  size_t differs = 0;
  while (differs < stored.size() && differs < asked.size() && stored[differs] == asked[differs]) ++differs;
  if (differs == stored.size()) return candidates;
  const size_t lastPart = stored.rfind('\\') == std::string_view::npos ? 0 : stored.rfind('\\') + 1;
  // differs is the length of the common prefix. Stored "Trip\DSC01.JPG" against asked
  // "trip\DSC01.JPG" gives "Trip", then "Trip\DSC01.", "Trip\DSC01.J", "Trip\DSC01.JP" and the
  // whole key.
  for (size_t end = differs + 1; end <= stored.size(); ++end) {
    const bool partEnd = end == stored.size() || stored[end] == '\\';
    const bool inLastPart = end > lastPart && stored.substr(lastPart, end - lastPart).find('.') != std::string_view::npos;
    if (partEnd || inLastPart) candidates.emplace_back(stored.substr(0, end));
  }
  return candidates;
}

bool HasRecordName(std::string_view recordKey, std::string_view name) {
  return recordKey.size() >= name.size() &&
         SameRecordKey(recordKey.substr(recordKey.size() - name.size()), name);
}

StoredNodeRecord SplitNodeRecord(std::string_view stored, std::string_view recordKey) {
  const std::optional<size_t> own = OwnSize(stored, NameOf(recordKey));
  if (!own) return {stored, std::nullopt, true};
  StoredNodeRecord record{stored.substr(0, *own), std::nullopt, false};
  const std::string_view tail = stored.substr(*own);
  if (tail.empty()) return record;
  // The tail is one zero byte, then a non-empty key with no zero in it; that key is compared with
  // recordKey in Probe, not here.
  const std::string_view key = tail.substr(1);
  if (tail.front() != '\0' || key.empty() || key.find('\0') != std::string_view::npos)
    record.Foreign = true;
  else
    record.Key = key;
  return record;
}

std::optional<std::string> NodeRecordStore::Read(const std::string& recordKey) const {
  const std::optional<Slot> slot = Probe(recordKey);
  if (!slot || !slot->Found) return std::nullopt;
  return std::string(SplitNodeRecord(slot->Stored, recordKey).Own);
}

void NodeRecordStore::Write(const std::string& recordKey, std::string_view own) {
  const std::optional<Slot> slot = Probe(recordKey);
  if (!slot) ThrowKdfCode(kKdfUnknownError, file_.GetPath());
  std::string stored;
  stored.reserve(own.size() + 1 + recordKey.size());
  // Every write adds a tail holding the key as asked, so a record reached by a case match is
  // stored under this spelling from then on.
  stored.append(own).append(1, '\0').append(recordKey);
  file_.WriteRecordId(slot->Id, stored);
}

bool NodeRecordStore::Delete(const std::string& recordKey) {
  const std::optional<Slot> slot = Probe(recordKey);
  if (!slot || !slot->Found || !file_.DeleteId(slot->Id)) return false;
  CloseGap(slot->Id);
  return true;
}

std::optional<NodeRecordStore::Slot> NodeRecordStore::Probe(const std::string& recordKey) const {
  const uint32_t home = file_.HashKey(recordKey);
  std::optional<Slot> caseMatch;
  std::string caseMatchKey;
  uint32_t id = home;
  for (uint32_t step = 0; step < kMaxProbes; ++step, ++id) {
    if (IsReservedId(id)) continue;
    if (file_.FindId(id) == CKdf::kNotFound) {
      // With no exact match on the walk, the first case match is taken unless twins_ calls it a
      // case twin; then the free id is returned, so the key gets a record of its own.
      if (caseMatch && !IsCaseTwin(caseMatchKey, recordKey)) return caseMatch;
      return Slot{id, false, {}};
    }
    std::string stored = file_.ReadRecordId(id);
    const StoredNodeRecord record = SplitNodeRecord(stored, recordKey);
    if (record.Foreign) continue;
    // A record without a tail was written at its own key's id, so along the
    // walk it belongs to another key; at home it is taken as the key's own.
    if (!record.Key) {
      if (id == home) return Slot{id, true, std::move(stored)};
      continue;
    }
    if (*record.Key == recordKey) return Slot{id, true, std::move(stored)};
    if (!caseMatch && SameRecordKey(*record.Key, recordKey)) {
      caseMatchKey = std::string(*record.Key);
      caseMatch = Slot{id, true, std::move(stored)};
    }
  }
  return std::nullopt;
}

bool NodeRecordStore::IsCaseTwin(std::string_view storedKey, std::string_view askedKey) const {
  if (!twins_) return false;
  const size_t name = NameOf(askedKey).Name.size();
  // Both keys lose the record name's length, taken from askedKey, so twins_ compares node keys; an
  // unknown name strips nothing.
  return twins_(storedKey.substr(0, storedKey.size() - name), askedKey.substr(0, askedKey.size() - name));
}

std::optional<uint32_t> NodeRecordStore::HomeOf(std::string_view stored) const {
  const size_t zero = stored.rfind('\0');
  if (zero == std::string_view::npos) return std::nullopt;
  const std::string_view key = stored.substr(zero + 1);
  const StoredNodeRecord record = SplitNodeRecord(stored, key);
  // Parsing again with the key found checks that the last zero is the tail's separator and not a
  // byte of a tail-less record's own data.
  if (!record.Key || *record.Key != key) return std::nullopt;
  return file_.HashKey(std::string(key));
}

// Linear probing's deletion: a record further along the walk moves into
// the hole when the hole lies between its own id and where it sits, so no
// walk meets a free id before its record.
void NodeRecordStore::CloseGap(uint32_t hole) {
  uint32_t id = hole + 1;
  for (uint32_t step = 0; step < kMaxProbes; ++step, ++id) {
    if (IsReservedId(id)) continue;
    if (file_.FindId(id) == CKdf::kNotFound) return;
    const std::string stored = file_.ReadRecordId(id);
    const std::optional<uint32_t> home = HomeOf(stored);
    // In unsigned arithmetic the record moves only when its home lies, cyclically, at or before
    // the hole: home 10, hole 11, id 12 gives 1 < 2, so it moves; a record at its own home 12
    // gives a wrapped, huge left side and stays. The id it leaves becomes the new hole.
    if (!home || hole - *home >= id - *home) continue;
    file_.WriteRecordId(hole, stored);
    file_.DeleteId(id);
    hole = id;
  }
}

}  // namespace glx
