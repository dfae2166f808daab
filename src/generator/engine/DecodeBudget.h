#pragma once
// DecodeBudget: the memory the decodes under way may hold together. A
// worker takes an image's share before it decodes the image and gives it
// back after; it waits while the decodes under way leave too little for
// its share, unless none is under way (an image larger than the whole
// budget decodes alone). Shares are handed out in the order they are asked
// for, so a large image is never passed over by the smaller ones behind it.

#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace glx {

class DecodeBudget {
 public:
  // bytes 0: memory is not known, and no share ever waits.
  explicit DecodeBudget(uint64_t bytes) : budget_(bytes) {}
  DecodeBudget(const DecodeBudget&) = delete;
  DecodeBudget& operator=(const DecodeBudget&) = delete;

  void Take(uint64_t share);
  void Give(uint64_t share);

 private:
  const uint64_t budget_;
  std::mutex mutex_;
  std::condition_variable changed_;
  uint64_t inUse_ = 0;
  uint64_t nextTicket_ = 0;  // the order of asking
  uint64_t serving_ = 0;     // the ticket whose turn it is
};

}  // namespace glx
