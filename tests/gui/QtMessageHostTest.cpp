/*
 * Tests QtMessageHost, which turns Win32-style style values into QMessageBox dialogs. It checks
 * the buttons, the icon, the default button, the result for each button pressed, and a box asked
 * for from a worker thread. FakeModalRunner stands in for running each dialog modally. A queued
 * handler acts on the dialog, and the runner records each run's title, text and thread.
 */
#include "gui/services/QtMessageHost.h"

#include <gtest/gtest.h>

#include <QEventLoop>
#include <QPushButton>
#include <QTimer>
#include <atomic>
#include <thread>

#include "FakeModalRunner.h"
#include "gui/services/MainThreadWaker.h"
#include "model/message/Message.h"

namespace glx {
namespace {

using B = QMessageBox;

// Each case pairs a style value with the buttons, in order, and the icon the host derives from it.
// The last case shows an unknown button code falling back to a single Ok.
TEST(QtMessageHost, StylesGiveTheWin32ButtonsAndIcons) {
  const struct {
    unsigned style;
    QList<B::StandardButton> buttons;
    B::Icon icon;
  } kCases[] = {
      {0x00, {B::Ok}, B::NoIcon},
      {0x01 | 0x40, {B::Ok, B::Cancel}, B::Information},
      {0x02 | 0x10, {B::Abort, B::Retry, B::Ignore}, B::Critical},
      {35, {B::Yes, B::No, B::Cancel}, B::Question},
      {0x34, {B::Yes, B::No}, B::Warning},
      {0x05, {B::Retry, B::Cancel}, B::NoIcon},
      {0x0F, {B::Ok}, B::NoIcon},  // an unknown button code
  };
  for (const auto& test : kCases) {
    EXPECT_EQ(BoxButtons(test.style), test.buttons) << test.style;
    EXPECT_EQ(BoxIcon(test.style), test.icon) << test.style;
  }
}

TEST(QtMessageHost, TheDefaultButtonIsTheFirstUnlessTheStyleNamesAnother) {
  const struct {
    unsigned style;
    B::StandardButton expected;
  } kCases[] = {
      {MsgBox::kYesNo, B::Yes},
      {MsgBox::kYesNo | MsgBox::kDefButton2, B::No},
      {MsgBox::kYesNoCancel | MsgBox::kDefButton3, B::Cancel},
      {MsgBox::kOk | MsgBox::kDefButton3, B::Ok},  // no third button: the first
  };
  for (const auto& test : kCases) {
    // A fresh runner per case keeps a handler queued for one case from answering another case's
    // box.
    test::FakeModalRunner runner;
    B::StandardButton seen = B::NoButton;
    // The handler reads the default button, then rejects the box. Its return value is what the
    // runner hands back as the dialog's result, so no real modal loop runs.
    runner.Queue([&](QDialog& dialog) {
      auto& box = static_cast<QMessageBox&>(dialog);
      seen = box.standardButton(box.defaultButton());
      dialog.reject();
      return dialog.result();
    });
    QtMessageHost().ShowMessageBox(nullptr, "text", "caption", test.style);
    EXPECT_EQ(seen, test.expected) << test.style;
  }
}

TEST(QtMessageHost, AnswersWithTheWin32ResultOfTheButtonPressed) {
  const struct {
    unsigned style;
    B::StandardButton press;
    int result;
  } kCases[] = {
      {0x00, B::Ok, 1},     {0x01, B::Cancel, 2}, {0x02, B::Abort, 3},  {0x02, B::Retry, 4},
      {0x02, B::Ignore, 5}, {0x04, B::Yes, 6},    {0x03, B::No, 7},
  };
  QtMessageHost host;
  test::FakeModalRunner runner;
  for (const auto& test : kCases) {
    runner.Queue(test::FakeModalRunner::Press(test.press));
    EXPECT_EQ(host.ShowMessageBox(nullptr, "text", "Glimmerax", test.style), test.result) << test.style;
  }
  // Closed without a button (Escape on a box without Cancel): Cancel.
  EXPECT_EQ(host.ShowMessageBox(nullptr, "text", "Glimmerax", 0x04), MsgBox::kIdCancel);
  // Only the first run's title and text are checked; every call above used the same strings.
  ASSERT_FALSE(runner.Runs().empty());
  EXPECT_EQ(runner.Runs().front().title, "Glimmerax");
  EXPECT_EQ(runner.Runs().front().text, "text");
}

TEST(QtMessageHost, WorkerThreadBoxIsAnsweredOnTheGuiThread) {
  QtMessageHost host;
  SetMessageHost(&host);
  test::FakeModalRunner runner;
  runner.Queue(test::FakeModalRunner::Press(B::No));
  QEventLoop loop;
  std::atomic<int> answer{0};
  // The GUI thread sits in its event loop, as it does in the program; the
  // waker is what lets it see the worker's box.
  MainThreadWaker waker;
  // CMessage::Box blocks this thread until the GUI thread has shown the box and the fake runner
  // has pressed No. quit is queued so that it runs on the thread that owns the loop.
  std::thread worker([&] {
    answer = CMessage::Box(nullptr, "Replace the file?", MsgBox::kYesNo | MsgBox::kIconQuestion);
    QMetaObject::invokeMethod(&loop, "quit", Qt::QueuedConnection);
  });
  // Bounds the wait if the answer never comes back.
  QTimer::singleShot(10000, &loop, &QEventLoop::quit);
  loop.exec();
  worker.join();
  // The host is uninstalled before the checks, because a failing ASSERT below would return before
  // any later reset.
  SetMessageHost(nullptr);
  EXPECT_EQ(answer, MsgBox::kIdNo);
  ASSERT_EQ(runner.Runs().size(), 1u);
  EXPECT_TRUE(runner.Runs()[0].on_main_thread);
  EXPECT_EQ(runner.Runs()[0].text, "Replace the file?");
}

}  // namespace
}  // namespace glx
