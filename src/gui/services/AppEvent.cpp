/*
 * Gives every AppEvent one event type, registered with Qt on first use, and sends message records
 * synchronously, returning what the receiver wrote back.
 */
#include "gui/services/AppEvent.h"

#include <QCoreApplication>

namespace glx {

QEvent::Type AppEvent::Type() {
  static const QEvent::Type type = static_cast<QEvent::Type>(QEvent::registerEventType());
  return type;
}

AppEvent* AppEvent::From(QEvent* event) {
  return event != nullptr && event->type() == Type() ? static_cast<AppEvent*>(event) : nullptr;
}

TMessage SendAppMessage(QObject* receiver, const TMessage& message) {
  AppEvent event(message);
  QCoreApplication::sendEvent(receiver, &event);
  return event.Message();
}

TMessage ViewMessage(uint32_t msg, uintptr_t wparam, intptr_t lparam, const QObject* sender) {
  // The sender's address goes into Result, the field a receiver would otherwise answer in.
  return {msg, wparam, lparam, reinterpret_cast<intptr_t>(sender)};
}

}  // namespace glx
