/*
 * Tests the RetainMask of the template-retain dialog, the bits for properties to keep. Run sets a
 * mode and records the mask shown on opening. It then lets a callback tick boxes or press Set
 * Default, closes by the close box and returns the mask left in the dialog.
 */
#include "dialogs/project/TemplateRetainDialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include "FakeModalRunner.h"
#include "PrivateHome.h"
#include "Screenshot.h"

namespace glx {
namespace {

class TemplateRetainDialogTest : public ::testing::Test {
 protected:
  // Opens the dialog in mode, lets act change it and closes it by the close box.
  uint8_t Run(int mode, const std::function<void(TdlgTemplatesRetain&)>& act, uint8_t* shown = nullptr) {
    TdlgTemplatesRetain dialog;
    dialog.SetMode(mode);
    runner.Queue([&](QDialog& d) {
      // The mask as the dialog opened, before act changes anything.
      if (shown != nullptr) *shown = dialog.RetainMask;
      if (act) act(dialog);
      d.close();
      return d.result();
    });
    RunModal(dialog);
    return dialog.RetainMask;
  }
  static void Tick(TdlgTemplatesRetain& dialog, const char* name, bool on) {
    dialog.findChild<QCheckBox*>(QString::fromLatin1(name))->setChecked(on);
  }

  test::PrivateHome home;
  test::FakeModalRunner runner;
};

TEST_F(TemplateRetainDialogTest, FreshDefaultsAreAllForSavingAndTheFoldersForLoading) {
  uint8_t shown = 0;
  // Mode 0 opens with all eight bits set and mode 1 with 3. In mode 1 the two folder boxes start
  // checked and the host link does not.
  EXPECT_EQ(Run(0, {}, &shown), 255);
  EXPECT_EQ(shown, 255);
  EXPECT_EQ(Run(1, {}, &shown), 3);
  TdlgTemplatesRetain dialog;
  dialog.SetMode(1);
  dialog.show();
  EXPECT_TRUE(dialog.findChild<QCheckBox*>(QStringLiteral("ckbSourceFolder"))->isChecked());
  EXPECT_TRUE(dialog.findChild<QCheckBox*>(QStringLiteral("ckbExhibitFolder"))->isChecked());
  EXPECT_FALSE(dialog.findChild<QCheckBox*>(QStringLiteral("ckbHostLink"))->isChecked());
  EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("lblInstruction"))->text(),
            "Check properties to keep in the current exhibit:");
  test::SaveScreenshot(dialog, QStringLiteral("template_retain_dialog"));
}

TEST_F(TemplateRetainDialogTest, SetDefaultIsPerModeAndClosingStoresNoMask) {
  const uint8_t title = Run(0, [](TdlgTemplatesRetain& d) {
    for (const char* name : {"ckbSourceFolder", "ckbExhibitFolder", "ckbHostLink", "ckbFooter", "ckbBackground",
                             "ckbAudio", "ckbDescription"})
      Tick(d, name, false);
    d.findChild<QPushButton*>(QStringLiteral("btnSetDflt"))->click();
  });
  // With the seven listed boxes cleared, Set Default leaves 0x08 and stores it for mode 0.
  EXPECT_EQ(title, 0x08);
  uint8_t shown = 0;
  // Ticking Audio adds 0x40 to the stored 0x08. Closing without Set Default stores nothing, so the
  // next showing opens with 0x08 again.
  EXPECT_EQ(Run(0, [](TdlgTemplatesRetain& d) { Tick(d, "ckbAudio", true); }, &shown), 0x48);
  EXPECT_EQ(shown, 0x08);
  EXPECT_EQ(Run(0, {}, &shown), 0x08);  // the changed mask was not stored
  EXPECT_EQ(Run(1, {}, &shown), 3);     // mode 1 keeps its own default
}

}  // namespace
}  // namespace glx
