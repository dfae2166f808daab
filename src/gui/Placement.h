#pragma once
// Window placement: the one rule by which every window of the program and
// of the FTP library is given its size and its place, and the placements
// kept in the settings file (TWinPos records).
//
// A window that opens at a place of its own (where it was left, or beside
// another window) is sized and placed before its window exists, that is
// before its first showing. Qt then hands the point to the window manager
// as the corner of the window's frame, which is what pos() reports and what
// the window stores when it closes. Moved or sized once its window exists,
// before the window manager has told Qt the frame (in a first showEvent, or
// by the showing itself, which sizes a window that has no size yet), the
// same point becomes the inner corner: the frame stands a title bar above
// it, pos() stores the frame's corner, and the window creeps upwards by its
// title bar's height at each opening (20 pixels under openbox).
//
// With the settings file, a window opens centred on the primary screen for
// its design size, with its record read over that and pulled back onto the
// screens; it stores its placement when it closes. Which of left, top,
// width and height are restored and stored varies by window; sizes are
// those of the client area.

#include <QRect>
#include <cstddef>
#include <cstdint>

#include "model/settings/WinPos.h"

class QWidget;

namespace glx {

// The size the window opens at: the size set on it, or else the one its
// showing would give it, set now.
QSize SizeBeforeShowing(QWidget& window);

// Places the window before it first shows, the top left corner of its
// frame at frameCorner. A valid innerSize is the size it takes; otherwise it
// keeps SizeBeforeShowing's.
void PlaceBeforeShowing(QWidget& window, QPoint frameCorner, QSize innerSize = QSize());

enum class PlacementFields {
  Position,          // left and top (width and height stored as 0)
  PositionAndWidth,  // left, top and width (height stored as 0)
  Bounds,            // left, top, width and height
};

// What a window does when the settings file fails while its placement is
// read or stored: carry on silently, or also tell the user (the settings
// file failure message, stop icon) and then carry on.
enum class SettingsFailure { Silent, Report };

struct PlacementSpec {
  uint32_t record = 0;  // the settings record; 0 keeps no placement
  PlacementFields restored = PlacementFields::Position;
  PlacementFields stored = PlacementFields::Position;
  SettingsFailure onFailure = SettingsFailure::Silent;
  // A record longer than a TWinPos stores its further bytes as zeros.
  size_t recordSize = TWinPos::kRecordSize;
};

// Centred for design, then the record read over it and pulled back onto
// the screens. A failure leaves the centred placement.
TWinPos ReadPlacement(const PlacementSpec& spec, QSize design, QWidget* owner);

// current with the restored fields of pos applied; a width or height that
// is not above 0 keeps the current one.
QRect PlacedGeometry(const TWinPos& pos, PlacementFields restored, const QRect& current);

// The record for a window at geometry: the stored fields, the rest 0.
TWinPos PlacementOf(const QRect& geometry, PlacementFields stored);

void WritePlacement(const PlacementSpec& spec, const TWinPos& pos, QWidget* owner);

}  // namespace glx
