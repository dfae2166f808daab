/*
 * Checks that ShowMessageBox, called from a worker, goes through the installed host on the main
 * thread with the given style and returns the host's answer, and that with no host it shows
 * nothing and returns 0.
 */
#include "platform/MessageHost.h"

#include <gtest/gtest.h>

#include <thread>

#include "support/RecordingMessageHost.h"
#include "support/WaitUntil.h"

namespace glx {
namespace {

TEST(MessageHost, WorkerBoxIsShownOnMainThreadAndReturnsTheAnswer) {
  MainThreadQueue::SetMainThread();
  // The recording host keeps each box it is asked to show, with its style and thread, and answers
  // with the button set by Answer.
  test::RecordingMessageHost host;
  host.Answer(MsgBox::kIdNo);
  int result = 0;
  std::atomic<bool> done{false};
  std::thread worker([&] {
    result = ShowMessageBox(nullptr, "text", "caption", MsgBox::kYesNo);
    done = true;
  });
  ASSERT_TRUE(test::WaitUntil([&] { return done || (MainThreadQueue::WaitAndDrain(std::chrono::milliseconds(50)), done); },
                              std::chrono::seconds(20), "the worker to finish"));
  worker.join();
  EXPECT_EQ(result, MsgBox::kIdNo);
  ASSERT_EQ(host.Boxes().size(), 1u);
  EXPECT_TRUE(host.Boxes()[0].on_main_thread);
  EXPECT_EQ(host.Boxes()[0].style, MsgBox::kYesNo);
}

TEST(MessageHost, WithoutHostNothingIsShown) {
  MainThreadQueue::SetMainThread();
  EXPECT_EQ(ShowMessageBox(nullptr, "text", "caption", 0), 0);
}

}  // namespace
}  // namespace glx
