// glx_msgfile TABLE MESSAGE_FILE HEADER
// Builds the program's message file and the header naming its numbers from
// the message-text table. Exits non-zero, naming the fault, when the table
// does not fit the numbers; the build then stops.

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "MessageTable.h"

namespace {

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  if (!out.flush()) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: glx_msgfile TABLE MESSAGE_FILE HEADER\n";
    return 2;
  }
  std::filesystem::path table = argv[1];
  try {
    auto entries = glx::msgfile::ParseMessageTable(ReadFile(table));
    WriteFile(argv[2], glx::msgfile::LayOutMessageFile(entries));
    WriteFile(argv[3], glx::msgfile::WriteMessageIds(entries, table.filename().string()));
  } catch (const std::exception& e) {
    std::cerr << table.string() << ": " << e.what() << "\n";
    return 1;
  }
  return 0;
}
