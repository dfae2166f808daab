#pragma once
// CaptionDock: floats the caption pane in a window of its own and docks it
// back below the image pane, keeping the heights of both panes and the
// splitter between them. Closing the floating window docks the pane; F2
// there, like F2 in the main window, moves the focus between the two.

#include <QObject>
#include <QRect>

class QSplitter;
class QWidget;

namespace glx {

class CaptionPane;
class FloatingPaneWindow;

class CaptionDock : public QObject {
  Q_OBJECT

 public:
  // The pane sits in splitter below imagePane; main is the main window.
  CaptionDock(CaptionPane& pane, QSplitter& splitter, QWidget& imagePane, QWidget& main);
  ~CaptionDock() override;

  bool Floats() const;
  // Nothing when the pane floats already (docked already).
  void FloatTextPanel();
  void DockTextPanel();
  // Floats a docked pane, docks a floating one.
  void Toggle();
  // Only while the pane floats: the focus goes to the window that lacks it.
  void ToggleFloatFocus();
  // While the pane floats: the floating window's place becomes FloatRect.
  void RememberFloatRect();

  // The floating window's place (left, top, width, height).
  QRect FloatRect;
  // Whether the floating window stays above the main window.
  bool EditWindowOnTop = false;
  // The caption pane's height when docked (its height now when docked).
  int DockedTextHeight() const;
  void SetDockedTextHeight(int height) { dockedTextHeight_ = height; }

 Q_SIGNALS:
  // The pane floated (true) or docked (false).
  void FloatStateChanged(bool floats);

 private:
  CaptionPane& pane_;
  QSplitter& splitter_;
  QWidget& imagePane_;
  QWidget& main_;
  FloatingPaneWindow* window_ = nullptr;
  int dockedTextHeight_ = 0;
  int dockedImageHeight_ = 0;
};

}  // namespace glx
