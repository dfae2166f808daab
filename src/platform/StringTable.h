#pragma once
// String resources by number: one table for the whole program, built at
// compile time from the groups in platform/strings/ (one file per owner).

#include <cstdint>
#include <string_view>

namespace glx {

// The text of resource id; empty when there is none.
std::string_view LoadStr(int32_t id);

}  // namespace glx
