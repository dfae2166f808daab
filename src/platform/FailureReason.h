#pragma once
// What an operation that can fail hands back to the layer that tells the
// user: nothing when it succeeded, else the reason, ready to be shown. The
// name is the contract; a bare std::optional<std::string> would read as a
// value that may be missing.

#include <optional>
#include <string>

namespace glx {

using FailureReason = std::optional<std::string>;

}  // namespace glx
