#include "model/imaging/ReplacingFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cerrno>
#include <random>

#include "platform/FileDescriptor.h"

namespace glx {

namespace {

std::string TemporaryPattern(const std::string& target) {
  const size_t slash = target.rfind('/');
  const std::string folder = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
  return folder + "." + name + ".";
}

// Unlike mkstemp, open with mode 0666 lets the umask decide a new file's
// permissions, as for any file the program creates.
FileDescriptor CreateExclusive(const std::string& prefix, std::string& path) {
  static std::atomic<unsigned> counter{0};
  static thread_local std::mt19937 random{std::random_device{}()};
  for (int attempt = 0; attempt < 100; ++attempt) {
    path = prefix + std::to_string(getpid()) + "-" + std::to_string(counter++) + "-" +
           std::to_string(random() % 1000000) + ".tmp";
    FileDescriptor fd(open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    if (fd.valid() || errno != EEXIST) return fd;
  }
  return FileDescriptor();
}

std::string ResolveLink(const std::string& target) {
  struct stat info {};
  if (lstat(target.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return target;
  char* resolved = realpath(target.c_str(), nullptr);
  if (!resolved) return target;
  std::string path(resolved);
  free(resolved);
  return path;
}

}  // namespace

ReplacingFile::ReplacingFile(const std::string& target) : target_(ResolveLink(target)) {}

ReplacingFile::~ReplacingFile() {
  if (stream_) fclose(stream_);
  if (!temporary_.empty()) unlink(temporary_.c_str());
}

bool ReplacingFile::Open() {
  std::string path;
  FileDescriptor fd = CreateExclusive(TemporaryPattern(target_), path);
  if (!fd.valid()) return false;
  temporary_ = path;
  stream_ = fdopen(fd.get(), "wb");
  if (stream_) fd.Release();
  return stream_ != nullptr;
}

bool ReplacingFile::Commit() {
  if (!stream_) return false;
  struct stat old {};
  const bool replacing = stat(target_.c_str(), &old) == 0;
  const int fd = fileno(stream_);
  bool ok = fflush(stream_) == 0 && !ferror(stream_);
  if (ok && replacing) ok = fchmod(fd, old.st_mode & 07777) == 0;
  // Only a replaced file is synced: the rename must not publish an empty
  // file over an original if the machine stops right after.
  if (ok && replacing) ok = fsync(fd) == 0;
  ok = fclose(stream_) == 0 && ok;
  stream_ = nullptr;
  if (ok) ok = rename(temporary_.c_str(), target_.c_str()) == 0;
  if (ok) temporary_.clear();
  return ok;
}

}  // namespace glx
