#include "platform/io/SystemMemory.h"

#include <malloc.h>
#include <unistd.h>

#include <fstream>
#include <mutex>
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

uint64_t PhysicalMemory() {
  const long pages = sysconf(_SC_PHYS_PAGES), pageSize = sysconf(_SC_PAGESIZE);
  return pages > 0 && pageSize > 0 ? uint64_t(pages) * uint64_t(pageSize) : 0;
}

void KeepFreedBlocks() {
  // The largest threshold the allocator accepts on 64-bit systems; beyond
  // it blocks are mapped whatever is asked.
  constexpr int kLargestKeptBlock = 32 << 20;
  // Free memory above a thread heap's top stays up to this much.
  constexpr int kKeptTop = 128 << 20;
  static std::once_flag once;
  std::call_once(once, [] {
    mallopt(M_MMAP_THRESHOLD, kLargestKeptBlock);
    mallopt(M_TRIM_THRESHOLD, kKeptTop);
  });
}

}  // namespace glx
