/*
 * Reads /proc/meminfo until its MemAvailable entry and converts the kilobytes to bytes; a failed
 * read gives 0.
 */
#include "platform/SystemMemory.h"

#include <fstream>
#include <string>

namespace glx {

uint64_t AvailableMemory() {
  std::ifstream info("/proc/meminfo");
  std::string key;
  uint64_t kilobytes = 0;
  std::string unit;
  while (info >> key >> kilobytes) {
    if (key == "MemAvailable:") return kilobytes * 1024;
    std::getline(info, unit);
  }
  return 0;
}

}  // namespace glx
