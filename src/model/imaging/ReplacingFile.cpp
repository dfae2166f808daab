#include "model/imaging/ReplacingFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <random>

#include "platform/FileDescriptor.h"

namespace glx {

namespace {

std::string FolderOf(const std::string& target) {
  const size_t slash = target.rfind('/');
  return slash == std::string::npos ? std::string(".") : target.substr(0, slash + 1);
}

std::string TemporaryPattern(const std::string& target) {
  const size_t slash = target.rfind('/');
  const std::string folder = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
  return folder + "." + name + ".";
}

// A name beside the target that no file has yet: made until create (which
// fails with EEXIST for a taken name) succeeds or fails otherwise.
template <typename Create>
bool MakeUniqueName(const std::string& prefix, std::string& path, Create create) {
  static std::atomic<unsigned> counter{0};
  static thread_local std::mt19937 random{std::random_device{}()};
  for (int attempt = 0; attempt < 100; ++attempt) {
    path = prefix + std::to_string(getpid()) + "-" + std::to_string(counter++) + "-" +
           std::to_string(random() % 1000000) + ".tmp";
    if (create(path)) return true;
    if (errno != EEXIST) return false;
  }
  return false;
}

// Unlike mkstemp, open with mode 0666 lets the umask decide a new file's
// permissions, as for any file the program creates.
FileDescriptor CreateExclusive(const std::string& prefix, std::string& path) {
  FileDescriptor fd;
  MakeUniqueName(prefix, path, [&fd](const std::string& name) {
    fd = FileDescriptor(open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    return fd.valid();
  });
  return fd;
}

// A file without a name in folder, which the folder only learns of when it
// is linked in: writing it never waits for the folder, which many writers
// into one folder would otherwise take turns at. Invalid where the file
// system has no such files, or where it could not be linked in later.
FileDescriptor CreateUnnamed(const std::string& folder) {
  static const bool linkable = access("/proc/self/fd", X_OK) == 0;
  if (!linkable) return FileDescriptor();
  return FileDescriptor(open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666));
}

bool LinkUnnamed(int fd, const std::string& path) {
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  return linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0;
}

// The path a write of target replaces: where target points when it is a
// symbolic link. existed: something, maybe a dangling link, is at target.
std::string ResolveLink(const std::string& target, bool& existed) {
  struct stat info {};
  existed = lstat(target.c_str(), &info) == 0;
  if (!existed || !S_ISLNK(info.st_mode)) return target;
  char* resolved = realpath(target.c_str(), nullptr);
  if (!resolved) return target;
  std::string path(resolved);
  free(resolved);
  return path;
}

}  // namespace

ReplacingFile::ReplacingFile(const std::string& target) : target_(ResolveLink(target, existed_)) {}

ReplacingFile::~ReplacingFile() {
  if (stream_) fclose(stream_);
  if (!temporary_.empty()) unlink(temporary_.c_str());
}

bool ReplacingFile::Open() {
  FileDescriptor fd = CreateUnnamed(FolderOf(target_));
  unnamed_ = fd.valid();
  if (!unnamed_) {
    std::string path;
    fd = CreateExclusive(TemporaryPattern(target_), path);
    if (!fd.valid()) return false;
    temporary_ = path;
  }
  stream_ = fdopen(fd.get(), "wb");
  if (stream_) fd.Release();
  return stream_ != nullptr;
}

bool ReplacingFile::Commit() {
  if (!stream_) return false;
  const int fd = fileno(stream_);
  bool ok = fflush(stream_) == 0 && !ferror(stream_);
  // A target that was not there is linked in at once. Linking fails rather
  // than replace a target that came meanwhile, which is then replaced as
  // any other.
  const bool linked = ok && unnamed_ && !existed_ && LinkUnnamed(fd, target_);
  if (ok && !linked) {
    // Only a replaced file is synced: the rename must not publish an empty
    // file over an original if the machine stops right after.
    struct stat old {};
    if (stat(target_.c_str(), &old) == 0)
      ok = fchmod(fd, old.st_mode & 07777) == 0 && fsync(fd) == 0;
    if (ok && unnamed_) ok = LinkBeside(fd);
  }
  ok = fclose(stream_) == 0 && ok;
  stream_ = nullptr;
  // The target was new: taking it away again leaves it as it was.
  if (linked && !ok) unlink(target_.c_str());
  if (ok && !linked) ok = rename(temporary_.c_str(), target_.c_str()) == 0;
  if (ok) temporary_.clear();
  return ok;
}

bool ReplacingFile::LinkBeside(int fd) {
  const auto link = [fd](const std::string& name) { return LinkUnnamed(fd, name); };
  const bool linked = MakeUniqueName(TemporaryPattern(target_), temporary_, link);
  if (!linked) temporary_.clear();
  return linked;
}

}  // namespace glx
