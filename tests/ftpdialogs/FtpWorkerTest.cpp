// The worker the FTP dialog's blocking operations run on.

#include "ftpdialogs/window/FtpWorker.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <stdexcept>
#include <thread>

#include <unistd.h>

#include "support/WaitUntil.h"

namespace glx::ftp {
namespace {

TEST(FtpWorker, RunsOnOneOtherThreadAndDeliversWhatTheTaskPostedBeforeReturning) {
  FtpWorker worker;
  std::thread::id first;
  std::thread::id second;
  bool delivered = false;
  ASSERT_TRUE(worker.Run([&] {
    first = std::this_thread::get_id();
    QMetaObject::invokeMethod(qApp, [&] { delivered = true; }, Qt::QueuedConnection);
  }));
  EXPECT_TRUE(delivered);
  ASSERT_TRUE(worker.Run([&] { second = std::this_thread::get_id(); }));
  EXPECT_NE(first, std::this_thread::get_id());
  EXPECT_EQ(first, second);
}

TEST(FtpWorker, ATaskFailureReachesTheCallerAndTheWorkerGoesOn) {
  FtpWorker worker;
  EXPECT_THROW(worker.Run([] { throw std::runtime_error("bad listing"); }), std::runtime_error);
  EXPECT_FALSE(worker.Busy());
  bool ran = false;
  EXPECT_TRUE(worker.Run([&] { ran = true; }));
  EXPECT_TRUE(ran);
}

TEST(FtpWorker, EventsGoOnWhileATaskRunsButASecondTaskIsRefused) {
  FtpWorker worker;
  std::atomic<bool> release{false};
  bool nestedRan = false;
  bool nestedAccepted = true;
  bool busyMeanwhile = false;
  QTimer::singleShot(10, [&] {
    busyMeanwhile = worker.Busy();
    nestedAccepted = worker.Run([&] { nestedRan = true; });
    release = true;
  });
  ASSERT_TRUE(worker.Run([&] {
    EXPECT_TRUE(test::WaitUntil([&] { return release.load(); }, std::chrono::seconds(20), "the release"));
  }));
  EXPECT_TRUE(busyMeanwhile);
  EXPECT_FALSE(nestedAccepted);
  EXPECT_FALSE(nestedRan);
}

// An application quitting ends every event loop, the one a Run waits in
// too; the task still runs and holds the caller's objects, so Run goes on
// waiting for it. In a process of its own: the quit stays for the rest.
void QuitWhileATaskRuns() {
  FtpWorker worker;
  std::atomic<bool> release{false};
  bool finished = false;
  QTimer::singleShot(10, [&] {
    QCoreApplication::exit(0);
    QTimer::singleShot(50, [&] { release = true; });
  });
  const bool ran = worker.Run([&] {
    if (test::WaitUntil([&] { return release.load(); }, std::chrono::seconds(20), "the release")) finished = true;
  });
  _exit(ran && finished ? 0 : 1);
}

TEST(FtpWorkerDeathTest, AQuitWhileATaskRunsStillWaitsForIt) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(QuitWhileATaskRuns(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace glx::ftp
