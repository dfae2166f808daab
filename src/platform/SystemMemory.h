#pragma once
// How much memory the system can still give without swapping.

#include <cstdint>

namespace glx {

// The kernel's estimate of the memory available for new work, in bytes;
// 0 when it cannot be read.
uint64_t AvailableMemory();

}  // namespace glx
