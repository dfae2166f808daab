#include "dialogs/ProgressDialog.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <filesystem>
#include <string>
#include <vector>

#include "GeneratorFixture.h"
#include "gui/FakeModalRunner.h"
#include "gui/PrivateHome.h"
#include "gui/Screenshot.h"
#include "generator/engine/BuildDriver.h"
#include "generator/engine/EngineBase.h"
#include "generator/engine/EngineRegistry.h"
#include "model/project/tree/NodeTree.h"
#include "model/project/ProjectFileFixture.h"
#include "model/project/tree/ProjectTree.h"
#include "platform/threads/MainThreadQueue.h"
#include "support/RecordingMessageHost.h"
#include "support/TestPictures.h"

namespace glx {
namespace {

TEST(ProgressDialogFormat, ElapsedTimeShowsHoursOnlyFromTheFirstHour) {
  const struct {
    uint32_t seconds;
    const char* text;
  } cases[] = {{0, "00:00"},       {59, "00:59"},         {61, "01:01"},        {3599, "59:59"},
               {3600, "01:00:00"}, {3661, "01:01:01"},    {360000, "100:00:00"}};
  for (const auto& c : cases) EXPECT_EQ(TdlgProgress::FormatElapsed(c.seconds), c.text) << c.seconds;
}

QString Text(const QDialog& dialog, const char* label) {
  return dialog.findChild<QLabel*>(QString::fromLatin1(label))->text();
}

// A navigation-bar exhibit over generated photos, built through the core
// driver with the progress dialog as its runner; every sound played is kept.
class ProgressDialogBuild : public test::GeneratorFixture {
 protected:
  ProgressDialogBuild() {
    for (int i = 0; i < 6; ++i)
      EXPECT_TRUE(test::WriteTestPicture(Path("src/photo" + std::to_string(i) + ".jpg"), 640, 480, false));
    OpenSourceProject();
    RegisterExhibitKinds();
    BuildProjectTree(tree, project_, &project_);
  }
  ~ProgressDialogBuild() override {
    project_.Close();
    NodeProject = nullptr;
  }

