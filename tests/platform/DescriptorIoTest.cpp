/*
 * Checks ReadFully, WriteFully and their positioned forms. A read stops short without error at the
 * end of the file, a read interrupted by a signal carries on, and each call reports the errno
 * value of the failing call, or 0 on success.
 */
#include "platform/io/DescriptorIo.h"

#include <gtest/gtest.h>
#include <pthread.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "platform/io/FileDescriptor.h"

namespace glx {
namespace {

// Both pipe ends are owned by FileDescriptor, so assigning an empty one closes that end.
struct Pipe {
  Pipe() {
    int fds[2];
    EXPECT_EQ(::pipe(fds), 0);
    read = FileDescriptor(fds[0]);
    write = FileDescriptor(fds[1]);
  }
  FileDescriptor read, write;
};

TEST(DescriptorIo, ReadsUpToTheEndOfTheFile) {
  Pipe pipe;
  ASSERT_EQ(WriteFully(pipe.write.get(), "hello", 5), 0);
  // Closing the write end gives the reader an end of file, so the read returns 5 bytes with no
  // error although the buffer holds 16.
  pipe.write = FileDescriptor();
  char buffer[16] = {};
  const ReadResult read = ReadFully(pipe.read.get(), buffer, sizeof buffer);
  EXPECT_EQ(read.Bytes, 5u);
  EXPECT_EQ(read.Error, 0);
  EXPECT_EQ(std::string(buffer, 5), "hello");
}

// A signal whose handler does not ask for restarts breaks a blocked read
// with EINTR; the read goes on and still gets everything.
TEST(DescriptorIo, ReadGoesOnAfterAnInterruption) {
  // sa_flags stays zero, so SA_RESTART is not set and the blocked read fails with EINTR instead of
  // being restarted by the kernel.
  struct sigaction action {};
  action.sa_handler = [](int) {};
  struct sigaction previous {};
  ASSERT_EQ(::sigaction(SIGUSR1, &action, &previous), 0);
  Pipe pipe;
  // The signal must reach the thread that is blocked in the read, the test's own thread.
  const pthread_t reader = ::pthread_self();
  std::thread writer([&] {
    // The first sleep lets the reader block. The second keeps the pipe empty for a while after the
    // signal, so the read is interrupted while it still has nothing.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ::pthread_kill(reader, SIGUSR1);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    WriteFully(pipe.write.get(), "ab", 2);
    pipe.write = FileDescriptor();
  });
  char buffer[4] = {};
  const ReadResult read = ReadFully(pipe.read.get(), buffer, sizeof buffer);
  writer.join();
  ::sigaction(SIGUSR1, &previous, nullptr);
  EXPECT_EQ(read.Bytes, 2u);
  EXPECT_EQ(read.Error, 0);
}

// With SIGPIPE ignored, a write to a pipe whose read end is closed fails with EPIPE instead of
// ending the process.
TEST(DescriptorIo, WriteReportsTheFailingCall) {
  ::signal(SIGPIPE, SIG_IGN);
  Pipe pipe;
  pipe.read = FileDescriptor();
  EXPECT_EQ(WriteFully(pipe.write.get(), "x", 1), EPIPE);
  EXPECT_EQ(WriteFullyAt(-1, 0, "x", 1), EBADF);
  char byte;
  EXPECT_EQ(ReadFully(-1, &byte, 1).Error, EBADF);
}

TEST(DescriptorIo, PositionedTransfersLeaveTheOffsetAlone) {
  std::FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  const int fd = ::fileno(file);
  // Writing at offset 3 of an empty file leaves bytes 0 to 2 as a zero-filled hole.
  ASSERT_EQ(WriteFullyAt(fd, 3, "xyz", 3), 0);
  // The positioned write did not move the file offset.
  EXPECT_EQ(::lseek(fd, 0, SEEK_CUR), 0);
  char buffer[8] = {};
  const ReadResult read = ReadFullyAt(fd, 2, buffer, sizeof buffer);
  EXPECT_EQ(read.Bytes, 4u);  // from offset 2 to the end
  EXPECT_EQ(std::string(buffer, 4), std::string("\0xyz", 4));
  std::fclose(file);
}

}  // namespace
}  // namespace glx
