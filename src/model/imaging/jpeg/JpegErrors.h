#pragma once
// How the JPEG reader and writer take libjpeg's errors. The library
// reports a fatal error through error_exit, which must not return: it
// longjmps back to the setjmp of the guarded function that made the
// library call. The jump crosses only libjpeg's C frames and our own
// trivially destructible ones, never a C++ frame with objects to destroy.

#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <new>
#include <span>

#include <jpeglib.h>

namespace glx {

struct JpegErrorBridge {
  jpeg_error_mgr manager;
  jmp_buf jump;
  // The source inserts a fake end marker when the data runs out and only
  // warns; this records that warning, so a cut file never passes for whole.
  bool truncated;
  // A warning that the data is corrupt where the picture is coded, so that
  // what the library decodes from it is partly its guess. Other warnings
  // (stray bytes between segments, an unknown JFIF version) leave the
  // picture whole and are not recorded; JpegErrors.cpp holds the table.
  bool damaged;
  // Set once the header has been read: stray bytes found from then on are
  // what a scan left unread, unless they are fill.
  bool pastHeader;
  // The file, when the decoder reads it from memory: the only place where
  // stray bytes can be told to be fill. Empty otherwise, and then no stray
  // bytes after the header pass for fill.
  std::span<const uint8_t> file;
  // Set for a read that must be whole: the first warning that the data is
  // cut or corrupt ends the decode as an error does.
  bool stopOnDamage;
  // The library or one of our callbacks ran out of memory: the caller
  // raises std::bad_alloc once the jump has brought it back to C++ frames.
  bool outOfMemory;
};

// Sets up bridge and returns the manager to put in the codec's err field.
// Messages are never printed.
jpeg_error_mgr* InstallErrorBridge(JpegErrorBridge& bridge);

// Jumps to the bridge of the codec that info belongs to.
[[noreturn]] void JumpOnError(j_common_ptr info);

// For our callbacks: runs work, and when it throws std::bad_alloc jumps to
// the bridge as out of memory. An exception must not unwind through the
// library's C frames, and a jump must not leave a catch handler (the
// exception would never be destroyed), so the jump is made after it.
template <typename Work>
void RunInCallback(j_common_ptr info, Work&& work);
[[noreturn]] void JumpOutOfMemory(j_common_ptr info);

template <typename Work>
void RunInCallback(j_common_ptr info, Work&& work) {
  bool ranOut = false;
  try {
    work();
  } catch (const std::bad_alloc&) {
    ranOut = true;
  }
  if (ranOut) JumpOutOfMemory(info);
}

}  // namespace glx
