/*
 * Covers CopyFileTo, CopyFileIntoPlace and SetNormalAttributes in a SystemFixture scratch folder,
 * where each test starts with source.txt holding "new". The cases check the flags that forbid or
 * allow replacing a target, the errno left after a failure, and refusals to copy a file onto
 * itself or through a link at the target. They also check that into-place copies keep a replaced
 * file's mode and leave only the two expected names in the folder.
 */
#include "model/system/files/FileCopies.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "SystemFixture.h"
#include "support/FileBytes.h"

namespace glx {
namespace {

class FileCopiesTest : public test::SystemFixture {
 protected:
  FileCopiesTest() { source_ = MakeFile("source.txt", "new"); }
  // The names in the scratch folder, sorted.
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    // directory_iterator gives no fixed order, so the names are sorted before being compared.
    for (const auto& entry : std::filesystem::directory_iterator(root_))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  std::string source_;
};

TEST_F(FileCopiesTest, CopiesKeepOrReplaceAnEarlierFileAsAsked) {
  const struct {
    const char* name;
    bool earlier;
    bool fail_if_exists;
    bool result;
    std::string content;
  } cases[] = {
      {"new file", false, true, true, "new"},
      {"earlier file kept", true, true, false, "earlier"},
      {"earlier file replaced", true, false, true, "new"},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.name);
    const std::string target = root_ + "/target.txt";
    ::unlink(target.c_str());
    // The unlink above clears the previous case's target; any earlier file needed is then made
    // fresh.
    if (each.earlier) MakeFile("target.txt", "earlier");
    // With fail_if_exists set, an existing target makes the copy fail and keep its content.
    // Clearing the flag replaces it.
    EXPECT_EQ(CopyFileTo(source_, target, each.fail_if_exists), each.result);
    EXPECT_EQ(test::ReadFileBytes(target), each.content);
  }
}

TEST_F(FileCopiesTest, AMissingSourceFailsWithItsReason) {
  EXPECT_FALSE(CopyFileTo(root_ + "/missing", root_ + "/target.txt", false));
  // A missing source fails with ENOENT and creates no target.
  EXPECT_EQ(errno, ENOENT);
  EXPECT_FALSE(Exists(root_ + "/target.txt"));
}

TEST_F(FileCopiesTest, ACopyOntoTheSourceItselfLeavesItWhole) {
  const std::string hard_link = root_ + "/hard.txt";
  const std::string soft_link = root_ + "/soft.txt";
  ASSERT_EQ(::link(source_.c_str(), hard_link.c_str()), 0);
  ASSERT_EQ(::symlink(source_.c_str(), soft_link.c_str()), 0);
  // The file itself, a hard link to the same inode and a symlink to it are all refused with
  // EINVAL. The source keeps its bytes, which writing the target would otherwise have cut short.
  for (const std::string& target : {source_, hard_link, soft_link}) {
    SCOPED_TRACE(target);
    EXPECT_FALSE(CopyFileTo(source_, target, false));
    EXPECT_EQ(errno, EINVAL);
    EXPECT_EQ(test::ReadFileBytes(source_), "new");
  }
}

TEST_F(FileCopiesTest, ALinkInTheWayIsNeverWrittenThrough) {
  const std::string elsewhere = MakeFile("elsewhere.txt", "elsewhere");
  const std::string target = root_ + "/link.txt";
  ASSERT_EQ(::symlink(elsewhere.c_str(), target.c_str()), 0);
  // The target path is a symlink to another file. The copy fails, and the linked file keeps its
  // content.
  EXPECT_FALSE(CopyFileTo(source_, target, true));
  EXPECT_EQ(test::ReadFileBytes(elsewhere), "elsewhere");
}

TEST_F(FileCopiesTest, CopiesIntoPlaceReplaceOnlyWhenAskedAndLeaveNoTemporaryFile) {
  const struct {
    const char* name;
    bool earlier;
    bool replace;
    bool result;
    std::string content;
    mode_t mode;
  } cases[] = {
      {"new file", false, false, true, "new", 0644},
      {"earlier file kept", true, false, false, "earlier", 0600},
      {"earlier file replaced, its mode kept", true, true, true, "new", 0600},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.name);
    const std::string target = root_ + "/target.txt";
    ::unlink(target.c_str());
    // 0600 marks an earlier file, so the mode check can tell whether a replaced target kept its
    // own mode.
    if (each.earlier) ::chmod(MakeFile("target.txt", "earlier").c_str(), 0600);
    // Cleared so that an EEXIST seen below can only come from this call.
    errno = 0;
    EXPECT_EQ(CopyFileIntoPlace(source_, target, each.replace), each.result);
    if (!each.result) {
      EXPECT_EQ(errno, EEXIST);
    }
    EXPECT_EQ(test::ReadFileBytes(target), each.content);
    struct stat info {};
    ASSERT_EQ(::stat(target.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, each.mode);
    // Exactly the source and the target remain, so no temporary name is left behind in any case.
    EXPECT_EQ(Entries(), (std::vector<std::string>{"source.txt", "target.txt"}));
  }
  // A missing source fails with ENOENT even when replacing is allowed, and leaves neither a target
  // nor a temporary.
  EXPECT_FALSE(CopyFileIntoPlace(root_ + "/missing", root_ + "/other.txt", true));
  EXPECT_EQ(errno, ENOENT);
  EXPECT_EQ(Entries(), (std::vector<std::string>{"source.txt", "target.txt"}));
}

TEST_F(FileCopiesTest, NormalAttributesMakeAFileWritable) {
  ::chmod(source_.c_str(), 0444);
  SetNormalAttributes(source_);
  SetNormalAttributes(root_ + "/missing");
  struct stat info {};
  ASSERT_EQ(::stat(source_.c_str(), &info), 0);
  // A read-only file becomes 0644. The missing path above is ignored and not created.
  EXPECT_EQ(info.st_mode & 0777, 0644u);
  EXPECT_FALSE(Exists(root_ + "/missing"));
}

}  // namespace
}  // namespace glx
