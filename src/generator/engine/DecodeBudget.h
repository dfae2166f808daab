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

  // A share of bytes, taken for as long as the object lives: its
  // construction waits for the memory.
  class Share {
   public:
    Share(DecodeBudget& budget, uint64_t bytes) : budget_(budget), bytes_(bytes) { budget_.Take(bytes_); }
    ~Share() { budget_.Give(bytes_); }
    Share(const Share&) = delete;
    Share& operator=(const Share&) = delete;

   private:
    DecodeBudget& budget_;
    const uint64_t bytes_;
  };

 private:
  void Take(uint64_t share);
  void Give(uint64_t share);

  const uint64_t budget_;
  std::mutex mutex_;
  std::condition_variable changed_;
  uint64_t inUse_ = 0;
  uint64_t nextTicket_ = 0;  // the order of asking
  uint64_t serving_ = 0;     // the ticket whose turn it is
};

}  // namespace glx
