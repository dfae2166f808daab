/*
 * Checks that FileDescriptor closes what it owns exactly once, across moves and move assignment,
 * that Close reports failure, and that Release hands the descriptor on without closing it.
 */
#include "platform/io/FileDescriptor.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace glx {
namespace {

// F_GETFD fails on a descriptor that is not open.
bool IsOpen(int fd) { return ::fcntl(fd, F_GETFD) != -1; }

TEST(FileDescriptor, ClosesWhatItOwnsOnce) {
  int fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  {
    FileDescriptor owner(fd);
    FileDescriptor moved(std::move(owner));
    EXPECT_FALSE(owner.valid());
    EXPECT_EQ(moved.get(), fd);
    FileDescriptor assigned;
    assigned = std::move(moved);
    // After two moves, the descriptor is still open while its last owner lives.
    EXPECT_TRUE(IsOpen(fd));
  }
  EXPECT_FALSE(IsOpen(fd));
}

TEST(FileDescriptor, CloseReportsAndReleaseHandsOver) {
  FileDescriptor owner(::open("/dev/null", O_RDONLY | O_CLOEXEC));
  EXPECT_TRUE(owner.Close());
  EXPECT_FALSE(owner.valid());
  // Closing -1 returns false and leaves EBADF from close in errno.
  EXPECT_FALSE(FileDescriptor(-1).Close());
  EXPECT_EQ(errno, EBADF);

  int fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  {
    FileDescriptor released(fd);
    EXPECT_EQ(released.Release(), fd);
    EXPECT_FALSE(released.valid());
  }
  // Release gave up ownership, so the scope's end did not close it.
  EXPECT_TRUE(IsOpen(fd)) << "the new owner closes it";
  ::close(fd);
}

}  // namespace
}  // namespace glx
