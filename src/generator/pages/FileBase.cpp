#include "generator/pages/FileBase.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace glx {

namespace {
constexpr size_t kFlushSize = 64 * 1024;
}

TFileBase::~TFileBase() { Close(); }

bool TFileBase::Open(const std::string& path) {
  Close();
  // Truncate only once the lock is held, so that a file another writer has
  // open is left as it is.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::ftruncate(fd, 0) != 0) {
    ::close(fd);
    return false;
  }
  fd_ = fd;
  return true;
}

void TFileBase::Close() {
  if (fd_ < 0) return;
  Flush();
  ::close(fd_);
  fd_ = -1;
}

void TFileBase::WriteString(std::string_view text, int lineEnds) {
  if (fd_ < 0 || text.empty()) return;
  WriteLineEnds(lineEnds);
  pending_ += text;
  if (pending_.size() >= kFlushSize) Flush();
}

void TFileBase::WriteLineEnds(int count) {
  if (fd_ < 0) return;
  for (int i = 0; i < count; ++i) pending_ += "\r\n";
}

void TFileBase::Flush() {
  size_t done = 0;
  while (done < pending_.size()) {
    const ssize_t n = ::write(fd_, pending_.data() + done, pending_.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  pending_.clear();
}

}  // namespace glx
