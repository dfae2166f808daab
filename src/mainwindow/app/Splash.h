#pragma once
// The splash window: the splash picture with the version and the copyright
// line drawn on it, centred on the primary screen above every window, gone
// 3000 ms after it was placed. The main window shows one each time it is
// shown; it closes and deletes itself.

#include <QPixmap>
#include <QWidget>

namespace glx {

class Splash : public QWidget {
 public:
  static constexpr int kShownMs = 3000;

  // Shows a new splash window; it deletes itself when its time is up.
  static Splash* ShowSplash();

  // The picture with both lines drawn on it.
  static QPixmap Compose();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Splash();
  QPixmap picture_;
};

}  // namespace glx
