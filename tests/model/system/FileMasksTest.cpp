/*
 * Checks DeleteFilesByMask on a folder that mixes matching files, a matching folder, a
 * non-matching file and a matching symlink whose target lies outside that folder.
 */
#include "model/system/files/FileMasks.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "SystemFixture.h"

namespace glx {
namespace {

class FileMasksTest : public test::SystemFixture {};

TEST_F(FileMasksTest, DeletesFilesMatchingAnyPatternButNoFoldersOrLinkTargets) {
  std::string target = MakeFile("outside/gbg~kept.jpg");
  MakeFile("exhibit/AUTORUN.INF");
  MakeFile("exhibit/gbg~1.jpg");
  MakeFile("exhibit/gbg~2.gif");
  MakeFile("exhibit/photo.jpg");
  MakeFolder("exhibit/gbg~folder.d");
  ASSERT_EQ(symlink(target.c_str(), Path("exhibit/gbg~link.jpg").c_str()), 0);

  // "autorun.inf" removes "AUTORUN.INF", so matching ignores case.
  DeleteFilesByMask(Path("exhibit"), {"gbg~*.*", "autorun.inf"});

  EXPECT_FALSE(Exists(Path("exhibit/AUTORUN.INF")));
  EXPECT_FALSE(Exists(Path("exhibit/gbg~1.jpg")));
  EXPECT_FALSE(Exists(Path("exhibit/gbg~2.gif")));
  // The link itself goes, but its target outside the folder stays, and so does the folder whose
  // name matches.
  EXPECT_FALSE(Exists(Path("exhibit/gbg~link.jpg")));
  EXPECT_TRUE(Exists(Path("exhibit/photo.jpg")));
  EXPECT_TRUE(Exists(Path("exhibit/gbg~folder.d")));
  EXPECT_TRUE(Exists(target));
  DeleteFilesByMask(Path("missing"), {"*.*"});  // a missing folder is no error
}

}  // namespace
}  // namespace glx
