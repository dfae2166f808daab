#pragma once
// DecodeBudget: the memory the decodes under way may hold together. One
// serves the whole process (Process): builds, the window's thumbnails and
// image view, the folder preview and turned originals all decode under it.
//
// A decoder takes its image's share before it decodes the image and gives
// it back after; it waits while the decodes under way leave too little for
// its share. A share larger than the whole budget waits until no other
// decode is under way and then goes alone, when half the memory free by
// then holds it; otherwise it is refused and the image is left out. Shares
// are handed out in the order they are asked for, so a large image is
// never passed over by the smaller ones behind it; only a decode the user
// waits for (Turn::kFirst) goes ahead of those waiting.

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>

#include "model/imaging/pixels/ImageGeometry.h"
#include "model/imaging/pixels/Picture.h"

namespace glx {

class DecodeBudget {
 public:
  // A budget of the given bytes; 0 when the memory is not known, and then
  // no share ever waits. The function tells how much memory is free now (0
  // when it is not known); it is asked when a share over the budget has
  // its turn.
  explicit DecodeBudget(uint64_t bytes, std::function<uint64_t()> freeMemory);
  // Free memory as the system tells it.
  explicit DecodeBudget(uint64_t bytes);
  DecodeBudget(const DecodeBudget&) = delete;
  DecodeBudget& operator=(const DecodeBudget&) = delete;

  // The budget for a machine with the given physical memory, of which the
  // given available memory is free now (either is 0 when it is not known).
  // The program runs beside the user's other work: its decodes take a
  // sixteenth of the machine (at least 1 GiB, where the machine has twice
  // that), never more than half of it and never more than is free. 0 when
  // neither is known.
  static uint64_t For(uint64_t available, uint64_t physical);
  // The process's budget, reckoned from this machine's memory when first
  // asked for.
  static DecodeBudget& Process();

  // Whether a share over the budget goes alone while the given memory is
  // free (0 when it is not known, and then it does not).
  static bool GoesAlone(uint64_t bytes, uint64_t free) { return bytes <= free / 2; }

  // The share of CImage::LoadForOutput with these arguments: what the
  // header says the decode holds at its peak, and never less than a
  // decoder's and writers' working memory (a file whose header cannot be
  // read fails at once when decoded).
  static uint64_t ShareOf(const std::string& path, const CropRect& crop, uint32_t minWidth,
                          uint32_t minHeight);
  // The share of a decode of the whole picture at full size.
  static uint64_t WholeShareOf(const std::string& path);

  // How many shares wait for their turn now.
  size_t Waiting();

  enum class Turn {
    kInOrder,
    kFirst,  // ahead of those waiting: the user waits for it
  };

  // A share of the budget, held for as long as the object lives. Making it
  // waits for the memory, or until a stop is requested.
  class Share {
   public:
    Share(DecodeBudget& budget, uint64_t bytes, std::stop_token stop = {}, Turn turn = Turn::kInOrder);
    ~Share();
    Share(const Share&) = delete;
    Share& operator=(const Share&) = delete;

    // False when the decode must not run: the share was refused (over the
    // budget and more than half the memory free once alone) or stop was
    // requested while it waited. While taken, the decodes of the thread
    // that took it may be as large as the budget allows, and a stop
    // requested later ends them at their next row (StoppableDecodes).
    bool Taken() const { return taken_; }

   private:
    DecodeBudget& budget_;
    const uint64_t bytes_;
    bool taken_ = false;
    std::optional<BudgetedDecodes> budgeted_;  // while taken
    std::optional<StoppableDecodes> stoppable_;  // while taken
  };

 private:
  bool Take(uint64_t share, const std::stop_token& stop, Turn turn);
  void Give(uint64_t share);

  const uint64_t budget_;
  const std::function<uint64_t()> freeMemory_;
  std::mutex mutex_;
  std::condition_variable_any changed_;
  uint64_t inUse_ = 0;
  uint64_t nextTicket_ = 0;
  std::deque<uint64_t> waiting_;  // tickets in the order their shares are handed out
};

}  // namespace glx
