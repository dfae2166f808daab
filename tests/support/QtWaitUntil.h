#pragma once
// WaitUntil for tests with a Qt event loop: events (and with them the calls
// workers queue for the main thread) keep being processed while it waits.

#include <gtest/gtest.h>

#include <QTest>
#include <chrono>
#include <memory>
#include <string_view>

#include "platform/threads/MainThreadQueue.h"

namespace glx::test {

// Processes events until condition holds or deadline has passed.
template <class Condition>
[[nodiscard]] ::testing::AssertionResult QtWaitUntil(Condition condition, std::chrono::milliseconds deadline,
                                                     std::string_view what) {
  if (QTest::qWaitFor(condition, static_cast<int>(deadline.count()))) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "gave up after " << deadline.count() << " ms waiting for " << what;
}

// Processes events until every call queued for the main thread so far has
// run: what a cancelled worker posted before it stopped has arrived, so a
// test can check that nothing of it got through.
[[nodiscard]] inline ::testing::AssertionResult QtWaitForQueuedCalls(std::chrono::milliseconds deadline) {
  auto reached = std::make_shared<bool>(false);
  MainThreadQueue::Post([reached] { *reached = true; });
  return QtWaitUntil([&] { return *reached; }, deadline, "the calls queued for the main thread to run");
}

}  // namespace glx::test
