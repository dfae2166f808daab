#pragma once
// Panel 2 of the main window's status bar: the markers of the selection as
// tree icons in five fixed slots (manual order, excluded, cropped, section,
// rotated). An absent marker leaves its slot empty.

#include <QFrame>
#include <array>
#include <cstdint>

namespace glx {

class MarkerPanel : public QFrame {
 public:
  explicit MarkerPanel(QWidget* parent);

  void SetMarkers(bool manualSort, int32_t selectionFlags);
  // The tree icons shown, slot by slot; -1 for an empty slot.
  std::array<int, 5> SlotIcons() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool manualSort_ = false;
  int32_t flags_ = 0;
};

}  // namespace glx
