#pragma once
// How much memory the system can still give without swapping, and how the
// allocator keeps what the program frees.

#include <cstdint>

namespace glx {

// The kernel's estimate of the memory available for new work, in bytes;
// 0 when it cannot be read.
uint64_t AvailableMemory();

// The machine's memory in bytes; 0 when it cannot be read.
uint64_t PhysicalMemory();

// From now on the allocator keeps freed blocks of up to 32 MB (a decoded
// camera photo at a reduced scale, a decoder's working rows) for reuse by
// the thread's next allocation, instead of giving each back to the system
// and taking it again as fresh pages that fault in and are zeroed one by
// one. Takes effect once for the whole process; later calls do nothing.
void KeepFreedBlocks();

}  // namespace glx
