/*
 * Rings the desktop bell for every beep type except None.
 */
#include "gui/services/Beep.h"

#include <QApplication>

namespace glx {

void MessageBeep(int32_t type) {
  if (type != static_cast<int32_t>(BeepType::None)) QApplication::beep();
}

}  // namespace glx
