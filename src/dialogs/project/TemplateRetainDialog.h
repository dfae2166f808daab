#pragma once
// TdlgTemplatesRetain: eight property groups as a bit mask, chosen by check
// boxes. Mode 0 (before a template is saved): the groups to clear. Mode 1
// (after a template was loaded): the groups to keep. Each mode has a
// default mask, written only by "Set Default"; closing hands the ticked
// mask to the caller whatever the button.

#include <array>
#include <cstdint>

#include "gui/Dialog.h"

class QCheckBox;
class QLabel;

namespace glx {

class TdlgTemplatesRetain : public GDialog {
 public:
  static constexpr int32_t kHelpContext = 70;
  static constexpr uint8_t kSavingDefault = 0xFF;
  static constexpr uint8_t kLoadingDefault = 0x03;

  explicit TdlgTemplatesRetain(QWidget* parent = nullptr);

  void SetMode(int mode);
  // The mask of the ticked boxes (kept in RetainMask).
  void GetMask();
  void btnSetDfltClick();

  uint8_t RetainMask = 0;

 protected:
  void FillControls() override;
  void done(int result) override;

 private:
  uint32_t MaskRecord() const;

  int mode_ = 0;
  QLabel* lblInstruction_;
  std::array<QCheckBox*, 8> boxes_{};
};

}  // namespace glx
