#pragma once
// Waiting for something another thread does, with a deadline: a test that
// would otherwise hang fails instead, naming what never happened. Usable
// from any thread (EXPECT_TRUE on a worker). GUI tests, whose events must
// keep flowing, use QtWaitUntil.h.

#include <gtest/gtest.h>

#include <chrono>
#include <string_view>
#include <thread>

namespace glx::test {

// Checks condition until it holds or deadline has passed.
template <class Condition>
[[nodiscard]] ::testing::AssertionResult WaitUntil(Condition condition, std::chrono::milliseconds deadline,
                                                   std::string_view what) {
  const auto end = std::chrono::steady_clock::now() + deadline;
  while (!condition()) {
    if (std::chrono::steady_clock::now() >= end)
      return ::testing::AssertionFailure() << "gave up after " << deadline.count() << " ms waiting for " << what;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return ::testing::AssertionSuccess();
}

}  // namespace glx::test
