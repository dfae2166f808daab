#include "model/imaging/DecodeBudget.h"

#include <algorithm>

namespace glx {

uint64_t DecodeBudget::For(uint64_t available, uint64_t physical) {
  constexpr uint64_t kLeast = uint64_t{1} << 30;
  if (physical == 0) return available;
  const uint64_t share = std::min(std::max(physical / 16, kLeast), physical / 2);
  return available == 0 ? share : std::min(share, available);
}

void DecodeBudget::Take(uint64_t share) {
  std::unique_lock lock(mutex_);
  const uint64_t ticket = nextTicket_++;
  changed_.wait(lock, [&] {
    return ticket == serving_ && (budget_ == 0 || inUse_ == 0 || inUse_ + share <= budget_);
  });
  inUse_ += share;
  ++serving_;
  // The next in turn may fit beside this one.
  changed_.notify_all();
}

void DecodeBudget::Give(uint64_t share) {
  std::lock_guard lock(mutex_);
  inUse_ -= share;
  changed_.notify_all();
}

}  // namespace glx
