#pragma once
// A libtiff handle over bytes in memory or a file descriptor, with its
// messages silenced and its allocations bounded; closes on destruction.

#include <cstdint>
#include <span>

#include <tiffio.h>

#include "model/imaging/ByteCursor.h"
#include "platform/FileDescriptor.h"

namespace glx {

class TiffHandle {
 public:
  // Opens bytes for reading; Get() is null when libtiff refuses them.
  explicit TiffHandle(std::span<const uint8_t> bytes);
  // Opens a descriptor (which libtiff then owns) for writing.
  explicit TiffHandle(FileDescriptor fd);
  ~TiffHandle();
  TiffHandle(const TiffHandle&) = delete;
  TiffHandle& operator=(const TiffHandle&) = delete;

  TIFF* Get() const { return tiff_; }
  // Closes now (flushing a written file); false when that failed.
  bool Close();

 private:
  ByteCursor memory_;
  TIFF* tiff_ = nullptr;
};

}  // namespace glx
