#pragma once
// Drives the FTP dialog through its named widgets, as a user would.

#include <QStringList>
#include <functional>

class QTreeWidget;
class QWidget;

namespace glx::test {

// The shown top-level window of that object name; nullptr when none.
QWidget* FindTopLevel(const QString& name);
QStringList ItemNames(const QTreeWidget& list);
// Selects the item of that caption alone; false when there is none.
bool SelectOnly(QTreeWidget& list, const QString& name);
// Lets events run until condition holds or timeoutMs pass.
bool WaitFor(const std::function<bool()>& condition, int timeoutMs = 15000);

}  // namespace glx::test
