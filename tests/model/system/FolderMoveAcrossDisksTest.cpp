// A folder moved to another file system is copied file by file: each copy
// and its name must be on the disk before the original goes, and an
// original whose copy fails stays. The test binary's own fsync and unlink
// stand in for the C library's, note each call by path and fail the syncs
// on demand.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "model/system/files/FolderMove.h"
#include "support/FileBytes.h"
#include "support/ScopedFileSizeLimit.h"
#include "support/ScratchFolder.h"

namespace glx {
namespace {

struct Calls {
  std::vector<std::string> log;  // "sync <path>" and "unlink <path>"
  bool failSyncs = false;
};

Calls& Noted() {
  static Calls calls;
  return calls;
}

std::string PathOfDescriptor(int fd) {
  char target[4096] = {};
  const std::string link = "/proc/self/fd/" + std::to_string(fd);
  const ssize_t length = ::readlink(link.c_str(), target, sizeof target - 1);
  return length > 0 ? std::string(target, static_cast<size_t>(length)) : std::string();
}

}  // namespace
}  // namespace glx

extern "C" int fsync(int fd) {
  static auto real = reinterpret_cast<int (*)(int)>(::dlsym(RTLD_NEXT, "fsync"));
  glx::Noted().log.push_back("sync " + glx::PathOfDescriptor(fd));
  if (glx::Noted().failSyncs) {
    errno = EIO;
    return -1;
  }
  return real(fd);
}

extern "C" int unlink(const char* path) {
  static auto real = reinterpret_cast<int (*)(const char*)>(::dlsym(RTLD_NEXT, "unlink"));
  glx::Noted().log.push_back(std::string("unlink ") + path);
  return real(path);
}

namespace glx {
namespace {

// The source on the machine's memory file system, the destination on the
// disk of the temporary folder.
class FolderMoveAcrossDisks : public ::testing::Test {
 protected:
  FolderMoveAcrossDisks() {
    const char* old = getenv("TMPDIR");
    const std::optional<std::string> saved = old ? std::optional<std::string>(old) : std::nullopt;
    setenv("TMPDIR", "/dev/shm", 1);
    if (std::filesystem::is_directory("/dev/shm")) memory_.emplace("glx-move");
    if (saved)
      setenv("TMPDIR", saved->c_str(), 1);
    else
      unsetenv("TMPDIR");
    Noted() = Calls();
  }
  ~FolderMoveAcrossDisks() override { Noted() = Calls(); }

  void SetUp() override {
    struct stat a {}, b {};
    if (!memory_ || ::stat(memory_->path().c_str(), &a) != 0 || ::stat(disk_.path().c_str(), &b) != 0 ||
        a.st_dev == b.st_dev)
      GTEST_SKIP() << "no second file system at hand";
  }

  std::string From(const std::string& name) const { return memory_->Path("old/" + name); }
  std::string To(const std::string& name) const { return disk_.Path("new/" + name); }
  void Make(const std::string& name, const std::string& content) const { memory_->Write("old/" + name, content); }
  void Move() const { MoveFolderContents(memory_->Path("old"), disk_.Path("new"), true, true); }
  static size_t Logged(const std::string& entry) {
    const std::vector<std::string>& log = Noted().log;
    return static_cast<size_t>(std::find(log.begin(), log.end(), entry) - log.begin());
  }

  std::optional<test::ScratchFolder> memory_;
  test::ScratchFolder disk_{"glx-move"};
};

TEST_F(FolderMoveAcrossDisks, EachCopyAndItsNameAreSyncedBeforeTheOriginalGoes) {
  Make("a.jpg", "a");
  Make("sub/b.jpg", "b");
  Move();
  for (const auto& [name, content] : {std::pair{"a.jpg", "a"}, std::pair{"sub/b.jpg", "b"}}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(std::filesystem::exists(From(name)));
    EXPECT_EQ(test::ReadFileBytes(To(name)), content);
    const size_t copySynced = Logged("sync " + To(name));
    const size_t folderSynced = Logged("sync " + std::filesystem::path(To(name)).parent_path().string());
    const size_t removed = Logged("unlink " + From(name));
    ASSERT_LT(removed, Noted().log.size());
    EXPECT_LT(copySynced, removed);
    EXPECT_LT(folderSynced, removed);
  }
}

TEST_F(FolderMoveAcrossDisks, AnOriginalWhoseCopyFailsStaysAndNoPartCopyIsLeft) {
  struct Case {
    const char* name;
    bool failSyncs;
    rlim_t fileSizeLimit;  // 0: none
  } cases[] = {{"sync fails", true, 0}, {"disk full", false, 4096}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(disk_.Path("new"));
    Make("large.jpg", std::string(64 * 1024, 'L'));
    Make("small.jpg", "s");
    {
      std::optional<test::ScopedFileSizeLimit> limit;
      if (c.fileSizeLimit) limit.emplace(c.fileSizeLimit);
      Noted().failSyncs = c.failSyncs;
      Move();
      Noted().failSyncs = false;
    }
    EXPECT_EQ(test::ReadFileBytes(From("large.jpg")), std::string(64 * 1024, 'L'));
    EXPECT_FALSE(std::filesystem::exists(To("large.jpg")));
    if (c.failSyncs) {
      EXPECT_EQ(test::ReadFileBytes(From("small.jpg")), "s");
      EXPECT_FALSE(std::filesystem::exists(To("small.jpg")));
    } else {
      EXPECT_FALSE(std::filesystem::exists(From("small.jpg")));
      EXPECT_EQ(test::ReadFileBytes(To("small.jpg")), "s");
    }
    std::filesystem::remove(From("small.jpg"));
  }
}

}  // namespace
}  // namespace glx
