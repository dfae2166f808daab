#pragma once
// Drives the FTP dialog through its named widgets, as a user would.

#include <gtest/gtest.h>

#include <QStringList>
#include <chrono>

class QTreeWidget;
class QWidget;

namespace glx::ftp {
class TfrmFtp;
}

namespace glx::test {

// The shown top-level window of that object name; nullptr when none.
QWidget* FindTopLevel(const QString& name);
QStringList ItemNames(const QTreeWidget& list);
// Selects the item of that caption alone; false when there is none.
bool SelectOnly(QTreeWidget& list, const QString& name);
// Shows the dialog as the active window, as a desktop does, and connects
// with the profile it opens with.
::testing::AssertionResult ShowConnected(ftp::TfrmFtp& dialog);
// How long a test waits (QtWaitUntil) for what the dialog does on the
// network.
inline constexpr std::chrono::seconds kDeadline{15};
// Clicks the dialog's tool button of that name once it is enabled (it is
// off while the dialog lists a folder after an earlier command, and a
// click then does nothing, as for a user), and ends the in-place edit it
// opens in list with text. The dialog acts once the editor has closed.
::testing::AssertionResult EditInList(QWidget& dialog, QTreeWidget& list, const char* button, const QString& text);

}  // namespace glx::test
