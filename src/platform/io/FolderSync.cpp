/*
 * Opens the folder read-only as a directory and fsyncs it, returning the errno of the open or of
 * the sync.
 */
#include "platform/io/FolderSync.h"

#include <errno.h>
#include <fcntl.h>
#include <unistd.h>

#include "platform/io/FileDescriptor.h"

namespace glx {

int SyncFolder(const std::string& folder) {
  const FileDescriptor fd(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!fd.valid()) return errno;
  return ::fsync(fd.get()) == 0 || errno == EINVAL ? 0 : errno;
}

}  // namespace glx
