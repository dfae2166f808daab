/*
 * Tests TdlgFont, which edits a CHtmlFont, and FontSizeText, which turns the size box text into a
 * size string ending in pt. SetFont takes the font, a colour set, a title, a sample text and mode
 * flags. OK writes the edits back to the font, while cancel leaves the font alone. Custom colours
 * left in the colour chooser are stored in CConfig on either path. FakeChoosers scripts the colour
 * chooser's answers and its custom colours.
 */
#include "dialogs/text/FontDialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "FakeChoosers.h"
#include "FakeModalRunner.h"
#include "PrivateHome.h"
#include "Screenshot.h"
#include "model/settings/Config.h"

namespace glx {
namespace {

// At most the first three characters of the box are read, non-digits are dropped and leading zeros
// are stripped. "1234" gives 123pt, and "000" or an empty box falls back to 10pt.
TEST(FontSizeTextTest, DigitsOfTheBoxWithPt) {
  const struct {
    const char* box;
    const char* size;
  } kCases[] = {{"", "10pt"},    {"000", "10pt"}, {"007", "7pt"},   {"1234", "123pt"}, {"1a2", "12pt"},
                {" 12 ", "12pt"}, {"012", "12pt"}, {"9pt", "9pt"},  {"100", "100pt"}};
  for (const auto& test : kCases) EXPECT_EQ(FontSizeText(QString::fromLatin1(test.box)), test.size) << test.box;
}

class FontDialogTest : public ::testing::Test {
 protected:
  FontDialogTest() {
    // A face name the system is not expected to have, so the test can check that the dialog keeps
    // it.
    font.SetFace("Missing Face");
    font.SetSize("14pt");
    font.Colour = 0x0000FF;
  }
  template <typename T>
  T* Find(const char* name) {
    return dialog.findChild<T*>(QString::fromLatin1(name));
  }

  test::PrivateHome home;
  test::FakeModalRunner runner;
  test::FakeChoosers choosers;
  CHtmlFont font;
  TdlgFont dialog;
};

TEST_F(FontDialogTest, OkWritesTheEditedFontCancelLeavesItButKeepsCustomColours) {
  dialog.SetFont(font, {0xFFFFFF, {}, 0}, QStringLiteral("Banner Font"), QStringLiteral("Banner"), 0);
  // The chooser leaves sixteen custom colours of red 0x10, green 0x20, blue 0x30. These are stored
  // as ColorA=302010, with blue first.
  choosers.custom_after = std::vector<QColor>(16, QColor(0x10, 0x20, 0x30));
  choosers.colours.push_back(QColor(0, 0x80, 0));
  runner.Queue([this](QDialog& d) {
    Find<QCheckBox>("ckbBold")->setChecked(true);
    Find<QComboBox>("cboSize")->setEditText(QStringLiteral("007"));
    Find<QPushButton>("btnColor")->click();
    test::SaveScreenshot(d, QStringLiteral("font_dialog"));
    Find<QPushButton>("btnCancel")->click();
    return d.result();
  });
  // Bold, size 007 and a new colour were all chosen before cancel, yet the font keeps 14pt, not
  // bold and its colour.
  EXPECT_EQ(RunModal(dialog), 2);
  EXPECT_EQ(font.Size, "14pt");
  EXPECT_FALSE(font.Bold);
  EXPECT_EQ(font.Colour, 0x0000FFu);
  std::vector<std::string> stored;
  CConfig().GetCustomColours(stored);
  ASSERT_FALSE(stored.empty());
  EXPECT_EQ(stored[0], "ColorA=302010");

  TdlgFont again;
  again.SetFont(font, {0xFFFFFF, {}, 0}, QStringLiteral("Banner Font"), QStringLiteral("Banner"), 0);
  runner.Queue([&again](QDialog& d) {
    again.findChild<QCheckBox*>(QStringLiteral("ckbItalic"))->setChecked(true);
    again.findChild<QComboBox*>(QStringLiteral("cboSize"))->setEditText(QStringLiteral("007"));
    again.findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
    return d.result();
  });
  // OK writes size 007 as 7pt and sets italic, and the face missing from the system is kept as
  // given.
  EXPECT_EQ(RunModal(again), 1);
  EXPECT_EQ(font.Size, "7pt");
  EXPECT_TRUE(font.Italic);
  EXPECT_EQ(font.Face, "Missing Face");  // a face the system lacks is kept
}

TEST_F(FontDialogTest, LinkModeAndFixedFace) {
  // Link mode relabels the colour button and shows the visited, active and hover buttons. The
  // fixed-face flag disables the typeface box.
  dialog.SetFont(font, {0xFFFFFF, {}, 0}, QStringLiteral("Link Font"), QStringLiteral("Link"),
                 TdlgFont::kLinkMode | TdlgFont::kFixedFace);
  dialog.show();
  EXPECT_EQ(Find<QPushButton>("btnColor")->text(), "Link");
  for (const char* name : {"btnVisited", "btnActive", "btnHover"}) EXPECT_TRUE(Find<QPushButton>(name)->isVisible());
  EXPECT_FALSE(Find<QComboBox>("cboTypeface")->isEnabled());
  EXPECT_EQ(Find<QComboBox>("cboSize")->currentText(), "14pt");
  test::SaveScreenshot(dialog, QStringLiteral("font_dialog_link"));
  choosers.colours.push_back(QColor(0, 0, 0xFF));
  Find<QPushButton>("btnHover")->click();
  // The chooser returned pure blue, and the hover colour holds it as 0xFF0000, with blue in the
  // high byte.
  EXPECT_EQ(dialog.WorkFont().HoverColour, 0xFF0000u);
  dialog.hide();

  TdlgFont plain;
  plain.SetFont(font, {0xFFFFFF, {}, 0}, QStringLiteral("Font"), QStringLiteral("Sample"), 0);
  plain.show();
  EXPECT_EQ(plain.findChild<QPushButton*>(QStringLiteral("btnColor"))->text(), "Color");
  EXPECT_FALSE(plain.findChild<QPushButton*>(QStringLiteral("btnVisited"))->isVisible());
}

TEST_F(FontDialogTest, TheSizeBoxTakesDigitsAndControlKeysOnly) {
  dialog.SetFont(font, {0xFFFFFF, {}, 0}, QStringLiteral("Font"), QStringLiteral("Sample"), 0);
  dialog.show();
  // The size box is an editable combo, so typing goes to its line edit.
  QLineEdit* edit = Find<QComboBox>("cboSize")->lineEdit();
  edit->clear();
  // Letters and the dot are refused, leaving "12".
  QTest::keyClicks(edit, QStringLiteral("1a.2"));
  EXPECT_EQ(edit->text(), "12");
  QTest::keyClick(edit, Qt::Key_Backspace);
  EXPECT_EQ(edit->text(), "1");
  QTest::keyClicks(edit, QStringLiteral("2345"));
  EXPECT_EQ(edit->text(), "123");  // three typed characters at most
}

}  // namespace
}  // namespace glx
