#pragma once
// Drives the FTP dialog through its named widgets, as a user would.

#include <QStringList>
#include <chrono>

class QTreeWidget;
class QWidget;

namespace glx::test {

// The shown top-level window of that object name; nullptr when none.
QWidget* FindTopLevel(const QString& name);
QStringList ItemNames(const QTreeWidget& list);
// Selects the item of that caption alone; false when there is none.
bool SelectOnly(QTreeWidget& list, const QString& name);
// How long a test waits (QtWaitUntil) for what the dialog does on the
// network.
inline constexpr std::chrono::seconds kDeadline{15};

}  // namespace glx::test
