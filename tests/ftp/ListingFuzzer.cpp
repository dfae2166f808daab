// Listings come from any server: whatever the bytes, the parsers give
// entries or FtPFileException, never a crash.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "ftp/listing/FtpFileFactory.h"
#include "ftp/listing/ServerTypes.h"

namespace {
double FixedNow() { return 46188.5; }
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  auto type = glx::ftp::ServerTypeAt(data[0] % glx::ftp::ServerTypes().size());
  std::vector<std::string> lines;
  std::string line;
  for (size_t i = 1; i < size; ++i) {
    if (data[i] == '\n') {
      lines.push_back(std::move(line));
      line.clear();
    } else {
      line.push_back(static_cast<char>(data[i]));
    }
  }
  lines.push_back(std::move(line));
  try {
    glx::ftp::FTPFileFactory factory(type, FixedNow);
    factory.ParseList(lines);
  } catch (const glx::ftp::FtPFileException&) {
  }
  return 0;
}
