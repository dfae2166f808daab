// The GUI test kit's helpers the window and dialog tests lean on: a fault
// here would let those tests pass in one order only, or pass for the wrong
// reason.

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "FakeModalRunner.h"
#include "LeftBehindCheck.h"
#include "PrivateHome.h"
#include "gui/services/ModalRunner.h"
#include "platform/ProgramContext.h"
#include "support/FileBytes.h"
#include "support/QtWaitUntil.h"

namespace glx::test {
namespace {

// What a check of its own reports around work: the text of its failure,
// nothing when it found nothing.
std::optional<std::string> LeftBehindAround(const std::function<void()>& work) {
  // The check needs the running test's info for its start and end calls, so this helper works only
  // from inside a test.
  const ::testing::TestInfo& test = *::testing::UnitTest::GetInstance()->current_test_info();
  ::testing::TestPartResultArray failures;
  {
    ::testing::ScopedFakeTestPartResultReporter reporter(
        ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
    // This is a check apart from the global listener. It snapshots after the outer test began and
    // puts back what work changed before the global one compares at the test's end.
    LeftBehindCheck check;
    check.OnTestStart(test);
    work();
    check.OnTestEnd(test);
  }
  if (failures.size() == 0) return std::nullopt;
  std::string text;
  // Each failure's message is joined in order, with no separator.
  for (int i = 0; i < failures.size(); ++i) text += failures.GetTestPartResult(i).message();
  return text;
}

TEST(LeftBehindCheck, NamesWhatATestLeftChangedAndPutsItBack) {
  EXPECT_EQ(LeftBehindAround([] {}), std::nullopt) << "a test that changed nothing";

  QWidget window;
  window.setObjectName("kitWindow");
  const std::string programFolder = ProgramContext::ProgramFolder();
  struct Row {
    const char* left;
    std::function<void()> leave;
    const char* finding;
    std::function<bool()> putBack;
  };
  // Each row gives what a test leaves, the way to leave it, the text the check must name, and a
  // test that it was put back.
  const Row rows[] = {
      {"an environment variable", [] { setenv("GLX_KIT_LEFTOVER", "1", 1); },
       "environment GLX_KIT_LEFTOVER=\"1\" (was unset)", [] { return getenv("GLX_KIT_LEFTOVER") == nullptr; }},
      {"a window", [&] { window.show(); }, "window left open: QWidget kitWindow",
       [&] { return !window.isVisible(); }},
      {"a held Shift",
       [] {
         // A key press with no matching release leaves Qt's record of Shift held after the widget
         // is gone.
         QWidget target;
         QTest::keyPress(&target, Qt::Key_Shift, Qt::ShiftModifier);
       },
       "Shift held", [] { return !QGuiApplication::keyboardModifiers().testFlag(Qt::ShiftModifier); }},
      {"the program folder", [] { ProgramContext::SetProgramFolder("/kit/elsewhere/"); },
       "program folder \"/kit/elsewhere/\"", [&] { return ProgramContext::ProgramFolder() == programFolder; }},
  };
  // Each row runs through a check of its own, so a leftover from one row cannot show up as
  // another's.
  for (const Row& row : rows) {
    const std::optional<std::string> found = LeftBehindAround(row.leave);
    ASSERT_TRUE(found.has_value()) << row.left << " went unnoticed";
    EXPECT_NE(found->find(row.finding), std::string::npos) << row.left << ": " << *found;
    EXPECT_TRUE(row.putBack()) << row.left << " was not put back";
  }
}

TEST(PrivateHome, PointsHomeAndTheDesktopFoldersIntoItsTreeThenPutsThemBack) {
  const char* const kNames[] = {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"};
  // Reads the five variables as they are now, with unset ones as nullopt, so before and after
  // compare as a whole.
  const auto values = [&] {
    std::vector<std::optional<std::string>> now;
    for (const char* name : kNames) {
      const char* value = getenv(name);
      now.push_back(value ? std::optional<std::string>(value) : std::nullopt);
    }
    return now;
  };
  const std::vector<std::optional<std::string>> before = values();
  const std::string settings = ProgramContext::SettingsFolder();
  std::string root;
  {
    PrivateHome home;
    // The path of an empty name is the root of the private tree.
    root = home.Path("");
    for (const std::optional<std::string>& value : values())
      EXPECT_TRUE(value && value->starts_with(root) && std::filesystem::is_directory(*value)) << value.value_or("unset");
    EXPECT_TRUE(ProgramContext::SettingsFolder().starts_with(root)) << ProgramContext::SettingsFolder();
    home.Write("data/a/b.txt", "bytes");
    EXPECT_EQ(ReadFileBytes(home.Path("data/a/b.txt")), "bytes");
  }
  EXPECT_EQ(values(), before);
  EXPECT_EQ(ProgramContext::SettingsFolder(), settings);
  // Leaving the scope removes the whole tree, not only the files written into it.
  EXPECT_FALSE(std::filesystem::exists(root)) << root;
}

TEST(FakeModalRunner, AnswersInTurnThenCancelsAndRecordsEachRun) {
  FakeModalRunner runner;
  QDialog dialog;
  dialog.setWindowTitle("Kit dialog");
  QMessageBox box(QMessageBox::Question, "Kit box", "Go on?", QMessageBox::Yes | QMessageBox::No);
  // Answers run in queue order, one for each RunModal.
  runner.Queue([](QDialog& shown) {
    EXPECT_TRUE(shown.isVisible()) << "an answer sees the dialog shown";
    shown.accept();
    return shown.result();
  });
  runner.Queue(FakeModalRunner::Press(QMessageBox::No));
  EXPECT_EQ(RunModal(dialog), QDialog::Accepted);
  EXPECT_EQ(RunModal(box), QMessageBox::No);
  // The queue is empty by the third run, so the runner rejects the dialog and hides it after the
  // run.
  EXPECT_EQ(RunModal(dialog), QDialog::Rejected) << "nothing queued: cancelled";
  EXPECT_FALSE(dialog.isVisible());
  ASSERT_EQ(runner.Runs().size(), 3u);
  EXPECT_EQ(runner.Runs()[0].title, "Kit dialog");
  EXPECT_EQ(runner.Runs()[1].text, "Go on?");
  // Each run records whether it ran on the thread SetMainThread marked.
  EXPECT_TRUE(runner.Runs()[2].on_main_thread);
}

TEST(QtWaitUntil, EventsFlowWhileItWaitsAndAMissedDeadlineNamesWhatWasAwaited) {
  bool delivered = false;
  // A zero timer fires only if the wait lets events through, and that is what this first check
  // shows.
  QTimer::singleShot(0, [&] { delivered = true; });
  EXPECT_TRUE(QtWaitUntil([&] { return delivered; }, std::chrono::seconds(20), "a timer's call"));
  const ::testing::AssertionResult missed =
      QtWaitUntil([] { return false; }, std::chrono::milliseconds(5), "the impossible");
  EXPECT_FALSE(missed);
  EXPECT_NE(std::string(missed.message()).find("waiting for the impossible"), std::string::npos)
      << missed.message();
}

}  // namespace
}  // namespace glx::test
