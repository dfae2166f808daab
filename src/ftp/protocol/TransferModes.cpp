/*
 * Implements the extension table. Load seeds a missing user copy from the shipped file, or from a
 * built-in one-line table, then reads it whole and splits it into the extension list.
 * IsBinaryTransfer consults the list only in Auto mode, and Edit opens the file with the shell and
 * reloads it.
 */
#include "ftp/protocol/TransferModes.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "model/system/desktop/Shell.h"
#include "model/system/files/PathText.h"
#include "model/system/files/UserFolders.h"
#include "platform/io/FileDescriptor.h"

namespace glx::ftp {

namespace {

// One line, "txt", ended by CR LF like the file's own lines.
constexpr char kDefaultTable[] = "txt\r\n";

std::optional<std::string> ReadFile(const std::string& path) {
  FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!fd.valid()) return std::nullopt;
  std::string bytes;
  char buffer[4096];
  for (;;) {
    ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
    if (got == 0) return bytes;
    if (got < 0 && errno != EINTR) return std::nullopt;
    if (got > 0) bytes.append(buffer, static_cast<size_t>(got));
  }
}

void SeedTable(const std::string& path, const std::string& shipped_path) {
  std::error_code ignored;
  // Failures are ignored; if the folder or file cannot be made, the read in Load fails and reports
  // the path.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
  std::string content = ReadFile(shipped_path).value_or(kDefaultTable);
  std::ofstream out(path, std::ios::binary);
  out << content;
}

// Lines end in LF, CR LF or the end of the text.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    // "txt\r\npdf" gives "txt" and "pdf"; "a\n\nb" gives an empty entry between them; a final LF
    // adds no empty line.
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    size_t length = end - start;
    if (length > 0 && text[end - 1] == '\r') --length;
    lines.push_back(text.substr(start, length));
    start = end + 1;
  }
  return lines;
}

}  // namespace

std::string TransferModeTable::UserTablePath(const std::string& product_name) {
  std::string folder = GetAppDataSubFolder(product_name);
  // An unknown folder gives an empty path rather than a bare file name.
  return folder.empty() ? folder : folder + "/" + kTextExtensionsFileName;
}

FailureReason TransferModeTable::Load(const std::string& path, const std::string& shipped_path) {
  extensions_.clear();
  std::error_code error;
  // Seeding happens only when the check succeeds and finds no file; an error while checking skips
  // straight to the read.
  if (!std::filesystem::exists(path, error) && !error) SeedTable(path, shipped_path);
  std::optional<std::string> text = ReadFile(path);
  std::optional<std::string> message;
  if (text) {
    extensions_ = SplitLines(*text);
  } else {
    extensions_ = {"txt"};
    message = "Unable to open the file that contains ASCII file extensions.\n\" " + path + " \"";
  }
  return message;
}

bool TransferModeTable::IsBinaryTransfer(std::string_view name, TransferMode mode) const {
  if (mode == TransferMode::Ascii) return false;
  if (mode == TransferMode::Binary) return true;
  size_t dot = name.rfind('.');
  // "README" and "archive." have no extension, so they go binary.
  if (dot == std::string_view::npos || dot + 1 == name.size()) return true;
  // Both sides are lowered for each comparison, so "a.TXT" matches an entry written "Txt".
  std::string extension = LowerAtoZ(name.substr(dot + 1));
  return std::none_of(extensions_.begin(), extensions_.end(),
                      [&](const std::string& entry) { return LowerAtoZ(entry) == extension; });
}

FailureReason TransferModeTable::Edit(const std::string& path, const std::string& shipped_path) {
  ShellOpen(path);
  return Load(path, shipped_path);
}

}  // namespace glx::ftp
