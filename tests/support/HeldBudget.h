#pragma once
// A share of a decode budget held by the test until it lets go, or for at
// most a deadline: a wait that should end while the budget is held then
// fails the test instead of hanging it. And a decode held the same way
// once it has started (HeldDecode).

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <stop_token>
#include <thread>

#include "model/imaging/DecodeBudget.h"

namespace glx::test {

class HeldBudget {
 public:
  HeldBudget(DecodeBudget& budget, uint64_t bytes,
             std::chrono::milliseconds deadline = std::chrono::seconds(20))
      : share_(std::make_unique<DecodeBudget::Share>(budget, bytes)),
        deadline_([this, deadline](std::stop_token stop) {
          std::mutex mutex;
          std::condition_variable_any never;
          std::unique_lock lock(mutex);
          never.wait_for(lock, stop, deadline, [] { return false; });
          if (stop.stop_requested()) return;
          expired_ = true;
          share_.reset();
        }) {}
  ~HeldBudget() { static_cast<void>(LetGo()); }

  // Gives the share back; false when the deadline had given it back first.
  [[nodiscard]] bool LetGo() {
    if (deadline_.joinable()) {
      deadline_.request_stop();
      deadline_.join();
    }
    share_.reset();
    return !expired_;
  }

 private:
  std::unique_ptr<DecodeBudget::Share> share_;
  bool expired_ = false;  // written by the deadline's thread before it ends
  std::jthread deadline_;
};

// A budget under which the first decode to start is held, past its wait
// for memory, until the test lets it go or a deadline passes: a thread
// that must not wait for a decode under way is then seen to return while
// the decode is held. The budget is one byte, so every decode goes alone
// and asks for the free memory first; the first to ask is held there, or
// the first after passing decodes were let through (so the held work has
// made something before it stops).
class HeldDecode {
 public:
  explicit HeldDecode(int passing = 0, std::chrono::milliseconds deadline = std::chrono::seconds(20))
      : deadline_(deadline), passing_(passing) {}
  ~HeldDecode() { static_cast<void>(LetGo()); }
  HeldDecode(const HeldDecode&) = delete;
  HeldDecode& operator=(const HeldDecode&) = delete;

  DecodeBudget& Budget() { return budget_; }
  // Whether a decode is held now.
  bool Held() {
    std::lock_guard lock(mutex_);
    return held_ && !released_;
  }
  // Lets the held decode (and every later one) go on; false when the
  // deadline had let it go first: something waited for it.
  [[nodiscard]] bool LetGo() {
    std::lock_guard lock(mutex_);
    released_ = true;
    changed_.notify_all();
    return !expired_;
  }

 private:
  static constexpr uint64_t kPlenty = uint64_t{1} << 40;

  uint64_t Hold() {
    std::unique_lock lock(mutex_);
    if (held_ || passing_-- > 0) return kPlenty;
    held_ = true;
    expired_ = !changed_.wait_for(lock, deadline_, [this] { return released_; });
    released_ = true;
    return kPlenty;
  }

  const std::chrono::milliseconds deadline_;
  int passing_;  // under the lock
  std::mutex mutex_;
  std::condition_variable changed_;
  bool held_ = false;
  bool released_ = false;
  bool expired_ = false;
  DecodeBudget budget_{1, [this] { return Hold(); }};
};

}  // namespace glx::test
