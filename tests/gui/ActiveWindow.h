#pragma once
// Windows as a desktop shows them: a window that opens becomes the active
// window and takes the keyboard focus, and the window below gets both back
// when it closes. Dialog tests that skip this never see what a focus move
// does to an open editor (a message box ends an in-place edit, for one).

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWidget>

namespace glx::test {

// Shows window and makes it the active window; fails when it did not
// become active within the deadline.
[[nodiscard]] inline ::testing::AssertionResult ShowActive(QWidget& window, int deadline_ms = 5000) {
  window.show();
  window.activateWindow();
  if (QTest::qWaitForWindowActive(&window, deadline_ms)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "\"" << window.windowTitle().toStdString() << "\" did not become active within "
                                       << deadline_ms << " ms";
}

}  // namespace glx::test
