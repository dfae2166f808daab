#pragma once
// A libtiff handle over bytes in memory, read or written, with its messages
// silenced (but counted) and its allocations bounded; closes on destruction.

#include <cstdint>
#include <span>
#include <vector>

#include <tiffio.h>

#include "model/imaging/files/ByteCursor.h"

namespace glx {

class TiffHandle {
 public:
  // Opens bytes for reading; Get() is null when libtiff refuses them.
  explicit TiffHandle(std::span<const uint8_t> bytes);
  // Opens a new file for writing, appended to out as libtiff writes it.
  explicit TiffHandle(std::vector<uint8_t>& out);
  ~TiffHandle();
  TiffHandle(const TiffHandle&) = delete;
  TiffHandle& operator=(const TiffHandle&) = delete;

  TIFF* Get() const { return tiff_; }
  // The errors and warnings libtiff has reported so far.
  int Complaints() const { return complaints_; }
  // Closes now (flushing a written file); false when that failed.
  bool Close();

 private:
  // What libtiff writes: the file begins at start in out; libtiff seeks
  // and writes anywhere in it.
  struct Output {
    std::vector<uint8_t>* out = nullptr;
    size_t start = 0;
    uint64_t position = 0;
  };

  ByteCursor memory_;
  Output output_;
  int complaints_ = 0;
  TIFF* tiff_ = nullptr;
};

}  // namespace glx
