/*
 * Checks the colour text helpers, the colour field built on them and the border style combo. The
 * helpers format a WinColour as "#RRGGBB" with red taken from the low byte, judge each key by the
 * caret and the current text, and parse hex pairs. The field tests drive a TTHtmlColorPicker
 * through its inner line edit and tool button, and move the focus to a second line edit so that
 * the field takes up what was typed. The dialog test queues answers in FakeChoosers before each
 * button click and then reads what the dialog was asked.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include "FakeChoosers.h"
#include "PrivateHome.h"
#include "Screenshot.h"
#include "controls/BorderStyleCombo.h"
#include "controls/HtmlColorPicker.h"
#include "model/settings/Config.h"

namespace glx {
namespace {

// Red is the low byte, so 0x563412 gives 12 first, then 34, then 56, and 0x0000F0 gives "F0"
// followed by two zero pairs.
TEST(ColourTextTest, FormatReadsRedFirst) {
  EXPECT_EQ(colourtext::Format(0x0000F0), "#F00000");
  EXPECT_EQ(colourtext::Format(0x563412), "#123456");
  EXPECT_EQ(colourtext::Format(0xFFFFFF), "#FFFFFF");
}

TEST(ColourTextTest, KeysByCaretPosition) {
  using K = colourtext::Key;
  // From these cases: a "#" is taken only at caret 0 of a text that has none, a hex digit is taken
  // only while fewer than six digits are present ("#12345" takes one more, "123456" takes none),
  // and Return applies even a short text.
  const struct {
    QChar key;
    int caret;
    QString text;
    K verdict;
  } kCases[] = {
      {u'\r', 3, "#12", K::Apply},        {u'\b', 3, "#12", K::Pass},
      {u'\x16', 0, "", K::Pass},          // Ctrl+V
      {u'#', 0, "", K::Accept},           {u'#', 0, "12", K::Accept},
      {u'#', 1, "12", K::Drop},           {u'#', 0, "#12", K::Drop},
      {u'a', 3, "#12", K::AcceptModified}, {u'F', 6, "#12345", K::AcceptModified},
      {u'9', 6, "123456", K::Drop},       // six digits without "#"
      {u'9', 5, "12345", K::AcceptModified},
      {u'g', 1, "#", K::Drop},            {u' ', 1, "#", K::Drop},
  };
  for (const auto& test : kCases)
    EXPECT_EQ(colourtext::Classify(test.key, test.caret, test.text), test.verdict)
        << QString(test.key).toStdString() << " at " << test.caret << " in " << test.text.toStdString();
}

// Missing digits are padded with zeros and the pairs are read red first: "ABC" becomes AB, C0, 00,
// which gives 0x00C0AB; a lone "#" gives 0, and any non-hex character, including a space, gives no
// colour.
TEST(ColourTextTest, ParsePadsAndReadsPairs) {
  const struct {
    QString text;
    std::optional<WinColour> colour;
  } kCases[] = {
      {"#F", 0x0000F0},  {"ABC", 0x00C0AB}, {"#", 0},  {"#123456", 0x563412},
      {"1234567", 0x563412},  // beyond the sixth ignored
      {"#12G456", std::nullopt}, {"#1 2", std::nullopt},
  };
  for (const auto& test : kCases) EXPECT_EQ(colourtext::Parse(test.text), test.colour) << test.text.toStdString();
}

// Each test gets its own window, with the field at the top and a plain line edit below it to take
// the focus away.
class ColourFieldTest : public ::testing::Test {
 protected:
  ColourFieldTest() {
    field = new TTHtmlColorPicker(&window);
    other = new QLineEdit(&window);
    other->move(0, 40);
    // The field's editor is found by its object name, so the tests reach the same QLineEdit the
    // field reads its text from.
    edit = field->findChild<QLineEdit*>(QStringLiteral("ebxHtmlColor"));
    window.show();
    // The window is made active so that setFocus really moves the focus, and leaving the editor
    // reaches the field.
    QApplication::setActiveWindow(&window);
  }
  // Types keys into the field from the given caret and leaves it.
  void TypeAndLeave(const QString& start, int caret, const QString& keys) {
    edit->setFocus();
    edit->setText(start);
    edit->setCursorPosition(caret);
    QTest::keyClicks(edit, keys);
    // Moving the focus to the other edit is what makes the field take up the text; the colour is
    // read only after this.
    other->setFocus();
  }

  // This is declared before the window, so it is built before the field and destroyed after it.
  test::PrivateHome home;
  QWidget window;
  TTHtmlColorPicker* field;
  QLineEdit* other;
  QLineEdit* edit;
};

// Each case starts from 0x123456. If the text was never typed into, it is not re-parsed: "#123456"
// would parse to 0x563412, yet the colour stays 0x123456. Only a typed "#" does not count as a
// change either, so the text stays "#".
TEST_F(ColourFieldTest, LeavingTheFieldTakesUpTypedText) {
  const struct {
    QString start;
    int caret;
    QString keys;
    WinColour colour;
    QString text;
  } kCases[] = {
      {"#", 1, "F", 0x0000F0, "#F00000"},
      {"", 0, "abc", 0x00C0AB, "#ABC000"},
      {"#12G456", 2, "3", 0xFFFFFF, "#FFFFFF"},  // does not convert: white
      {"#123456", 7, "", 0x123456, "#123456"},  // not typed into: not re-parsed
      {"", 0, "#", 0x123456, "#"},              // only "#": not modified
  };
  for (const auto& test : kCases) {
    // SetColor resets the colour and the text for each case, so no case inherits the colour the
    // one before it left.
    field->SetColor(0x123456);
    TypeAndLeave(test.start, test.caret, test.keys);
    EXPECT_EQ(field->GetColor(), test.colour) << test.keys.toStdString();
    EXPECT_EQ(edit->text(), test.text) << test.keys.toStdString();
  }
}

// Typing "12" and deleting both digits leaves "#" as a typed change, so Return applies black and
// writes it out in full. An emptied text left through FrameExit does not change that black.
TEST_F(ColourFieldTest, DeletingBackToAHashGivesBlackAndClearingKeepsTheColour) {
  field->SetColor(0x123456);
  edit->setFocus();
  edit->setText(QStringLiteral("#"));
  edit->setCursorPosition(1);
  QTest::keyClicks(edit, QStringLiteral("12"));
  QTest::keyClick(edit, Qt::Key_Backspace);
  QTest::keyClick(edit, Qt::Key_Backspace);
  QTest::keyClick(edit, Qt::Key_Return);
  EXPECT_EQ(field->GetColor(), 0u);
  EXPECT_EQ(edit->text(), "#000000");
  edit->clear();
  field->FrameExit();
  EXPECT_EQ(field->GetColor(), 0u);
}

// The first click is cancelled. The second returns 0xABCDEF as RGB, which is read back as 0xEFCDAB
// with red low. The third shows the custom colours kept from that OK and opens the dialog at the
// current colour.
TEST_F(ColourFieldTest, TheColourDialogKeepsCustomColoursOnlyOnOk) {
  test::FakeChoosers choosers;
  auto* button = field->findChild<QToolButton*>(QStringLiteral("btnHtmlColor"));
  choosers.custom_after = std::vector<QColor>(16, QColor(0x11, 0x22, 0x33));
  choosers.colours.push_back(std::nullopt);
  button->click();
  choosers.colours.push_back(QColor(0xAB, 0xCD, 0xEF));
  button->click();
  EXPECT_EQ(field->GetColor(), 0xEFCDABu);
  EXPECT_EQ(edit->text(), "#ABCDEF");
  ASSERT_EQ(choosers.custom_requests.size(), 2u);
  EXPECT_EQ(choosers.custom_requests[1][0], QColor(Qt::white));  // the cancel stored nothing
  choosers.colours.push_back(std::nullopt);
  button->click();
  EXPECT_EQ(choosers.custom_requests[2][0], QColor(0x11, 0x22, 0x33));
  EXPECT_EQ(choosers.colour_requests[2], QColor(0xAB, 0xCD, 0xEF));
  test::SaveScreenshot(*field, QStringLiteral("colour_field"));
}

// The nine border styles are listed in this order, and "none" is selected at the start.
TEST(BorderStyleComboTest, NineStylesInTheirOrderNoneSelected) {
  TComboBdrStyle combo;
  QComboBox* styles = combo.findChild<QComboBox*>(QStringLiteral("cbxStyles"));
  ASSERT_NE(styles, nullptr);
  QStringList items;
  for (int i = 0; i < styles->count(); ++i) items << styles->itemText(i);
  EXPECT_EQ(items, QStringList({"none", "solid", "double", "groove", "ridge", "inset", "outset", "dotted",
                                "dashed"}));
  EXPECT_EQ(styles->currentText(), "none");
  test::SaveScreenshot(combo, QStringLiteral("border_style_combo"));
}

}  // namespace
}  // namespace glx
