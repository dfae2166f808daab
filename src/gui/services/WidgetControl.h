#pragma once
// A widget as the core's control helpers see it (MoveCaretToEnd,
// EnableControls). Line edits are the single-line text fields; group boxes,
// tab and stacked widgets and plain panels (QWidget, QFrame) hold controls.
// Other widgets are single controls even when Qt builds them of children
// (a spin box's editor, a combo box's list), as their own state covers them.

#include <QPointer>
#include <QWidget>
#include <memory>
#include <vector>

#include "model/system/desktop/Controls.h"

namespace glx {

class WidgetControl : public IControl {
 public:
  explicit WidgetControl(QWidget* widget) : widget_(widget) {}

  bool IsLineEdit() const override;
  size_t TextLength() const override;
  void SetSelectionStart(size_t position) override;
  void SetEnabled(bool enabled) override;
  bool IsContainer() const override;
  // The container's direct child widgets that are not windows of their own;
  // valid until the next call or the end of this object.
  std::vector<IControl*> Children() const override;

 private:
  QPointer<QWidget> widget_;
  mutable std::vector<std::unique_ptr<WidgetControl>> children_;
};

}  // namespace glx
