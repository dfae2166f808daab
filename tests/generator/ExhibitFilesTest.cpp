#include "generator/pages/ExhibitFiles.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>

#include "GeneratorFixture.h"
#include "model/project/tree/NodeData.h"
#include "support/FileBytes.h"

namespace glx {
namespace {

namespace fs = std::filesystem;

// The exhibit folder is reached through a link of the user's own; below it
// a folder "linked" points outside, to a folder holding a file.
class ExhibitFilesTest : public test::GeneratorFixture {
 protected:
  ExhibitFilesTest() {
    fs::create_directories(Path("outside/a"));
    MakeFile(Path("outside/a/x.jpg"), "outside");
    fs::create_symlink(Path("outside"), InExhibit("linked"));
    fs::create_symlink(Exhibit(), Path("through"));
    SetExhibitRoot(Path("through"));
  }
  ~ExhibitFilesTest() override { SetExhibitRoot(""); }

  std::string Through(const std::string& relative) const { return Path("through/" + relative); }
};

TEST_F(ExhibitFilesTest, FoldersBelowTheExhibitFolderAreMadeAndEnteredWithoutLinks) {
  EXPECT_TRUE(MakeExhibitFolder(Through("sub/deeper")));
  EXPECT_TRUE(fs::is_directory(InExhibit("sub/deeper")));
  for (bool create : {false, true}) {
    errno = 0;
    EXPECT_FALSE(OpenExhibitFolder(Through("linked/a"), create).valid());
    EXPECT_EQ(errno, ELOOP);
    EXPECT_FALSE(OpenExhibitFolder(Through("linked/new"), create).valid());
  }
  EXPECT_FALSE(Exists(Path("outside/new")));
  EXPECT_FALSE(WriteExhibitFile(Through("linked/a/x.jpg"), "in", 2));
  EXPECT_FALSE(OpenExhibitFolder(Through("sub/../linked"), false).valid());
  EXPECT_EQ(test::ReadFileBytes(Path("outside/a/x.jpg")), "outside");
}

// Held folders are entered as any other; one that cannot be entered is
// not held, so the file after it finds the folder made meanwhile.
TEST_F(ExhibitFilesTest, HeldFoldersAreEnteredWithoutLinksAndAMissingOneIsTriedAgain) {
  ExhibitFolders held;
  errno = 0;
  EXPECT_FALSE(WriteExhibitFile(Through("linked/a/x.jpg"), "in", 2, &held));
  EXPECT_EQ(errno, ELOOP);
  EXPECT_FALSE(CopyIntoExhibit(Path("outside/a/x.jpg"), Through("linked/a/y.jpg"), false, &held));
  EXPECT_EQ(test::ReadFileBytes(Path("outside/a/x.jpg")), "outside");
  EXPECT_FALSE(Exists(Path("outside/a/y.jpg")));

  errno = 0;
  EXPECT_FALSE(WriteExhibitFile(Through("later/1.jpg"), "1", 1, &held));
  EXPECT_EQ(errno, ENOENT);
  ASSERT_TRUE(MakeExhibitFolder(Through("later")));
  EXPECT_TRUE(WriteExhibitFile(Through("later/1.jpg"), "1", 1, &held));
  EXPECT_TRUE(WriteExhibitFile(Through("later/2.jpg"), "2", 1, &held));
  EXPECT_TRUE(CopyIntoExhibit(InExhibit("later/1.jpg"), Through("later/3.jpg"), false, &held));
  EXPECT_EQ(test::ReadFileBytes(InExhibit("later/2.jpg")), "2");
  EXPECT_EQ(test::ReadFileBytes(InExhibit("later/3.jpg")), "1");
}

TEST_F(ExhibitFilesTest, DeletingAFolderTreeNeverReachesThroughALink) {
  EXPECT_FALSE(DeleteExhibitFolderTree(Through("linked/a")));
  EXPECT_TRUE(DeleteExhibitFolderTree(Through("missing/a")));
  EXPECT_TRUE(fs::exists(Path("outside/a/x.jpg")));
  EXPECT_TRUE(DeleteExhibitFolderTree(Through("linked")));
  EXPECT_FALSE(Exists(InExhibit("linked")));
  EXPECT_TRUE(fs::exists(Path("outside/a/x.jpg")));
  MakeFile(InExhibit("sub/deeper/y.jpg"), "y");
  EXPECT_TRUE(DeleteExhibitFolderTree(Through("sub")));
  EXPECT_FALSE(Exists(InExhibit("sub")));
}

// A copy that keeps an earlier one keeps a file, never a link; the copy
// takes the source's permissions (the counter script must stay runnable).
TEST_F(ExhibitFilesTest, ACopyKeepsAnEarlierFileButNotALink) {
  const std::string script = MakeFile(Path("script.pl"), "script");
  ASSERT_EQ(::chmod(script.c_str(), 0755), 0);
  MakeFile(InExhibit("kept.pl"), "earlier");
  fs::create_symlink(Path("outside/a/x.jpg"), InExhibit("planted.pl"));
  errno = 0;
  EXPECT_FALSE(CopyIntoExhibit(script, Through("kept.pl"), true));
  EXPECT_EQ(errno, EEXIST);
  EXPECT_EQ(test::ReadFileBytes(InExhibit("kept.pl")), "earlier");
  for (const char* name : {"planted.pl", "new.pl"}) {
    ASSERT_TRUE(CopyIntoExhibit(script, Through(name), true)) << name;
    EXPECT_FALSE(fs::is_symlink(InExhibit(name)));
    EXPECT_EQ(test::ReadFileBytes(InExhibit(name)), "script");
    EXPECT_EQ(fs::status(InExhibit(name)).permissions() & fs::perms::owner_exec, fs::perms::owner_exec);
  }
  EXPECT_EQ(test::ReadFileBytes(Path("outside/a/x.jpg")), "outside");
}

// A source that is a named pipe (a background image picked as one) is
// refused at once rather than waited on for a writer that never comes.
TEST_F(ExhibitFilesTest, ACopyFromANamedPipeFailsWithoutWaiting) {
  const std::string pipe = Path("sky.jpg");
  ASSERT_EQ(mkfifo(pipe.c_str(), 0644), 0);
  EXPECT_FALSE(CopyIntoExhibit(pipe, Through("gbg~sky.jpg"), true));
  EXPECT_FALSE(fs::exists(InExhibit("gbg~sky.jpg")));
}

}  // namespace
}  // namespace glx
