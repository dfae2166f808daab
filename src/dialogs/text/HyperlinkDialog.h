#pragma once
// TdlgHyperLink: the small dialog in which the user types the target of a
// hyperlink in a caption or annotation. The caller puts the current target
// into Link (empty for a new link) and reads it back after OK, as typed:
// untrimmed and possibly empty.

#include <optional>
#include <string>

#include "gui/Dialog.h"

class QLineEdit;
class QPushButton;

namespace glx {

class TdlgHyperLink : public GDialog {
 public:
  static constexpr uint32_t kPlacementRecord = 52;
  static constexpr int32_t kHelpContext = 21;
  static constexpr int kMinimumWidth = 302;
  static constexpr int kHeight = 129;

  explicit TdlgHyperLink(QWidget* parent = nullptr);

  std::string Link;

  void setVisible(bool visible) override;

 protected:
  // A new link starts as "http://" with the caret behind it; an existing
  // one is shown selected.
  void FillControls() override;

 private:
  void OnOk();

  QLineEdit* ebxLink_;
  // The caret goes behind "http://" once showing has given the box its
  // focus, which selects all of it.
  bool caret_to_end_ = false;
};

// Runs the dialog for link; the target typed when the user pressed OK.
std::optional<std::string> AskHyperlink(QWidget* owner, const std::string& link);

}  // namespace glx
