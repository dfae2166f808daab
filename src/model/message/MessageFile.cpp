#include "model/message/MessageFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/AsciiCase.h"
#include "platform/io/DescriptorIo.h"
#include "platform/io/FileDescriptor.h"

namespace glx {
namespace {

class ReadOnlyFile {
 public:
  // Only regular files: a folder opens for reading on Linux but has no text.
  static ReadOnlyFile Open(const std::string& path) {
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat info {};
    if (fd.valid() && (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode))) fd = FileDescriptor();
    return ReadOnlyFile(std::move(fd));
  }

  bool IsOpen() const { return fd_.valid(); }

  // Reads up to out.size() bytes at offset; stops early at the end of file.
  // pread keeps no shared file position, so threads never disturb each other.
  // What a short or failed read did not reach stays as the caller cleared
  // it, and an empty message reads as none.
  void ReadAt(uint64_t offset, std::span<char> out) const {
    (void)ReadFullyAt(fd_.get(), offset, out.data(), out.size());
  }

 private:
  explicit ReadOnlyFile(FileDescriptor fd) : fd_(std::move(fd)) {}
  FileDescriptor fd_;
};

struct OpenFile {
  ReadOnlyFile file;
  MessageFileHandle handle;
  std::string path;
  uint32_t references;
};

struct Table {
  std::mutex mutex;
  std::vector<OpenFile> files;  // in the order they were opened
};

Table& TheTable() {
  static Table table;
  return table;
}

bool SamePath(std::string_view a, std::string_view b) {
  return EqualIgnoringAtoZ(a, b);
}

// The lowest handle no open file uses; kNoMessageFile when all are taken.
MessageFileHandle FreeHandle(const std::vector<OpenFile>& files) {
  for (unsigned h = 0; h < kNoMessageFile; ++h) {
    bool used = std::any_of(files.begin(), files.end(), [&](const OpenFile& f) { return f.handle == h; });
    if (!used) return static_cast<MessageFileHandle>(h);
  }
  return kNoMessageFile;
}

std::vector<OpenFile>::iterator Find(std::vector<OpenFile>& files, MessageFileHandle handle) {
  return std::find_if(files.begin(), files.end(), [&](const OpenFile& f) { return f.handle == handle; });
}

}  // namespace

MessageFileHandle OpenMessageFile(std::string_view path) {
  if (path.empty()) return kNoMessageFile;
  Table& table = TheTable();
  std::lock_guard lock(table.mutex);
  for (OpenFile& entry : table.files) {
    if (SamePath(entry.path, path)) {
      ++entry.references;
      return entry.handle;
    }
  }
  MessageFileHandle handle = FreeHandle(table.files);
  if (handle == kNoMessageFile) return kNoMessageFile;
  std::string copy(path);
  ReadOnlyFile file = ReadOnlyFile::Open(copy);
  if (!file.IsOpen()) return kNoMessageFile;
  table.files.push_back({std::move(file), handle, std::move(copy), 1});
  return handle;
}

void CloseMessageFile(MessageFileHandle handle) {
  Table& table = TheTable();
  std::lock_guard lock(table.mutex);
  auto entry = Find(table.files, handle);
  if (entry == table.files.end()) return;
  if (--entry->references == 0) table.files.erase(entry);
}

const char* ReadMessageString(MessageFileHandle handle, MessageNumber number,
                              std::span<char> buffer) {
  std::fill(buffer.begin(), buffer.end(), '\0');
  if (buffer.empty()) return nullptr;
  {
    Table& table = TheTable();
    std::lock_guard lock(table.mutex);
    auto entry = Find(table.files, handle);
    if (entry == table.files.end()) return nullptr;
    size_t count = std::min<size_t>(MessageLength(number), buffer.size());
    entry->file.ReadAt(MessageOffset(number), buffer.first(count));
  }
  return buffer[0] != '\0' ? buffer.data() : nullptr;
}

const char* GetMessageString(MessageFileHandle handle, MessageNumber number,
                             std::span<char> buffer) {
  const char* text = ReadMessageString(handle, number, buffer);
  if (text) buffer[std::min<size_t>(MessageLength(number), buffer.size() - 1)] = '\0';
  return text;
}

namespace {

// Replaces the placeholders of the zero-terminated text in buffer in place.
void InsertInto(std::span<char> buffer, std::span<const std::string_view> inserts) {
  size_t length = std::strlen(buffer.data());
  size_t i = 0;
  while (i < length) {
    if (buffer[i] != '%') {
      ++i;
      continue;
    }
    char next = buffer[i + 1];  // the terminating zero when i is the last
    if (next == '%') {
      std::memmove(&buffer[i + 1], &buffer[i + 2], length - i - 1);  // keeps the zero
      --length;
      ++i;
      continue;
    }
    size_t index = static_cast<size_t>(next - '1');
    if (next < '1' || next > '9' || index >= inserts.size() ||
        inserts[index].size() + length - 2 >= buffer.size()) {
      ++i;
      continue;
    }
    std::string_view insert = inserts[index];
    std::memmove(&buffer[i + insert.size()], &buffer[i + 2], length - i - 1);
    std::memcpy(&buffer[i], insert.data(), insert.size());
    length = length + insert.size() - 2;
    // One character into the replacement, so a placeholder the insert
    // carries is expanded as well; an empty insert leaves nothing to step over.
    i += std::min<size_t>(insert.size(), 1);
  }
}

}  // namespace

const char* FormatMessageString(MessageFileHandle handle, MessageNumber number,
                                std::span<char> buffer,
                                std::span<const std::string_view> inserts) {
  const char* text = GetMessageString(handle, number, buffer);
  if (text) InsertInto(buffer, inserts);
  return text;
}

}  // namespace glx
