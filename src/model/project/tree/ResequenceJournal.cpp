/*
 * Writes and reads one folder's resequence journal as a run of fields, each ending in a zero byte:
 * the magic, token, project file, relative key, bare-names flag, move count, each move's old and
 * new name, then "END". Short marks are appended after that. Create writes this head in one go and
 * syncs it. Read parses the head and then the marks, and the Mark methods append to the path that
 * Create or Read stored.
 */
#include "model/project/tree/ResequenceJournal.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <random>

#include "platform/io/FolderSync.h"
#include "platform/io/DescriptorIo.h"
#include "platform/io/FileDescriptor.h"

namespace glx {
namespace {

// Every field ends with a zero byte, which no file name holds.
constexpr std::string_view kMagic = "Glimmerax resequence 1";
constexpr std::string_view kEnd = "END";

bool ReadAll(const std::string& path, std::string& bytes) {
  const FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
  return fd.valid() && ReadToEnd(fd.get(), bytes).Error == 0;
}

// Makes the entry of a new file in folder durable too.
class FieldReader {
 public:
  // Each call returns the text up to the next zero byte. A trailing field without its zero byte is
  // never returned, so a write cut short is invisible.
  explicit FieldReader(std::string_view bytes) : bytes_(bytes) {}
  std::optional<std::string> Next() {
    const size_t end = bytes_.find('\0', at_);
    if (end == std::string_view::npos) return std::nullopt;
    std::string field(bytes_.substr(at_, end - at_));
    at_ = end + 1;
    return field;
  }

 private:
  std::string_view bytes_;
  size_t at_ = 0;
};

// Accepts only text that is wholly a decimal number: "12" gives 12, while "12x", "" and "-1" give
// nothing.
std::optional<size_t> ToCount(const std::string& text) {
  size_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

std::string ResequenceJournal::NewToken() {
  std::random_device source;
  std::mt19937_64 random((uint64_t{source()} << 32) ^ source() ^ static_cast<uint64_t>(::getpid()));
  static const char kHex[] = "0123456789abcdef";
  std::string token;
  // Sixteen hex digits, four bits each from the lowest up: a value ending in 0x2f gives a token
  // beginning "f2".
  for (uint64_t value = random(), i = 0; i < 16; ++i, value >>= 4) token += kHex[value & 15];
  return token;
}

bool ResequenceJournal::Create(const std::string& path) {
  path_ = path;
  std::string bytes;
  auto field = [&bytes](std::string_view text) { bytes.append(text).append(1, '\0'); };
  field(kMagic);
  field(Token);
  field(ProjectFile);
  field(Relative);
  field(BareNames ? "1" : "0");
  field(std::to_string(Moves.size()));
  for (const JournalMove& move : Moves) {
    field(move.OldName);
    field(move.NewName);
  }
  field(kEnd);
  int error = 0;
  {
    // O_EXCL fails when any entry already has this name, so a leftover journal must be removed
    // first. The data is synced before the descriptor closes.
    const FileDescriptor fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    if (!fd.valid()) return false;
    error = WriteFully(fd.get(), bytes.data(), bytes.size());
    if (error == 0 && ::fdatasync(fd.get()) != 0) error = errno;
  }
  if (error != 0) {
    ::unlink(path.c_str());
    errno = error;
    return false;
  }
  (void)SyncFolder(path.substr(0, path.find_last_of('/') + 1));
  return true;
}

std::optional<ResequenceJournal> ResequenceJournal::Read(const std::string& path) {
  std::string bytes;
  if (!ReadAll(path, bytes)) return std::nullopt;
  FieldReader fields(bytes);
  ResequenceJournal journal;
  journal.path_ = path;
  const std::optional<std::string> magic = fields.Next(), token = fields.Next(), project = fields.Next(),
                                   relative = fields.Next(), bare = fields.Next(), count = fields.Next();
  // Fields come in order, so a present count means every earlier field was present.
  if (!count || *magic != kMagic) return std::nullopt;
  const std::optional<size_t> moves = ToCount(*count);
  // Each move needs at least two zero bytes, so a count above the byte count can never be followed
  // by whole moves.
  if (!moves || *moves > bytes.size()) return std::nullopt;
  journal.Token = *token;
  journal.ProjectFile = *project;
  journal.Relative = *relative;
  journal.BareNames = *bare == "1";
  for (size_t i = 0; i < *moves; ++i) {
    std::optional<std::string> oldName = fields.Next(), newName = fields.Next();
    if (!newName) return std::nullopt;
    journal.Moves.push_back({std::move(*oldName), std::move(*newName)});
  }
  // Without "END" the head is not whole, and the journal is rejected.
  if (fields.Next() != kEnd) return std::nullopt;
  // Marks cut off by a kill count as not made.
  while (const std::optional<std::string> mark = fields.Next()) {
    if (*mark == "T") {
      journal.MovedIn = true;
    } else if (*mark == "S") {
      journal.Settled = true;
    } else if (mark->starts_with('F')) {
      const std::optional<size_t> index = ToCount(mark->substr(1));
      if (index && *index < journal.Moves.size()) journal.Moves[*index].Failed = true;
    }
  }
  return journal;
}

bool ResequenceJournal::Remove(const std::string& path) {
  std::string bytes;
  // An unreadable file counts as gone only when errno says it does not exist.
  if (!ReadAll(path, bytes)) return errno == ENOENT;
  const std::string_view head = std::string_view(bytes).substr(0, kMagic.size());
  // Only the bytes present are compared with the magic, so a file cut inside its magic, even an
  // empty one, is still removed.
  if (kMagic.substr(0, head.size()) != head) return false;
  return ::unlink(path.c_str()) == 0 || errno == ENOENT;
}

bool ResequenceJournal::MarkFailed(size_t index) {
  Moves[index].Failed = true;
  return Append("F" + std::to_string(index));
}

bool ResequenceJournal::MarkMovedIn() {
  MovedIn = true;
  return Append("T");
}

bool ResequenceJournal::MarkSettled() {
  Settled = true;
  return Append("S");
}

bool ResequenceJournal::Append(const std::string& mark) {
  const FileDescriptor fd(::open(path_.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC | O_NOFOLLOW));
  // The closing zero byte is what makes the mark count when read back: without it, Next finds no
  // end.
  const std::string field = mark + '\0';
  return fd.valid() && WriteFully(fd.get(), field.data(), field.size()) == 0 && ::fdatasync(fd.get()) == 0;
}

}  // namespace glx
