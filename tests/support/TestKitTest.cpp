// The helpers other tests lean on: a fault here would make their checks
// pass or fail for the wrong reason.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <string>

#include "support/FileBytes.h"
#include "support/RecordingMessageHost.h"
#include "support/ScopedFileSizeLimit.h"
#include "support/ScratchFolder.h"
#include "support/WaitUntil.h"

namespace glx::test {
namespace {

// The seven bytes hold a NUL, a CR and 0xff, so a text-mode read or a read that stops at a NUL
// would differ. The explicit length keeps the bytes past the first NUL. An empty file and a
// missing path both read as an empty string.
TEST(FileBytes, ReadsEveryByteAndNothingForAMissingFile) {
  ScratchFolder scratch("glx-test-kit");
  const std::string binary("a\0b\r\n\xff\0", 7);
  EXPECT_EQ(ReadFileBytes(scratch.Write("binary", binary)), binary);
  EXPECT_EQ(ReadFileBytes(scratch.Write("empty", "")), "");
  EXPECT_EQ(ReadFileBytes(scratch.Path("missing")), "");
}

// Both folders end without write rights, so removing their entries fails unless the destructor
// first gives them 0700 back.
TEST(ScratchFolder, GoesWithEverythingInItReadOnlyFoldersToo) {
  std::string path;
  {
    ScratchFolder scratch("glx-test-kit");
    path = scratch.path();
    scratch.Write("locked/inner/file", "bytes");
    ASSERT_EQ(::chmod(scratch.Path("locked/inner").c_str(), 0500), 0);
    ASSERT_EQ(::chmod(scratch.Path("locked").c_str(), 0500), 0);
  }
  EXPECT_FALSE(std::filesystem::exists(path)) << path;
}

TEST(RecordingMessageHost, RecordsEveryBoxAnswersInTurnThenOkAndUninstallsItself) {
  {
    RecordingMessageHost host;
    ASSERT_EQ(GetMessageHost(), &host);
    // The first box takes the queued No; the second finds the queue empty and gets OK.
    host.Answer(MsgBox::kIdNo);
    EXPECT_EQ(GetMessageHost()->ShowMessageBox(nullptr, "Save?", "Kit", MsgBox::kYesNo), MsgBox::kIdNo);
    EXPECT_EQ(GetMessageHost()->ShowMessageBox(nullptr, "Done", "Kit", MsgBox::kOk), MsgBox::kIdOk);
    ASSERT_EQ(host.Boxes().size(), 2u);
    EXPECT_EQ(host.Boxes()[0].text, "Save?");
    EXPECT_EQ(host.Boxes()[0].style, MsgBox::kYesNo);
    EXPECT_EQ(host.Boxes()[1].caption, "Kit");
  }
  EXPECT_EQ(GetMessageHost(), nullptr);
}

TEST(WaitUntil, AMissedDeadlineNamesWhatWasAwaited) {
  const ::testing::AssertionResult result =
      WaitUntil([] { return false; }, std::chrono::milliseconds(5), "the impossible");
  EXPECT_FALSE(result);
  EXPECT_NE(std::string(result.message()).find("waiting for the impossible"), std::string::npos) << result.message();
  // A condition that already holds passes even with a zero deadline, because it is checked before
  // the clock.
  EXPECT_TRUE(WaitUntil([] { return true; }, std::chrono::milliseconds(0), "the obvious"));
}

// Writes until the file holds size bytes or a write fails; the errno of
// the failure, 0 when none failed.
int WriteUpTo(int fd, size_t size) {
  // Writes go in 1 KiB blocks, with the last one trimmed to what is left; a short write advances
  // only by its count.
  const std::string block(1024, 'x');
  for (size_t written = 0; written < size;) {
    const ssize_t n = ::write(fd, block.data(), std::min(block.size(), size - written));
    if (n < 0) return errno;
    written += static_cast<size_t>(n);
  }
  return 0;
}

TEST(ScopedFileSizeLimit, WritesPastTheLimitFailWithEfbigUntilTheScopeEnds) {
  ScratchFolder scratch("glx-test-kit");
  const int fd = ::open(scratch.Path("full").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ASSERT_GE(fd, 0);
  {
    ScopedFileSizeLimit limit(4096);
    // Four blocks fill the 4096-byte limit, and the fifth fails with EFBIG instead of ending the
    // process, because SIGXFSZ is ignored meanwhile.
    EXPECT_EQ(WriteUpTo(fd, 8192), EFBIG);
  }
  // The offset stays at 4096, so 8192 more bytes reach 12288, past the lowered limit: the old
  // limit is back.
  EXPECT_EQ(WriteUpTo(fd, 8192), 0) << "the old limit is back";
  ::close(fd);
}

}  // namespace
}  // namespace glx::test
