#pragma once
// Colours as the project and the settings store them, and as Qt paints them.
//
// A Windows colour is 0x00BBGGRR: red in the low byte. A value with 0xFF in
// the high byte names a system colour by its index in the low byte (0xFF00000F
// is the face of buttons); it is resolved against the GUI's palette.

#include <QColor>
#include <QPalette>
#include <cstdint>

namespace glx {

using WinColour = uint32_t;

constexpr WinColour kSystemColourFlag = 0xFF000000;

// System colour indexes the program names.
namespace syscolour {
constexpr WinColour kActiveCaption = kSystemColourFlag | 2;
constexpr WinColour kWindow = kSystemColourFlag | 5;
constexpr WinColour kButtonFace = kSystemColourFlag | 15;
}  // namespace syscolour

constexpr bool IsSystemColour(WinColour colour) { return (colour & 0xFF000000) == kSystemColourFlag; }

// A system colour unknown to the table is black, as the system gives it.
QColor ToQColor(WinColour colour, const QPalette& palette);
// Against the application's palette.
QColor ToQColor(WinColour colour);

// The plain colour (never a system colour); alpha is dropped.
WinColour ToWinColour(const QColor& colour);

}  // namespace glx
