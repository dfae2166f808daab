/*
 * Saves a grab of the widget as a PNG in the screenshot folder, creating that folder first. It
 * returns the file's path, or an empty string if either step fails.
 */
#include "Screenshot.h"

#include <QCoreApplication>
#include <QDir>
#include <QLayout>
#include <QPixmap>
#include <QWidget>

namespace glx::test {

QString SaveScreenshot(QWidget& widget, const QString& name) {
  const QString folder = QStringLiteral(GLX_SCREENSHOT_DIR);
  if (!QDir().mkpath(folder)) return {};
  widget.ensurePolished();
  // Activating the layout and processing events sizes the widget before grab paints it.
  if (QLayout* layout = widget.layout()) layout->activate();
  QCoreApplication::processEvents();
  const QString path = folder + "/" + name + ".png";
  return widget.grab().save(path, "PNG") ? path : QString();
}

}  // namespace glx::test
