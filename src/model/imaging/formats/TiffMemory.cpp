/*
 * Lets libtiff work on a TIFF held in memory rather than in a file. Each TiffHandle constructor
 * gives libtiff captureless lambdas as its I/O callbacks. The reading handle works over a
 * ByteCursor on the caller's bytes; the writing handle works over an Output record that grows the
 * caller's vector. Both open with the same Options, which cap libtiff's largest single allocation
 * and send its errors and warnings into the handle's complaint count. Close, also run by the
 * destructor, flushes and releases the TIFF once.
 */
#include "model/imaging/formats/TiffMemory.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <new>

#include "model/imaging/pixels/Picture.h"

namespace glx {

namespace {


// Counts what libtiff would have printed.
int Silent(TIFF*, void* complaints, const char*, const char*, va_list) {
  // A non-zero return tells libtiff the message has been handled.
  ++*static_cast<int*>(complaints);
  return 1;
}

struct Options {
  // Freed by ~Options when the constructor's local Options goes out of scope, just after the open.
  TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
  explicit Options(int& complaints) {
    // A hostile header must not make libtiff reserve more than a picture
    // at our limit could need.
    TIFFOpenOptionsSetMaxSingleMemAlloc(options, static_cast<tmsize_t>(PixelCountLimit() * 4));
    TIFFOpenOptionsSetErrorHandlerExtR(options, Silent, &complaints);
    TIFFOpenOptionsSetWarningHandlerExtR(options, Silent, &complaints);
  }
  ~Options() { TIFFOpenOptionsFree(options); }
};

// The memory callbacks: libtiff reads through them, or maps the bytes
// directly when it prefers.
ByteCursor* Of(thandle_t handle) { return static_cast<ByteCursor*>(handle); }

}  // namespace

TiffHandle::TiffHandle(std::span<const uint8_t> bytes) : memory_{bytes} {
  auto read = [](thandle_t h, void* out, tmsize_t size) -> tmsize_t {
    return static_cast<tmsize_t>(Of(h)->Take(out, static_cast<size_t>(std::max<tmsize_t>(size, 0))));
  };
  auto write = [](thandle_t, void*, tmsize_t) -> tmsize_t { return -1; };
  auto seek = [](thandle_t h, toff_t offset, int whence) -> toff_t {
    ByteCursor* m = Of(h);
    const uint64_t base = whence == SEEK_CUR ? m->position : whence == SEEK_END ? m->bytes.size() : 0;
    m->position = base + offset;
    return m->position;
  };
  auto close = [](thandle_t) { return 0; };
  auto size = [](thandle_t h) -> toff_t { return Of(h)->bytes.size(); };
  // Hands libtiff the whole span at once. The pointer is cast to non-const only because the
  // callback type requires it.
  auto map = [](thandle_t h, void** base, toff_t* length) {
    *base = const_cast<uint8_t*>(Of(h)->bytes.data());
    *length = Of(h)->bytes.size();
    return 1;
  };
  auto unmap = [](thandle_t, void*, toff_t) {};
  Options options(complaints_);
  tiff_ = TIFFClientOpenExt("memory", "r", &memory_, read, write, seek, close, size, map, unmap,
                            options.options);
}

// start is out's size at this point, so the new file follows whatever out already holds, and every
// offset libtiff uses is counted from there.
TiffHandle::TiffHandle(std::vector<uint8_t>& out) : output_{&out, out.size(), 0} {
  auto read = [](thandle_t h, void* buffer, tmsize_t size) -> tmsize_t {
    Output* o = static_cast<Output*>(h);
    const uint64_t length = o->out->size() - o->start;
    // Reading at or past what has been written yields 0 bytes.
    if (size <= 0 || o->position >= length) return 0;
    const size_t count = std::min<uint64_t>(uint64_t(size), length - o->position);
    std::memcpy(buffer, o->out->data() + o->start + o->position, count);
    o->position += count;
    return tmsize_t(count);
  };
  auto write = [](thandle_t h, void* data, tmsize_t size) -> tmsize_t {
    Output* o = static_cast<Output*>(h);
    if (size <= 0) return 0;
    // A gap left by a seek past the end reads as zeros, as in a file.
    const size_t end = o->start + o->position + size_t(size);
    // libtiff is C: memory that runs out is a failed write to it.
    if (end > o->out->size()) {
      try {
        o->out->resize(end);
      } catch (const std::bad_alloc&) {
        // Returning -1 reports a failed write to libtiff instead of letting bad_alloc cross its C
        // frames.
        return tmsize_t(-1);
      }
    }
    std::memcpy(o->out->data() + o->start + o->position, data, size_t(size));
    o->position += uint64_t(size);
    return size;
  };
  auto seek = [](thandle_t h, toff_t offset, int whence) -> toff_t {
    Output* o = static_cast<Output*>(h);
    const uint64_t length = o->out->size() - o->start;
    const uint64_t base = whence == SEEK_CUR ? o->position : whence == SEEK_END ? length : 0;
    o->position = base + offset;
    return o->position;
  };
  auto close = [](thandle_t) { return 0; };
  auto size = [](thandle_t h) -> toff_t {
    Output* o = static_cast<Output*>(h);
    return o->out->size() - o->start;
  };
  // Returning 0 refuses mapping, so a written file is read back only through the read callback.
  auto map = [](thandle_t, void**, toff_t*) { return 0; };
  auto unmap = [](thandle_t, void*, toff_t) {};
  Options options(complaints_);
  tiff_ = TIFFClientOpenExt("output", "w", &output_, read, write, seek, close, size, map, unmap,
                            options.options);
}

TiffHandle::~TiffHandle() { Close(); }

bool TiffHandle::Close() {
  if (!tiff_) return false;
  // A read-only TIFF counts as flushed, so only a written file can make Close return false.
  // TIFFClose runs either way.
  const bool flushed = TIFFFlush(tiff_) != 0 || TIFFGetMode(tiff_) == O_RDONLY;
  TIFFClose(tiff_);
  tiff_ = nullptr;
  return flushed;
}

}  // namespace glx
