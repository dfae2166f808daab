// The worker the FTP dialog's blocking operations run on.

#include "ftpdialogs/window/FtpWorker.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <stdexcept>
#include <thread>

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

}  // namespace
}  // namespace glx::ftp
