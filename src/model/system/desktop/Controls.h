#pragma once
// Helpers over the GUI's controls. The GUI wraps each widget it hands over
// in an IControl; tests use fakes.

#include <cstddef>
#include <vector>

namespace glx {

class IControl {
 public:
  virtual ~IControl() = default;
  // True for a single-line text field.
  virtual bool IsLineEdit() const = 0;
  virtual size_t TextLength() const = 0;
  virtual void SetSelectionStart(size_t position) = 0;
  virtual void SetEnabled(bool enabled) = 0;
  // True for a control that holds other controls.
  virtual bool IsContainer() const = 0;
  virtual std::vector<IControl*> Children() const = 0;
};

// A line edit's caret goes behind its last character; other controls are
// left alone.
void MoveCaretToEnd(IControl& control);

// Enables or disables control and its children, descending into every child
// that holds controls of its own.
void EnableControls(IControl& control, bool enabled);

}  // namespace glx
