/*
 * Keeps a per-project file of planned image turns and replays it once the tree is built. Begin
 * appends one synced entry per file: its path, turn and stat identity. Read returns the entries
 * written whole. FinishInterruptedTurns matches each entry whose file's identity has changed
 * against the tree's image nodes by source path. It then records the turn on the nodes still
 * marked with that rotation, and removes the journal only after the project file saves.
 */
#include "model/project/tree/RotationJournal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <map>

#include "model/project/Project.h"
#include "model/project/tree/ImageRotation.h"
#include "model/project/tree/NodeTree.h"
#include "platform/io/DescriptorIo.h"
#include "platform/io/FileDescriptor.h"

namespace glx {
namespace {

constexpr std::string_view kSuffix = "~turning";

// Fields end with a zero byte, which no path holds; an entry ends with "."
// so that one cut off by a kill is never read.
std::string EntryBytes(const TurnEntry& entry) {
  std::string bytes;
  auto field = [&bytes](std::string_view text) { bytes.append(text).append(1, '\0'); };
  field(entry.Path);
  // Device and inode are written as signed numbers; Read casts them back to unsigned, which
  // restores the same values.
  for (int64_t value : {int64_t{entry.Rotation}, static_cast<int64_t>(entry.Before.Device),
                        static_cast<int64_t>(entry.Before.Inode), entry.Before.Size,
                        entry.Before.ModifiedNanoseconds})
    field(std::to_string(value));
  field(".");
  return bytes;
}

bool ToNumber(const std::string& text, int64_t& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

// Bytes after the last zero byte are dropped: "a\0b" gives just "a".
std::vector<std::string> Fields(const std::string& bytes) {
  std::vector<std::string> fields;
  size_t at = 0;
  for (size_t end; (end = bytes.find('\0', at)) != std::string::npos; at = end + 1)
    fields.push_back(bytes.substr(at, end - at));
  return fields;
}

// A multimap, since several nodes may share one source path. Only the children of node are added,
// not node itself.
void CollectImages(TreeNode& node, std::multimap<std::string, TreeNode*>& images) {
  for (size_t i = 0; i < node.Count(); ++i) {
    TreeNode* child = node.Item(i);
    if (child->Data() && child->Data()->Kind == kImageNode) images.emplace(child->Data()->GetSourcePath(), child);
    CollectImages(*child, images);
  }
}

}  // namespace

// The modification time is counted in nanoseconds: 2 seconds and 5 nanoseconds give 2000000005.
std::optional<FileIdentity> IdentityOf(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return std::nullopt;
  return FileIdentity{static_cast<uint64_t>(info.st_dev), static_cast<uint64_t>(info.st_ino),
                      static_cast<int64_t>(info.st_size),
                      static_cast<int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec};
}

RotationJournal::RotationJournal(const std::string& projectFile) : path_(projectFile + std::string(kSuffix)) {}

// The identity is taken first, so a missing file writes nothing. O_APPEND lets entries pile up
// across turns, and each is fsynced before true is returned.
bool RotationJournal::Begin(const std::string& path, int32_t rotation) {
  const std::optional<FileIdentity> before = IdentityOf(path);
  if (!before) return false;
  const std::string bytes = EntryBytes({path, rotation, *before});
  const FileDescriptor fd(::open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW, 0600));
  if (!fd.valid()) return false;
  const int error = WriteFully(fd.get(), bytes.data(), bytes.size());
  if (error != 0) {
    errno = error;
    return false;
  }
  return ::fsync(fd.get()) == 0;
}

std::vector<TurnEntry> RotationJournal::Read() const {
  std::vector<TurnEntry> entries;
  const FileDescriptor fd(::open(path_.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
  if (!fd.valid()) return entries;
  std::string bytes;
  // A read cut short keeps what came: only whole entries are taken below.
  (void)ReadToEnd(fd.get(), bytes);
  const std::vector<std::string> fields = Fields(bytes);
  constexpr size_t kEntryFields = 7;
  // Entries are read in groups of seven fields. A trailing short group is skipped by the bound,
  // and the first group not ending in "." or holding a bad number stops the reading.
  for (size_t at = 0; at + kEntryFields <= fields.size(); at += kEntryFields) {
    int64_t numbers[5];
    bool whole = fields[at + 6] == ".";
    for (size_t i = 0; i < 5 && whole; ++i) whole = ToNumber(fields[at + 1 + i], numbers[i]);
    if (!whole) break;
    entries.push_back({fields[at], static_cast<int32_t>(numbers[0]),
                       {static_cast<uint64_t>(numbers[1]), static_cast<uint64_t>(numbers[2]), numbers[3], numbers[4]}});
  }
  return entries;
}

void RotationJournal::Remove() const { ::unlink(path_.c_str()); }

void FinishInterruptedTurns(NodeTree& tree, CProject& project) {
  if (!project.IsDataFileOpen() || !project.HasProjectFile()) return;
  const RotationJournal journal(project.ProjectFileName);
  const std::vector<TurnEntry> entries = journal.Read();
  if (entries.empty()) {
    journal.Remove();
    return;
  }
  std::multimap<std::string, TreeNode*> images;
  // The top-level nodes are added here because CollectImages adds only the children it walks.
  for (size_t i = 0; i < tree.Count(); ++i) {
    TreeNode* top = tree.Item(i);
    if (top->Data() && top->Data()->Kind == kImageNode) images.emplace(top->Data()->GetSourcePath(), top);
    CollectImages(*top, images);
  }
  for (const TurnEntry& entry : entries) {
    // A file that no longer exists gives no identity, which differs from Before, so it is handled
    // as turned.
    if (IdentityOf(entry.Path) == entry.Before) continue;  // never turned
    const auto [first, last] = images.equal_range(entry.Path);
    for (auto it = first; it != last; ++it)
      if (it->second->Data()->Rotation == entry.Rotation)
        RecordTurn(*it->second, entry.Rotation, SizeBeforeTurn(*it->second->Data(), entry.Rotation), &project);
  }
  // A failed save keeps the journal, so the next build tries again.
  if (!project.SaveRecordsToProjectFile().Failed()) journal.Remove();
}

}  // namespace glx
