#pragma once
// Keeps the core's screen sizes (Screen.h: the primary screen; WinPos.h:
// the area of all monitors) in step with the GUI's screens, at start and
// whenever a screen is added, removed or changes its geometry, for as long
// as it lives: the sizes it found are put back when it goes.

#include <QObject>

#include "model/system/desktop/Screen.h"

class QScreen;

namespace glx {

class ScreenSizeWatcher : public QObject {
 public:
  ScreenSizeWatcher();
  ~ScreenSizeWatcher() override;

 private:
  void Watch(QScreen* screen);
  void Update();

  const ScreenSize old_screen_;
  const ScreenSize old_virtual_screen_;
};

}  // namespace glx
