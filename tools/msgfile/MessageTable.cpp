/*
 * Parses a message table into entries, checks them, and lays them out as the bytes of the message
 * file. It also writes a header of constants that name each number. ParseMessageTable reads the
 * table one line at a time through a LineReader, which turns malformed input into a TableError
 * that carries the line number. Lines holding only a quoted text extend the text of the entry
 * above, so an entry's text is complete only once parsing ends. LayOutMessageFile runs
 * CheckEntries on those finished entries before it places any byte, while WriteMessageIds keeps
 * the table's order and checks nothing.
 */
#include "MessageTable.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <set>
#include <sstream>

namespace glx::msgfile {
namespace {

// A number packs two fields: the low 20 bits give the byte offset and the bits above give the room
// in bytes; for 0x0200010, OffsetOf is 16 and RoomOf is 2.
constexpr uint32_t OffsetOf(uint32_t number) { return number & 0xFFFFF; }
constexpr uint32_t RoomOf(uint32_t number) { return number >> 20; }

// Marked noreturn so that Unescape can end its default case on this call without returning a
// value.
[[noreturn]] void Fail(int line, const std::string& what) {
  throw TableError("line " + std::to_string(line) + ": " + what);
}

// A cursor over one line of the table.
class LineReader {
 public:
  LineReader(std::string_view text, int line) : text_(text), line_(line) {}

  void SkipBlanks() {
    while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t')) ++pos_;
  }
  // Blanks are skipped first, so a line holding only spaces and tabs counts as ended.
  bool AtEnd() {
    SkipBlanks();
    return pos_ == text_.size();
  }
  bool AtQuote() {
    SkipBlanks();
    return pos_ < text_.size() && text_[pos_] == '"';
  }

  // Reads up to the next blank or the end of the line; an already ended line yields an empty view,
  // which Number and Name reject.
  std::string_view Word() {
    SkipBlanks();
    size_t start = pos_;
    while (pos_ < text_.size() && text_[pos_] != ' ' && text_[pos_] != '\t') ++pos_;
    return text_.substr(start, pos_ - start);
  }

  uint32_t Number() {
    std::string_view word = Word();
    int base = 10;
    // Only the 0x or 0X prefix is removed, so a bare 0x leaves an empty word and fails below.
    if (word.starts_with("0x") || word.starts_with("0X")) {
      word.remove_prefix(2);
      base = 16;
    }
    uint32_t value = 0;
    auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value, base);
    // from_chars into an unsigned value rejects a sign and reports out of range above 0xFFFFFFFF;
    // the end check rejects trailing characters such as 12ab in base 10.
    if (word.empty() || error != std::errc() || end != word.data() + word.size())
      Fail(line_, "a message number (decimal or 0x...) is expected");
    return value;
  }

  std::string Name() {
    std::string_view word = Word();
    // The name must start with a letter and hold only letters, digits and underscores; the cast to
    // unsigned char keeps isalpha and isalnum defined for bytes above 127.
    bool ok = !word.empty() && std::isalpha(static_cast<unsigned char>(word[0])) &&
              std::all_of(word.begin(), word.end(),
                          [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
    if (!ok) Fail(line_, "a name (letters, digits, '_') is expected");
    return std::string(word);
  }

  std::string Quoted() {
    if (!AtQuote()) Fail(line_, "a quoted text is expected");
    ++pos_;
    std::string out;
    while (pos_ < text_.size() && text_[pos_] != '"') {
      char c = text_[pos_++];
      if (c == '\\') {
        // A backslash as the line's last character stops the loop, and the check below then
        // reports the missing closing quote.
        if (pos_ == text_.size()) break;
        out += Unescape(text_[pos_++]);
      } else {
        out += c;
      }
    }
    // On success the closing quote is consumed and the rest of the line must be blank.
    if (pos_ == text_.size()) Fail(line_, "the text has no closing quote");
    ++pos_;
    if (!AtEnd()) Fail(line_, "nothing may follow the text");
    return out;
  }

 private:
  // Reverses Escape's mapping; any other escaped character fails with the line number.
  char Unescape(char c) const {
    switch (c) {
      case 'n': return '\n';
      case 'r': return '\r';
      case 't': return '\t';
      case '"': return '"';
      case '\\': return '\\';
      default: Fail(line_, std::string("unknown escape \\") + c);
    }
  }

  std::string_view text_;
  int line_;
  size_t pos_ = 0;
};

std::string Describe(const MessageEntry& e) {
  return e.name + " (line " + std::to_string(e.line) + ")";
}

// The first pass keeps sets of seen names and numbers, so the second of any duplicate is reported
// at its own line, and it checks that each text fits its room.
void CheckEntries(const std::vector<MessageEntry>& entries) {
  std::set<std::string> names;
  std::set<uint32_t> numbers;
  for (const MessageEntry& e : entries) {
    if (!names.insert(e.name).second) Fail(e.line, "the name " + e.name + " is used twice");
    if (!numbers.insert(e.number).second) Fail(e.line, "the number of " + e.name + " is used twice");
    if (e.text.empty()) Fail(e.line, "the text of " + e.name + " is empty");
    if (e.text.size() > RoomOf(e.number))
      Fail(e.line, "the text of " + e.name + " is " + std::to_string(e.text.size()) +
                       " bytes long; its number leaves room for " + std::to_string(RoomOf(e.number)));
  }
  // After sorting by offset, an overlap always shows between neighbours: each room must end at or
  // before the next offset, e.g. offset 16 room 4 against offset 18 fails since 20 > 18. Two
  // entries at one offset always fail, as the checks above leave every room at least one byte.
  std::vector<const MessageEntry*> by_offset;
  for (const MessageEntry& e : entries) by_offset.push_back(&e);
  std::sort(by_offset.begin(), by_offset.end(),
            [](auto a, auto b) { return OffsetOf(a->number) < OffsetOf(b->number); });
  for (size_t i = 1; i < by_offset.size(); ++i) {
    const MessageEntry& before = *by_offset[i - 1];
    const MessageEntry& after = *by_offset[i];
    if (OffsetOf(before.number) + RoomOf(before.number) > OffsetOf(after.number))
      throw TableError("the rooms of " + Describe(before) + " and " + Describe(after) + " overlap");
  }
}

// Mirrors Unescape so the header's comment shows the text as the table writes it; a raw newline
// would otherwise end the // comment and turn the rest of the text into code.
std::string Escape(std::string_view text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      default: out += c;
    }
  }
  return out;
}

// Uppercase hexadecimal with a 0x prefix, e.g. 0x33004FF.
std::string Hex(uint32_t value) {
  std::ostringstream out;
  out << "0x" << std::uppercase << std::hex << value;
  return out.str();
}

}  // namespace

