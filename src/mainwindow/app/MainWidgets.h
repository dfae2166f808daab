#pragma once
// The main window's widgets as its building made them. Each field carries
// the object name of its widget (the status panels are StatusPanel0 to 2),
// the name the tests and the scenario driver look it up by; the window and
// its command classes reach the widgets here.

#include <map>
#include <string>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QSplitter;
class QStackedWidget;
class QToolBar;
class QTreeView;

namespace glx {

class CaptionDock;
class CaptionPane;
class MarkerPanel;

// The folder tree is never narrower than this, even when placed by the
// settings.
inline constexpr int kMinTreeWidth = 84;

struct MainWidgets {
  QTreeView* tvImages = nullptr;
  QSplitter* spltrYAxis = nullptr;
  QSplitter* spltrXAxis = nullptr;
  // The right-hand pane: the thumbnail grid, the single image, or its caption.
  QStackedWidget* pnlImage = nullptr;
  QLabel* pnlImageCaption = nullptr;
  CaptionPane* pnlText = nullptr;
  CaptionDock* dock = nullptr;
  QToolBar* tlbrBuild = nullptr;
  QMenu* toolBarPopup = nullptr;
  QCheckBox* ckbFixedScale = nullptr;
  QComboBox* cbxImageScale = nullptr;
  QMenu* mnuZoomPercent = nullptr;
  QLabel* panel0 = nullptr;
  QLabel* panel1 = nullptr;
  MarkerPanel* panel2 = nullptr;
  // The tool bar's controls by name (buttons, separators, the scale panel).
  std::map<std::string, QAction*, std::less<>> toolBarItems;
};

}  // namespace glx
