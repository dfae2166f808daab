/*
 * Checks CKdf's on-disk layout and normal behaviour: the exact bytes of a new file, sorted index
 * entries, where rewrites land, when Close compacts, index growth, string keys, the key hash and
 * exception messages. Byte-level checks read the whole file with FileBytes and decode key type 1
 * entries through EntryAt, which assumes the index starts at byte 356 with 12-byte entries.
 */
#include "model/kdf/Kdf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <vector>

#include "KdfTestFolder.h"
#include "platform/ByteOrder.h"
#include "support/FileBytes.h"

namespace glx {
namespace {

// With 1024 entries of 12 bytes, an empty file is 356 + 12288 = 12644 bytes, the size
// NewEmptyFileHasExactBytes expects.
constexpr size_t kIndexStart = 356;
constexpr size_t kEntry = 12;

// Reads the 32-bit field at offset with GetU32; the caller keeps offset + 4 within bytes.
uint32_t U32At(const std::string& bytes, size_t offset) {
  return GetU32(reinterpret_cast<const unsigned char*>(bytes.data()) + offset);
}

// The on-disk index entry of a key type 1 file: key, offset, length.
struct DiskEntry {
  uint32_t key, offset, length;
};
// position counts entries: entry 55 starts at 356 + 55 × 12 = 1016, so its offset and length
// fields fill bytes 1020 to 1027.
DiskEntry EntryAt(const std::string& file, size_t position) {
  size_t at = kIndexStart + position * kEntry;
  return {U32At(file, at), U32At(file, at + 4), U32At(file, at + 8)};
}

// Length varies with id % 7; for example, id 9 gives "value 9**".
std::string RecordFor(uint32_t id) { return "value " + std::to_string(id) + std::string(id % 7, '*'); }

class Kdf : public KdfTestFolder {
 protected:
  // Returns void because ASSERT_TRUE can only be used in void functions.
  void OpenFile(CKdf& kdf, int keyType = 1) {
    ASSERT_TRUE(kdf.Open(PathOf("data.kdf"), keyType, kOpenAlways, kKdfOwnerFlags));
  }
  std::string FileBytes() const { return test::ReadFileBytes(PathOf("data.kdf")); }
};

TEST_F(Kdf, NewEmptyFileHasExactBytes) {
  for (const char* fileType : {"", "GLX_SETTINGS 1.0"}) {
    CKdf kdf;
    OpenFile(kdf);
    if (*fileType) kdf.SetFileType(fileType);
    kdf.Close();

    std::string expected(12644, '\0');
    // With an empty text SetFileType is skipped, so the default type must appear on disk.
    std::string text = *fileType ? fileType : "KDF_FILE 2.0";
    expected.replace(44, text.size(), text);
    expected[76] = 1;   // key type
    expected[80] = 12;  // entry size
    // Byte 85 set to 4 means 4 × 256 = 1024 in the capacity field at 84, stored low byte first.
    expected[85] = 4;   // capacity 1024
    EXPECT_EQ(FileBytes(), expected) << fileType;
    std::filesystem::remove(PathOf("data.kdf"));
  }
}

TEST_F(Kdf, KeysStaySortedAndAreListedInOrder) {
  {
    CKdf kdf;
    OpenFile(kdf);
    for (uint32_t id : {5u, 3u, 9u}) kdf.WriteDwordId(id, id * 10);
  }
  std::string file = FileBytes();
  EXPECT_EQ(EntryAt(file, 0).key, 3u);
  EXPECT_EQ(EntryAt(file, 1).key, 5u);
  EXPECT_EQ(EntryAt(file, 2).key, 9u);
  EXPECT_EQ(U32At(file, 88), 3u);  // count
  EXPECT_EQ(U32At(file, 96), 1u);  // flags: written

  CKdf kdf;
  OpenFile(kdf);
  std::vector<uint32_t> listed;
  for (uint32_t id = kdf.GetNextId(); id != CKdf::kNoMoreIds; id = kdf.GetNextId()) listed.push_back(id);
  EXPECT_EQ(listed, (std::vector<uint32_t>{3, 5, 9}));
  EXPECT_EQ(kdf.ReadDwordId(9, 0), 90u);
  // FindId returns a position in the sorted index, and key 5 is second.
  EXPECT_EQ(kdf.FindId(5), 1);
  EXPECT_EQ(kdf.FindId(4), CKdf::kNotFound);
}

// For each new length (equal to, shorter than, zero or longer than the old 10-byte record), the
// rewrite of key 1 is appended at the end of the file, not written in place, and its index entry
// reaches the disk before Close.
TEST_F(Kdf, RewriteGoesPastTheLiveRecordsAndItsEntryIsWrittenAtOnce) {
  for (size_t second : {10, 4, 0, 11}) {
    {
      CKdf kdf;
      OpenFile(kdf);
      kdf.WriteRecordId(1, std::string(10, 'a'));
      kdf.WriteRecordId(2, std::string(3, 'z'));
    }
    const std::string before = FileBytes();
    CKdf kdf;
    OpenFile(kdf);
    kdf.WriteRecordId(1, std::string(second, 'b'));
    EXPECT_EQ(kdf.ReadRecordId(1), std::string(second, 'b'));

    // Still open: the entry already names the new bytes, the old ones stay.
    const std::string open = FileBytes();
    // The new record starts at the old end of the file.
    EXPECT_EQ(EntryAt(open, 0).offset, before.size()) << second;
    EXPECT_EQ(EntryAt(open, 0).length, second);
    EXPECT_EQ(U32At(open, 92), std::max<uint32_t>(10, second)) << "the largest length admits it";
    // The old 10 'a' bytes still sit just before key 2's record, which was written after them.
    EXPECT_EQ(open.substr(EntryAt(open, 1).offset - 10, 10), std::string(10, 'a'));
    EXPECT_EQ(open.size(), before.size() + second);
    kdf.Close();
    // Little dead space: the close does not compact.
    EXPECT_EQ(FileBytes().size(), before.size() + second);
    std::filesystem::remove(PathOf("data.kdf"));
  }
}

TEST_F(Kdf, EntryThatASectorBoundarySplitsWaitsForTheClose) {
  // Entry 55's offset and length lie at bytes 1020 to 1027, across the
  // sector boundary at 1024; entry 54's lie within one sector.
  CKdf kdf;
  OpenFile(kdf);
  for (uint32_t id = 0; id < 60; ++id) kdf.WriteRecordId(id, RecordFor(id));
  kdf.Close();
  const DiskEntry before = EntryAt(FileBytes(), 55);
  OpenFile(kdf);
  kdf.WriteRecordId(54, std::string("new 54"));
  kdf.WriteRecordId(55, std::string("new 55"));
  const std::string open = FileBytes();
  // Entry 54 fits in one sector and is updated on disk at once; entry 55 straddles byte 1024, so
  // it keeps the old offset while reads are served from memory.
  EXPECT_EQ(EntryAt(open, 54).length, 6u) << "written at once";
  EXPECT_EQ(EntryAt(open, 55).offset, before.offset) << "still the old record on disk";
  EXPECT_EQ(kdf.ReadRecordId(55), "new 55");
  kdf.Close();
  OpenFile(kdf);
  EXPECT_EQ(kdf.ReadRecordId(54), "new 54");
  EXPECT_EQ(kdf.ReadRecordId(55), "new 55") << "the close's compaction wrote it";
}

// Five 40000-byte rewrites leave the first 10-byte record plus four 40000-byte copies as dead
// space against one live record, so Close compacts to 12644 bytes plus the live record.
TEST_F(Kdf, CloseCompactsWhenDeadSpaceOutweighsTheRecords) {
  CKdf kdf;
  OpenFile(kdf);
  kdf.WriteRecordId(1, std::string(10, 'a'));
  kdf.Close();
  OpenFile(kdf);
  for (char fill : {'b', 'c', 'd', 'e', 'f'}) kdf.WriteRecordId(1, std::string(40000, fill));
  kdf.Close();
  EXPECT_EQ(FileBytes().size(), 12644u + 40000);
  OpenFile(kdf);
  EXPECT_EQ(kdf.ReadRecordId(1), std::string(40000, 'f'));
}

// 1025 keys from 100 to 1124 overflow the 1024-entry index, which grows to 1280. Close must
// compact, leaving the records in key order right after the grown index.
TEST_F(Kdf, GrowthPastCapacityIsCompactedOnClose) {
  std::vector<uint32_t> ids(1025);
  std::iota(ids.begin(), ids.end(), 100u);
  // The fixed seed keeps the shuffled order the same on every run.
  std::shuffle(ids.begin(), ids.end(), std::mt19937(7));
  {
    CKdf kdf;
    OpenFile(kdf);
    kdf.WriteRecordId(ids[0], std::string(50, 'x'));  // later shrunk: dead space
    for (uint32_t id : ids) kdf.WriteRecordId(id, RecordFor(id));
    EXPECT_EQ(kdf.GetHeader().Capacity, 1280u);
    kdf.SetFileType("GLX_TEST");
  }
  EXPECT_EQ(FilesInFolder(), 1u);  // no temporary copy left

  std::string file = FileBytes();
  EXPECT_EQ(U32At(file, 84), 1280u);
  EXPECT_EQ(U32At(file, 88), 1025u);
  EXPECT_EQ(file.substr(44, 9), std::string("GLX_TEST\0", 9));
  // 356 + 1280 × 12 = 15716, where the first record must start.
  uint32_t expectedOffset = kIndexStart + 1280 * kEntry;
  for (size_t i = 0; i < 1025; ++i) {
    DiskEntry entry = EntryAt(file, i);
    ASSERT_EQ(entry.key, 100 + i);
    ASSERT_EQ(entry.offset, expectedOffset) << "records lie contiguously in key order";
    expectedOffset += entry.length;
  }
  EXPECT_EQ(file.size(), expectedOffset);

  CKdf kdf;
  OpenFile(kdf);
  for (uint32_t id : ids) ASSERT_EQ(kdf.ReadRecordId(id), RecordFor(id));
}

// A write to a full index makes it grow even when the key already exists, so Count stays 1024
// while Capacity becomes 1280.
TEST_F(Kdf, FullIndexGrowsEvenWhenRewritingAnExistingKey) {
  CKdf kdf;
  OpenFile(kdf);
  for (uint32_t id = 0; id < 1024; ++id) kdf.WriteDwordId(id, id);
  EXPECT_EQ(kdf.GetHeader().Capacity, 1024u);
  kdf.WriteDwordId(0, 1);
  EXPECT_EQ(kdf.GetHeader().Capacity, 1280u);
  EXPECT_EQ(kdf.GetHeader().Count, 1024u);
}

TEST_F(Kdf, CompactKeepsTheFileOpenAndItsMode) {
  CKdf kdf;
  OpenFile(kdf);
  kdf.WriteRecordId(2, std::string(100, 'a'));
  kdf.WriteRecordId(1, std::string(10, 'b'));
  kdf.WriteRecordId(2, std::string(200, 'c'));  // the first copy is dead space
  std::filesystem::permissions(PathOf("data.kdf"), std::filesystem::perms(0640));
  // Compact keeps the object open and the file's permission bits. 12644 + 10 + 200 shows that only
  // the live records remain, and later writes still work.
  ASSERT_TRUE(kdf.Compact());
  EXPECT_EQ(FileBytes().size(), 12644u + 10 + 200);
  EXPECT_EQ(std::filesystem::status(PathOf("data.kdf")).permissions(), std::filesystem::perms(0640));
  kdf.WriteRecordId(3, "after");
  EXPECT_EQ(kdf.ReadRecordId(2), std::string(200, 'c'));
  EXPECT_EQ(kdf.ReadRecordId(3), "after");
  EXPECT_EQ(FilesInFolder(), 1u);

  CKdf closed;
  // Compact on an object that never opened returns false instead of throwing.
  EXPECT_FALSE(closed.Compact());
}

// Deleting the 30-byte record drops LargestRecord to 20, and deleting the 10-byte one leaves it at
// 20. A second delete of the same key returns false.
TEST_F(Kdf, DeletingTheLargestRecordLowersTheLargestLength) {
  CKdf kdf;
  OpenFile(kdf);
  kdf.WriteRecordId(1, std::string(30, 'a'));
  kdf.WriteRecordId(2, std::string(20, 'b'));
  kdf.WriteRecordId(3, std::string(10, 'c'));
  EXPECT_EQ(kdf.GetHeader().LargestRecord, 30u);
  EXPECT_TRUE(kdf.DeleteId(1));
  EXPECT_EQ(kdf.GetHeader().LargestRecord, 20u);
  EXPECT_TRUE(kdf.DeleteId(3));
  EXPECT_EQ(kdf.GetHeader().LargestRecord, 20u);
  EXPECT_FALSE(kdf.DeleteId(3));
  EXPECT_EQ(kdf.GetLargestRecordLength(), 20);
  EXPECT_EQ(kdf.FindId(2), 0);
  kdf.Close();
  // Only key 2 remains, at slot 0, so slot 1 is the one freed on disk.
  EXPECT_EQ(EntryAt(FileBytes(), 1).key, 0u) << "the freed entry is zeroed";
}

TEST_F(Kdf, SmallRecordAccessors) {
  CKdf kdf;
  OpenFile(kdf);
  kdf.WriteStringId(1, "abcdef");
  char four[4];
  // A 4-byte buffer holds three characters and the terminating zero.
  EXPECT_STREQ(kdf.ReadStringId(1, four, sizeof four), "abc");
  EXPECT_EQ(kdf.ReadStringId(1, 256), "abcdef");
  EXPECT_EQ(kdf.ReadRecordId(1).size(), 7u) << "stored with its zero";

  kdf.WriteStringId(1, "");
  EXPECT_EQ(kdf.ReadStringId(1, 256), "abcdef") << "an empty text writes nothing";

  // A missing key yields the default unchanged.
  EXPECT_EQ(kdf.ReadDwordId(2, 0xDEADBEEF), 0xDEADBEEFu);
  kdf.WriteRecordId(2, "\x01\x02", 2);
  // The default 0xDEADBEEF keeps its two high bytes, and the record's bytes 0x01, 0x02 replace the
  // two low ones.
  EXPECT_EQ(kdf.ReadDwordId(2, 0xDEADBEEF), 0xDEAD0201u) << "short record replaces the low bytes";
  kdf.WriteDwordId(2, 0x12345678);
  EXPECT_EQ(kdf.ReadDwordId(2, 0), 0x12345678u);

  unsigned char big[16] = {};
  // The result is the number of bytes copied: 4 for a dword record, 0 for a missing key.
  EXPECT_EQ(kdf.ReadRecordId(2, big, sizeof big), 4);
  EXPECT_EQ(kdf.ReadRecordId(7, big, sizeof big), 0);
}

// On an object that never opened, every accessor returns its default and leaves the buffer
// untouched. Open with an empty path returns false rather than throwing, and the header keeps its
// default type and capacity.
TEST_F(Kdf, ClosedFileDoesNothing) {
  CKdf kdf;
  char buffer[8] = "keep";
  kdf.WriteRecordId(1, "x");
  EXPECT_EQ(kdf.ReadRecordId(1, buffer, sizeof buffer), 0);
  EXPECT_EQ(kdf.ReadDwordId(1, 42), 42u);
  EXPECT_STREQ(kdf.ReadStringId(1, buffer, sizeof buffer), "keep");
  EXPECT_FALSE(kdf.DeleteId(1));
  EXPECT_EQ(kdf.FindId(1), CKdf::kNotFound);
  EXPECT_EQ(kdf.GetNextId(), CKdf::kNoMoreIds);
  EXPECT_FALSE(kdf.SetFileType("x"));
  EXPECT_FALSE(kdf.Open("", 1, kOpenAlways, kKdfOwnerFlags));
  kdf.Close();
  EXPECT_EQ(kdf.GetHeader().GetFileTypeText(), "KDF_FILE 2.0");
  EXPECT_EQ(kdf.GetHeader().Capacity, 1024u);
}

// For key types 2 to 10, a key of KdfKeySize - 1 characters fits with its zero and one more is
// refused with kKdfKeyTypeMismatch. After Close the file holds the header, 1024 empty entries of
// KdfEntrySize bytes, and the 5-byte record "fits" with its zero.
TEST_F(Kdf, StringKeysFitTheirKeyTypeAndIgnoreCase) {
  for (int keyType = 2; keyType <= 10; ++keyType) {
    CKdf kdf;
    OpenFile(kdf, keyType);
    size_t longest = KdfKeySize(keyType) - 1;
    std::string key(longest, 'k');
    kdf.WriteString(key, "fits");
    EXPECT_THROW(kdf.WriteString(key + "k", "too long"), CKdfException) << keyType;
    try {
      kdf.ReadDword(key + "k", 0);
      ADD_FAILURE() << "a long key must be refused";
    } catch (const CKdfException& e) {
      EXPECT_EQ(e.GetCode(), kKdfKeyTypeMismatch);
    }
    EXPECT_EQ(kdf.Find(key), 0);
    kdf.Close();
    EXPECT_EQ(test::ReadFileBytes(PathOf("data.kdf")).size(), 356 + 1024 * KdfEntrySize(keyType) + 5) << keyType;
    std::filesystem::remove(PathOf("data.kdf"));
  }

  // Keys ignore case: "ALPHA" overwrites "Alpha", leaving three keys, and beta sorts second after
  // alpha.
  CKdf kdf;
  OpenFile(kdf, 5);
  kdf.WriteString("beta", "1");
  kdf.WriteString("Alpha", "2");
  kdf.WriteString("ALPHA", "3");
  kdf.WriteString("gamma", "4");
  char buffer[8];
  EXPECT_STREQ(kdf.ReadString("alpha", buffer, sizeof buffer), "3");
  EXPECT_EQ(kdf.Find("BETA"), 1);
  EXPECT_EQ(kdf.GetHeader().Count, 3u);
  EXPECT_TRUE(kdf.Delete("Gamma"));
  EXPECT_THROW(kdf.WriteDwordId(1, 1), CKdfException) << "numeric key on a string-key file";
}

// Key type 0 adopts the stored type of an existing file but is refused for a missing one before
// any file is created.
TEST_F(Kdf, OpeningWithKeyTypeZeroAcceptsTheStoredType) {
  {
    CKdf kdf;
    OpenFile(kdf);
    kdf.WriteDwordId(4, 44);
  }
  CKdf kdf;
  OpenFile(kdf, 0);
  EXPECT_EQ(kdf.GetHeader().KeyType, 1);
  EXPECT_EQ(kdf.ReadDwordId(4, 0), 44u);
  EXPECT_FALSE(std::filesystem::exists(PathOf("other.kdf")));
  EXPECT_THROW(kdf.Open(PathOf("other.kdf"), 0, kOpenAlways, kKdfOwnerFlags), CKdfException)
      << "key type 0 creates no file";
  EXPECT_FALSE(std::filesystem::exists(PathOf("other.kdf")));
}

TEST(KdfHash, NamesGiveTheirNumbers) {
  CKdf kdf;
  struct Case {
    std::string text;
    uint32_t hash;
  } cases[] = {
      {"", 0},
      {"abc", 0x00438583},
      {"ABC", 0x00438583},
      {"a", 0x41},
      {"DSC00101.JPG", 0x076C9270},
      {"DSC01010.JPG", 0x076C9270},  // a real collision: owners must keep full keys
  };
  // Upper and lower case hash alike, and the empty text hashes to 0.
  for (const Case& c : cases) EXPECT_EQ(kdf.HashKey(c.text), c.hash) << c.text;
  // Only the first 256 bytes count.
  EXPECT_EQ(kdf.HashKey(std::string(256, 'x') + "tail"), kdf.HashKey(std::string(256, 'X')));
  EXPECT_NE(kdf.HashKey("file1.jpg"), kdf.HashKey("file2.jpg"));
}

// An own code gives its text, CRLF, the path and CRLF; with an empty path only the bare text is
// shown. A system error uses the text given to SetSystemError.
TEST(KdfException, MessageShowsTheCauseThenThePath) {
  struct Case {
    int code;
    bool system;
    const char* path;
    std::string message;
  } cases[] = {
      {kKdfDriveNotWritable, false, "/media/cd/a.gpf",
       "The drive type does not support writing\r\n/media/cd/a.gpf\r\n"},
      {kKdfUnknownError, false, "", "Unknown File Error"},
      {EACCES, true, "/x.cfg", KdfSystemText(EACCES) + "/x.cfg\r\n"},
      {EIO, true, "/x.cfg", KdfSystemText(EIO) + "/x.cfg\r\n"},  // no own text after a system error
  };
  for (const Case& c : cases) {
    CKdfException e;
    if (c.system)
      e.SetSystemError(KdfSystemText(c.code), c.code);
    else
      e.SetCode(c.code);
    e.SetPath(c.path);
    EXPECT_EQ(e.GetCode(), c.code);
    EXPECT_EQ(e.GetMessage(), c.message);
  }
  EXPECT_EQ(KdfSystemText(EACCES), "Permission denied\r\n");

  // A fresh exception has kKdfNoCode and an empty message, and SetCode(7) leaves that code as it
  // is.
  CKdfException fresh;
  EXPECT_EQ(fresh.GetCode(), kKdfNoCode);
  fresh.SetCode(7);
  EXPECT_EQ(fresh.GetCode(), kKdfNoCode) << "only own codes are taken";
  EXPECT_EQ(fresh.GetMessage(), "");
}

}  // namespace
}  // namespace glx
