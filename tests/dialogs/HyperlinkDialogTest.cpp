/*
 * Tests the hyperlink dialog both through AskHyperlink and as a widget of its own. A queued answer
 * on the fake modal runner acts as the user on the dialog that AskHyperlink opens, and the value
 * it returns is the dialog's result. The tests check the starting text, caret and selection, and
 * what AskHyperlink returns for OK, a cleared OK and Cancel. They also check that the stored
 * placement keeps its position and width while the height stays fixed.
 */
#include "dialogs/text/HyperlinkDialog.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "FakeModalRunner.h"
#include "PrivateHome.h"
#include "Screenshot.h"
#include "model/settings/Config.h"
#include "support/RecordingMessageHost.h"

namespace glx {
namespace {

class HyperlinkDialogTest : public ::testing::Test {
 protected:
  static QLineEdit* Edit(QDialog& dialog) { return dialog.findChild<QLineEdit*>(QStringLiteral("ebxLink")); }
  // Buttons and the edit are found by object name, so renaming ebxLink, btnOk or btnCancel in the
  // dialog breaks these lookups.
  static void Press(QDialog& dialog, const char* name) {
    dialog.findChild<QPushButton*>(QString::fromUtf8(name))->click();
  }

  test::PrivateHome home_;
  test::RecordingMessageHost boxes_;
  test::FakeModalRunner runner_;
};

TEST_F(HyperlinkDialogTest, ANewLinkStartsAsHttpWithTheCaretAtItsEnd) {
  runner_.Queue([](QDialog& dialog) {
    QLineEdit* edit = Edit(dialog);
    EXPECT_EQ(edit->text(), "http://");
    EXPECT_EQ(edit->cursorPosition(), 7);
    EXPECT_FALSE(edit->hasSelectedText());
    test::SaveScreenshot(dialog, QStringLiteral("dialogs-hyperlink"));
    // The inner space and the two trailing spaces are kept on purpose; the expectation below shows
    // they come back unchanged.
    QTest::keyClicks(edit, QStringLiteral("example.org/a b  "));
    Press(dialog, "btnOk");
    return dialog.result();
  });
  EXPECT_EQ(AskHyperlink(nullptr, ""), "http://example.org/a b  ");  // as typed, untrimmed
}

TEST_F(HyperlinkDialogTest, AnExistingLinkIsShownSelected) {
  // A cancel gives std::nullopt while a cleared OK gives an empty string, so callers can tell "no
  // change" from "remove the link".
  const struct {
    const char* how;
    test::FakeModalRunner::Answer answer;
    std::optional<std::string> link;
  } kCases[] = {
      {"OK unchanged", [](QDialog& d) { Press(d, "btnOk"); return d.result(); }, " old.htm"},
      {"cleared", [](QDialog& d) { Edit(d)->clear(); Press(d, "btnOk"); return d.result(); }, ""},
      {"cancelled", [](QDialog& d) { Edit(d)->clear(); Press(d, "btnCancel"); return d.result(); }, std::nullopt},
  };
  for (const auto& c : kCases) {
    // c is captured by reference; this is sound because the answer runs inside the AskHyperlink
    // call of the same iteration.
    runner_.Queue([&c](QDialog& dialog) {
      EXPECT_EQ(Edit(dialog)->selectedText(), " old.htm");
      return c.answer(dialog);
    });
    EXPECT_EQ(AskHyperlink(nullptr, " old.htm"), c.link) << c.how;
  }
}

TEST_F(HyperlinkDialogTest, KeepsItsPlacementWithAFixedHeight) {
  // The placement is stored before the dialog is built, so the dialog reads it back when it is
  // created or shown.
  CConfig().SetWinPos(TdlgHyperLink::kPlacementRecord, TWinPos(40, 30, 250, 400));
  TdlgHyperLink dialog;
  dialog.show();
  // The stored height of 400 is not used; kHeight is. The width shows as kMinimumWidth instead of
  // the stored 250.
  EXPECT_EQ(dialog.height(), TdlgHyperLink::kHeight);
  EXPECT_EQ(dialog.width(), TdlgHyperLink::kMinimumWidth);
  dialog.resize(500, 300);
  // The placement is saved even on reject: the width comes from the resize to 500 and the height
  // stays kHeight, not 300.
  dialog.reject();
  TWinPos stored(0, 0, 0, 0);
  CConfig().GetWinPos(TdlgHyperLink::kPlacementRecord, stored);
  EXPECT_EQ(stored.Encode(), TWinPos(40, 30, 500, TdlgHyperLink::kHeight).Encode());
  EXPECT_EQ(dialog.CurrentHelpContext(), TdlgHyperLink::kHelpContext);
}

}  // namespace
}  // namespace glx
