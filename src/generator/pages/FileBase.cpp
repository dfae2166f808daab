#include "generator/pages/FileBase.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "platform/DescriptorIo.h"

namespace glx {

namespace {
constexpr size_t kFlushSize = 64 * 1024;
}

TFileBase::~TFileBase() { Close(); }

bool TFileBase::Open(const std::string& path) {
  Close();
  path_ = path;
  error_ = 0;
  // Truncate only once the lock is held, so that a file another writer has
  // open is left as it is.
  FileDescriptor fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644));
  if (!fd.valid() || ::flock(fd.get(), LOCK_EX | LOCK_NB) != 0 || ::ftruncate(fd.get(), 0) != 0) {
    Fail(errno);
    return false;
  }
  fd_ = std::move(fd);
  return true;
}

bool TFileBase::Close() {
  if (fd_.valid()) {
    Flush();
    if (!fd_.Close() && error_ == 0) Fail(errno);
  }
  return error_ == 0;
}

void TFileBase::WriteString(std::string_view text, int lineEnds) {
  if (!fd_.valid() || text.empty()) return;
  WriteLineEnds(lineEnds);
  pending_ += text;
  if (pending_.size() >= kFlushSize) Flush();
}

void TFileBase::WriteLineEnds(int count) {
  if (!fd_.valid()) return;
  for (int i = 0; i < count; ++i) pending_ += "\r\n";
}

void TFileBase::Flush() {
  if (error_ == 0) {
    const int error = WriteFully(fd_.get(), pending_.data(), pending_.size());
    if (error != 0) Fail(error);
  }
  pending_.clear();
}

void TFileBase::Fail(int error) {
  if (error_ == 0) error_ = error;
}

}  // namespace glx