std::vector<MessageEntry> ParseMessageTable(std::string_view source) {
  std::vector<MessageEntry> entries;
  int line_number = 0;
  // Each pass takes one line off the front of source; a last line without a newline is still read,
  // and line_number counts from 1.
  while (!source.empty()) {
    size_t end = source.find('\n');
    std::string_view line = source.substr(0, end);
    source.remove_prefix(end == std::string_view::npos ? source.size() : end + 1);
    ++line_number;
    // Drops the carriage return of a CRLF line so it is not read into the last word or after a
    // closing quote.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

    LineReader reader(line, line_number);
    if (reader.AtEnd()) continue;
    // A line starting with a quote continues the last entry's text, even across blank and comment
    // lines between them.
    if (reader.AtQuote()) {
      if (entries.empty()) Fail(line_number, "a continued text needs an entry above it");
      entries.back().text += reader.Quoted();
      continue;
    }
    // AtEnd returned false above, so a non-blank character exists and find_first_not_of cannot
    // return npos here.
    std::string_view rest = line.substr(line.find_first_not_of(" \t"));
    if (rest.starts_with('#')) continue;
    MessageEntry entry;
    entry.line = line_number;
    entry.number = reader.Number();
    entry.name = reader.Name();
    entry.text = reader.Quoted();
    entries.push_back(std::move(entry));
  }
  return entries;
}

std::string LayOutMessageFile(const std::vector<MessageEntry>& entries) {
  // Checking first lets the placement below rely on each offset and size.
  CheckEntries(entries);
  size_t size = 0;
  // The file runs to the furthest room end, not text end, so shorter texts are padded with zeros;
  // offset 16 with room 4 makes the file at least 20 bytes.
  for (const MessageEntry& e : entries) size = std::max<size_t>(size, OffsetOf(e.number) + RoomOf(e.number));
  std::string bytes(size, '\0');
  // Rooms do not overlap, so each replace writes only zero bytes and keeps the length unchanged.
  for (const MessageEntry& e : entries) bytes.replace(OffsetOf(e.number), e.text.size(), e.text);
  return bytes;
}

std::string WriteMessageIds(const std::vector<MessageEntry>& entries, std::string_view table_name) {
  std::ostringstream out;
  out << "#pragma once\n"
      << "// Generated by glx_msgfile from " << table_name << "; edit the table, not this file.\n"
      << "// The number of every text in the program's message file.\n\n"
      << "#include \"model/message/MessageFile.h\"\n\n"
      << "namespace glx::msg {\n";
  for (const MessageEntry& e : entries) {
    out << "\n// \"" << Escape(e.text) << "\"\n"
        << "// " << e.number << ": " << RoomOf(e.number) << " bytes at offset " << OffsetOf(e.number) << "\n"
        << "inline constexpr MessageNumber k" << e.name << " = " << Hex(e.number) << ";\n";
  }
  out << "\n}  // namespace glx::msg\n";
  return out.str();
}

}  // namespace glx::msgfile
