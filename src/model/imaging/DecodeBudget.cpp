/*
 * Meters the memory that concurrent decodes may hold. Take gives each request a ticket in a queue
 * and blocks on the condition variable until that ticket is at the front and its share fits. Give
 * returns the bytes and wakes the waiters. A Share calls Take when it is built and Give when it is
 * destroyed.
 */
#include "model/imaging/DecodeBudget.h"

#include <algorithm>
#include <limits>

#include "model/imaging/Image.h"
#include "platform/io/SystemMemory.h"

namespace glx {
namespace {

// Small files still take the decoder's and the writers' working memory.
constexpr uint64_t kLeastDecodeMemory = uint64_t{16} << 20;

}  // namespace

DecodeBudget::DecodeBudget(uint64_t bytes, std::function<uint64_t()> freeMemory)
    : budget_(bytes), freeMemory_(std::move(freeMemory)) {}

DecodeBudget::DecodeBudget(uint64_t bytes) : DecodeBudget(bytes, AvailableMemory) {}

uint64_t DecodeBudget::For(uint64_t available, uint64_t physical) {
  constexpr uint64_t kLeast = uint64_t{1} << 30;
  if (physical == 0) return available;
  // For example, 8 GiB physical gives max(512 MiB, 1 GiB) = 1 GiB, and 1 GiB physical gives min(1
  // GiB, 512 MiB) = 512 MiB.
  const uint64_t share = std::min(std::max(physical / 16, kLeast), physical / 2);
  return available == 0 ? share : std::min(share, available);
}

DecodeBudget& DecodeBudget::Process() {
  // A function-local static, so the machine's memory is read once, on the first call.
  static DecodeBudget budget(For(AvailableMemory(), PhysicalMemory()));
  return budget;
}

uint64_t DecodeBudget::ShareOf(const std::string& path, const CropRect& crop, uint32_t minWidth,
                               uint32_t minHeight) {
  // An unreadable header gives 0, which is raised to the 16 MiB floor.
  return std::max(CImage::LoadMemory(path, crop, minWidth, minHeight).value_or(0), kLeastDecodeMemory);
}

uint64_t DecodeBudget::WholeShareOf(const std::string& path) {
  // No reduced scale keeps a picture this large.
  constexpr uint32_t kWhole = std::numeric_limits<uint32_t>::max();
  return ShareOf(path, CropRect{}, kWhole, kWhole);
}

DecodeBudget::Share::Share(DecodeBudget& budget, uint64_t bytes, std::stop_token stop, Turn turn)
    : budget_(budget), bytes_(bytes), taken_(budget.Take(bytes, stop, turn)) {
  // When refused, no decode scopes are opened and the destructor gives nothing back.
  if (!taken_) return;
  budgeted_.emplace();
  stoppable_.emplace(std::move(stop));
}

DecodeBudget::Share::~Share() {
  if (taken_) budget_.Give(bytes_);
}

bool DecodeBudget::Take(uint64_t share, const std::stop_token& stop, Turn turn) {
  std::unique_lock lock(mutex_);
  const uint64_t ticket = nextTicket_++;
  if (turn == Turn::kFirst)
    waiting_.push_front(ticket);
  else
    waiting_.push_back(ticket);
  // A share larger than the budget waits until nothing is in use, not until it fits.
  const bool alone = budget_ != 0 && share > budget_;
  const bool due = changed_.wait(lock, stop, [&] {
    return waiting_.front() == ticket && (budget_ == 0 || (alone ? inUse_ == 0 : inUse_ + share <= budget_));
  });
  std::erase(waiting_, ticket);
  // The next in turn may fit beside this one, or have its turn now that
  // this one is refused or gave up.
  changed_.notify_all();
  // Without a free-memory function, free counts as 0, so an oversized share is refused.
  if (!due || (alone && !GoesAlone(share, freeMemory_ ? freeMemory_() : 0))) return false;
  inUse_ += share;
  return true;
}

size_t DecodeBudget::Waiting() {
  std::lock_guard lock(mutex_);
  return waiting_.size();
}

void DecodeBudget::Give(uint64_t share) {
  std::lock_guard lock(mutex_);
  // The decrement must happen under the lock, or a waiter could miss the wake-up.
  inUse_ -= share;
  changed_.notify_all();
}

}  // namespace glx
