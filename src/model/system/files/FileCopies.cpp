#include "model/system/files/FileCopies.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string_view>

#include "model/system/files/FileRenames.h"
#include "platform/io/FolderSync.h"
#include "platform/io/DescriptorIo.h"
#include "platform/io/FileDescriptor.h"
#include "platform/io/LinkTarget.h"
#include "platform/io/WriteTemporaries.h"

namespace glx {
namespace {

// A new file beside target under a temporary name of our own form, so that
// what a copy killed mid-way leaves is known as ours and nothing of the
// user's ever is; invalid, with errno saying why, when none was made.
FileDescriptor CreateTemporaryBeside(const std::filesystem::path& target, std::string& temporary) {
  FileDescriptor out;
  const std::string name = CreateWriteTemporary(target.filename().string(), [&](const std::string& candidate) {
    out = FileDescriptor(
        ::open((target.parent_path() / candidate).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    return out.valid();
  });
  temporary = (target.parent_path() / name).string();
  return out;
}

// The folder's entries reach the disk: a rename is durable only then.
bool CopyContent(int from, int to) {
  char buffer[64 * 1024];
  for (;;) {
    const ReadResult read = ReadFully(from, buffer, sizeof buffer);
    if (read.Error != 0) {
      errno = read.Error;
      return false;
    }
    if (read.Bytes == 0) return true;
    const int error = WriteFully(to, buffer, read.Bytes);
    if (error != 0) {
      errno = error;
      return false;
    }
  }
}

}  // namespace

bool CopyFileContents(const std::string& source, int out) {
  FileDescriptor in(::open(source.c_str(), O_RDONLY | O_CLOEXEC));
  return in.valid() && CopyContent(in.get(), out);
}

bool CopyFileTo(const std::string& from, const std::string& to, bool fail_if_exists) {
  FileDescriptor source(::open(from.c_str(), O_RDONLY | O_CLOEXEC));
  if (source.get() < 0) return false;
  struct stat info {};
  if (::fstat(source.get(), &info) != 0) return false;
  if (!S_ISREG(info.st_mode)) {
    errno = EISDIR;
    return false;
  }
  const int mode = O_WRONLY | O_CREAT | O_CLOEXEC | (fail_if_exists ? O_EXCL : 0);
  FileDescriptor target(::open(to.c_str(), mode, info.st_mode & 0777));
  if (target.get() < 0) return false;
  // Truncating only after this test: a copy onto the source itself (another
  // name or link for it) would otherwise empty the user's file.
  struct stat existing {};
  if (::fstat(target.get(), &existing) != 0) return false;
  if (existing.st_dev == info.st_dev && existing.st_ino == info.st_ino) {
    errno = EINVAL;
    return false;
  }
  if (::ftruncate(target.get(), 0) != 0) return false;
  if (CopyContent(source.get(), target.get()) && target.Close()) return true;
  const int reason = errno;
  ::unlink(to.c_str());
  errno = reason;
  return false;
}

bool CopyFileIntoPlace(const std::string& from, const std::string& requested, bool replace) {
  // A link is replaced where it points and stays; without replace an entry
  // at its name, a link too, is kept all the same.
  const std::string to = replace ? LinkTarget(requested) : requested;
  const std::filesystem::path target(to);
  std::string temporary;
  FileDescriptor out = CreateTemporaryBeside(target, temporary);
  if (out.get() < 0) return false;
  struct stat existing {};
  const mode_t mode = replace && ::stat(to.c_str(), &existing) == 0 ? existing.st_mode & 07777 : 0644;
  const bool copied =
      ::fchmod(out.get(), mode) == 0 && CopyFileContents(from, out.get()) && ::fsync(out.get()) == 0;
  int error = errno;
  if (out.Close() && copied) {
    if (replace ? ::rename(temporary.c_str(), to.c_str()) == 0 : RenameNoReplace(temporary, to)) {
      // Some file systems cannot sync a folder; the copy is whole anyway.
      (void)SyncFolder(target.parent_path().string());
      return true;
    }
    error = errno;
  } else if (copied) {
    error = errno;
  }
  ::unlink(temporary.c_str());
  errno = error;
  return false;
}

void RemoveCopyLeftovers(const std::string& to) {
  const std::filesystem::path folder = std::filesystem::path(LinkTarget(to)).parent_path();
  RemoveAbandonedTemporaries(folder.empty() ? std::string(".") : folder.string());
}

void SetNormalAttributes(const std::string& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return;
  ::chmod(path.c_str(), (info.st_mode & 07777) | S_IWUSR);
}

}  // namespace glx
