#pragma once
// GDialog: the base of every dialog of the program.
//
// - Modal results keep the program's numbers: 1 OK, 2 Cancel, 3 Delete
//   Project. reject() (Escape, the close button) ends with 2.
// - Placement: centred for the design size (the size at the first showing),
//   the settings record read over it and pulled back onto the screens, and
//   stored whenever the dialog is done or destroyed while open (Placement.h).
//   Left and top are the outer corner of the window's frame, both when
//   stored and when restored. A dialog without a record that its own code
//   moved before its first showing keeps that place.
// - F1 shows the focused control's help context when it is above 0, else
//   the dialog's own.
// - FillControls runs on the first showing only: a dialog shown again after
//   a nested dialog must not reload its edits or start work twice.
//
// Run a GDialog with RunModal (ModalRunner.h), so a test can answer it.

#include <QDialog>
#include <cstdint>

#include "gui/Placement.h"

namespace glx {

class GDialog : public QDialog {
 public:
  static constexpr int kResultOk = 1;
  static constexpr int kResultCancel = 2;
  static constexpr int kResultDeleteProject = 3;

  // helpContext 0: the dialog has no help of its own.
  GDialog(QWidget* parent, const PlacementSpec& placement, int32_t helpContext);
  ~GDialog() override;

  void reject() override;
  void done(int result) override;
  void setVisible(bool visible) override;

  // Opens with its frame's top left corner at frameCorner instead of where
  // the record says; it still stores where it was left. Call before it
  // shows (PlaceBeforeShowing).
  void PlaceAt(QPoint frameCorner);

  // The help context of one control (0: none).
  static void SetHelpContext(QWidget* widget, int32_t context);
  static int32_t HelpContextOf(const QWidget* widget);
  // The context F1 shows now: the focused control's, else the dialog's.
  int32_t CurrentHelpContext() const;
  void ShowContextHelp();

 protected:
  // Fills the controls from the dialog's data; first showing only.
  virtual void FillControls() {}

  void showEvent(QShowEvent* event) override;

 private:
  void RestorePlacement();
  void StorePlacement();

  PlacementSpec placement_;
  int32_t help_context_;
  bool placed_ = false;
  bool shown_before_ = false;
};

}  // namespace glx
