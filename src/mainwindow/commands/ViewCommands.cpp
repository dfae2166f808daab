/*
 * Keeps the View menu, the tool bar's scale controls and the tool bar's button visibility in step
 * with the main window's fields, such as EditorFontSize and FixedScaleValue, and emits the
 * window's signals so the views follow. The fixed scale is held in three places at once: the Zoom
 * menu's Fixed Scale tick, the tool bar's check box and list, and the Zoom Percent items.
 * SetFixedScale is where the scale handlers end up, and it brings these three into step. Button
 * visibility is a bit mask over kToolBarButtons, and each change to it ends in
 * UpdateToolBarDividers. FillScaleList must run before a percentage is set, because list indices
 * are used as menu indices.
 */
#include "mainwindow/commands/ViewCommands.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <QToolBar>

#include "mainwindow/app/MainWindow.h"
#include "mainwindow/app/ToolBarButtons.h"
#include "mainwindow/commands/CropCommands.h"

namespace glx {

namespace {

// toolBarItems is keyed by std::string, so the view is copied into one; names come from
// kToolBarButtons, kToolBarDividers or the literals below.
QAction* ToolBarItem(const MainWidgets& ui, std::string_view name) {
  return ui.toolBarItems.at(std::string(name));
}

}  // namespace

void FMViewCommands::UpdateMenu() {
  const bool open = window_.Project().IsDataFileOpen();
  // Disabling the submenu's own action turns off the whole Zoom submenu, so its items need no
  // enabling of their own.
  window_.findChild<QMenu*>("mnuZoom")->menuAction()->setEnabled(open);
  // In crop mode the rectangle is drawn in the source image's pixels.
  window_.Named("mnuSourceImagePriority")->setEnabled(open && !window_.Crop().CropModeOn());
}

void FMViewCommands::SelectFontSize(QAction* item) {
  // The item's data holds the size in points; a value of 0 or less leaves the window's current
  // point size alone in ApplyFontSize.
  window_.EditorFontSize = item->data().toInt();
  item->setChecked(true);
  ApplyFontSize();
}

void FMViewCommands::ApplyFontSize() {
  QFont font = window_.font();
  // Only a positive size is set; with 0 the font keeps its size, but the panel width, status
  // height and signal below are still refreshed.
  if (window_.EditorFontSize > 0) font.setPointSize(window_.EditorFontSize);
  window_.setFont(font);
  const QFontMetrics metrics(font);
  // The first panel is given the width of this sample text in the new font, so it stays the same
  // width while the figures it shows change.
  window_.Ui().panel1->setFixedWidth(metrics.horizontalAdvance(" 000,000 x 000,000 "));
  // The text height plus 8 pixels of margin; for example, a 16-pixel line gives a status bar at
  // least 24 pixels high.
  window_.statusBar()->setMinimumHeight(metrics.height() + 8);
  Q_EMIT window_.EditorFontSizeChanged(window_.EditorFontSize);
}

void FMViewCommands::FillScaleList() {
  const MainWidgets& ui = window_.Ui();
  // Cleared first so a refill never doubles the entries; items are copied in menu order, so list
  // index i and Zoom Percent action i hold the same percentage.
  ui.cbxImageScale->clear();
  for (QAction* item : ui.mnuZoomPercent->actions())
    ui.cbxImageScale->addItem(item->text(), item->data());
}

void FMViewCommands::SetFixedScale(bool on, int percent) {
  const MainWidgets& ui = window_.Ui();
  {
    // Blocked so the box raises no change signal while it is set from here; the block ends with
    // the scope, before the menu and list are touched.
    const QSignalBlocker blocker(ui.ckbFixedScale);
    ui.ckbFixedScale->setChecked(on);
  }
  window_.Named("mnuFixedScale")->setChecked(on);
  // The list also needs an open project, but the Zoom Percent menu only needs Fixed Scale.
  ui.cbxImageScale->setEnabled(on && window_.Project().IsDataFileOpen());
  ui.mnuZoomPercent->setEnabled(on);
  // With 0, only the on state changes: the selection, FixedScaleValue and ImageScaleChanged are
  // left as they are.
  if (percent == 0) return;
  int index = ui.cbxImageScale->findData(percent);
  // A percentage the list lacks falls back to 100's entry; for example, 137 becomes 100, and if
  // 100 is missing as well nothing more changes.
  if (index < 0) index = ui.cbxImageScale->findData(100);
  if (index < 0) return;
  ui.cbxImageScale->setCurrentIndex(index);
  // Using the list's index for the menu relies on FillScaleList having copied the menu in order.
  ui.mnuZoomPercent->actions().at(index)->setChecked(true);
  // Taken from the list item, so after a fallback the stored value is 100, not the percent asked
  // for.
  window_.FixedScaleValue = ui.cbxImageScale->itemData(index).toInt();
  Q_EMIT window_.ImageScaleChanged(on, window_.FixedScaleValue);
}

void FMViewCommands::FixedScaleMenuToggled() {
  const MainWidgets& ui = window_.Ui();
  // Unlike in SetFixedScale, the box is set here with its signals live.
  ui.ckbFixedScale->setChecked(window_.Named("mnuFixedScale")->isChecked());
  ui.mnuZoomPercent->setEnabled(ui.ckbFixedScale->isChecked());
}

void FMViewCommands::FixedScaleBoxToggled() {
  const bool fixed = window_.Ui().ckbFixedScale->isChecked();
  // Passing 0 keeps the chosen percentage, and SetFixedScale then returns before emitting, so the
  // signal is sent on the next line with the stored value.
  SetFixedScale(fixed, 0);
  Q_EMIT window_.ImageScaleChanged(fixed, window_.FixedScaleValue);
}

void FMViewCommands::ScaleListChosen() {
  const MainWidgets& ui = window_.Ui();
  // The index is -1 while the list is empty, for example between clear and the first addItem.
  if (ui.cbxImageScale->currentIndex() < 0) return;
  const int percent = ui.cbxImageScale->currentData().toInt();
  // An unchanged percentage re-applies nothing, so ImageScaleChanged is not sent twice; the on
  // state is taken from the box as it stands.
  if (percent != window_.FixedScaleValue) SetFixedScale(ui.ckbFixedScale->isChecked(), percent);
}

void FMViewCommands::ZoomPercentChosen(QAction* item) {
  item->setChecked(true);
  QComboBox& list = *window_.Ui().cbxImageScale;
  // Matched by data, not by position; ScaleListChosen then reads the list's current data, so the
  // menu and the list meet in SetFixedScale.
  const int index = list.findData(item->data());
  if (index >= 0) list.setCurrentIndex(index);
  ScaleListChosen();
}

void FMViewCommands::SourceImageToggled() {
  QAction* source = window_.Named("mnuSourceImagePriority");
  const CNodeData* data = window_.TextNode ? window_.TextNode->Data() : nullptr;
  // Without a current node, or with a folder as the current node, only the tick changes and the
  // views are not told.
  if (data && !data->IsFolder()) Q_EMIT window_.SourceImageToggled(source->isChecked());
}

void FMViewCommands::ShowToolBar() {
  window_.Ui().tlbrBuild->setVisible(window_.Named("tbaShowToolBar")->isChecked());
}

void FMViewCommands::ToolBarButtonToggled(QAction* toggle, int32_t bit) {
  // Every entry that carries this bit follows the tick, so one bit may drive several controls.
  for (const ToolBarButton& button : kToolBarButtons)
    if (button.Bit == bit)
      ToolBarItem(window_.Ui(), button.Control)->setVisible(toggle->isChecked());
  UpdateToolBarDividers();
}

void FMViewCommands::SetToolBarMask(int32_t mask) {
  for (const ToolBarButton& button : kToolBarButtons) {
    const bool shown = (mask & button.Bit) != 0;
    // The pop-up tick and the control both follow the mask; bits that no entry carries are dropped
    // when ToolBarMask reads the mask back.
    window_.Named(std::string(button.Action).c_str())->setChecked(shown);
    ToolBarItem(window_.Ui(), button.Control)->setVisible(shown);
  }
  const CProject& project = window_.Project();
  // The Add, Remove and Exclude buttons also depend on the image source, so they are re-applied
  // after the mask; with no project open the selected-images layout is used.
  ShowImageSourceControls(project.IsDataFileOpen() ? project.ImageSource
                                                   : ImageSourceKind::SelectedImages);
}

int32_t FMViewCommands::ToolBarMask() const {
  int32_t mask = 0;
  // Read from the pop-up ticks, not from the controls, so a button hidden by
  // ShowImageSourceControls still counts while its item is ticked.
  for (const ToolBarButton& button : kToolBarButtons)
    if (window_.Named(std::string(button.Action).c_str())->isChecked()) mask |= button.Bit;
  return mask;
}

void FMViewCommands::ShowImageSourceControls(ImageSourceKind mode) {
  const bool chosen = mode == ImageSourceKind::SelectedImages;
  const MainWidgets& ui = window_.Ui();
  QAction* showAdd = window_.Named("tbaShowAddImage");
  QAction* showRemove = window_.Named("tbaShowRemoveImage");
  QAction* showExclude = window_.Named("tbaShowExcludeImage");
  // A button shows only when its mode fits and its pop-up item is ticked.
  ToolBarItem(ui, "tbbAddImage")->setVisible(chosen && showAdd->isChecked());
  ToolBarItem(ui, "tbbRemoveImage")->setVisible(chosen && showRemove->isChecked());
  ToolBarItem(ui, "tbbExclude")->setVisible(!chosen && showExclude->isChecked());
  // The pop-up items of the other mode are hidden, but their ticks are kept for when the mode
  // returns.
  showAdd->setVisible(chosen);
  showRemove->setVisible(chosen);
  showExclude->setVisible(!chosen);
  UpdateToolBarDividers();
}

void FMViewCommands::UpdateToolBarDividers() {
  const MainWidgets& ui = window_.Ui();
  for (const ToolBarDivider& divider : kToolBarDividers) {
    bool shown = false;
    for (std::string_view control : divider.Controls)
      if (!control.empty() && ToolBarItem(ui, control)->isVisible()) shown = true;
    ToolBarItem(ui, divider.Name)->setVisible(shown);
  }
}

}  // namespace glx
