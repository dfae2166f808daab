#pragma once
// The message-text table the build turns into the program's message file.
//
// One entry a line: number, name, text. The number is fixed by its callers
// and says where the text lies in the file (offset = number & 0xFFFFF,
// room = number >> 20 bytes); the name becomes the constant msg::k<name>.
// The text is a double-quoted string with the escapes \n \r \t \" \\; lines
// holding only a quoted string continue the text above. '#' starts a comment
// line.
//
//   0x33004FF LauncherCopyFailed "The disc launcher could not be copied."

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace glx::msgfile {

struct MessageEntry {
  uint32_t number;
  std::string name;
  std::string text;
  int line;  // where the entry starts, for error messages
};

// A fault in the table; the text names the line or the entries concerned.
class TableError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

std::vector<MessageEntry> ParseMessageTable(std::string_view source);

// The message file's bytes: every text at its offset, zeros elsewhere.
// Throws TableError when a text is empty or longer than its number's room,
// when two texts' rooms overlap, or a name or number is used twice.
std::string LayOutMessageFile(const std::vector<MessageEntry>& entries);

// The header naming every number, in the table's order.
std::string WriteMessageIds(const std::vector<MessageEntry>& entries, std::string_view table_name);

}  // namespace glx::msgfile
