#pragma once
// Escape as the key that stops a window's long load (the tree's scan, the
// thumbnails): only the one pressed in that window's own widgets counts. A
// dialog or floating window shown meanwhile keeps its Escape for itself,
// where it closes or leaves an edit, and the load goes on.

#include <QEvent>
#include <QKeyEvent>
#include <QWidget>

namespace glx {

// For an application-wide event filter: whether the event, delivered to
// the watched object, is an Escape pressed in one of the window's own
// widgets.
inline bool IsEscapeInWindow(const QWidget& window, const QObject* watched, const QEvent* event) {
  const auto* widget = qobject_cast<const QWidget*>(watched);
  return event->type() == QEvent::KeyPress && widget && widget->window() == &window &&
         static_cast<const QKeyEvent*>(event)->key() == Qt::Key_Escape;
}

}  // namespace glx
