/*
 * Exercises the folder helpers on a scratch tree. FolderExists tests for a folder,
 * CreateFolderTree and CreateFolder build missing folders, and DeleteFolderTree empties a folder
 * and then removes it. Creation failures are reported as 'System Error' boxes that the fixture's
 * host captures. Deletion is checked against read-only entries, locked folders, symbolic links and
 * a cancel callback.
 */
#include "model/system/files/Folders.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "SystemFixture.h"

namespace glx {
namespace {

class FoldersTest : public test::SystemFixture {};

TEST_F(FoldersTest, FolderExists) {
  MakeFolder("a");
  std::string file = MakeFile("file");
  EXPECT_TRUE(FolderExists(Path("a")));
  EXPECT_TRUE(FolderExists(Path("a/")));
  // Surrounding spaces are ignored and a trailing slash is accepted.
  EXPECT_TRUE(FolderExists("  " + Path("a/") + " "));
  EXPECT_TRUE(FolderExists("/"));
  EXPECT_FALSE(FolderExists(file));
  EXPECT_FALSE(FolderExists(Path("missing")));
}

TEST_F(FoldersTest, CreateFolderTreeMakesMissingParents) {
  MakeFolder("a");
  EXPECT_TRUE(CreateFolderTree(Path("a/b/c")));
  EXPECT_TRUE(FolderExists(Path("a/b/c")));
  // Calling it again on a tree that already exists still succeeds.
  EXPECT_TRUE(CreateFolderTree(Path("a/b/c")));  // already there
  EXPECT_TRUE(host_.Boxes().empty());
}

TEST_F(FoldersTest, CreateFolderTreeReportsEachFailureInASystemErrorBox) {
  MakeFile("file");
  EXPECT_FALSE(CreateFolderTree(Path("file/sub/deeper")));
  auto boxes = host_.Boxes();
  // A file where a folder should be is a failure too: one box for it, one
  // for each folder that then cannot be made inside it.
  ASSERT_EQ(boxes.size(), 3u);
  for (const auto& box : boxes) {
    EXPECT_EQ(box.caption, "System Error");
    EXPECT_EQ(box.style, MsgBox::kIconStop);
    EXPECT_EQ(box.owner, nullptr);
    EXPECT_FALSE(box.text.empty());
  }
  // A plain file at the requested path itself also counts as a failure.
  EXPECT_FALSE(CreateFolderTree(Path("file")));
}

TEST_F(FoldersTest, CreateFolderLowerCasesOnlyBelowTheGivenFolder) {
  std::string exhibit = MakeFolder("My Exhibit");
  // Only components below the given folder are lower-cased, and only A to Z: 'Sub/ÄB' becomes
  // 'sub/Äb', while 'My Exhibit' keeps its case.
  EXPECT_TRUE(CreateFolder(exhibit + "/Sub/ÄB", true, exhibit));
  EXPECT_TRUE(FolderExists(exhibit + "/sub/Äb"));
  EXPECT_TRUE(CreateFolder(exhibit + "/Keep", false, exhibit));
  EXPECT_TRUE(FolderExists(exhibit + "/Keep"));
}

TEST_F(FoldersTest, DeleteFolderTreeRemovesEverythingInsideButNotLinkTargets) {
  std::string outside = MakeFolder("outside");
  std::string kept = MakeFile("outside/kept.jpg");
  std::string tree = MakeFolder("tree");
  std::string read_only = MakeFile("tree/read-only.jpg");
  // The read-only file, the hidden folder and the folder without write permission must all be
  // removed, and the two links must go without touching what they point at.
  chmod(read_only.c_str(), 0444);
  MakeFile("tree/.hidden/inside.txt");
  MakeFile("tree/locked/inside.txt");
  chmod(Path("tree/locked").c_str(), 0500);
  ASSERT_EQ(symlink(outside.c_str(), Path("tree/link").c_str()), 0);
  ASSERT_EQ(symlink(kept.c_str(), Path("tree/.hidden/file-link").c_str()), 0);

  EXPECT_TRUE(DeleteFolderTree(tree));
  EXPECT_FALSE(Exists(tree));
  EXPECT_TRUE(Exists(kept));
  EXPECT_TRUE(FolderExists(outside));
}

TEST_F(FoldersTest, DeleteFolderTreeOfALinkRemovesOnlyTheLink) {
  std::string target = MakeFolder("target");
  MakeFile("target/kept.jpg");
  ASSERT_EQ(symlink(target.c_str(), Path("link").c_str()), 0);
  // Even with a trailing slash on the link, only the link is removed.
  EXPECT_TRUE(DeleteFolderTree(Path("link/")));
  EXPECT_FALSE(Exists(Path("link")));
  EXPECT_TRUE(Exists(Path("target/kept.jpg")));
}

TEST_F(FoldersTest, DeleteFolderTreeStopsWhenCancelled) {
  std::string tree = MakeFolder("tree");
  for (const char* name : {"1", "2", "3"}) MakeFile(std::string("tree/") + name);
  int asked = 0;
  // The callback is asked before each entry. With three files, the first answer lets one file go
  // and the second stops, which leaves two.
  EXPECT_FALSE(DeleteFolderTree(tree, [&] { return ++asked == 2; }));
  EXPECT_EQ(asked, 2);
  EXPECT_TRUE(FolderExists(tree));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(tree), {}), 2);
  // A request that arrives after the last entry still keeps the folder.
  asked = 0;
  // Two files remain now. Answers one and two let both go, and the third, asked before the folder
  // itself, stops, so the empty folder stays.
  EXPECT_FALSE(DeleteFolderTree(tree, [&] { return ++asked == 3; }));
  EXPECT_TRUE(FolderExists(tree));
}

TEST_F(FoldersTest, DeleteFolderTreeRefusesWhatIsNoFolder) {
  std::string file = MakeFile("file");
  EXPECT_FALSE(DeleteFolderTree(file));
  EXPECT_TRUE(Exists(file));
  EXPECT_FALSE(DeleteFolderTree(Path("missing")));
  // A path ending in '/.' names the scratch root itself, yet it is refused, as are a file, a
  // missing path and an empty string.
  EXPECT_FALSE(DeleteFolderTree(root_ + "/."));
  EXPECT_FALSE(DeleteFolderTree(""));
  EXPECT_TRUE(Exists(file));
}

}  // namespace
}  // namespace glx
