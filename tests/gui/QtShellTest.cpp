/*
 * Tests QtShell: how targets become URLs, opening through QDesktopServices, and moving files to
 * the freedesktop trash. UrlRecorder takes over the schemes a test opens, so no real application
 * starts, and it keeps each URL handed over for comparison. PrivateHome points the XDG data folder
 * into a scratch tree, so the trash lands in its data/Trash.
 */
#include "gui/services/QtShell.h"

#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "PrivateHome.h"
#include "UrlRecorder.h"
#include "platform/io/SystemError.h"
#include "support/FileBytes.h"

namespace glx {
namespace {

// An address with a scheme keeps it, with spaces encoded. An absolute path becomes a file URL, and
// the colon in /tmp/a:b.htm stays part of the path instead of being read as a scheme.
TEST(QtShell, TargetsBecomeAddressesOrLocalFiles) {
  const struct {
    const char* target;
    const char* url;
  } kCases[] = {
      {"https://example.org/a b", "https://example.org/a%20b"},
      {"mailto:someone@example.org", "mailto:someone@example.org"},
      {"/home/me/My Exhibits/exhibit.htm", "file:///home/me/My%20Exhibits/exhibit.htm"},
      {"/tmp/a:b.htm", "file:///tmp/a:b.htm"},
  };
  for (const auto& test : kCases)
    EXPECT_EQ(ShellUrl(test.target).toString(QUrl::FullyEncoded).toStdString(), test.url) << test.target;
}

TEST(QtShell, OpensThroughTheDesktopAndReportsAMissingFile) {
  test::PrivateHome home;
  home.Write("home/exhibit.htm", "<html></html>");
  test::UrlRecorder desktop({"file", "https"});
  QtShell shell;
  std::string error;
  EXPECT_TRUE(shell.Open(home.Path("home/exhibit.htm"), error));
  EXPECT_TRUE(shell.Open("https://example.org/", error));
  // The missing file never reaches the desktop, which is why only two URLs are recorded. The error
  // text is the system's message for ENOENT.
  EXPECT_FALSE(shell.Open(home.Path("home/missing.htm"), error));
  EXPECT_EQ(error, FormatSystemError(ENOENT));
  ASSERT_EQ(desktop.opened.size(), 2u);
  EXPECT_EQ(desktop.opened[0], QUrl::fromLocalFile(home.QPath("home/exhibit.htm")));
  EXPECT_EQ(desktop.opened[1], QUrl("https://example.org/"));
}

TEST(QtShell, MovesFilesAndFoldersToTheUsersTrash) {
  test::PrivateHome home;
  home.Write("home/old/gtn~a.jpg", "x");
  home.Write("home/old/sub/page.htm", "y");
  QtShell shell;
  // A folder is trashed whole: its contents go under files/, and a .trashinfo named after the
  // trashed entry goes under info/.
  EXPECT_TRUE(shell.MoveToTrash({home.Path("home/old/gtn~a.jpg"), home.Path("home/old/sub")}, nullptr));
  EXPECT_FALSE(QFile::exists(home.QPath("home/old/gtn~a.jpg")));
  EXPECT_FALSE(QFile::exists(home.QPath("home/old/sub")));
  EXPECT_TRUE(QFile::exists(home.QPath("data/Trash/files/gtn~a.jpg")));
  EXPECT_TRUE(QFile::exists(home.QPath("data/Trash/files/sub/page.htm")));
  EXPECT_TRUE(QFile::exists(home.QPath("data/Trash/info/gtn~a.jpg.trashinfo")));
  // One that cannot go makes the whole call fail; the others still go.
  home.Write("home/old/b.jpg", "z");
  // none.jpg does not exist, so the call returns false, yet b.jpg, listed after it, is still
  // moved.
  EXPECT_FALSE(shell.MoveToTrash({home.Path("home/old/none.jpg"), home.Path("home/old/b.jpg")}, nullptr));
  EXPECT_FALSE(QFile::exists(home.QPath("home/old/b.jpg")));
}

// Qt reads paths as UTF-8; the trash must take a name in any other
// encoding byte for byte, and never put one file over another.
TEST(QtShell, TrashesNamesThatAreNotUtf8AndKeepsEveryTrashedFile) {
  test::PrivateHome home;
  // The name holds a byte that is not valid UTF-8 on its own.
  const std::string latin1 = "caf\xe9 menu.jpg";
  home.Write("home/old/" + latin1, "first");
  QtShell shell;
  ASSERT_TRUE(shell.MoveToTrash({home.Path("home/old/" + latin1)}, nullptr));
  EXPECT_FALSE(std::filesystem::exists(home.Path("home/old/" + latin1)));
  EXPECT_EQ(test::ReadFileBytes(home.Path("data/Trash/files/" + latin1)), "first");
  const std::string info = test::ReadFileBytes(home.Path("data/Trash/info/" + latin1 + ".trashinfo"));
  // The Path line is percent-encoded byte for byte, with the space as %20. The names under files/
  // and info/ keep the raw bytes.
  EXPECT_NE(info.find("[Trash Info]\nPath=" + home.Path("home/old/caf%E9%20menu.jpg") + "\nDeletionDate="),
            std::string::npos)
      << info;

  home.Write("home/old/" + latin1, "second");
  ASSERT_TRUE(shell.MoveToTrash({home.Path("home/old/" + latin1)}, nullptr));
  EXPECT_EQ(test::ReadFileBytes(home.Path("data/Trash/files/" + latin1)), "first");
  // Trashing the same name again keeps the first file and stores the second under a .2 suffix,
  // with its info file named to match.
  EXPECT_EQ(test::ReadFileBytes(home.Path("data/Trash/files/" + latin1 + ".2")), "second");
  EXPECT_TRUE(std::filesystem::exists(home.Path("data/Trash/info/" + latin1 + ".2.trashinfo")));
}

}  // namespace
}  // namespace glx
