/*
 * Wraps a Hunspell speller. Open first checks that both dictionary files can be read and that the
 * dictionary is UTF-8, then feeds the new speller the user dictionary's words line by line.
 * Checking and suggesting go straight to Hunspell. Adding a word teaches Hunspell first and then
 * appends the word to the user file, so the word stays known for the session even when the write
 * fails.
 */
#include "model/spelling/SpellDictionary.h"

#include <fcntl.h>
#include <hunspell.hxx>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <fstream>

#include "model/system/files/UserFolders.h"
#include "platform/io/DescriptorIo.h"
#include "platform/io/FileDescriptor.h"

namespace glx {
namespace {

// A folder, or a file without read rights, is refused; the error_code stops filesystem from
// throwing on a path it cannot inspect.
bool IsReadableFile(const std::string& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(path, error) && std::ifstream(path).good();
}

// Hunspell names the encoding as the .aff file's SET line gives it.
bool IsUtf8(const std::string& encoding) { return encoding == "UTF-8" || encoding == "utf-8"; }

// A line of the user dictionary without its line end and surrounding blanks.
std::string_view Trimmed(std::string_view line) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!line.empty() && blank(line.front())) line.remove_prefix(1);
  while (!line.empty() && blank(line.back())) line.remove_suffix(1);
  return line;
}

// A file edited by hand, or an append cut short, may end without a line
// end; a word appended to it would run into the last one.
bool LacksFinalLineEnd(int fd) {
  struct stat info {};
  // A file that cannot be stat'ed, or an empty one, needs no leading line end.
  if (fstat(fd, &info) != 0 || info.st_size == 0) return false;
  char last = '\n';
  // For a file holding "apple", the byte at offset 4 is 'e', so a "\n" goes before the new word; a
  // short read counts as a line end.
  return ReadFullyAt(fd, info.st_size - 1, &last, 1).Bytes == 1 && last != '\n';
}

}  // namespace

std::optional<SpellDictionary> SpellDictionary::Open(const std::string& base, std::string userPath) {
  const std::string aff = base + ".aff";
  const std::string dic = base + ".dic";
  // Hunspell reports missing files on stderr only and then knows no word.
  if (!IsReadableFile(aff) || !IsReadableFile(dic)) return std::nullopt;
  auto speller = std::make_unique<Hunspell>(aff.c_str(), dic.c_str());
  // The speller is dropped when its encoding is not UTF-8, since the words given to it are UTF-8.
  if (!IsUtf8(speller->get_dict_encoding())) return std::nullopt;
  SpellDictionary dictionary(std::move(speller), std::move(userPath));
  dictionary.LoadUserWords();
  return dictionary;
}

SpellDictionary::SpellDictionary(std::unique_ptr<Hunspell> speller, std::string userPath)
    : speller_(std::move(speller)), user_path_(std::move(userPath)) {}
SpellDictionary::SpellDictionary(SpellDictionary&&) noexcept = default;
SpellDictionary& SpellDictionary::operator=(SpellDictionary&&) noexcept = default;
SpellDictionary::~SpellDictionary() = default;

void SpellDictionary::LoadUserWords() {
  if (user_path_.empty()) return;
  // A missing file fails to open, and the loop then reads nothing.
  std::ifstream in(user_path_);
  for (std::string line; std::getline(in, line);) {
    const std::string_view word = Trimmed(line);
    if (!word.empty()) speller_->add(std::string(word));
  }
}

bool SpellDictionary::IsKnown(std::string_view word) const { return speller_->spell(std::string(word)); }

std::vector<std::string> SpellDictionary::Suggest(std::string_view word, size_t max) const {
  std::vector<std::string> suggestions = speller_->suggest(std::string(word));
  // Hunspell's order is kept and only the tail is cut: 7 suggestions with max 5 keep the first 5.
  if (suggestions.size() > max) suggestions.resize(max);
  return suggestions;
}

bool SpellDictionary::AddToUserDictionary(std::string_view word) {
  // The word is added before any file step, so a failure below still leaves it known for this
  // session.
  speller_->add(std::string(word));
  if (user_path_.empty()) {
    errno = ENOENT;
    return false;
  }
  std::error_code error;
  // A failure here is not checked; it surfaces as a failing open below.
  std::filesystem::create_directories(std::filesystem::path(user_path_).parent_path(), error);
  // O_APPEND puts each write at the current end of the file; O_RDWR lets LacksFinalLineEnd read
  // the last byte.
  FileDescriptor file(::open(user_path_.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0666));
  if (!file.valid()) return false;
  std::string line = LacksFinalLineEnd(file.get()) ? "\n" : "";
  line.append(word).push_back('\n');
  // WriteFully returns an errno value, which is moved into errno for the caller.
  if (const int failure = WriteFully(file.get(), line.data(), line.size()); failure != 0) {
    errno = failure;
    return false;
  }
  // Whatever Close reports becomes the result, so a failing close also gives false.
  return file.Close();
}

std::string EnglishDictionaryBase() { return "/usr/share/hunspell/en_US"; }

std::string UserDictionaryPath() {
  const std::string folder = GetAppDataFolder(true);
  // The file name is appended to the folder text directly, with no separator added here.
  return folder.empty() ? std::string() : folder + "userdct.txt";
}

}  // namespace glx
