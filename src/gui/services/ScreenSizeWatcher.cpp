/*
 * Copies the primary screen's size and virtual size into the core's setters, at construction and
 * on every screen change Qt signals, and restores the sizes saved at construction when it is
 * destroyed.
 */
#include "gui/services/ScreenSizeWatcher.h"

#include <QGuiApplication>
#include <QScreen>

#include "model/settings/WinPos.h"
#include "model/system/desktop/Screen.h"

namespace glx {

ScreenSizeWatcher::ScreenSizeWatcher()
    : old_screen_(GetScreenSize()), old_virtual_screen_(GetVirtualScreenSize()) {
  // Screens added later are hooked up by the screenAdded handler, which also recomputes, as the
  // virtual area may have changed.
  for (QScreen* screen : QGuiApplication::screens()) Watch(screen);
  connect(qGuiApp, &QGuiApplication::screenAdded, this, [this](QScreen* screen) {
    Watch(screen);
    Update();
  });
  connect(qGuiApp, &QGuiApplication::screenRemoved, this, &ScreenSizeWatcher::Update);
  connect(qGuiApp, &QGuiApplication::primaryScreenChanged, this, &ScreenSizeWatcher::Update);
  Update();
}

ScreenSizeWatcher::~ScreenSizeWatcher() {
  SetScreenSize(old_screen_);
  SetVirtualScreenSize(old_virtual_screen_);
}

void ScreenSizeWatcher::Watch(QScreen* screen) {
  connect(screen, &QScreen::geometryChanged, this, &ScreenSizeWatcher::Update);
  connect(screen, &QScreen::virtualGeometryChanged, this, &ScreenSizeWatcher::Update);
}

void ScreenSizeWatcher::Update() {
  QScreen* primary = QGuiApplication::primaryScreen();
  // With no primary screen the last sizes stay as they were.
  if (primary == nullptr) return;
  const QSize size = primary->size();
  const QSize all = primary->virtualSize();
  SetScreenSize({size.width(), size.height()});
  SetVirtualScreenSize({all.width(), all.height()});
}

}  // namespace glx
