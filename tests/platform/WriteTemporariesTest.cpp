#include "platform/io/WriteTemporaries.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <limits.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/io/FileDescriptor.h"
#include "support/KilledChild.h"
#include "support/ScratchFolder.h"

namespace glx {
namespace {

// Every name made is ours by its form, fits the file-name limit, and
// carries a whole start of its target's name: a long name loses its end,
// never half a character.
TEST(WriteTemporaries, NamesMadeFitTheLimitAndAreKnownAsOurs) {
  const std::string twoByte = "\xC3\xA9";  // é
  std::string accented = "a";
  for (int i = 0; i < 127; ++i) accented += twoByte;  // 255 bytes, a character across byte 200
  const struct {
    std::string target;
    std::string kept;  // the part of the target the name carries
  } cases[] = {
      {"gip~p31.jpg", "gip~p31.jpg"},
      {"a.glx-1-2-3.tmp", "a.glx-1-2-3.tmp"},  // a name that holds our mark itself
      {std::string(255, 'n'), std::string(200, 'n')},
      {accented, accented.substr(0, 199)},
  };
  for (const auto& c : cases) {
    const std::string name = WriteTemporaryName(c.target);
    SCOPED_TRACE(name);
    EXPECT_LE(name.size(), size_t{NAME_MAX});
    EXPECT_TRUE(name.starts_with("." + c.kept + ".glx-"));
    pid_t pid = 0;
    EXPECT_TRUE(IsWriteTemporary(name, pid));
    EXPECT_EQ(pid, getpid());
  }
  EXPECT_NE(WriteTemporaryName("a"), WriteTemporaryName("a"));
}

// Only the new files our writers left when their process ended go: the
// exact name form with our mark, a regular file, a process that is gone.
// A user's own file that looks like one (the older form without our mark
// among them), a link or a folder of our name, and the files of a running
// writer (this one, or another) stay.
TEST(WriteTemporaries, AbandonedTemporariesAndNothingElseAreRemoved) {
  test::ScratchFolder folder;
  const std::string gone = std::to_string(test::GonePid());
  const std::string self = std::to_string(getpid());
  const struct {
    std::string name;
    bool removed;
  } files[] = {
      {".gip~p31.jpg.glx-" + gone + "-60-641580.tmp", true},
      {".index.htm.glx-" + gone + "-0-7.tmp", true},
      {"." + std::string(200, 'n') + ".glx-" + gone + "-1-2.tmp", true},
      {".a.glx-1-2-3.tmp.glx-" + gone + "-1-2.tmp", true},       // the target held our mark
      {".gip~p31.jpg.glx-" + self + "-60-641580.tmp", false},    // this process is writing it
      {".gip~p31.jpg.glx-1-60-641580.tmp", false},               // a process that runs
      {".gip~p31.jpg.glx-0-60-641580.tmp", false},               // no process
      {".x." + gone + "-1-2.tmp", false},                        // the older form: the user's own name
      {".gip~p31.jpg." + gone + "-60-641580.tmp", false},
      {"gip~p31.jpg.glx-" + gone + "-60-641580.tmp", false},     // no leading dot
      {".gip~p31.jpg.glx-" + gone + "-60-6415801.tmp", false},   // seven random digits
      {".gip~p31.jpg.glx-" + gone + "-60.tmp", false},
      {".gip~p31.jpg.glx-" + gone + "-6x-641580.tmp", false},
      {".gip~p31.jpg.glx-" + gone + "-60-641580.tmp.jpg", false},
      {".gip~p31.jpg.glx-move-" + gone + "-641580.tmp", false},
      {".glx-" + gone + "-60-641580.tmp", false},                // no target's name
      {"..glx-" + gone + "-60-641580.tmp", false},
      {"." + std::string(201, 'n') + ".glx-" + gone + "-1-2.tmp", false},
      {"photo.tmp", false},
  };
  for (const auto& f : files) folder.Write(f.name, "bytes");
  const std::string linkName = ".gip~a.jpg.glx-" + gone + "-1-1.tmp";
  const std::string folderName = ".gip~b.jpg.glx-" + gone + "-1-1.tmp";
  ASSERT_EQ(::symlink(folder.Path("photo.tmp").c_str(), folder.Path(linkName).c_str()), 0);
  std::filesystem::create_directory(folder.Path(folderName));

  const FileDescriptor open(::open(folder.path().c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  EXPECT_EQ(RemoveAbandonedTemporaries(open.get()), 4u);
  for (const auto& f : files) EXPECT_EQ(std::filesystem::exists(folder.Path(f.name)), !f.removed) << f.name;
  EXPECT_TRUE(std::filesystem::is_symlink(folder.Path(linkName)));
  EXPECT_TRUE(std::filesystem::is_directory(folder.Path(folderName)));
}

}  // namespace
}  // namespace glx
