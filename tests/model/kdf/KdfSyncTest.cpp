// What reaches the disk, and in which order, when a data file is flushed:
// the test binary's own fsync, fdatasync and rename stand in for the C
// library's, note each call and fail the syncs on demand.
#include <dlfcn.h>
#include <sys/stat.h>

#include <cerrno>
#include <string>
#include <vector>

#include "KdfTestFolder.h"
#include "model/kdf/Kdf.h"

namespace glx {
namespace {

// Shared by the C-function wrappers and the tests: each wrapper appends its label to calls, and
// the flags make data or folder syncs fail with EIO.
struct SyncFaults {
  std::vector<std::string> calls;  // "data", "file", "folder", "rename"
  bool failData = false;
  bool failFolder = false;
};

// A function-local static, created on first use, so the wrappers can reach it whenever they are
// called.
SyncFaults& Faults() {
  static SyncFaults faults;
  return faults;
}

// If fstat fails, the descriptor counts as not a folder, so the call is recorded as a file sync.
bool IsFolder(int fd) {
  struct stat info {};
  return ::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace
}  // namespace glx

// Defined in the test binary, so calls resolve here first; dlsym with RTLD_NEXT looks up the C
// library's version once. With failData set, the call is still recorded, but it returns -1 with
// errno EIO and does no sync.
extern "C" int fdatasync(int fd) {
  static auto real = reinterpret_cast<int (*)(int)>(::dlsym(RTLD_NEXT, "fdatasync"));
  glx::Faults().calls.push_back("data");
  if (glx::Faults().failData) {
    errno = EIO;
    return -1;
  }
  return real(fd);
}

// IsFolder splits fsync into folder and file syncs; failData also fails file syncs, so both kinds
// of data sync fail together, while failFolder affects folders only.
extern "C" int fsync(int fd) {
  static auto real = reinterpret_cast<int (*)(int)>(::dlsym(RTLD_NEXT, "fsync"));
  const bool folder = glx::IsFolder(fd);
  glx::Faults().calls.push_back(folder ? "folder" : "file");
  if ((folder && glx::Faults().failFolder) || (!folder && glx::Faults().failData)) {
    errno = EIO;
    return -1;
  }
  return real(fd);
}

// rename is only recorded and never failed, so the call order shows where the compacted copy
// replaces the file.
extern "C" int rename(const char* from, const char* to) {
  static auto real = reinterpret_cast<int (*)(const char*, const char*)>(::dlsym(RTLD_NEXT, "rename"));
  glx::Faults().calls.push_back("rename");
  return real(from, to);
}

namespace glx {
namespace {

class KdfSync : public KdfTestFolder {
 protected:
  // Resetting in both the constructor and the destructor keeps calls and flags from carrying over
  // between tests.
  KdfSync() { Faults() = SyncFaults(); }
  ~KdfSync() override { Faults() = SyncFaults(); }

  std::string Path() const { return PathOf("data.kdf"); }
  // ASSERT_TRUE may only return from a void function, so this helper returns nothing and a failed
  // assertion leaves only the helper.
  void OpenFile(CKdf& kdf) { ASSERT_TRUE(kdf.Open(Path(), 1, kOpenAlways, kKdfOwnerFlags)); }

  // Runs operation, which must throw the data file's failure.
  template <typename Operation>
  static CKdfException Raised(Operation operation) {
    try {
      operation();
    } catch (const CKdfException& failure) {
      return failure;
    }
    ADD_FAILURE() << "no failure raised";
    return CKdfException();
  }

  static std::vector<std::string>& Calls() { return Faults().calls; }
};

TEST_F(KdfSync, AFailedSyncFailsTheFlushAndTheCloseAndAWorkingOneLaterSaves) {
  struct Case {
    const char* name;
    bool newKey;  // a new key makes the flush compact, else it writes the header
  };
  // The header-only case rewrites key 1 alone; the compaction case first adds key 2, a new key, so
  // the flush must compact.
  for (const Case c : {Case{"header only", false}, Case{"compaction", true}}) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(Path());
    CKdf kdf;
    OpenFile(kdf);
    kdf.WriteDwordId(1, 10);
    kdf.Flush();
    if (c.newKey) kdf.WriteDwordId(2, 20);
    kdf.WriteDwordId(1, 11);

    // With data syncs failing, both the Flush and the following Close must throw EIO naming the
    // file.
    Faults().failData = true;
    const CKdfException failure = Raised([&] { kdf.Flush(); });
    EXPECT_TRUE(failure.IsSystemError());
    EXPECT_EQ(failure.GetCode(), EIO);
    EXPECT_EQ(failure.GetPath(), Path());
    EXPECT_TRUE(kdf.IsOpen()) << "the records written so far stay at hand";
    EXPECT_EQ(Raised([&] { kdf.Close(); }).GetCode(), EIO);

    Faults().failData = false;
    // A fresh open with working syncs must accept and keep a write, so the failed session left a
    // file that can still be opened and saved.
    CKdf again;
    OpenFile(again);
    again.WriteDwordId(3, 30);
    again.Close();
    CKdf reader;
    ASSERT_TRUE(reader.OpenToRead(Path(), 1));
    EXPECT_EQ(reader.ReadDwordId(3, 0), 30u);
  }
}

TEST_F(KdfSync, CompactionSyncsTheCopyThenRenamesItThenSyncsTheFolder) {
  CKdf kdf;
  OpenFile(kdf);
  kdf.WriteDwordId(1, 10);
  Calls().clear();
  kdf.Flush();  // a new key: compacts
  // Key 1 was new, so the flush compacts: fsync of the copy, rename over the original, fsync of
  // the folder, then one fdatasync.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"file", "rename", "folder", "data"}));

  kdf.WriteDwordId(2, 20);
  // A folder-sync failure after the rename still fails the flush with EIO; the later Close and
  // reopen show that key 2 was kept and no temporary copy is left.
  Faults().failFolder = true;
  const CKdfException failure = Raised([&] { kdf.Flush(); });
  EXPECT_EQ(failure.GetCode(), EIO);
  EXPECT_EQ(failure.GetPath(), Path());
  Faults().failFolder = false;
  kdf.Close();
  CKdf reader;
  ASSERT_TRUE(reader.OpenToRead(Path(), 1));
  EXPECT_EQ(reader.ReadDwordId(2, 0), 20u);
  EXPECT_EQ(FilesInFolder(), 1u) << "no temporary copy left";
}

// With both failure flags set, a scratch file makes no fsync or fdatasync call at all; the single
// recorded call is a rename.
TEST_F(KdfSync, AScratchFileIsNeverSynced) {
  CKdf kdf;
  kdf.SetScratch(true);
  OpenFile(kdf);
  Calls().clear();
  Faults().failData = Faults().failFolder = true;
  kdf.WriteDwordId(1, 10);
  kdf.Flush();
  kdf.WriteDwordId(1, 11);
  kdf.Close();
  EXPECT_EQ(Calls(), std::vector<std::string>{"rename"});
}

}  // namespace
}  // namespace glx
