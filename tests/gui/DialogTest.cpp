/*
 * Exercises GDialog through a minimal subclass: the result codes RunModal returns, controls filled
 * once, where the dialog is placed from a stored settings record and what it writes back on
 * closing, how a settings failure is reported, and F1 help. The fixture fixes the screen at
 * 1024x768 and points the message file at the program folder. It also sends settings into a
 * private home, message boxes into a recorder and modal runs into a fake runner, so no test
 * reaches the real desktop or settings.
 */
#include "gui/Dialog.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <filesystem>
#include <memory>
#include <vector>

#include "FakeModalRunner.h"
#include "PrivateHome.h"
#include "Screenshot.h"
#include "model/message/Message.h"
#include "model/message/MessageIds.h"
#include "model/settings/Config.h"
#include "model/system/desktop/Help.h"
#include "support/RecordingMessageHost.h"
#include "support/ScopedFileSizeLimit.h"

namespace glx {
namespace {

// These are help context ids: the F1 test's index maps 4100 to the dialog's page and 4101 to the
// name field's page.
constexpr int32_t kDialogContext = 4100;
constexpr int32_t kNameContext = 4101;

// The smallest dialog on the base: a name field, OK and Cancel.
class TinyDialog : public GDialog {
 public:
  // The placement spec picks the settings record and which fields are read and stored. The 300x140
  // size below is the design size the placement tests expect.
  explicit TinyDialog(const PlacementSpec& placement) : GDialog(nullptr, placement, kDialogContext) {
    setWindowTitle(QStringLiteral("Tiny"));
    auto* layout = new QVBoxLayout(this);
    name = new QLineEdit;
    name->setObjectName(QStringLiteral("ebxName"));
    SetHelpContext(name, kNameContext);
    ok = new QPushButton(QStringLiteral("OK"));
    ok->setObjectName(QStringLiteral("btnOk"));
    auto* cancel = new QPushButton(QStringLiteral("Cancel"));
    layout->addWidget(name);
    layout->addWidget(ok);
    layout->addWidget(cancel);
    connect(ok, &QPushButton::clicked, this, &GDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &GDialog::reject);
    resize(300, 140);
  }

  QLineEdit* name;
  QPushButton* ok;
  // Counts calls to FillControls; the first-showing test expects 1 after two shows.
  int fills = 0;

 protected:
  void FillControls() override {
    ++fills;
    name->setText(QStringLiteral("filled"));
  }
};

class RecordingHelpViewer : public IHelpViewer {
 public:
  void ShowPage(WindowHandle, const std::string& page) override { pages.push_back(page); }
  std::vector<std::string> pages;
};

class DialogTest : public ::testing::Test {
 protected:
  DialogTest() {
    SetScreenSize({1024, 768});
    SetVirtualScreenSize({1024, 768});
    CMessage::SetMessageFile(GLX_PROGRAM_DIR "/messages.cst");
  }
  ~DialogTest() override { SetVirtualScreenSize({0, 0}); }

  // pos starts at -1 in every field, so a field the read left unset stands apart from a stored
  // zero.
  static TWinPos Stored(uint32_t record) {
    CConfig config;
    TWinPos pos(-1, -1, -1, -1);
    config.GetWinPos(record, pos);
    return pos;
  }
  static void Store(uint32_t record, const TWinPos& pos) { CConfig().SetWinPos(record, pos); }

