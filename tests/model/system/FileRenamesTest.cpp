/*
 * Tests RenameFile and LowerCaseNames in a scratch folder. host_ records any message boxes so the
 * tests can check how failures are reported. Rename never replaces an existing name; it shows one
 * exclamation box naming the source instead. Lower-casing walks the tree without following
 * symlinks and skips dot files. It leaves a name as it is when its lower-case form is already
 * taken. Its two flags choose recursion and whether the given folder itself is renamed.
 */
#include "model/system/files/FileRenames.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "SystemFixture.h"
#include "model/message/Message.h"
#include "support/FileBytes.h"

namespace glx {
namespace {

class FileRenamesTest : public test::SystemFixture {
 protected:
  // Each test first points CMessage at the program's message file, and the rename failure boxes
  // below are checked against host_.
  FileRenamesTest() { CMessage::SetMessageFile(GLX_PROGRAM_DIR "/messages.cst"); }
};

TEST_F(FileRenamesTest, RenameNeverReplacesAnExistingFile) {
  std::string from = MakeFile("a.jpg", "first");
  std::string to = MakeFile("b.jpg", "second");
  EXPECT_FALSE(RenameFile(from, to));
  EXPECT_EQ(test::ReadFileBytes(from), "first");
  EXPECT_EQ(test::ReadFileBytes(to), "second");
  ASSERT_EQ(host_.Boxes().size(), 1u);
  EXPECT_EQ(host_.Boxes()[0].style, MsgBox::kIconExclamation);
  // The box text must include the source path.
  EXPECT_NE(host_.Boxes()[0].text.find(from), std::string::npos);

  EXPECT_TRUE(RenameFile(from, Path("c.jpg")));
  EXPECT_EQ(test::ReadFileBytes(Path("c.jpg")), "first");
  EXPECT_FALSE(Exists(from));
}

TEST_F(FileRenamesTest, LowerCaseNamesKeepsEveryFile) {
  std::string top = MakeFolder("Top");
  MakeFile("Top/A.jpg", "upper");
  MakeFile("Top/a.jpg", "lower");
  MakeFile("Top/Sub/B.JPG");
  MakeFile("Top/Sub/Deeper/C.Jpg");
  MakeFile("Top/.Hidden");
  MakeFile("Elsewhere/OUT.jpg");
  ASSERT_EQ(symlink(Path("Elsewhere").c_str(), Path("Top/Link").c_str()), 0);

  // Recursive, and the given folder is renamed too, which is why the paths below start with "top".
  LowerCaseNames(top, true, false);

  // "a.jpg" is already taken, so "A.jpg" keeps its name; this clash is the single box counted at
  // the end.
  EXPECT_EQ(test::ReadFileBytes(Path("top/A.jpg")), "upper");  // its lower-case name was taken
  EXPECT_EQ(test::ReadFileBytes(Path("top/a.jpg")), "lower");
  EXPECT_TRUE(Exists(Path("top/sub/b.jpg")));
  EXPECT_TRUE(Exists(Path("top/sub/deeper/c.jpg")));
  EXPECT_TRUE(Exists(Path("top/.Hidden")));
  EXPECT_TRUE(Exists(Path("top/link")));
  EXPECT_TRUE(Exists(Path("Elsewhere/OUT.jpg")));  // the link was not followed
  EXPECT_EQ(host_.Boxes().size(), 1u);
}

TEST_F(FileRenamesTest, LowerCaseNamesWithoutRecursionOrTheFolderItself) {
  std::string top = MakeFolder("Top");
  MakeFile("Top/Sub/B.JPG");
  // No recursion, and the folder keeps its own name. The trailing slash is accepted, and only the
  // direct child Sub is lower-cased.
  LowerCaseNames(top + "/", false, true);
  EXPECT_TRUE(Exists(Path("Top/sub/B.JPG")));
}

}  // namespace
}  // namespace glx
