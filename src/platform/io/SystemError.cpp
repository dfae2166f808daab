#include "platform/io/SystemError.h"

#include <cerrno>
#include <cstring>

namespace glx {

int LastSystemError() { return errno; }

std::string FormatSystemError(int code) {
  if (code == 0) code = errno;
  char buffer[256] = {};
  // GNU strerror_r may return a static string instead of filling the buffer.
  const char* text = strerror_r(code, buffer, sizeof buffer);
  return text ? std::string(text) : std::string();
}

}  // namespace glx
