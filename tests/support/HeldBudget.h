#pragma once
// A share of a decode budget held by the test until it lets go, or for at
// most a deadline: a wait that should end while the budget is held then
// fails the test instead of hanging it.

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

}  // namespace glx::test
