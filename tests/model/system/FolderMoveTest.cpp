/*
 * Tests MoveFolderContents and the helpers around it on one file system. The moves cover the tree
 * and its dot files, emptied folders and name clashes in the destination. They also cover the
 * sweeping of abandoned temporaries, symlinks and copy mode, in which the fourth argument is
 * false. CheckFolderMove is tested with its table of refusals for paths that coincide or nest,
 * including through a symlink alias, or that hold the open project. PathAfterFolderMove is tested
 * on how a path inside the moved folder maps to the destination.
 */
#include "model/system/files/FolderMove.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <vector>

#include "SystemFixture.h"
#include "support/FileBytes.h"
#include "support/KilledChild.h"

namespace glx {
namespace {

using test::SystemFixture;

class FolderMoveTest : public SystemFixture {};

TEST_F(FolderMoveTest, MovesTheTreeKeepingDotFilesAndTheSourceThatHoldsThem) {
  MakeFile("old/a.jpg", "a");
  MakeFile("old/sub/deeper/b.jpg", "b");
  MakeFile("old/.hidden", "h");
  MakeFile("old/sub/.keep", "k");
  // The destination "new/made" does not yet exist, and the move must create it.
  MoveFolderContents(Path("old"), Path("new/made"), true, true);
  EXPECT_EQ(test::ReadFileBytes(Path("new/made/a.jpg")), "a");
  EXPECT_EQ(test::ReadFileBytes(Path("new/made/sub/deeper/b.jpg")), "b");
  // Dot files are not moved, and their folders stay because they are not empty; only "sub/deeper",
  // emptied by the move, is removed.
  EXPECT_FALSE(Exists(Path("new/made/.hidden")));
  EXPECT_FALSE(Exists(Path("old/a.jpg")));
  EXPECT_FALSE(Exists(Path("old/sub/deeper")));  // emptied, so removed
  EXPECT_TRUE(Exists(Path("old/.hidden")));
  EXPECT_TRUE(Exists(Path("old/sub/.keep")));
}

TEST_F(FolderMoveTest, AnEmptiedSourceIsRemoved) {
  MakeFile("old/a.jpg");
  MoveFolderContents(Path("old"), Path("new"), true, true);
  EXPECT_FALSE(Exists(Path("old")));
}

TEST_F(FolderMoveTest, NamesInTheDestinationAreNeverOverwritten) {
  MakeFile("old/a.jpg", "moved");
  MakeFile("old/b.jpg", "b");
  MakeFile("new/a.jpg", "kept");
  // A name already in the destination yields one failure, naming the source path with EEXIST. Its
  // original stays, and the move goes on with the other files.
  const std::vector<FolderMoveFailure> failures = MoveFolderContents(Path("old"), Path("new"), true, true);
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_EQ(failures[0].path, Path("old/a.jpg"));
  EXPECT_EQ(failures[0].error, EEXIST);
  EXPECT_EQ(test::ReadFileBytes(Path("new/a.jpg")), "kept");
  EXPECT_EQ(test::ReadFileBytes(Path("old/a.jpg")), "moved");
  EXPECT_EQ(test::ReadFileBytes(Path("new/b.jpg")), "b");
}

// A move sweeps each destination folder of the copies that a killed move
// left under our temporary names, and of nothing else: a file of the
// user's whose name merely looks like one (the older form without our
// mark too) stays, as does a copy whose move still runs.
TEST_F(FolderMoveTest, OnlyOurOwnAbandonedTemporariesAreSweptFromTheDestination) {
  const std::string gone = std::to_string(test::GonePid());
  // The swept names follow one form: "." + name + ".glx-" + the pid of a gone process +
  // "-a-b.tmp". The kept names differ in one respect each: no "glx-" mark, pid 1 (a running
  // process), or a trailing "~".
  const std::vector<std::string> kept = {
      ".x." + gone + "-1-2.tmp", "sub/.b.jpg." + gone + "-1-2.tmp", "sub/.b.jpg.glx-1-1-2.tmp",
      ".a.jpg.glx-" + gone + "-1-2.tmp~",
  };
  const std::vector<std::string> swept = {".a.jpg.glx-" + gone + "-1-2.tmp", "sub/.b.jpg.glx-" + gone + "-7-8.tmp"};
  MakeFile("old/a.jpg", "a");
  MakeFile("old/sub/b.jpg", "b");
  for (const std::string& name : kept) MakeFile("new/" + name, "mine");
  for (const std::string& name : swept) MakeFile("new/" + name, "half a copy");
  // An empty failure list means both files moved despite the leftovers in the destination.
  EXPECT_TRUE(MoveFolderContents(Path("old"), Path("new"), true, true).empty());
  for (const std::string& name : kept) EXPECT_EQ(test::ReadFileBytes(Path("new/" + name)), "mine") << name;
  for (const std::string& name : swept) EXPECT_FALSE(Exists(Path("new/" + name))) << name;
  EXPECT_EQ(test::ReadFileBytes(Path("new/sub/b.jpg")), "b");
}

TEST_F(FolderMoveTest, LinksMoveAsLinksAndTheirTargetsStay) {
  MakeFile("elsewhere/target.jpg", "t");
  MakeFolder("old");
  ASSERT_EQ(symlink(Path("elsewhere").c_str(), Path("old/link").c_str()), 0);
  // The link is moved as a link, so nothing from its target appears in the destination.
  MoveFolderContents(Path("old"), Path("new"), true, true);
  EXPECT_TRUE(std::filesystem::is_symlink(Path("new/link")));
  EXPECT_EQ(test::ReadFileBytes(Path("elsewhere/target.jpg")), "t");
  EXPECT_FALSE(Exists(Path("new/target.jpg")));
}

TEST_F(FolderMoveTest, CopyingOverwritesAndLeavesTheSource) {
  MakeFile("old/a.jpg", "new text");
  MakeFile("new/a.jpg", "old text");
  // With the last argument false, the existing destination file is overwritten and the source
  // stays.
  MoveFolderContents(Path("old"), Path("new"), true, false);
  EXPECT_EQ(test::ReadFileBytes(Path("new/a.jpg")), "new text");
  EXPECT_EQ(test::ReadFileBytes(Path("old/a.jpg")), "new text");
}

TEST_F(FolderMoveTest, RefusesMovesThatWouldActOnTheWrongTree) {
  MakeFolder("old/inner");
  MakeFolder("other");
  MakeFile("old/projects/trip.gpf");
  ASSERT_EQ(symlink(Path("old").c_str(), Path("alias").c_str()), 0);
  const std::string none;
  struct Case {
    std::string source, destination, project;
    FolderMoveRefusal refusal;
  } cases[] = {
      {"", Path("other"), none, FolderMoveRefusal::NoSource},
      {"  ", Path("other"), none, FolderMoveRefusal::NoSource},
      {Path("old"), "", none, FolderMoveRefusal::NoDestination},
      {Path("old"), Path("old/"), none, FolderMoveRefusal::SameFolder},
      {Path("old"), Path("alias"), none, FolderMoveRefusal::SameFolder},
      {Path("old"), Path("other/../old"), none, FolderMoveRefusal::SameFolder},
      {Path("old"), Path("old/inner"), none, FolderMoveRefusal::Nested},
      {Path("old"), Path("old/not/yet"), none, FolderMoveRefusal::Nested},
      {Path("old/inner"), Path("old"), none, FolderMoveRefusal::Nested},
      {Path("old"), Path("alias/inner"), none, FolderMoveRefusal::Nested},
      {Path("old"), Path("other"), Path("old/projects/trip.gpf"), FolderMoveRefusal::HoldsProject},
      {Path("old"), Path("other"), Path("alias/projects/trip.gpf"), FolderMoveRefusal::HoldsProject},
      {Path("old"), Path("other"), Path("other/x.gpf"), FolderMoveRefusal::None},
      {Path("old"), Path("old2"), none, FolderMoveRefusal::None},
  };
  // A blank source counts as missing. Same-folder cases are caught after a trailing slash, a
  // symlink alias and "..". Nesting is refused either way, even through an alias or into a folder
  // that does not yet exist. A project file inside the source, reached directly or by alias,
  // blocks the move.
  for (const Case& c : cases)
    EXPECT_EQ(CheckFolderMove(c.source, c.destination, c.project), c.refusal)
        << c.source << " -> " << c.destination << " with " << c.project;
}

TEST_F(FolderMoveTest, APathInsideTheMovedFolderIsFollowedToItsNewPlace) {
  MakeFile("old/projects/trip.gpf");
  MakeFolder("other");
  ASSERT_EQ(symlink(Path("old").c_str(), Path("alias").c_str()), 0);
  const struct {
    std::string path, expected;
  } cases[] = {
      {Path("old/projects/trip.gpf"), Path("new/projects/trip.gpf")},
      {Path("alias/projects/trip.gpf"), Path("new/projects/trip.gpf")},
      {Path("old/gone.gpf"), Path("new/gone.gpf")},
      {Path("old"), ""},
      {Path("old2/trip.gpf"), ""},
      {Path("other/trip.gpf"), ""},
      {"", ""},
  };
  // Paths under the source, given directly, through an alias or not existing, map to the
  // destination. The folder itself, a sibling sharing its prefix ("old2"), an outside path and the
  // empty path give empty text.
  for (const auto& c : cases) EXPECT_EQ(PathAfterFolderMove(c.path, Path("old"), Path("new")), c.expected) << c.path;
}

}  // namespace
}  // namespace glx
