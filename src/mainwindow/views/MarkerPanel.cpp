/*
 * Shows the selection's markers as up to five tree icons in fixed slots, repainting only when
 * SetMarkers brings a change. SlotIcons turns the manual-sort flag and the selection flag bits
 * into icon numbers, or -1 for an absent marker, and paintEvent walks that array left to right, so
 * each marker keeps its place whether or not the others are shown.
 */
#include "mainwindow/views/MarkerPanel.h"

#include <QPainter>

#include "gui/pictures/PictureCatalogue.h"
#include "gui/pictures/Pictures.h"
#include "mainwindow/app/CommandStates.h"

namespace glx {
namespace {

// Tree icons of the markers.
constexpr int kManualOrderIcon = 10;
constexpr int kExcludedIcon = 9;
constexpr int kCroppedIcon = 8;
constexpr int kSectionIcon = 11;
constexpr int kRotatedIcon = 3;

}  // namespace

MarkerPanel::MarkerPanel(QWidget* parent) : QFrame(parent) {
  setFrameStyle(QFrame::Panel | QFrame::Sunken);
  setObjectName("StatusPanel2");
  setFixedWidth(120);
}

void MarkerPanel::SetMarkers(bool manualSort, int32_t selectionFlags) {
  // An unchanged pair returns without calling update(), so repeated status refreshes cause no
  // repaint.
  if (manualSort == manualSort_ && selectionFlags == flags_) return;
  manualSort_ = manualSort;
  flags_ = selectionFlags;
  update();
}

std::array<int, 5> MarkerPanel::SlotIcons() const {
  // A flag bit that is set gives its icon; a clear bit gives -1, the empty-slot value.
  auto shown = [this](int32_t flag, int icon) { return (flags_ & flag) ? icon : -1; };
  return {manualSort_ ? kManualOrderIcon : -1, shown(selection::kExcluded, kExcludedIcon),
          shown(selection::kCropped, kCroppedIcon), shown(selection::kSection, kSectionIcon),
          shown(selection::kRotated, kRotatedIcon)};
}

void MarkerPanel::paintEvent(QPaintEvent* event) {
  QFrame::paintEvent(event);
  QPainter painter(this);
  const int size = picture::kTreeIconSize;
  // Centres the icons vertically in the panel.
  const int top = (height() - size) / 2;
  int x = 4;
  for (int icon : SlotIcons()) {
    if (icon >= 0) TreeIcon(icon).paint(&painter, x, top, size, size);
    // The step is taken for empty slots too; with an icon size of 16, slots start at x 4, 24, 44,
    // 64 and 84.
    x += size + 4;
  }
}

}  // namespace glx
