#include "gui/Placement.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <memory>
#include <optional>

namespace glx {
namespace {

// A window with a layout, whose showing would size it by its contents.
std::unique_ptr<QWidget> LaidOutWindow() {
  auto window = std::make_unique<QWidget>();
  auto* layout = new QVBoxLayout(window.get());
  layout->addWidget(new QLineEdit);
  layout->addWidget(new QPushButton(QStringLiteral("A button with a long caption")));
  return window;
}

// What the showing of an unsized window gives it.
QSize SizeTheShowingGives() {
  std::unique_ptr<QWidget> shown = LaidOutWindow();
  shown->show();
  return shown->size();
}

// Placed before it shows, a window leaves the showing nothing to size or
// move, so on a desktop its point stays the frame's corner.
TEST(PlaceBeforeShowing, LeavesTheShowingNothingToSizeOrMove) {
  const QSize byShowing = SizeTheShowingGives();
  const struct {
    const char* what;
    std::optional<QSize> own;  // set on the window before
    QSize given;               // handed to PlaceBeforeShowing
    QSize opens;
  } kCases[] = {
      {"no size of its own", std::nullopt, QSize(), byShowing},
      {"a size of its own", QSize(300, 140), QSize(), QSize(300, 140)},
      {"a size given", QSize(300, 140), QSize(420, 200), QSize(420, 200)},
  };
  const QPoint corner(120, 90);
  for (const auto& test : kCases) {
    std::unique_ptr<QWidget> window = LaidOutWindow();
    if (test.own) window->resize(*test.own);
    PlaceBeforeShowing(*window, corner, test.given);
    EXPECT_TRUE(window->testAttribute(Qt::WA_Resized)) << test.what;
    EXPECT_TRUE(window->testAttribute(Qt::WA_Moved)) << test.what;
    EXPECT_EQ(window->size(), test.opens) << test.what;
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get())) << test.what << ": the window never showed";
    EXPECT_EQ(QRect(window->pos(), window->size()), QRect(corner, test.opens)) << test.what;
  }
}

TEST(PlaceBeforeShowing, SizeBeforeShowingKeepsASizeOfTheWindowsOwn) {
  std::unique_ptr<QWidget> unsized = LaidOutWindow();
  EXPECT_EQ(SizeBeforeShowing(*unsized), SizeTheShowingGives());
  std::unique_ptr<QWidget> sized = LaidOutWindow();
  sized->resize(333, 222);
  EXPECT_EQ(SizeBeforeShowing(*sized), QSize(333, 222));
}

}  // namespace
}  // namespace glx
