#pragma once
// DecodeBudget: the memory the decodes under way may hold together. A
// worker takes an image's share before it decodes the image and gives it
// back after; it waits while the decodes under way leave too little for
// its share, unless none is under way (callers leave out an image whose
// share the whole budget does not hold; one taken all the same decodes
// alone). Shares are handed out in the order they are asked for, so a
// large image is never passed over by the smaller ones behind it.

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

  // The budget of a build on a machine of physical bytes of memory, of
  // which available are free now (either 0: not known). A build runs
  // beside the user's other work: its decodes take a sixteenth of the
  // machine (at least 1 GiB, where the machine has twice that), never more
  // than half of it and never more than is free. 0 when neither is known.
  static uint64_t For(uint64_t available, uint64_t physical);

  // Whether a share of bytes fits the budget at all.
  bool Holds(uint64_t bytes) const { return budget_ == 0 || bytes <= budget_; }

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
