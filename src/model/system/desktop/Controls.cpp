/*
 * Walks controls through IControl: one function moves a line edit's caret to its end, and the
 * other enables or disables a whole control tree.
 */
#include "model/system/desktop/Controls.h"

namespace glx {

void MoveCaretToEnd(IControl& control) {
  if (control.IsLineEdit()) control.SetSelectionStart(control.TextLength());
}

void EnableControls(IControl& control, bool enabled) {
  control.SetEnabled(enabled);
  for (IControl* child : control.Children()) {
    // Containers recurse so that nested children are reached; other controls are set directly.
    if (child->IsContainer())
      EnableControls(*child, enabled);
    else
      child->SetEnabled(enabled);
  }
}

}  // namespace glx
