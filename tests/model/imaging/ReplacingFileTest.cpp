#include "model/imaging/ReplacingFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "ImageFixtures.h"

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

std::string ReadText(const std::string& path) {
  const std::vector<uint8_t> bytes = test::ReadBytes(path);
  return std::string(bytes.begin(), bytes.end());
}

// A new file is the target, with the permissions the umask gives, and
// nothing else is left in the folder; one dropped before it is complete
// leaves the folder as it was, whether or not the target existed.
TEST(ReplacingFile, NewTargetsAppearWholeOrNotAtAll) {
  ScratchFolder folder;
  const std::string target = folder.File("new.jpg");
  DropUncommitted(target, "half");
  EXPECT_EQ(folder.EntryCount(), 0u);

  const mode_t mask = umask(022);
  ReplacingFile file(target);
  ASSERT_TRUE(file.Open());
  ASSERT_TRUE(WriteText(file, "whole"));
  ASSERT_TRUE(file.Commit());
  umask(mask);
  EXPECT_EQ(ReadText(target), "whole");
  struct stat info {};
  ASSERT_EQ(stat(target.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0644u);
  EXPECT_EQ(folder.EntryCount(), 1u);

  DropUncommitted(target, "other");
  EXPECT_EQ(ReadText(target), "whole");
  EXPECT_EQ(folder.EntryCount(), 1u);
}

// A target made by someone else while the new file was written is
// replaced, as one that was there from the start.
TEST(ReplacingFile, ATargetThatAppearsMeanwhileIsReplaced) {
  ScratchFolder folder;
  const std::string target = folder.File("late.jpg");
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
  EXPECT_EQ(ReadText(target), "ours");
  EXPECT_EQ(folder.EntryCount(), 1u);
}

}  // namespace
}  // namespace glx
