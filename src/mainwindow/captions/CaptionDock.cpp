/*
 * Moves one CaptionPane between a splitter slot below the image pane and a floating window. That
 * window is made on first use, reused afterwards, and owned by the main window. Floats tests the
 * pane's parent, so each move changes state only by reparenting. Heights are saved before floating
 * and restored, clamped, on docking.
 */
#include "mainwindow/captions/CaptionDock.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QSplitter>
#include <QVBoxLayout>

#include "mainwindow/captions/CaptionPane.h"

namespace glx {

// The window the pane floats in: closing it docks the pane instead of
// hiding the editors, and F2 asks for the focus to move.
class FloatingPaneWindow : public QWidget {
 public:
  FloatingPaneWindow(QWidget* owner, CaptionDock& dock) : QWidget(owner, Qt::Window), dock_(dock) {
    setObjectName("frmFloatingText");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
  }

 protected:
  void closeEvent(QCloseEvent* event) override {
    // Ignoring the close stops Qt from hiding the window itself; DockTextPanel then moves the pane
    // out and hides the window.
    event->ignore();
    dock_.DockTextPanel();
  }
  void keyPressEvent(QKeyEvent* event) override {
    if (event->key() == Qt::Key_F2 && event->modifiers() == Qt::NoModifier) {
      dock_.ToggleFloatFocus();
      return;
    }
    QWidget::keyPressEvent(event);
  }

 private:
  CaptionDock& dock_;
};

CaptionDock::CaptionDock(CaptionPane& pane, QSplitter& splitter, QWidget& imagePane, QWidget& main)
    : QObject(&main), pane_(pane), splitter_(splitter), imagePane_(imagePane), main_(main) {}

CaptionDock::~CaptionDock() = default;

bool CaptionDock::Floats() const { return window_ && pane_.parentWidget() == window_; }

int CaptionDock::DockedTextHeight() const { return Floats() ? dockedTextHeight_ : pane_.height(); }

void CaptionDock::FloatTextPanel() {
  if (Floats()) return;
  // Both heights are taken while the pane is still in the splitter, for DockTextPanel to restore.
  dockedTextHeight_ = pane_.height();
  dockedImageHeight_ = imagePane_.height();
  if (!window_) window_ = new FloatingPaneWindow(&main_, *this);
  // Qt::Tool keeps a window above its owner; a plain window may go behind.
  window_->setWindowFlags(EditWindowOnTop ? Qt::Tool : Qt::Window);
  window_->layout()->addWidget(&pane_);
  pane_.show();
  window_->setWindowTitle(main_.windowTitle());
  // A default FloatRect is invalid, so the window then keeps the place it has.
  if (FloatRect.isValid()) window_->setGeometry(FloatRect);
  window_->show();
  if (!EditWindowOnTop) {
    window_->lower();
    main_.raise();
  }
  window_->activateWindow();
  pane_.Caption().setFocus();
  Q_EMIT FloatStateChanged(true);
}

void CaptionDock::DockTextPanel() {
  if (!Floats()) return;
  // This must come before insertWidget: once the pane leaves the window, Floats is false and
  // nothing is remembered.
  RememberFloatRect();
  splitter_.insertWidget(1, &pane_);
  pane_.show();
  window_->hide();
  // The remembered height, cut so that the image pane keeps its minimum,
  // but never below the pane's own minimum.
  const int room = splitter_.height() - splitter_.handleWidth();
  // Example: room 595, image minimum 200, remembered text 450 and image 300 give text 395. Since
  // 300 + 395 exceeds 595, image becomes 200.
  int text = std::min(dockedTextHeight_, room - imagePane_.minimumHeight());
  text = std::max(text, CaptionPane::kMinimumHeight);
  const int image = dockedImageHeight_ > 0 && dockedImageHeight_ + text <= room ? dockedImageHeight_
                                                                                : room - text;
  // At least 1, so the image pane is not given zero when the text fills the room.
  splitter_.setSizes({std::max(image, 1), text});
  Q_EMIT FloatStateChanged(false);
}

void CaptionDock::Toggle() {
  if (Floats())
    DockTextPanel();
  else
    FloatTextPanel();
}

void CaptionDock::ToggleFloatFocus() {
  if (!Floats()) return;
  QWidget* target = window_->isActiveWindow() ? &main_ : window_;
  target->activateWindow();
  target->raise();
  if (target == window_) pane_.Caption().setFocus();
}

void CaptionDock::RememberFloatRect() {
  if (Floats()) FloatRect = window_->geometry();
}

}  // namespace glx
