#pragma once
// The core names an owner window by an opaque handle; in the GUI the handle
// is the widget itself.

#include <QWidget>

#include "platform/MessageHost.h"

namespace glx {

inline WindowHandle ToWindowHandle(QWidget* widget) { return widget; }
inline QWidget* ToWidget(WindowHandle handle) { return static_cast<QWidget*>(handle); }

}  // namespace glx