  test::PrivateHome home_;
  test::RecordingMessageHost boxes_;
  test::FakeModalRunner runner_;
};

const PlacementSpec kPositionOnly{cfg::kCropPos, PlacementFields::Position, PlacementFields::Position,
                                  SettingsFailure::Silent};
const PlacementSpec kBounds{cfg::kRotatePos, PlacementFields::Bounds, PlacementFields::Bounds,
                            SettingsFailure::Report};

TEST_F(DialogTest, ModalResultsKeepTheProgramsNumbers) {
  const struct {
    const char* how;
    test::FakeModalRunner::Answer answer;
    int result;
  } kCases[] = {
      {"OK button", [](QDialog& d) { static_cast<TinyDialog&>(d).ok->click(); return d.result(); }, 1},
      {"Escape", [](QDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); return d.result(); }, 2},
      {"close", [](QDialog& d) { d.close(); return d.result(); }, 2},
      {"Delete Project", [](QDialog& d) { d.done(GDialog::kResultDeleteProject); return d.result(); }, 3},
  };
  // Each case builds a new dialog, because each answer closes its dialog. The runner takes answers
  // in queue order.
  for (const auto& test : kCases) {
    TinyDialog dialog(kPositionOnly);
    runner_.Queue(test.answer);
    // OK gives 1, Escape and the window's close both give 2, and done() with kResultDeleteProject
    // gives 3.
    EXPECT_EQ(RunModal(dialog), test.result) << test.how;
  }
}

TEST_F(DialogTest, ControlsAreFilledOnTheFirstShowingOnly) {
  TinyDialog dialog(kPositionOnly);
  EXPECT_EQ(dialog.fills, 0);
  dialog.show();
  EXPECT_EQ(dialog.name->text(), "filled");
  dialog.name->setText(QStringLiteral("typed"));
  dialog.hide();  // as when a nested dialog takes over and returns
  dialog.show();
  // Hiding and showing again neither refills the controls nor overwrites what the user typed.
  EXPECT_EQ(dialog.fills, 1);
  EXPECT_EQ(dialog.name->text(), "typed");
  test::SaveScreenshot(dialog, QStringLiteral("gui-tiny-dialog"));
}

TEST_F(DialogTest, WithoutARecordTheDialogIsCentredAndStoresWhereItClosed) {
  TinyDialog dialog(kPositionOnly);
  dialog.show();
  // With no record yet, the dialog is centred on the 1024x768 screen: (1024 - 300) / 2 = 362 and
  // (768 - 140) / 2 = 314.
  EXPECT_EQ(dialog.pos(), QPoint((1024 - 300) / 2, (768 - 140) / 2));
  dialog.move(100, 80);
  dialog.resize(320, 150);
  dialog.accept();
  // kPositionOnly stores the position only, so the moved-to 100, 80 is kept and the 320x150 resize
  // is stored as 0, 0.
  EXPECT_EQ(Stored(cfg::kCropPos).Encode(), TWinPos(100, 80, 0, 0).Encode());  // position only

  auto open = std::make_unique<TinyDialog>(kPositionOnly);
  open->show();
  open->move(120, 90);
  open.reset();  // destroyed while open
  // Destroying the dialog stores the placement too, not only accept or reject.
  EXPECT_EQ(Stored(cfg::kCropPos).Encode(), TWinPos(120, 90, 0, 0).Encode());
}

TEST_F(DialogTest, AStoredPlacementIsReadOverTheCentreAndPulledBack) {
  const struct {
    TWinPos stored;
    QRect placed;
  } kCases[] = {
      // No size stored: the design size; the pull-back keeps 50 pixels of
      // the stored width 0 on screen.
      {TWinPos(40, 50, 0, 0), QRect(50, 50, 300, 140)},
      {TWinPos(2000, 900, 400, 200), QRect(1024 - 100, 768 - 100, 400, 200)},  // off screen
      {TWinPos(-1000, -5, 400, 200), QRect(50 - 400, 0, 400, 200)},
      {TWinPos(40, 50, 400, 200), QRect(40, 50, 400, 200)},
  };
  // Each record is written before its dialog is built, so the dialog reads it when shown. Off
  // screen, x 2000 comes back to 1024 - 100 = 924. x -1000 with width 400 comes back to 50 - 400 =
  // -350, leaving 50 pixels of its right side on screen. y -5 comes back to 0.
  for (const auto& test : kCases) {
    Store(cfg::kRotatePos, test.stored);
    TinyDialog dialog(kBounds);
    dialog.show();
    EXPECT_EQ(QRect(dialog.pos(), dialog.size()), test.placed) << test.stored.Left;
  }
  // This dialog reads the last case's record, 40, 50, 400x200. Rejecting it still stores its
  // bounds, with the new 410x220 size.
  TinyDialog dialog(kBounds);
  dialog.show();
  dialog.resize(410, 220);
  dialog.reject();
  EXPECT_EQ(Stored(cfg::kRotatePos).Encode(), TWinPos(40, 50, 410, 220).Encode());
}

TEST_F(DialogTest, AnUnreadableSettingsFileLeavesTheCentredPlacement) {
  // 300 bytes of 'x' stand in the settings file. The read fails, and the dialog keeps its centred
  // design placement.
  home_.Write("config/Glimmerax/Glimmerax.cfg", std::string(300, 'x'));
  TinyDialog dialog(kBounds);
  dialog.show();
  EXPECT_EQ(dialog.pos(), QPoint((1024 - 300) / 2, (768 - 140) / 2));
  EXPECT_EQ(dialog.size(), QSize(300, 140));
}

// Showing a window only reads the settings file: on a full disk it is
// placed as stored and nothing fails.
TEST_F(DialogTest, ADialogShownOnAFullDiskIsPlacedAsStoredWithoutAFailure) {
  Store(cfg::kRotatePos, TWinPos(40, 50, 400, 200));
  const auto written = std::filesystem::last_write_time(home_.SettingsFile());
  TinyDialog dialog(kBounds);
  {
    // The limit covers only the showing; the record was stored before it.
    test::ScopedFileSizeLimit full(1);
    dialog.show();
  }
  EXPECT_EQ(QRect(dialog.pos(), dialog.size()), QRect(40, 50, 400, 200));
  EXPECT_TRUE(boxes_.Boxes().empty());
  // An unchanged write time shows the file was not rewritten.
  EXPECT_EQ(std::filesystem::last_write_time(home_.SettingsFile()), written);
}

TEST_F(DialogTest, ASettingsFailureOnCloseIsReportedOnlyWhereTheDialogAsks) {
  // Writes a record other than the one under test, so the file exists before the limit is taken
  // from its size.
  Store(cfg::kBuildSound, TWinPos());  // the file exists at its full size
  for (SettingsFailure policy : {SettingsFailure::Silent, SettingsFailure::Report}) {
    PlacementSpec spec = kBounds;
    spec.record = cfg::kPropertiesPos;
    spec.onFailure = policy;
    TinyDialog dialog(spec);
    dialog.show();
    const size_t before = boxes_.Boxes().size();
    {
      // With the file capped at its present size, the record that accept writes cannot be saved.
      test::ScopedFileSizeLimit full(std::filesystem::file_size(home_.SettingsFile()));
      dialog.accept();
    }
    // The failed write does not change the dialog's result.
    EXPECT_EQ(dialog.result(), GDialog::kResultOk);
    const std::vector<test::RecordedBox> boxes = boxes_.Boxes();
    if (policy == SettingsFailure::Silent) {
      EXPECT_EQ(boxes.size(), before);
      continue;
    }
    ASSERT_EQ(boxes.size(), before + 1);
    EXPECT_EQ(boxes.back().text, "The settings file could not be used.");
    EXPECT_EQ(boxes.back().style, MsgBox::kIconStop);
    // The box is owned by the dialog whose placement could not be stored.
    EXPECT_EQ(boxes.back().owner, static_cast<WindowHandle>(&dialog));
  }
}

TEST_F(DialogTest, F1ShowsTheFocusedControlsHelpElseTheDialogs) {
  // The index maps context numbers to pages; the page files exist but are empty.
  home_.Write("help/index.txt", "4100 tiny.htm\n4101 tiny_name.htm\n");
  home_.Write("help/tiny.htm", "");
  home_.Write("help/tiny_name.htm", "");
  RecordingHelpViewer viewer;
  SetHelpViewer(&viewer);
  ASSERT_TRUE(InitHtmlHelp(home_.Path("help/index.txt")));
  TinyDialog dialog(kPositionOnly);
  dialog.show();
  // The dialog is made active and waited for, so the F1 key clicks reach its focused controls.
  QApplication::setActiveWindow(&dialog);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
  dialog.name->setFocus();
  QTest::keyClick(dialog.name, Qt::Key_F1);
  dialog.ok->setFocus();
  // The OK button has no help context of its own, so the dialog's page for 4100 is shown.
  QTest::keyClick(dialog.ok, Qt::Key_F1);
  // Help and the viewer are let go before the ASSERT below. That ASSERT returns early on failure,
  // which would leave the global viewer pointing at the destroyed local one.
  FreeHtmlHelp();
  SetHelpViewer(nullptr);
  ASSERT_EQ(viewer.pages.size(), 2u);
  EXPECT_EQ(viewer.pages[0], home_.Path("help/tiny_name.htm"));
  EXPECT_EQ(viewer.pages[1], home_.Path("help/tiny.htm"));
}

}  // namespace
}  // namespace glx
