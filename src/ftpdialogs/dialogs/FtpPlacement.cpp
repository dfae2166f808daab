/*
 * Clamps a saved top-left corner into the primary screen, or into 1024 by 768 when no screen is
 * reported.
 */
#include "ftpdialogs/dialogs/FtpPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

namespace glx::ftp {

QPoint KeepOnScreen(int left, int top, int margin) {
  QSize screen(1024, 768);
  if (QScreen* primary = QGuiApplication::primaryScreen()) screen = primary->geometry().size();
  // With width 1920 and margin 200, left 1900 becomes 1720 and -50 becomes 0.
  return {std::clamp(left, 0, std::max(screen.width() - margin, 0)),
          std::clamp(top, 0, std::max(screen.height() - margin, 0))};
}

}  // namespace glx::ftp
