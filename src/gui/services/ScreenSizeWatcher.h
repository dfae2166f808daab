#pragma once
// Keeps the core's screen sizes (Screen.h: the primary screen; WinPos.h:
// the area of all monitors) in step with the GUI's screens, at start and
// whenever a screen is added, removed or changes its geometry.

#include <QObject>

class QScreen;

namespace glx {

class ScreenSizeWatcher : public QObject {
 public:
  ScreenSizeWatcher();

 private:
  void Watch(QScreen* screen);
  void Update();
};

}  // namespace glx
