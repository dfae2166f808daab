#pragma once
// Where the FTP library's small dialogs reopen: their records in the
// profile file hold a left and top that may lie off the screens of today.

#include <QPoint>

namespace glx::ftp {

// left and top held between 0 and the primary screen's width and height
// less margin.
QPoint KeepOnScreen(int left, int top, int margin);

}  // namespace glx::ftp
