#include "model/imaging/files/ReplacingFile.h"

#include <fcntl.h>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/io/DescriptorIo.h"
#include "platform/io/LinkTarget.h"
#include "platform/io/WriteTemporaries.h"

namespace glx {

namespace {

struct SplitTarget {
  std::string folder;
  std::string name;
};

SplitTarget Split(const std::string& target) {
  const size_t slash = target.rfind('/');
  if (slash == std::string::npos) return {".", target};
  return {target.substr(0, slash + 1), target.substr(slash + 1)};
}

FileDescriptor OpenFolder(const std::string& folder) {
  return FileDescriptor(open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
}

// Unlike mkstemp, open with mode 0666 lets the umask decide a new file's
// permissions, as for any file the program creates.
FileDescriptor CreateExclusive(int folder, const std::string& name, mode_t mode,
                               std::string& temporary) {
  FileDescriptor fd;
  temporary = CreateWriteTemporary(name, [&](const std::string& candidate) {
    fd = FileDescriptor(
        openat(folder, candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
    return fd.valid();
  });
  return fd;
}

// A file without a name in folder, which the folder only learns of when it
// is linked in: writing it never waits for the folder, which many writers
// into one folder would otherwise take turns at. Invalid where the file
// system has no such files, or where it could not be linked in later.
FileDescriptor CreateUnnamed(int folder, mode_t mode) {
  static const bool linkable = access("/proc/self/fd", X_OK) == 0;
  if (!linkable) return FileDescriptor();
  return FileDescriptor(openat(folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode));
}

bool LinkUnnamed(int fd, int folder, const std::string& name) {
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  return linkat(AT_FDCWD, self.c_str(), folder, name.c_str(), AT_SYMLINK_FOLLOW) == 0;
}

// sendfile moves the bytes inside the kernel; a system refusing it for
// these files gets a plain copy.
bool CopyAll(int source, int out) {
  for (bool first = true;; first = false) {
    const ssize_t sent = sendfile(out, source, nullptr, size_t{1} << 30);
    if (sent == 0) return true;
    if (sent > 0) continue;
    if (errno == EINTR) continue;
    if (!first || (errno != EINVAL && errno != ENOSYS)) return false;
    break;
  }
  char buffer[64 * 1024];
  for (;;) {
    const ReadResult read = ReadFully(source, buffer, sizeof buffer);
    const int error = read.Error != 0 ? read.Error : WriteFully(out, buffer, read.Bytes);
    if (error != 0) {
      errno = error;
      return false;
    }
    if (read.Bytes < sizeof buffer) return true;
  }
}

}  // namespace

ReplacingFile::ReplacingFile(const std::string& target) : followsLink_(true) {
  SplitTarget split = Split(LinkTarget(target));
  folder_ = OpenFolder(split.folder);
  if (!folder_.valid()) error_ = errno;
  name_ = std::move(split.name);
}

ReplacingFile::ReplacingFile(FileDescriptor folder, std::string name)
    : folder_(std::move(folder)), name_(std::move(name)), followsLink_(false) {
  if (!folder_.valid()) error_ = EBADF;
}

ReplacingFile::~ReplacingFile() {
  // Callers read why a write failed once the file is gone.
  const int failure = errno;
  if (stream_) {
    fclose(stream_);
    fd_.Release();
  }
  if (!temporary_.empty()) unlinkat(folder_.get(), temporary_.c_str(), 0);
  errno = failure;
}

bool ReplacingFile::Fail() {
  if (error_ == 0) error_ = errno != 0 ? errno : EIO;
  errno = error_;
  return false;
}

bool ReplacingFile::Open(mode_t mode) {
  if (!folder_.valid()) return Fail();
  fd_ = CreateUnnamed(folder_.get(), mode);
  unnamed_ = fd_.valid();
  if (!unnamed_) fd_ = CreateExclusive(folder_.get(), name_, mode, temporary_);
  return fd_.valid() || Fail();
}

FILE* ReplacingFile::Stream() {
  if (!stream_ && fd_.valid()) {
    stream_ = fdopen(fd_.get(), "wb");
    if (!stream_) Fail();
  }
  return stream_;
}

bool ReplacingFile::Write(const void* data, size_t size) {
  if (!fd_.valid() || error_ != 0) return Fail();
  if (stream_ && fflush(stream_) != 0) return Fail();
  const int error = WriteFully(fd_.get(), data, size);
  if (error == 0) return true;
  errno = error;
  return Fail();
}

bool ReplacingFile::CopyFrom(int source) {
  if (!fd_.valid() || error_ != 0) return Fail();
  if (stream_ && fflush(stream_) != 0) return Fail();
  return CopyAll(source, fd_.get()) || Fail();
}

bool ReplacingFile::Commit() {
  if (!fd_.valid() || error_ != 0) return Fail();
  const int fd = fd_.get();
  bool ok = !stream_ || (fflush(stream_) == 0 && !ferror(stream_));
  // A target that is not there is linked in at once; linking fails rather
  // than replace one that is, which is then replaced as below. Not looking
  // first saves a look-up by name, which costs much in a large folder that
  // other writers are adding to.
  const bool linked = ok && unnamed_ && LinkUnnamed(fd, folder_.get(), name_);
  if (ok && !linked) {
    // Only a replaced file is synced: the rename must not publish an empty
    // file over an original if the machine stops right after.
    struct stat old {};
    const int follow = followsLink_ ? 0 : AT_SYMLINK_NOFOLLOW;
    if (fstatat(folder_.get(), name_.c_str(), &old, follow) == 0 && S_ISREG(old.st_mode)) {
      const mode_t mode = (old.st_mode & 07777) | (followsLink_ ? 0 : S_IWUSR);
      ok = fchmod(fd, mode) == 0 && fsync(fd) == 0;
    }
    if (ok && unnamed_) ok = LinkBeside();
  }
  if (!ok) Fail();
  const bool closed = stream_ ? fclose(std::exchange(stream_, nullptr)) == 0 : fd_.Close();
  fd_.Release();
  if (!closed) ok = Fail();
  // The target was new: taking it away again leaves it as it was.
  if (linked && !ok) unlinkat(folder_.get(), name_.c_str(), 0);
  if (ok && !linked) {
    ok = renameat(folder_.get(), temporary_.c_str(), folder_.get(), name_.c_str()) == 0;
    if (!ok) Fail();
  }
  if (ok) temporary_.clear();
  errno = error_;
  return ok;
}

bool ReplacingFile::LinkBeside() {
  const int fd = fd_.get();
  const auto link = [&](const std::string& candidate) { return LinkUnnamed(fd, folder_.get(), candidate); };
  temporary_ = CreateWriteTemporary(name_, link);
  return !temporary_.empty();
}

}  // namespace glx
