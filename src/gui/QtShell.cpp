/*
 * Hands targets to the desktop through Qt: ShellUrl turns text into a URL or a local file, Open
 * checks local files exist before asking QDesktopServices, and MoveToTrash trashes each path in
 * turn.
 */
#include "gui/QtShell.h"

#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <cerrno>

#include "platform/SystemError.h"

namespace glx {

QUrl ShellUrl(const std::string& target) {
  const QString text = QString::fromStdString(target);
  // A leading '/' is always a local path.
  if (!text.startsWith('/')) {
    QUrl url(text, QUrl::TolerantMode);
    // A one-letter scheme would be a drive letter, never an address.
    if (url.isValid() && url.scheme().size() > 1) return url;
  }
  return QUrl::fromLocalFile(text);
}

bool QtShell::Open(const std::string& target, std::string& error) {
  const QUrl url = ShellUrl(target);
  // A missing local file is reported as ENOENT without asking the desktop.
  if (url.isLocalFile() && !QFileInfo::exists(url.toLocalFile())) {
    error = FormatSystemError(ENOENT);
    return false;
  }
  if (QDesktopServices::openUrl(url)) return true;
  error = "No application is available to open this file.";
  return false;
}

bool QtShell::MoveToTrash(const std::vector<std::string>& paths, WindowHandle) {
  bool all = true;
  for (const std::string& path : paths) {
    QString where = QString::fromStdString(path);
    // The move runs before "&& all", so every path is tried even after one fails.
    all = QFile::moveToTrash(where) && all;
  }
  return all;
}

}  // namespace glx
