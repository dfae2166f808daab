/*
 * Computes a times b over c through a 64-bit product, rounding halves away from zero; -1 signals a
 * zero divisor or a quotient outside int32_t.
 */
#include "platform/MulDiv.h"

#include <cstdlib>
#include <limits>

namespace glx {

int32_t MulDiv(int32_t a, int32_t b, int32_t c) {
  if (c == 0) return -1;
  int64_t product = static_cast<int64_t>(a) * b;
  bool negative = (product < 0) != (c < 0);
  // |product| <= 2^62, so doubling for the rounding step cannot overflow.
  uint64_t num = static_cast<uint64_t>(product < 0 ? -product : product);
  uint64_t den = static_cast<uint64_t>(c < 0 ? -static_cast<int64_t>(c) : c);
  // Rounds the magnitudes, half away from zero: 7 over 2 gives (14 + 2) / 4 = 4.
  uint64_t q = (2 * num + den) / (2 * den);
  // A negative result may reach one more, so -2^31 still fits.
  if (q > static_cast<uint64_t>(std::numeric_limits<int32_t>::max()) + (negative ? 1 : 0)) return -1;
  int64_t r = negative ? -static_cast<int64_t>(q) : static_cast<int64_t>(q);
  return static_cast<int32_t>(r);
}

}  // namespace glx
