// The local side of the FTP dialog: names as bytes, renames that never
// replace, folders made, failures told as text.

#include "ftp/local/LocalFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "model/system/desktop/Shell.h"
#include "support/FileBytes.h"
#include "support/ScratchFolder.h"

namespace glx::ftp {
namespace {

namespace fs = std::filesystem;

// A name in Latin-1, not UTF-8.
const std::string kLatin1 = "caf\xe9.jpg";

// Each test gets a scratch folder holding a.txt, b.htm, a Latin-1-named file and an empty sub
// folder, four entries in all.
class LocalFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(folder_ + "/sub");
    Write("a.txt", "alpha");
    Write("b.htm", "beta!");
    Write(kLatin1, "latin");
  }
  void Write(const std::string& name, const std::string& bytes) { scratch_.Write(name, bytes); }
  std::string Read(const std::string& name) {
    return glx::test::ReadFileBytes(folder_ + "/" + name);
  }

  test::ScratchFolder scratch_{"glx-local-files"};
  // Declared after scratch_, so it is initialized from the folder that scratch_ has already
  // created.
  const std::string folder_ = scratch_.path();
};

TEST_F(LocalFilesTest, ListsEveryEntryByItsBytesThroughTheFilter) {
  // List gives no order, so the entries are sorted by their name bytes before indexing. An empty
  // filter takes every entry, and a folder reports size 0.
  std::vector<LocalEntry> all = LocalFiles::List(folder_, {});
  std::sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
  ASSERT_EQ(all.size(), 4u);
  EXPECT_EQ(all[0].name, "a.txt");
  EXPECT_EQ(all[0].size, 5);
  EXPECT_FALSE(all[0].folder);
  EXPECT_GT(all[0].modified, 0);
  EXPECT_EQ(all[2].name, kLatin1);
  EXPECT_EQ(all[3].name, "sub");
  EXPECT_TRUE(all[3].folder);
  EXPECT_EQ(all[3].size, 0);

  const auto htm = LocalFiles::List(folder_, [](const std::string& name) { return name == "b.htm"; });
  ASSERT_EQ(htm.size(), 1u);
  EXPECT_EQ(htm[0].name, "b.htm");
  // A folder that does not exist gives an empty list, not a failure.
  EXPECT_TRUE(LocalFiles::List(folder_ + "/missing", {}).empty());
}

TEST_F(LocalFilesTest, RenameNeverReplacesAndTellsWhy) {
  // A rename onto an existing file fails with a non-empty reason and leaves both files' contents
  // unchanged. A missing source fails too.
  const LocalFailure refused = LocalFiles::Rename(folder_, "a.txt", "b.htm");
  ASSERT_TRUE(refused.has_value());
  EXPECT_FALSE(refused->empty());
  EXPECT_EQ(Read("a.txt"), "alpha");
  EXPECT_EQ(Read("b.htm"), "beta!");
  // A folder in the way is not replaced either.
  EXPECT_TRUE(LocalFiles::Rename(folder_, "a.txt", "sub").has_value());
  EXPECT_TRUE(LocalFiles::Rename(folder_, "gone.txt", "c.txt").has_value());

  // The Latin-1 name is passed through as bytes, so the file can be renamed away and back.
  EXPECT_FALSE(LocalFiles::Rename(folder_, kLatin1, "cafe.jpg").has_value());
  EXPECT_EQ(Read("cafe.jpg"), "latin");
  EXPECT_FALSE(LocalFiles::Rename(folder_, "cafe.jpg", kLatin1).has_value());
  EXPECT_EQ(Read(kLatin1), "latin");
}

TEST_F(LocalFilesTest, MakesFoldersWithTheirParentsAndReportsAFileInTheWay) {
  // The missing parent "new" is made along with "inner". A path that runs through a file fails
  // with a reason.
  EXPECT_FALSE(LocalFiles::MakeFolder(folder_, "new/inner").has_value());
  EXPECT_TRUE(fs::is_directory(folder_ + "/new/inner"));
  const LocalFailure blocked = LocalFiles::MakeFolder(folder_, "a.txt/inner");
  ASSERT_TRUE(blocked.has_value());
  EXPECT_FALSE(blocked->empty());
}

class PathRecordingShell final : public IShell {
 public:
  // Installs itself as the shell for its lifetime and uninstalls itself on destruction, so the
  // test that builds it sees only its own calls.
  PathRecordingShell() { SetShell(this); }
  ~PathRecordingShell() override { SetShell(nullptr); }
  bool Open(const std::string&, std::string&) override { return false; }
  bool MoveToTrash(const std::vector<std::string>& paths, WindowHandle) override {
    trashed.insert(trashed.end(), paths.begin(), paths.end());
    return answer;
  }
  std::vector<std::string> trashed;
  bool answer = true;
};

TEST_F(LocalFilesTest, TrashGetsTheExactBytesAndLeavesDottedNames) {
  // With no shell installed, MoveToTrash reports a failure. With a shell, names starting with a
  // dot, even after a blank, are left out, and the rest are passed as full paths. A false answer
  // from the shell becomes a failure.
  EXPECT_TRUE(LocalFiles::MoveToTrash(folder_, {"a.txt"}).has_value()) << "no shell installed";
  PathRecordingShell shell;
  EXPECT_FALSE(LocalFiles::MoveToTrash(folder_, {kLatin1, ".hidden", " .also", "sub"}).has_value());
  EXPECT_EQ(shell.trashed, (std::vector<std::string>{folder_ + "/" + kLatin1, folder_ + "/sub"}));
  shell.answer = false;
  EXPECT_TRUE(LocalFiles::MoveToTrash(folder_, {"a.txt"}).has_value());
}

}  // namespace
}  // namespace glx::ftp
