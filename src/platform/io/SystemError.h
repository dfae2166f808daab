#pragma once
#include <string>

namespace glx {

// The system's message text for an errno value; code 0 means the calling
// thread's current errno. Empty when the system has no text for the code.
std::string FormatSystemError(int code);

// The calling thread's last system error (errno).
int LastSystemError();

}  // namespace glx
