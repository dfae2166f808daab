#pragma once
// FMViewCommands: the View menu of the main window and the tool bar's
// pop-up menu. The editors' font size; the fixed scale of the single image,
// kept alike in the Zoom menu and the tool bar's check box and list; which
// image the single view loads (built or source); and which tool-bar buttons
// show, with each separator shown exactly when a control of its group is.
// The window's signals tell the views of a new scale, font size or source
// choice.

#include <cstdint>

#include "model/project/properties/ProjectChoices.h"

class QAction;

namespace glx {

class TfrmMain;

class FMViewCommands {
 public:
  explicit FMViewCommands(TfrmMain& window) : window_(window) {}

  // The menu as it opens: zoom needs an open project, the source choice
  // one outside crop mode.
  void UpdateMenu();

  // A Font Size item (its data: the points) ticked and applied.
  void SelectFontSize(QAction* item);
  // The window's EditorFontSize to the window, the status bar and the views.
  void ApplyFontSize();

  // The scale list filled from the Zoom Percent menu.
  void FillScaleList();
  // percent 0 keeps the scale; a percentage the list lacks takes 100.
  void SetFixedScale(bool on, int percent);
  // The Zoom menu's Fixed Scale, the tool bar's check box, its list and the
  // Zoom Percent items.
  void FixedScaleMenuToggled();
  void FixedScaleBoxToggled();
  void ScaleListChosen();
  void ZoomPercentChosen(QAction* item);
  // Source Image toggled: the views are told while an image is current.
  void SourceImageToggled();

  void ShowToolBar();
  // A tool-bar pop-up item toggled: the buttons of its bit follow its tick.
  void ToolBarButtonToggled(QAction* toggle, int32_t bit);
  // The stored mask of shown buttons, applied or collected.
  void SetToolBarMask(int32_t mask);
  int32_t ToolBarMask() const;
  // Add and Remove Image serve a project of selected images, Exclude one of
  // a whole folder.
  void ShowImageSourceControls(ImageSourceKind mode);

 private:
  void UpdateToolBarDividers();

  TfrmMain& window_;
};

}  // namespace glx
