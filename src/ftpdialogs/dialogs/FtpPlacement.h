#pragma once
// Where the FTP library's small dialogs reopen: their records in the
// profile file hold a left and top that may lie off the screens of today.

#include <QPoint>

namespace glx::ftp {

// The point (left, top) held inside the primary screen: each coordinate
// between 0 and the screen's width or height less the margin.
QPoint KeepOnScreen(int left, int top, int margin);

}  // namespace glx::ftp
