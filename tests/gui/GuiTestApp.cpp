// Every GUI test executable links this: one QApplication for the whole run,
// created on the test's main thread before the first test, offscreen unless
// the caller chose a platform, and a check after each test for global state
// it left behind.

#include <gtest/gtest.h>

#include <QApplication>
#include <memory>

#include "LeftBehindCheck.h"
#include "platform/threads/MainThreadQueue.h"

namespace {

// The offscreen platform warns of every window it cannot hint the size of;
// the warnings hide what a failing test prints.
QtMessageHandler g_default_handler = nullptr;
void QuietOffscreen(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (message.contains(QStringLiteral("does not support propagateSizeHints"))) return;
  g_default_handler(type, context, message);
}

class QtApplicationEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    g_default_handler = qInstallMessageHandler(QuietOffscreen);
    app_ = std::make_unique<QApplication>(argc_, argv_);
    glx::MainThreadQueue::SetMainThread();
    check_ = new glx::test::LeftBehindCheck;
    ::testing::UnitTest::GetInstance()->listeners().Append(check_);
  }
  void TearDown() override {
    delete ::testing::UnitTest::GetInstance()->listeners().Release(check_);
    app_.reset();
  }

 private:
  int argc_ = 1;
  char name_[16] = "glx-gui-tests";
  char* argv_[2] = {name_, nullptr};
  std::unique_ptr<QApplication> app_;
  // Appended after the result printer, so it reports a test's leftovers
  // before the printer reports the test (listeners hear of a test's end in
  // reverse order).
  glx::test::LeftBehindCheck* check_ = nullptr;
};

const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new QtApplicationEnvironment);

}  // namespace
