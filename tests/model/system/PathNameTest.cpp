/*
 * Tests CPathName, which splits a path into drive, folder, name and extension, replaces one part
 * at a time, and answers questions about the path. These include whether a name is valid, whether
 * the path is a drive root, and whether it lies inside a given or a system folder. Splitting looks
 * at the disk: an existing folder gains a trailing slash, while a missing path with one loses it
 * and is read as a name. CheckFolderPath and IsInSystemFolder are checked alongside.
 */
#include "model/system/files/PathName.h"

#include <gtest/gtest.h>

#include "SystemFixture.h"
#include "model/system/files/SystemFolders.h"

namespace glx {
namespace {

class PathNameTest : public test::SystemFixture {};

TEST_F(PathNameTest, SplitsPaths) {
  MakeFolder("a/b");
  MakeFile("a/photo.jpg");
  struct Case {
    std::string path;
    std::string full, folder, name, extension;
    bool exists, is_folder;
  } cases[] = {
      // An existing folder gains its trailing slash, so it has no name.
      {Path("a/b"), Path("a/b/"), Path("a/b/"), "", "", true, true},
      {Path("a/b/"), Path("a/b/"), Path("a/b/"), "", "", true, true},
      {Path("a/photo.jpg"), Path("a/photo.jpg"), Path("a/"), "photo", ".jpg", true, false},
      {Path("a/new.tar.gz"), Path("a/new.tar.gz"), Path("a/"), "new.tar", ".gz", false, false},
      {Path("a/missing/"), Path("a/missing"), Path("a/"), "missing", "", false, false},
      {"/", "/", "/", "", "", true, true},
      {"/x.jpg", "/x.jpg", "/", "x", ".jpg", false, false},
      {"photo", "photo", "", "photo", "", false, false},
  };
  // Drive is always empty here and DriveAndFolder equals Folder. Only the last dot part is the
  // extension, so 'new.tar.gz' splits into 'new.tar' and '.gz'. PathLength is the size of the full
  // path.
  for (const Case& c : cases) {
    CPathName path(c.path);
    SCOPED_TRACE(c.path);
    EXPECT_EQ(path.FullPath(), c.full);
    EXPECT_EQ(path.Drive(), "");
    EXPECT_EQ(path.Folder(), c.folder);
    EXPECT_EQ(path.DriveAndFolder(), c.folder);
    EXPECT_EQ(path.Name(), c.name);
    EXPECT_EQ(path.Extension(), c.extension);
    EXPECT_EQ(path.NameAndExtension(), c.name + c.extension);
    EXPECT_EQ(path.PathLength(), static_cast<int>(c.full.size()));
    EXPECT_EQ(path.Exists(), c.exists);
    EXPECT_EQ(path.IsFolder(), c.is_folder);
  }
  // A path's drive type matches that of the scratch root.
  EXPECT_EQ(CPathName(Path("a")).DriveType(), GetDriveType(root_));
}

TEST_F(PathNameTest, ReplacesOnePart) {
  MakeFolder("other");
  CPathName path(Path("a/photo.jpg"));
  // Each setter replaces only its own part: the extension, then the name, then the folder, then
  // name and extension together.
  path.SetExtension(".png");
  EXPECT_EQ(path.FullPath(), Path("a/photo.png"));
  path.SetName("view");
  EXPECT_EQ(path.FullPath(), Path("a/view.png"));
  path.SetFolder(Path("other"));
  EXPECT_EQ(path.FullPath(), Path("other/view.png"));
  path.SetFileName("x.gif");
  EXPECT_EQ(path.FullPath(), Path("other/x.gif"));
  // For a file directly under the root, renaming keeps the single leading slash.
  CPathName root_file("/x.jpg");
  root_file.SetName("y");
  EXPECT_EQ(root_file.FullPath(), "/y.jpg");
}

TEST_F(PathNameTest, Tests) {
  struct Case {
    const char* name;
    bool valid;
  } names[] = {{"a.jpg", true}, {"a*b.jpg", true}, {"a:b.jpg", false}, {"a|b", false},
               {"a<b", false},   {"a>b", false},    {"a\"b", false}};
  // '*' passes, but ':', '|', '<', '>' and '"' make a name invalid.
  for (const Case& c : names)
    EXPECT_EQ(CPathName(Path(c.name)).IsValidFileName(), c.valid) << c.name;

  EXPECT_TRUE(CPathName("/").IsDriveRoot());
  EXPECT_FALSE(CPathName("/x").IsDriveRoot());

  MakeFolder("a/b");
  MakeFile("a/file");
  CPathName folder(Path("a/b"));
  // A folder counts as inside itself but not inside its parent. An empty folder matches nothing,
  // and a file given a trailing slash is not inside that file.
  EXPECT_TRUE(folder.IsInsideFolder(Path("a/b")));
  EXPECT_FALSE(folder.IsInsideFolder(Path("a")));
  EXPECT_FALSE(folder.IsInsideFolder(""));
  EXPECT_FALSE(CPathName(Path("a/file/")).IsInsideFolder(Path("a/file")));

  // '/usr' and '/etc/' count, with or without a trailing slash; a folder in the scratch tree does
  // not.
  EXPECT_TRUE(CPathName("/usr").IsInWindowsFolder());
  EXPECT_TRUE(CPathName("/etc/").IsInWindowsFolder());
  EXPECT_FALSE(folder.IsInWindowsFolder());
}

TEST_F(PathNameTest, CreateFoldersMakesEveryMissingParent) {
  CPathName path(Path("x/y/z/"));
  EXPECT_TRUE(path.CreateFolders());
  EXPECT_TRUE(CPathName(Path("x/y/z")).IsFolder());
  MakeFile("file");
  // The static form fails when a file blocks the path.
  EXPECT_FALSE(CPathName::CreateFolders(Path("file/sub")));
}

TEST_F(PathNameTest, CheckFolderPath) {
  MakeFolder("ordinary");
  std::string file = MakeFile("file");
  struct Case {
    std::string path;
    int checks;
    int code;
  } cases[] = {
      {"/", 7, 4},
      {"/", 3, 0},
      {"/usr", 3, 3},
      {"/usr/", 7, 3},
      {"/etc", 7, 3},
      {Path("ordinary"), 7, 0},
      {Path("ordinary/"), 3, 0},
      {file, 3, 2},
      {Path("missing"), 3, 1},
  };
  // The mask decides which checks run. '/' gives 4 under mask 7 but 0 under mask 3, while '/usr'
  // gives 3 under both, a file gives 2 and a missing path 1.
  for (const Case& c : cases)
    EXPECT_EQ(CheckFolderPath(c.path, c.checks), c.code) << c.path << " checks " << c.checks;
  EXPECT_TRUE(IsInSystemFolder("/usr/share/x"));
  EXPECT_TRUE(IsInSystemFolder("/lib64"));
  // Matching is by whole components from the root, so '/home/usr' and '/usrlocal' are not system
  // folders.
  EXPECT_FALSE(IsInSystemFolder("/home/usr"));
  EXPECT_FALSE(IsInSystemFolder("/usrlocal"));
}

}  // namespace
}  // namespace glx
