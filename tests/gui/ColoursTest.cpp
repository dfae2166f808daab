/*
 * Checks how the program's packed colour numbers map to QColor and back, and how system-colour
 * numbers are looked up in a QPalette. A plain colour keeps red in the low byte, so 0x123456 reads
 * as red 0x56, green 0x34 and blue 0x12.
 */
#include "gui/pictures/Colours.h"

#include <gtest/gtest.h>

namespace glx {
namespace {

TEST(Colours, WindowsColoursAreRedInTheLowByte) {
  const struct {
    WinColour windows;
    QColor qt;
  } kCases[] = {
      {0x000000, QColor(0, 0, 0)},          {0x0000FF, QColor(255, 0, 0)},
      {0x00FF00, QColor(0, 255, 0)},        {0xFF0000, QColor(0, 0, 255)},
      {0x00FFFF, QColor(255, 255, 0)},      {65535, QColor(255, 255, 0)},  // selected-border default
      {6579300, QColor(0x64, 0x64, 0x64)},  {0x123456, QColor(0x56, 0x34, 0x12)},
      {0xFFFFFF, QColor(255, 255, 255)},
  };
  for (const auto& test : kCases) {
    EXPECT_EQ(ToQColor(test.windows), test.qt) << std::hex << test.windows;
    EXPECT_EQ(ToWinColour(test.qt), test.windows) << std::hex << test.windows;
  }
  // ToWinColour keeps only red, green and blue, so an alpha of 0x80 gives the same number as the
  // opaque colour.
  EXPECT_EQ(ToWinColour(QColor(0x56, 0x34, 0x12, 0x80)), 0x123456u);  // alpha dropped
}

TEST(Colours, SystemColoursComeFromThePalette) {
  QPalette palette;
  palette.setColor(QPalette::Active, QPalette::Button, QColor(1, 2, 3));
  palette.setColor(QPalette::Active, QPalette::Base, QColor(4, 5, 6));
  palette.setColor(QPalette::Active, QPalette::Highlight, QColor(7, 8, 9));
  palette.setColor(QPalette::Disabled, QPalette::Text, QColor(10, 11, 12));
  const struct {
    WinColour windows;
    QColor qt;
  } kCases[] = {
      {syscolour::kButtonFace, QColor(1, 2, 3)},  // 0xFF00000F
      {syscolour::kWindow, QColor(4, 5, 6)},
      {syscolour::kActiveCaption, QColor(7, 8, 9)},
      {0xFF000011, QColor(10, 11, 12)},  // grey text
      {0xFF000019, QColor(Qt::black)},   // no such index
      {0xFF0000FF, QColor(Qt::black)},
  };
  // Each case counts as a system colour. The indexes 0x19 and 0xFF have no palette entry and come
  // out black, and 0x11 reads the Disabled group's text colour.
  for (const auto& test : kCases) {
    EXPECT_TRUE(IsSystemColour(test.windows));
    EXPECT_EQ(ToQColor(test.windows, palette), test.qt) << std::hex << test.windows;
  }
  // Without the system marker in its high byte, a number is a plain colour, even 0x00FFFFFF, which
  // is white.
  EXPECT_FALSE(IsSystemColour(0x00FFFFFF));
}

}  // namespace
}  // namespace glx
