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
#include <chrono>
#include <map>
#include <random>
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
#include "support/KilledChild.h"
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
  std::vector<FolderMoveFailure> Move() const {
    return MoveFolderContents(memory_->Path("old"), disk_.Path("new"), true, true);
  }
  static size_t Logged(const std::string& entry) {
    const std::vector<std::string>& log = Noted().log;
    return static_cast<size_t>(std::find(log.begin(), log.end(), entry) - log.begin());
  }

  std::optional<test::ScratchFolder> memory_;
  test::ScratchFolder disk_{"glx-move"};
};

// The copy is synced under its temporary name, then renamed into place;
// the folder that now names it is synced before the original goes. It
// keeps the original's modification time, as a rename would.
TEST_F(FolderMoveAcrossDisks, EachCopyAndItsNameAreSyncedBeforeTheOriginalGoes) {
  Make("a.jpg", "a");
  Make("sub/b.jpg", "b");
  const auto taken = std::filesystem::file_time_type::clock::now() - std::chrono::hours(24 * 400);
  for (const char* name : {"a.jpg", "sub/b.jpg"}) std::filesystem::last_write_time(From(name), taken);
  EXPECT_TRUE(Move().empty());
  for (const auto& [name, content] : {std::pair{"a.jpg", "a"}, std::pair{"sub/b.jpg", "b"}}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(std::filesystem::exists(From(name)));
    EXPECT_EQ(test::ReadFileBytes(To(name)), content);
    EXPECT_EQ(std::filesystem::last_write_time(To(name)).time_since_epoch().count(), taken.time_since_epoch().count());
    const std::filesystem::path to(To(name));
    const std::string temporary = "sync " + (to.parent_path() / ("." + to.filename().string() + ".")).string();
    const std::vector<std::string>& log = Noted().log;
    const size_t copySynced = static_cast<size_t>(
        std::find_if(log.begin(), log.end(), [&](const std::string& entry) { return entry.starts_with(temporary); }) -
        log.begin());
    const size_t folderSynced = Logged("sync " + to.parent_path().string());
    const size_t removed = Logged("unlink " + From(name));
    ASSERT_LT(removed, log.size());
    EXPECT_LT(copySynced, folderSynced);
    EXPECT_LT(folderSynced, removed);
  }
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(disk_.Path("new")), {}), 2) << "a.jpg and sub only";
}

