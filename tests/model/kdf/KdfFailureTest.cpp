/*
 * Drives CKdf through hostile file bytes, failed opens, lock conflicts, disk-full writes and
 * read-only use, and checks each CKdfException for its code, path and system-error flag. The
 * KdfFailure fixture builds inputs with a real CKdf: ValidFile and FullIndexFile write a data file
 * and capture its bytes, and tests patch or truncate copies of those bytes before writing them
 * back with WriteAll. Disk-full cases wrap one call in ScopedFileSizeLimit. They then check the
 * bytes on disk and reopen the file, so a failure must leave both the file and the CKdf object
 * usable.
 */
#include <gtest/gtest.h>

#include <functional>

#include "KdfTestFolder.h"
#include "model/kdf/Kdf.h"
#include "platform/ByteOrder.h"
#include "support/FileBytes.h"
#include "support/ScopedFileSizeLimit.h"

namespace glx {
namespace {

// Overwrites the four bytes at offset in the in-memory file image using PutU32; the caller keeps
// offset + 4 within the string.
void PatchU32(std::string& bytes, size_t offset, uint32_t value) {
  PutU32(reinterpret_cast<unsigned char*>(bytes.data()) + offset, value);
}

// Returns the CKdfException that operation throws; other exception types propagate. If nothing is
// thrown, the test is marked failed and a default-constructed exception is returned so the
// caller's checks can still run.
template <typename Operation>
CKdfException Raised(Operation operation) {
  try {
    operation();
  } catch (const CKdfException& e) {
    return e;
  }
  ADD_FAILURE() << "no CKdfException";
  return CKdfException();
}

class KdfFailure : public KdfTestFolder {
 protected:
  std::string Path() const { return PathOf("data.kdf"); }
  // kOpenAlways creates a missing file; refusals arrive as exceptions rather than as a false
  // result.
  bool OpenFile(CKdf& kdf, int keyType = 1, uint32_t flags = kKdfOwnerFlags) {
    return kdf.Open(Path(), keyType, kOpenAlways, flags);
  }
  // A valid file: keys 1, 2, 3 (key type 1) or "a", "b", "c" (key type 3),
  // five bytes each.
  std::string ValidFile(int keyType) {
    {
      // Leaving this scope destroys kdf, which closes the file before its bytes are read.
      CKdf kdf;
      OpenFile(kdf, keyType);
      for (int i = 0; i < 3; ++i) {
        if (keyType == 1)
          kdf.WriteRecordId(i + 1, "12345");
        else
          kdf.WriteRecord(std::string(1, static_cast<char>('a' + i)), "12345", 5);
      }
    }
    std::string bytes = test::ReadFileBytes(Path());
    // Removed so that only callers decide what is later written at Path().
    std::filesystem::remove(Path());
    return bytes;
  }
  // A file whose index is full (1024 keys, values id + 1): the next new key
  // makes the index grow, so a flush or close must compact. Its bytes.
  std::string FullIndexFile() {
    {
      CKdf kdf;
      EXPECT_TRUE(OpenFile(kdf));
      // Exactly 1024 keys fill the default capacity of 1024, so the next distinct key forces the
      // index to grow.
      for (uint32_t id = 0; id < 1024; ++id) kdf.WriteDwordId(id, id + 1);
    }
    // Unlike ValidFile, the file stays at Path(): callers reopen it and keep the returned bytes as
    // the image from before the failure.
    return test::ReadFileBytes(Path());
  }
};

// Each case patches a valid image and writes it. Open must then throw a non-system CKdfException
// that names the path, leave the object closed and leave the file byte for byte unchanged.
TEST_F(KdfFailure, RefusesHostileFilesWithoutWritingAByte) {
  const std::string numeric = ValidFile(1);
  const std::string text = ValidFile(3);
  // First index entry; a key type 1 entry is 12 bytes with key, record offset and record length at
  // +0, +4 and +8, so entry0 + 12 + 8 is the second entry's length field.
  const size_t entry0 = 356;
  using Patch = std::function<void(std::string&)>;
  // base binds to numeric or text, which outlive the array and are copied before patching. The
  // case that asks for key type 0 adopts whatever type is stored, so its refusal comes from the
  // patched key-type byte at 76.
  struct Case {
    const char* name;
    const std::string& base;
    int keyType;
    Patch patch;
    int code;
  } cases[] = {
      {"zero length", numeric, 1, [](std::string& b) { b.clear(); }, kKdfUnknownError},
      {"short header", numeric, 1, [](std::string& b) { b.resize(100); }, kKdfUnknownError},
      {"foreign file", numeric, 1, [](std::string& b) { b.assign(20000, 'x'); }, kKdfKeyTypeMismatch},
      {"other key type requested", numeric, 2, [](std::string&) {}, kKdfKeyTypeMismatch},
      {"unknown stored key type", numeric, 0, [](std::string& b) { b[76] = 11; }, kKdfKeyTypeMismatch},
      {"entry size off", numeric, 1, [](std::string& b) { PatchU32(b, 80, 16); }, kKdfKeyTypeMismatch},
      {"huge capacity", numeric, 1, [](std::string& b) { PatchU32(b, 84, 0xFFFFFFFF); }, kKdfUnknownError},
      {"index cut short", numeric, 1, [](std::string& b) { b.resize(5000); }, kKdfUnknownError},
      {"count over capacity", numeric, 1, [](std::string& b) { PatchU32(b, 88, 1025); }, kKdfUnknownError},
      {"record past the end", numeric, 1,
       [&](std::string& b) { PatchU32(b, entry0 + 12 + 8, 1000); }, kKdfUnknownError},
      {"offset overflowing", numeric, 1,
       [&](std::string& b) { PatchU32(b, entry0 + 4, 0xFFFFFFF0); }, kKdfUnknownError},
      {"record inside the index", numeric, 1,
       [&](std::string& b) { PatchU32(b, entry0 + 4, 100); }, kKdfUnknownError},
      {"capacity reaching into records", numeric, 1,
       [](std::string& b) { PatchU32(b, 84, 1025); }, kKdfUnknownError},
      {"keys out of order", numeric, 1,
       [&](std::string& b) { PatchU32(b, entry0, 2); PatchU32(b, entry0 + 12, 1); }, kKdfUnknownError},
      {"duplicate keys", numeric, 1, [&](std::string& b) { PatchU32(b, entry0 + 12, 1); }, kKdfUnknownError},
      {"unterminated string key", text, 3,
       [&](std::string& b) { b.replace(entry0, 8, "ABCDEFGH"); }, kKdfUnknownError},
      {"string keys out of order", text, 3,
       [&](std::string& b) { b[entry0] = 'z'; }, kKdfUnknownError},
  };
  for (const Case& c : cases) {
    std::string bytes = c.base;
    c.patch(bytes);
    // WriteAll truncates, so a shorter or empty patched image replaces the whole file.
    WriteAll(Path(), bytes);
    CKdf kdf;
    // OpenFile's bool result is ignored; only the thrown exception is checked.
    CKdfException e = Raised([&] { OpenFile(kdf, c.keyType); });
    EXPECT_EQ(e.GetCode(), c.code) << c.name;
    EXPECT_FALSE(e.IsSystemError()) << c.name;
    EXPECT_EQ(e.GetPath(), Path()) << c.name;
    EXPECT_FALSE(kdf.IsOpen()) << c.name;
    // Close on an object that never opened must do nothing; the byte comparison below shows that
    // neither the failed Open nor this Close wrote anything.
    kdf.Close();
    EXPECT_EQ(test::ReadFileBytes(Path()), bytes) << c.name << ": a refused file stays as it was";
  }
}

// The header count is 3, so whatever sits in later entries must be ignored, and inserting a key
// reuses that slot without keeping the garbage.
TEST_F(KdfFailure, LeftoverEntriesPastTheCountAreTakenAsFree) {
  std::string bytes = ValidFile(1);
  // 356 + 3 * 12 = 392 is entry 3, the first one past the count; +4 and +8 are its offset and
  // length fields.
  PatchU32(bytes, 356 + 3 * 12 + 4, 0xFFFFFF00);  // garbage in the first free entry
  PatchU32(bytes, 356 + 3 * 12 + 8, 0xFF);
  WriteAll(Path(), bytes);
  CKdf kdf;
  ASSERT_TRUE(OpenFile(kdf));
  // Key 9 sorts after 3 and takes entry 3; reading it and key 3 back shows the slot was fully
  // rewritten and its neighbour kept.
  kdf.WriteRecordId(9, "new");
  EXPECT_EQ(kdf.ReadRecordId(9), "new");
  EXPECT_EQ(kdf.ReadRecordId(3), "12345");
}

// Operating-system failures keep errno as the code, set IsSystemError, and build the message from
// KdfSystemText followed by the path and CRLF. The cases are the folder itself, a missing parent
// folder even with kOpenAlways, kOpenExisting on a missing file, and an unaccepted disposition
// value.
TEST_F(KdfFailure, OpenFailuresCarryTheSystemError) {
  struct Case {
    std::string path;
    int disposition;
    int error;
  } cases[] = {
      {folder_, kOpenAlways, EISDIR},
      {PathOf("missing/data.kdf"), kOpenAlways, ENOENT},
      {PathOf("missing.kdf"), kOpenExisting, ENOENT},
      {PathOf("bad-disposition.kdf"), 2, EINVAL},
  };
  for (const Case& c : cases) {
    CKdf kdf;
    CKdfException e = Raised([&] { kdf.Open(c.path, 1, c.disposition, kKdfOwnerFlags); });
    EXPECT_EQ(e.GetCode(), c.error) << c.path;
    EXPECT_TRUE(e.IsSystemError()) << c.path;
    EXPECT_EQ(e.GetMessage(), KdfSystemText(c.error) + c.path + "\r\n");
    EXPECT_FALSE(kdf.IsOpen());
  }
  // No attempt may leave a file behind, not even bad-disposition.kdf.
  EXPECT_EQ(FilesInFolder(), 0u);
}

// While the first owner holds the file, a second owner-mode open fails with EBUSY. The round
// repeats after Compact, so the refusal must also hold for the replaced file.
TEST_F(KdfFailure, SecondWriterIsRefusedWhileTheFirstKeepsWorking) {
  CKdf first;
  ASSERT_TRUE(OpenFile(first));
  first.WriteDwordId(1, 11);

  CKdf second;
  for (int round = 0; round < 2; ++round) {
    CKdfException e = Raised([&] { OpenFile(second); });
    EXPECT_EQ(e.GetCode(), EBUSY);
    EXPECT_TRUE(e.IsSystemError());
    EXPECT_FALSE(second.IsOpen());
    t_KdfHeader header;
    EXPECT_FALSE(ReadKdfFileHeader(Path(), header)) << "a reader that forbids writers is refused too";
    first.WriteDwordId(2, 22);
    EXPECT_EQ(first.ReadDwordId(1, 0), 11u);
    ASSERT_TRUE(first.Compact()) << "the lock moves with the compacted file";
  }
  // Once the first object closes, the second can open the file and sees key 2 written by the
  // first.
  first.Close();
  ASSERT_TRUE(OpenFile(second));
  EXPECT_EQ(second.ReadDwordId(2, 0), 22u);
}

// A write that hits the size limit throws EFBIG and leaves the in-memory state alone: key 1 keeps
// "old", key 2 is never added, and Count and LargestRecord keep their earlier values.
TEST_F(KdfFailure, FailedRecordWriteLeavesTheIndexAsItWas) {
  CKdf kdf;
  ASSERT_TRUE(OpenFile(kdf));
  kdf.WriteRecordId(1, "old");
  kdf.WriteRecordId(3, "three");
  {
    // Only 10 bytes of room beyond the current size, too few for a 100-byte record, whether the
    // key exists (1) or is new (2).
    test::ScopedFileSizeLimit limit(test::ReadFileBytes(Path()).size() + 10);
    for (uint32_t id : {1u, 2u}) {
      CKdfException e = Raised([&] { kdf.WriteRecordId(id, std::string(100, 'n')); });
      EXPECT_EQ(e.GetCode(), EFBIG) << id;
    }
  }
  EXPECT_EQ(kdf.ReadRecordId(1), "old");
  EXPECT_EQ(kdf.FindId(2), CKdf::kNotFound);
  EXPECT_EQ(kdf.GetHeader().Count, 2u);
  // 5 is the length of "three"; the refused 100-byte records must not raise it.
  EXPECT_EQ(kdf.GetHeader().LargestRecord, 5u);
  // With the limit gone, the same object still writes, and the reopen confirms that both records
  // reached the disk.
  kdf.WriteRecordId(2, "two");
  kdf.Close();

  ASSERT_TRUE(OpenFile(kdf));
  EXPECT_EQ(kdf.ReadRecordId(1), "old");
  EXPECT_EQ(kdf.ReadRecordId(2), "two");
}

// Key 5000 overflows the full 1024-entry index, so Close must compact. With the limit at the
// original size the compacted copy cannot be written, so Close throws EFBIG but must still close
// and remove its temporary copy.
TEST_F(KdfFailure, FailedCompactionLeavesTheFileConsistent) {
  const std::string before = FullIndexFile();
  CKdf kdf;
  ASSERT_TRUE(OpenFile(kdf));
  kdf.WriteDwordId(5000, 1);  // the index grows: the close must compact
  {
    test::ScopedFileSizeLimit limit(before.size());
    CKdfException e = Raised([&] { kdf.Close(); });
    EXPECT_EQ(e.GetCode(), EFBIG);
  }
  EXPECT_FALSE(kdf.IsOpen());
  EXPECT_EQ(FilesInFolder(), 1u) << "the temporary copy is removed";
  // Only the prefix is compared, because the session may have appended key 5000's record past the
  // old end.
  EXPECT_EQ(test::ReadFileBytes(Path()).substr(0, before.size()), before);

  // The reopen sees the state from before the failure: capacity 1024, all 1024 original keys, and
  // no key 5000.
  ASSERT_TRUE(OpenFile(kdf));
  EXPECT_EQ(kdf.GetHeader().Capacity, 1024u);
  EXPECT_EQ(kdf.GetHeader().Count, 1024u);
  for (uint32_t id = 0; id < 1024; ++id) ASSERT_EQ(kdf.ReadDwordId(id, 0), id + 1);
}

// Unlike Close, a failed Flush keeps the object open with key 5000 in memory, so a second Flush
// without the limit can finish the compaction.
TEST_F(KdfFailure, FailedFlushKeepsTheFileOpenWithEveryRecord) {
  const std::string before = FullIndexFile();
  CKdf kdf;
  ASSERT_TRUE(OpenFile(kdf));
  kdf.WriteDwordId(5000, 7);  // a new key: the flush must compact
  {
    test::ScopedFileSizeLimit limit(before.size());
    CKdfException e = Raised([&] { kdf.Flush(); });
    EXPECT_EQ(e.GetCode(), EFBIG);
  }
  EXPECT_TRUE(kdf.IsOpen());
  EXPECT_EQ(kdf.ReadDwordId(5000, 0), 7u);
  EXPECT_EQ(FilesInFolder(), 1u) << "the temporary copy is removed";
  kdf.Flush();
  EXPECT_TRUE(kdf.IsOpen());
  // The index grows from 1024 to 1280 entries, adding 256 × 12 = 3072 bytes, plus key 5000's
  // 4-byte record, and no dead space remains.
  EXPECT_EQ(test::ReadFileBytes(Path()).size(), before.size() + 256 * 12 + 4) << "flushed whole, grown index";
  kdf.Close();

  ASSERT_TRUE(OpenFile(kdf));
  EXPECT_EQ(kdf.ReadDwordId(5000, 0), 7u);
  EXPECT_EQ(kdf.ReadDwordId(1023, 0), 1024u);
}

// Only regular files named KDF plus exactly six more characters are removed. A shorter or longer
// suffix, a lower-case prefix, another name, a folder or a symlink is kept, even when the name
// fits the pattern.
TEST_F(KdfFailure, CompactionLeftoversAreRemovedAndNothingElse) {
  for (const char* name : {"KDFa1B2c3", "KDFXXXXXX"}) WriteAll(PathOf(name), "left");
  for (const char* name : {"KDFabc", "KDFa1B2c3d", "kdfa1B2c3", "Glimmerax.cfg"}) WriteAll(PathOf(name), "kept");
  std::filesystem::create_directory(PathOf("KDFfolder"));
  std::filesystem::create_symlink(PathOf("Glimmerax.cfg"), PathOf("KDFlinked"));
  CKdf::RemoveCompactionLeftovers(folder_);
  EXPECT_FALSE(std::filesystem::exists(PathOf("KDFa1B2c3")));
  EXPECT_FALSE(std::filesystem::exists(PathOf("KDFXXXXXX")));
  // Four kept files plus KDFfolder and KDFlinked make 6.
  EXPECT_EQ(FilesInFolder(), 6u);
}

// kKdfRead | kKdfShareRead gives read access only. Writes and deletes throw kKdfReadOnly before
// touching memory, Compact throws EBADF, and SetFileType followed by Close must leave every byte
// as it was.
TEST_F(KdfFailure, ReadOnlyOpenChangesNothing) {
  WriteAll(Path(), ValidFile(1));
  const std::string before = test::ReadFileBytes(Path());
  CKdf kdf;
  ASSERT_TRUE(OpenFile(kdf, 1, kKdfRead | kKdfShareRead));
  EXPECT_EQ(kdf.ReadRecordId(2), "12345");
  const CKdfException refused = Raised([&] { kdf.WriteRecordId(7, "x"); });
  EXPECT_FALSE(refused.IsSystemError());
  EXPECT_EQ(refused.GetCode(), kKdfReadOnly);
  EXPECT_EQ(kdf.FindId(7), CKdf::kNotFound);
  EXPECT_EQ(Raised([&] { kdf.DeleteId(2); }).GetCode(), kKdfReadOnly);
  EXPECT_EQ(kdf.ReadRecordId(2), "12345") << "a refused delete is not done in memory either";
  EXPECT_EQ(Raised([&] { kdf.Compact(); }).GetCode(), EBADF);
  // The result is not checked; only the unchanged bytes after Close matter.
  kdf.SetFileType("CHANGED");
  kdf.Close();
  EXPECT_EQ(test::ReadFileBytes(Path()), before);
}

// ReadKdfFileHeader returns false for an empty or missing path and throws kKdfUnknownError for a
// file too short to hold a header. For a real file it reports the key type, the capacity and the
// whole fixed-size file-type field.
TEST_F(KdfFailure, HeaderReading) {
  t_KdfHeader header;
  EXPECT_FALSE(ReadKdfFileHeader("", header));
  EXPECT_FALSE(ReadKdfFileHeader(PathOf("missing"), header));

  WriteAll(Path(), std::string(10, 'x'));
  CKdfException e = Raised([&] { ReadKdfFileHeader(Path(), header); });
  EXPECT_EQ(e.GetCode(), kKdfUnknownError);
  EXPECT_EQ(e.GetMessage(), "Unknown File Error\r\n" + Path() + "\r\n");

  std::filesystem::remove(Path());
  {
    CKdf kdf;
    ASSERT_TRUE(OpenFile(kdf));
    kdf.SetFileType("GLX_PROJECT 1.0");
  }
  ASSERT_TRUE(ReadKdfFileHeader(Path(), header));
  EXPECT_EQ(header.KeyType, 1);
  EXPECT_EQ(header.Capacity, 1024u);
  std::array<char, kKdfFileTypeSize> fileType;
  // Prefilled with '?' so that any byte GetKdfFileType leaves unwritten shows up in the
  // comparison.
  fileType.fill('?');
  ASSERT_TRUE(GetKdfFileType(Path(), fileType));
  // Value-initialised to zeros, so the padding after the text is expected to be zero.
  std::array<char, kKdfFileTypeSize> expected{};
  std::string text = "GLX_PROJECT 1.0";
  std::copy(text.begin(), text.end(), expected.begin());
  EXPECT_EQ(fileType, expected) << "the whole field, zero padding included";
}

}  // namespace
}  // namespace glx
