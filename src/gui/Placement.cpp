/*
 * Reads, converts and writes window placements kept as TWinPos records. ReadPlacement starts from
 * a placement centred for the design size and reads the record over it. PlacedGeometry and
 * PlacementOf convert between a record and a rectangle for the fields a window restores or stores.
 * WritePlacement pads the encoded record. Settings access goes through WithSettings, so a settings
 * failure never stops the window.
 */
#include "gui/Placement.h"

#include <QWidget>
#include <algorithm>
#include <string>

#include "gui/services/WindowHandle.h"
#include "model/kdf/KdfException.h"
#include "model/message/Message.h"
#include "model/message/MessageIds.h"
#include "model/settings/Config.h"

namespace glx {
namespace {

// Opens the settings with the given access and runs the operation on them. A CKdfException from
// either step is caught and, for Report, shown as the stop-icon settings failure message; any
// other exception passes through.
template <typename Operation>
void WithSettings(const PlacementSpec& spec, QWidget* owner, ConfigAccess access, Operation&& operation) {
  try {
    CConfig config(access);
    operation(config);
  } catch (const CKdfException&) {
    if (spec.onFailure == SettingsFailure::Report)
      CMessage(MsgBox::kIconStop).Show(ToWindowHandle(owner), msg::kSettingsFileFailed);
  }
}

}  // namespace

QSize SizeBeforeShowing(QWidget& window) {
  // A size already set on the window is kept; only an unsized window takes its adjusted size.
  if (!window.testAttribute(Qt::WA_Resized)) window.adjustSize();
  return window.size();
}

void PlaceBeforeShowing(QWidget& window, QPoint frameCorner, QSize innerSize) {
  // The default, invalid QSize means keep or compute the size the showing would give.
  if (innerSize.isValid())
    window.resize(innerSize);
  else
    SizeBeforeShowing(window);
  window.move(frameCorner);
}

TWinPos ReadPlacement(const PlacementSpec& spec, QSize design, QWidget* owner) {
  TWinPos pos;
  pos.CenterOnScreen(design.width(), design.height());
  // Record 0 keeps nothing, so the centred placement is returned.
  if (spec.record == 0) return pos;
  // The record is read into a copy and taken only once ReadWinPos returns, so a throw part-way
  // leaves pos centred.
  TWinPos read = pos;
  // Read alone: showing a window never writes the settings file, which a
  // full disk would refuse.
  WithSettings(spec, owner, ConfigAccess::ReadOnly, [&](CConfig& config) {
    config.ReadWinPos(spec.record, read);
    pos = read;
  });
  return pos;
}

QRect PlacedGeometry(const TWinPos& pos, PlacementFields restored, const QRect& current) {
  QRect placed(QPoint(pos.Left, pos.Top), current.size());
  // With Position only, or a stored width of 0, the current width stays; a record width of 800
  // replaces it otherwise.
  if (restored != PlacementFields::Position && pos.Width > 0) placed.setWidth(pos.Width);
  if (restored == PlacementFields::Bounds && pos.Height > 0) placed.setHeight(pos.Height);
  return placed;
}

TWinPos PlacementOf(const QRect& geometry, PlacementFields stored) {
  // Fields outside stored stay 0, which PlacedGeometry later reads as "keep the current size".
  TWinPos pos(geometry.left(), geometry.top(), 0, 0);
  if (stored != PlacementFields::Position) pos.Width = geometry.width();
  if (stored == PlacementFields::Bounds) pos.Height = geometry.height();
  return pos;
}

void WritePlacement(const PlacementSpec& spec, const TWinPos& pos, QWidget* owner) {
  if (spec.record == 0) return;
  WithSettings(spec, owner, ConfigAccess::ReadWrite, [&](CConfig& config) {
    std::string record = pos.Encode();
    // Padded with zeros up to recordSize and never cut shorter.
    record.resize(std::max(record.size(), spec.recordSize), '\0');
    config.WriteRecordId(spec.record, record);
  });
}

}  // namespace glx
