/*
 * Checks that FileExists is true for a regular file and for a symlink to one, and false for a
 * dangling link, a missing path, a folder and the empty string.
 */
#include "model/system/files/FileExists.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "SystemFixture.h"

namespace glx {
namespace {

using FileExistsTest = test::SystemFixture;

TEST_F(FileExistsTest, OnlyRegularFilesCount) {
  MakeFile("photo.jpg");
  ASSERT_EQ(::symlink(Path("photo.jpg").c_str(), Path("link.jpg").c_str()), 0);
  ASSERT_EQ(::symlink(Path("gone.jpg").c_str(), Path("dangling.jpg").c_str()), 0);
  const struct {
    std::string path;
    bool exists;
  } cases[] = {
      {Path("photo.jpg"), true},     {Path("link.jpg"), true}, {Path("dangling.jpg"), false},
      {Path("missing.jpg"), false}, {root_, false},           {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(FileExists(c.path), c.exists) << c.path;
}

}  // namespace
}  // namespace glx
