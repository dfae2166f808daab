/*
 * Tests the table that decides per file name between binary and ASCII transfer. Load reads the
 * user's list of text extensions, creates it from the shipped copy (or from "txt" alone) when it
 * is missing, and returns a message only when the list cannot be read. Edit opens the user's copy
 * through the shell and then reloads it. Binary and Ascii modes ignore the list, and only Auto
 * consults it.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "ftp/protocol/TransferModes.h"
#include "model/system/desktop/Shell.h"
#include "platform/threads/MainThreadQueue.h"
#include "support/FileBytes.h"
#include "support/RecordingMessageHost.h"
#include "support/RecordingShell.h"
#include "support/ScratchFolder.h"

namespace glx::ftp {
namespace {

class TransferModesTest : public ::testing::Test {
 protected:
  // Both list files sit under the scratch root, and neither exists until a test writes it or Load
  // creates the user's copy.
  TransferModesTest() {
    MainThreadQueue::SetMainThread();
    user_ = root_ + "/config/Glimmerax/FtpTextExt.txt";
    shipped_ = root_ + "/program/FtpTextExt.txt";
  }

  // The scratch root starts empty, so parent folders are made first. Binary mode keeps the "\r\n"
  // endings exactly as written.
  static void Write(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }

  // scratch_ must stay declared above root_, because members initialise in declaration order and
  // root_ reads scratch_.path().
  test::ScratchFolder scratch_{"glx-modes"};
  const std::string root_ = scratch_.path();
  std::string user_, shipped_;
  test::RecordingMessageHost host_;
  TransferModeTable table_;
};

TEST_F(TransferModesTest, AutoModeDecidesByTheListedExtensions) {
  Write(user_, "txt\r\nhtm\r\ngz\r\n.css\r\n");
  EXPECT_FALSE(table_.Load(user_, shipped_));
  // Matching ignores case and looks only at the text after the last dot of the last path part. So
  // "archive.tar.gz" matches "gz", "name." and "README" match nothing, the ".txt" inside a folder
  // name is ignored, and the list entry ".css" matches no file.
  const std::pair<const char*, bool> cases[] = {
      {"index.HTM", false},   {"page.htm", false},           {"photo.jpg", true}, {"README", true},
      {"name.", true},        {"archive.tar.gz", false},     {"style.css", true},  // ".css" never matches
      {"/a.txt/photo", true}, {"/home/me/notes.TXT", false},
  };
  for (const auto& [name, binary] : cases) {
    EXPECT_EQ(table_.IsBinaryTransfer(name, TransferMode::Auto), binary) << name;
    EXPECT_TRUE(table_.IsBinaryTransfer(name, TransferMode::Binary)) << name;
    EXPECT_FALSE(table_.IsBinaryTransfer(name, TransferMode::Ascii)) << name;
  }
}

TEST_F(TransferModesTest, AMissingUserCopyIsSeededFromTheShippedOne) {
  Write(shipped_, "txt\r\nhtml\r\n");
  EXPECT_FALSE(table_.Load(user_, shipped_));
  EXPECT_EQ(glx::test::ReadFileBytes(user_), "txt\r\nhtml\r\n");
  EXPECT_FALSE(table_.IsBinaryTransfer("a.html", TransferMode::Auto));
}

TEST_F(TransferModesTest, WithoutAShippedCopyTheUserCopyHoldsTxtAlone) {
  EXPECT_FALSE(table_.Load(user_, shipped_));
  EXPECT_EQ(glx::test::ReadFileBytes(user_), "txt\r\n");
  EXPECT_FALSE(table_.IsBinaryTransfer("a.txt", TransferMode::Auto));
  EXPECT_TRUE(table_.IsBinaryTransfer("a.html", TransferMode::Auto));
}

TEST_F(TransferModesTest, AnUnreadableListGivesTheMessageAndTxtAlone) {
  std::filesystem::create_directories(user_);  // a folder in the file's place cannot be read as text
  auto message = table_.Load(user_, shipped_);
  ASSERT_TRUE(message);
  // The unreadable path appears in the message inside quotes padded with spaces, on a second line.
  EXPECT_EQ(*message, "Unable to open the file that contains ASCII file extensions.\n\" " + user_ + " \"");
  EXPECT_FALSE(table_.IsBinaryTransfer("a.txt", TransferMode::Auto));
}

TEST_F(TransferModesTest, EditOpensTheUserCopyAndReloadsIt) {
  test::RecordingShell shell;
  EXPECT_FALSE(table_.Load(user_, shipped_));
  // The list is changed before Edit, so the "xml" check passes only if Edit reloads the file.
  Write(user_, "txt\r\nxml\r\n");  // as if saved in the editor already
  EXPECT_FALSE(table_.Edit(user_, shipped_));
  EXPECT_EQ(shell.opened, std::vector<std::string>{user_});
  EXPECT_FALSE(table_.IsBinaryTransfer("data.xml", TransferMode::Auto));
}

TEST(TransferModes, TheUserCopyLivesInTheProductsConfigFolder) {
  // The final 1 overwrites any existing value. The expected path is that folder, then the product
  // name, then the list file.
  setenv("XDG_CONFIG_HOME", "/tmp/glx-config-home", 1);
  EXPECT_EQ(TransferModeTable::UserTablePath("Glimmerax"), "/tmp/glx-config-home/Glimmerax/FtpTextExt.txt");
}

TEST(TransferModes, TheShippedCopyHoldsTxt) {
  // GLX_PROGRAM_DIR is supplied by the build. The shipped list must hold exactly "txt" and a CRLF.
  EXPECT_EQ(glx::test::ReadFileBytes(std::string(GLX_PROGRAM_DIR) + "/FtpTextExt.txt"), "txt\r\n");
}

}  // namespace
}  // namespace glx::ftp