TEST_F(FolderMoveAcrossDisks, AnOriginalWhoseCopyFailsStaysAndNoPartCopyIsLeft) {
  struct Case {
    const char* name;
    bool failSyncs;
    rlim_t fileSizeLimit;  // 0: none
    std::vector<std::string> left;
  } cases[] = {{"sync fails", true, 0, {"large.jpg", "small.jpg"}}, {"disk full", false, 4096, {"large.jpg"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(disk_.Path("new"));
    Make("large.jpg", std::string(64 * 1024, 'L'));
    Make("small.jpg", "s");
    std::vector<FolderMoveFailure> failures;
    {
      std::optional<test::ScopedFileSizeLimit> limit;
      if (c.fileSizeLimit) limit.emplace(c.fileSizeLimit);
      Noted().failSyncs = c.failSyncs;
      failures = Move();
      Noted().failSyncs = false;
    }
    std::vector<std::string> named;
    for (const FolderMoveFailure& failure : failures) {
      EXPECT_NE(failure.error, 0) << failure.path;
      named.push_back(std::filesystem::path(failure.path).filename().string());
    }
    std::sort(named.begin(), named.end());
    EXPECT_EQ(named, c.left);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(disk_.Path("new")), {}), c.failSyncs ? 0 : 1);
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

// A move cut off after a copy was in place but before its original went
// leaves the file in both folders; the next move removes the original
// only where the new folder holds the same bytes (or link).
TEST_F(FolderMoveAcrossDisks, AnOriginalWhoseWholeCopyIsInPlaceGoesAndOthersAreNamed) {
  Make("same.jpg", "whole");
  disk_.Write("new/same.jpg", "whole");
  Make("longer.jpg", "whole");
  disk_.Write("new/longer.jpg", "whole and more");
  Make("other.jpg", "mine");
  disk_.Write("new/other.jpg", "yours");
  ASSERT_EQ(symlink("target", From("link").c_str()), 0);
  ASSERT_EQ(symlink("target", To("link").c_str()), 0);
  ASSERT_EQ(symlink("elsewhere", From("moved").c_str()), 0);
  ASSERT_EQ(symlink("target", To("moved").c_str()), 0);
  std::vector<std::string> named;
  for (const FolderMoveFailure& failure : Move()) {
    EXPECT_EQ(failure.error, EEXIST) << failure.path;
    named.push_back(std::filesystem::path(failure.path).filename().string());
  }
  std::sort(named.begin(), named.end());
  EXPECT_EQ(named, (std::vector<std::string>{"longer.jpg", "moved", "other.jpg"}));
  EXPECT_FALSE(std::filesystem::exists(From("same.jpg")));
  EXPECT_FALSE(std::filesystem::is_symlink(From("link")));
  EXPECT_EQ(test::ReadFileBytes(From("longer.jpg")), "whole");
  EXPECT_EQ(test::ReadFileBytes(To("longer.jpg")), "whole and more");
  EXPECT_EQ(test::ReadFileBytes(To("other.jpg")), "yours");
  EXPECT_EQ(std::filesystem::read_symlink(To("moved")), "target");
}

// Kills the move at random moments, the copies landing on the memory file
// system where nearly all of a move's time is spent copying bytes. After
// every kill each file is whole in the old folder or under its own name in
// the new one, never cut short; once the move has run to its end, each is
// whole in exactly one place: the new folder. Files of the user's that look
// like a move's temporaries stay, and so do temporaries of a process that
// still runs.
TEST_F(FolderMoveAcrossDisks, AMoveKilledAtAnyMomentEndsWithEveryFileWholeInOnePlace) {
  std::mt19937 random(20261215);
  std::map<std::string, std::string> files;
  for (int i = 0; i < 12; ++i) {
    std::string bytes((i % 4 + 1) * 128 * 1024, '\0');
    for (char& byte : bytes) byte = static_cast<char>(random());
    files[(i % 3 ? "sub/" : "") + std::to_string(i) + ".jpg"] = std::move(bytes);
  }
  const std::string from = disk_.Path("old");
  const std::string to = memory_->Path("new");
  const auto makeSource = [&] {
    for (const auto& [name, bytes] : files) disk_.Write("old/" + name, bytes);
  };
  // Names a user may give files of their own, beside the new folder's: near
  // our temporaries' form for a process that is gone (the older form
  // without our mark among them), and that very form for one that runs.
  const std::string gone = std::to_string(test::GonePid());
  const std::string live = std::to_string(getpid());
  const std::vector<std::string> lookalikes = {
      "sub/.1.jpg." + gone + "-1-2.tmp",       "sub/.1.jpg.glx-" + gone + "-1.tmp",
      "sub/.1.jpg.glx-" + gone + "-1-2.tmp~",  ".0.jpg." + live + "-1-2.tmp",
      "sub/.2.jpg.glx-" + live + "-1-2.tmp",   "sub/.2.jpg.Ab12Cd",
      ".0.jpg.tmp",
  };

  // How long a whole move takes here, for the moments to kill it at.
  makeSource();
  const auto start = std::chrono::steady_clock::now();
  MoveFolderContents(from, memory_->Path("timed"), true, true);
  const auto whole = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
  std::filesystem::remove_all(memory_->Path("timed"));
  makeSource();
  for (const std::string& name : lookalikes) memory_->Write("new/" + name, "mine");

  size_t total = 0;
  for (const auto& [name, bytes] : files) total += bytes.size();
  for (int kill = 0; kill < 30; ++kill) {
    // Within the first third of what is left, so that the kills spread over
    // the whole move.
    size_t left = 0;
    for (const auto& [name, bytes] : files)
      if (std::filesystem::exists(from + "/" + name)) left += bytes.size();
    const auto upTo = std::chrono::microseconds(1 + whole.count() * int64_t(left) / int64_t(total) / 3);
    ASSERT_TRUE(test::KillAtRandomMoment([&] { MoveFolderContents(from, to, true, true); }, upTo, random));
    for (const auto& [name, bytes] : files) {
      SCOPED_TRACE("after kill " + std::to_string(kill) + ": " + name);
      const bool moved = std::filesystem::exists(to + "/" + name);
      const std::string found = test::ReadFileBytes((moved ? to : from) + "/" + name);
      ASSERT_TRUE(found == bytes) << (moved ? "cut short under its own name: " : "the original lost: ")
                                  << found.size() << " of " << bytes.size() << " bytes";
    }
  }
  MoveFolderContents(from, to, true, true);

  std::vector<std::string> expected;
  for (const auto& [name, bytes] : files) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(std::filesystem::exists(from + "/" + name));
    EXPECT_TRUE(test::ReadFileBytes(to + "/" + name) == bytes);
    expected.push_back(name);
  }
  for (const std::string& name : lookalikes) {
    EXPECT_EQ(test::ReadFileBytes(to + "/" + name), "mine") << name;
    expected.push_back(name);
  }
  expected.push_back("sub");
  std::vector<std::string> found;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(to))
    found.push_back(std::filesystem::relative(entry.path(), to).string());
  std::sort(expected.begin(), expected.end());
  std::sort(found.begin(), found.end());
  EXPECT_EQ(found, expected);
  EXPECT_FALSE(std::filesystem::exists(from));
}

}  // namespace
}  // namespace glx
