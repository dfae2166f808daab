// Every GUI test executable links this: one QApplication for the whole run,
// created on the test's main thread before the first test, offscreen unless
// the caller chose a platform.

#include <gtest/gtest.h>

#include <QApplication>
#include <memory>

#include "platform/MainThreadQueue.h"

namespace {

class QtApplicationEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    app_ = std::make_unique<QApplication>(argc_, argv_);
    glx::MainThreadQueue::SetMainThread();
  }
  void TearDown() override { app_.reset(); }

 private:
  int argc_ = 1;
  char name_[16] = "glx-gui-tests";
  char* argv_[2] = {name_, nullptr};
  std::unique_ptr<QApplication> app_;
};

const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new QtApplicationEnvironment);

}  // namespace