  test::PrivateHome home;
  test::FakeProjectWindow window;
  NodeTree& tree = window.Tree;
  test::FakeModalRunner modal;
  std::vector<int32_t> sounds;
  ProgressDialogRunner runner{nullptr, [this](int32_t type) { sounds.push_back(type); },
                              [this](TdlgProgress& dialog) {
                                QObject::connect(&dialog, &TdlgProgress::BuildEnded, [this] { ++refreshes; });
                              }};
  TBuildDriver driver{project_, tree, runner};
  int refreshes = 0;
};

// Runs the engine's calls into the main thread until done says so. Qt's
// own events stay queued: painting would start Qt's pooled threads, which
// ThreadSanitizer cannot see into and reports.
template <typename Done>
bool SpinUntil(Done done) {
  for (int i = 0; i < 20000 && !done(); ++i) MainThreadQueue::WaitAndDrain(std::chrono::milliseconds(5));
  return done();
}

TEST_F(ProgressDialogBuild, AFullBuildWritesTheExhibitAndEndsDoneWithTheSound) {
  runner.SetBuildSound(48);
  modal.Queue([this](QDialog& dialog) {
    auto& progress = static_cast<TdlgProgress&>(dialog);
    QPushButton* button = progress.OkCancelButton();
    EXPECT_TRUE(SpinUntil([&] { return button->text() == "OK"; }));
    auto* bar = dialog.findChild<QProgressBar*>("ProgressBar");
    EXPECT_EQ(bar->value(), bar->maximum());
    EXPECT_EQ(Text(dialog, "lblStatusVal"), "Done");
    EXPECT_EQ(Text(dialog, "lblImageVal"), "");
    EXPECT_EQ(Text(dialog, "lblProgressCount"), "6 of 6");  // kept after the end
    EXPECT_FALSE(dialog.findChild<QWidget*>("lbxWarnings")->isVisibleTo(&dialog));  // nothing left out
    EXPECT_TRUE(button->isEnabled());
#if !defined(__SANITIZE_THREAD__)  // painting starts Qt's pooled threads (above)
    test::SaveScreenshot(dialog, "progress_dialog_done");
#endif
    button->click();  // OK closes the dialog
    return dialog.result();
  });
  ASSERT_EQ(driver.BuildAll(), BuildResult::kBuilt);
  EXPECT_TRUE(Exists(TBuildDriver::StartPagePath(project_)));
  EXPECT_EQ(sounds, std::vector<int32_t>{48});
  EXPECT_EQ(refreshes, 1);
  EXPECT_EQ(TEngineBase::LiveEngineCount(), 0);
  EXPECT_EQ(GetProgressView(), nullptr);
}

TEST_F(ProgressDialogBuild, CancelThenTheCloseBoxReturnsAndEndsCanceledWithoutSound) {
  runner.SetBuildSound(0);
  TdlgProgress* progress = nullptr;
  modal.Queue([&](QDialog& dialog) {
    progress = static_cast<TdlgProgress*>(&dialog);
    QPushButton* button = progress->OkCancelButton();
    // The close box while building is refused and acts as Cancel.
    dialog.reject();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(progress->Cancelled());
    EXPECT_EQ(Text(dialog, "lblStatusVal"), "Finishing Current Image Before Canceling ...");
    EXPECT_FALSE(button->isEnabled());
    // The dialog stays while the engine finishes what it started, so the
    // window goes on painting; then the close box closes it.
    dialog.reject();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(SpinUntil([&] { return button->text() == "OK"; }));
    EXPECT_EQ(Text(dialog, "lblStatusVal"), "Canceled");
    dialog.reject();
    EXPECT_FALSE(dialog.isVisible());
    return dialog.result();
  });
  project_.ChangeFlags = kPagesChanged | kImagesChanged;
  EXPECT_EQ(driver.BuildAll(), BuildResult::kCanceled);
  EXPECT_EQ(project_.ChangeFlags, kPagesChanged | kImagesChanged);
  ASSERT_NE(progress, nullptr);
  EXPECT_TRUE(sounds.empty());
  EXPECT_EQ(refreshes, 1);
  EXPECT_EQ(TEngineBase::LiveEngineCount(), 0);
}

// Photos that cannot be read are listed as the build goes, never asked
// about in a box that would hold the build; the list stays after the end.
TEST_F(ProgressDialogBuild, ABuildWithUnreadablePhotosEndsDoneWithoutABoxAndListsThem) {
  for (const char* name : {"a-empty.jpg", "z-notes.jpg"}) MakeFile(Path(std::string("src/") + name), "");
  BuildProjectTree(tree, project_, &project_);
  test::RecordingMessageHost boxes;
  std::vector<std::string> listed;
  bool listShown = false;
  modal.Queue([&](QDialog& dialog) {
    auto& progress = static_cast<TdlgProgress&>(dialog);
    EXPECT_TRUE(SpinUntil([&] { return progress.OkCancelButton()->text() == "OK"; }));
    EXPECT_EQ(Text(dialog, "lblStatusVal"), "Done");
    listed = progress.Warnings();
    listShown = dialog.findChild<QWidget*>("lbxWarnings")->isVisibleTo(&dialog);
#if !defined(__SANITIZE_THREAD__)
    test::SaveScreenshot(dialog, "progress_dialog_warnings");
#endif
    progress.OkCancelButton()->click();
    return dialog.result();
  });
  ASSERT_EQ(driver.BuildAll(), BuildResult::kBuilt);
  EXPECT_TRUE(boxes.Boxes().empty());
  EXPECT_TRUE(listShown);
  ASSERT_EQ(listed.size(), 2u);
  EXPECT_NE(listed[0].find(Path("src/a-empty.jpg")), std::string::npos) << listed[0];
  EXPECT_NE(listed[1].find(Path("src/z-notes.jpg")), std::string::npos) << listed[1];
}

TEST_F(ProgressDialogBuild, AnHtmlOnlyBuildGreysTheImageRowsAndTheBarStopsAtItsMaximum) {
  modal.Queue([this](QDialog& dialog) {
    EXPECT_FALSE(dialog.findChild<QLabel*>("lblImageVal")->isEnabled());
    EXPECT_FALSE(dialog.findChild<QLabel*>("lblFileSize")->isEnabled());
    auto& progress = static_cast<TdlgProgress&>(dialog);
    EXPECT_TRUE(SpinUntil([&] { return progress.OkCancelButton()->text() == "OK"; }));
    auto* bar = dialog.findChild<QProgressBar*>("ProgressBar");
    progress.StepProgressBy(1000);
    EXPECT_EQ(bar->value(), bar->maximum());
    dialog.reject();  // the close box after the end closes it
    return dialog.result();
  });
  ASSERT_EQ(driver.UpdateAllHtml(), BuildResult::kBuilt);
  EXPECT_FALSE(modal.Runs().empty());
}

}  // namespace
}  // namespace glx
