#pragma once
// TScrollViewBase: the common base of the right-hand pane's two views. A
// scroll area whose content widget holds the image cells; it shows a
// centred one-line text, scrolls itself while a drag nears its edges, and
// turns the cells' messages (AppEvent.h) into virtual operations. Messages
// for the main form go to the owner given to the constructor.

#include <QColor>
#include <QScrollArea>
#include <cstdint>
#include <functional>

#include "gui/services/AppEvent.h"

class QLabel;
class QTimer;

namespace glx {

class CProject;
class TreeNode;

class TScrollViewBase : public QScrollArea {
  Q_OBJECT

 public:
  // owner receives the messages meant for the main form.
  TScrollViewBase(QObject* owner, CProject* project, QWidget* parent = nullptr);
  ~TScrollViewBase() override;

  // The widget the cells stand on (content coordinates).
  QWidget* Content() const { return widget(); }
  // The colour the cells stand on: what a picture's transparent parts show.
  QColor BackgroundColour() const;
  void resetScrollPos();
  // Shows text centred in the view; the views hide it when they show content.
  void SetText(const QString& text);
  QLabel& TextLabel() const { return *text_; }
  // The content is larger than the view.
  bool IsScrollable() const;
  void StopScrolling();
  // 0 none, 1 left, 2 up, 3 right, 4 down.
  uint8_t ScrollDirection() const { return direction_; }
  // One auto-scroll step in the current direction.
  void OnTimer();

  // Manual sorting is on: a press on a selected thumbnail starts a drag.
  bool ManualSort = false;
  // Crop mode is on: the single image's cell edits its crop rectangle.
  bool CropMode = false;
  // Shows the crop rectangle being edited (the status bar's first panel).
  std::function<void(const QString&)> ShowCropStatus;
  CProject* Project() const { return project_; }

  virtual void SetScrolling(int x, int y);
  virtual TreeNode* SelectedTreeNode() const = 0;

 protected:
  virtual void OnLBtnUp();
  virtual void OnImageLeftClick(TMessage& message) = 0;
  virtual void OnImageLeftDblClick(TMessage& message) = 0;
  virtual void OnImageRightClick(TMessage& message) = 0;
  virtual void OnImageLBtnDown(TMessage& message) = 0;

  // Hands message to the owner, the sender set to this view.
  void SendToOwner(TMessage& message);
  void StartScrolling(uint8_t direction);

  bool event(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

  CProject* project_;
  QObject* owner_;
  // The derived views clear it while they rebuild their cells.
  bool layoutEnabled_ = true;
  int scrollMargin_;

 private:
  QLabel* text_;
  QTimer* timer_;
  uint8_t direction_ = 0;
};

}  // namespace glx
