#include "model/imaging/files/ReplacingFile.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <filesystem>
#include <string>

#include "ImageFixtures.h"
#include "platform/io/FileDescriptor.h"
#include "support/FileBytes.h"

namespace glx {
namespace {

using test::ScratchFolder;

bool WriteText(ReplacingFile& file, const std::string& text) {
  return std::fputs(text.c_str(), file.Stream()) >= 0;
}

// Writes text towards target and drops the writer before its commit.
void DropUncommitted(const std::string& target, const std::string& text) {
  ReplacingFile dropped(target);
  ASSERT_TRUE(dropped.Open());
  ASSERT_TRUE(WriteText(dropped, text));
}

// A new file is the target, with the permissions the umask gives, and
// nothing else is left in the folder; one dropped before it is complete
// leaves the folder as it was, whether or not the target existed.
TEST(ReplacingFile, NewTargetsAppearWholeOrNotAtAll) {
  ScratchFolder folder;
  const std::string target = folder.Path("new.jpg");
  DropUncommitted(target, "half");
  EXPECT_EQ(test::EntryCount(folder.path()), 0u);

  const mode_t mask = umask(022);
  ReplacingFile file(target);
  ASSERT_TRUE(file.Open());
  ASSERT_TRUE(WriteText(file, "whole"));
  ASSERT_TRUE(file.Commit());
  umask(mask);
  EXPECT_EQ(test::ReadFileBytes(target), "whole");
  struct stat info {};
  ASSERT_EQ(stat(target.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0644u);
  EXPECT_EQ(test::EntryCount(folder.path()), 1u);

  DropUncommitted(target, "other");
  EXPECT_EQ(test::ReadFileBytes(target), "whole");
  EXPECT_EQ(test::EntryCount(folder.path()), 1u);
}

// A target made by someone else while the new file was written is
// replaced, as one that was there from the start.
TEST(ReplacingFile, ATargetThatAppearsMeanwhileIsReplaced) {
  ScratchFolder folder;
  const std::string target = folder.Path("late.jpg");
  ReplacingFile file(target);
  ASSERT_TRUE(file.Open());
  ASSERT_TRUE(WriteText(file, "ours"));
  {
    ReplacingFile other(target);
    ASSERT_TRUE(other.Open());
    ASSERT_TRUE(WriteText(other, "theirs"));
    ASSERT_TRUE(other.Commit());
  }
  ASSERT_TRUE(file.Commit());
  EXPECT_EQ(test::ReadFileBytes(target), "ours");
  EXPECT_EQ(test::EntryCount(folder.path()), 1u);
}

// Named by path (the user's originals) a link at the target is followed and
// survives; named in an open folder (a build's output) the link itself is
// replaced and what it pointed to is kept, as is a replaced file's mode
// with the owner's right to write added. A name at the file-name limit
// still gets a temporary name beside it.
TEST(ReplacingFile, ALinkIsFollowedByPathAndReplacedByName) {
  ScratchFolder folder;
  const std::string pointed = folder.Path("original.jpg");
  const std::string link = folder.Path("link.jpg");
  test::WriteBytes(pointed, {'o'});
  std::filesystem::create_symlink(pointed, link);
  const auto replace = [](ReplacingFile& file, const std::string& text) {
    return file.Open() && file.Write(text.data(), text.size()) && file.Commit();
  };
  ReplacingFile byPath(link);
  ASSERT_TRUE(replace(byPath, "turned"));
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(test::ReadFileBytes(pointed), "turned");

  const std::string kept = folder.Path("kept.jpg");
  test::WriteBytes(kept, {'k'});
  ASSERT_EQ(chmod(kept.c_str(), 0444), 0);
  const std::string longest(255, 'n');
  const std::string dir = std::filesystem::path(pointed).parent_path().string();
  for (const std::string name : {"link.jpg", "kept.jpg", longest.c_str()}) {
    ReplacingFile byName(FileDescriptor(open(dir.c_str(), O_PATH | O_DIRECTORY)), name);
    ASSERT_TRUE(replace(byName, "output " + name.substr(0, 4))) << name;
  }
  EXPECT_FALSE(std::filesystem::is_symlink(link));
  EXPECT_EQ(test::ReadFileBytes(link), "output link");
  EXPECT_EQ(test::ReadFileBytes(pointed), "turned");
  struct stat info {};
  ASSERT_EQ(stat(kept.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0644u);
  EXPECT_EQ(test::ReadFileBytes(folder.Path(longest)), "output nnnn");
  EXPECT_EQ(test::EntryCount(folder.path()), 4u);
}

// A file that cannot be made, whichever way it is tried, leaves its
// reason in errno for the caller once it is gone, and nothing behind. No
// descriptor can be opened here, the one reason root meets too.
TEST(ReplacingFile, AFileThatCannotBeMadeKeepsItsReasonOnceGone) {
  ScratchFolder folder;
  {
    ReplacingFile file(folder.Path("new.jpg"));
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &old), 0);
    const int lowestFree = dup(0);
    ASSERT_GE(lowestFree, 0);
    close(lowestFree);
    rlimit none = old;
    none.rlim_cur = rlim_t(lowestFree);
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &none), 0);
    const bool opened = file.Open();
    setrlimit(RLIMIT_NOFILE, &old);
    EXPECT_FALSE(opened);
  }
  EXPECT_EQ(errno, EMFILE);
  EXPECT_EQ(test::EntryCount(folder.path()), 0u);
}

}  // namespace
}  // namespace glx
