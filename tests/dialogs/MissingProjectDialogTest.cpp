/*
 * Checks that the missing-project dialog TdlgLameProject turns each way of closing into its
 * result: Open gives 1, Cancel 2 and Delete 3. Enter and the close box both give 2, so neither of
 * them opens or deletes a project. Each case uses a new dialog with the same message and also
 * checks the label and the window title.
 */
#include "dialogs/project/MissingProjectDialog.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "FakeModalRunner.h"
#include "PrivateHome.h"
#include "Screenshot.h"

namespace glx {
namespace {

TEST(MissingProjectDialogTest, ButtonsEnterAndCloseGiveTheirResults) {
  test::PrivateHome home;
  test::FakeModalRunner runner;
  // click builds an answer that presses the named button and returns the result it leaves on the
  // dialog.
  const auto click = [](const char* name) {
    return [name](QDialog& d) {
      d.findChild<QPushButton*>(QString::fromLatin1(name))->click();
      return d.result();
    };
  };
  const struct {
    const char* how;
    test::FakeModalRunner::Answer answer;
    int result;
  } kCases[] = {
      {"Open Project", click("btnOpen"), 1},
      {"Cancel", click("btnCancel"), 2},
      {"Delete Project", click("btnDelete"), 3},
      {"Enter", [](QDialog& d) { QTest::keyClick(&d, Qt::Key_Return); return d.result(); }, 2},
      {"close box", [](QDialog& d) { d.close(); return d.result(); }, 2},
  };
  for (const auto& test : kCases) {
    // A new dialog for each case; the queued answer captures test by reference and runs inside
    // RunModal in the same iteration.
    TdlgLameProject dialog;
    dialog.SetMessage(QStringLiteral("The source folder does not exist:\n/home/user/Pictures/Trip"));
    runner.Queue([&](QDialog& d) {
      // Only the first 10 characters are compared, so the path in the message does not matter.
      EXPECT_EQ(d.findChild<QLabel*>(QStringLiteral("lblMessage"))->text().left(10), "The source");
      test::SaveScreenshot(d, QStringLiteral("missing_project_dialog"));
      return test.answer(d);
    });
    EXPECT_EQ(RunModal(dialog), test.result) << test.how;
    EXPECT_EQ(dialog.windowTitle(), "Glimmerax");
  }
}

}  // namespace
}  // namespace glx
