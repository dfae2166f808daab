#pragma once
// Messages between the program's objects whose numbers must survive (the
// receivers switch on them): a message record of number, two parameters and
// a result, carried by an AppEvent. Views deliver them synchronously, the
// record's result naming the sending object, as the receivers expect.
//
// The same number means different things to different receivers, so the
// numbers are grouped by who receives them.

#include <QEvent>
#include <cstdint>

class QObject;

namespace glx {

// The first number free for a program's own messages.
constexpr uint32_t WM_APP = 0x8000;

// To the views and the main form.
namespace wm::view {
constexpr uint32_t kImageLeftClick = WM_APP + 1001;
constexpr uint32_t kImageRightClick = WM_APP + 1002;
constexpr uint32_t kViewLButtonUp = WM_APP + 1003;
constexpr uint32_t kFullImageRightClick = WM_APP + 1004;
constexpr uint32_t kImageDblClick = WM_APP + 1005;
constexpr uint32_t kImageLButtonDown = WM_APP + 1006;  // a thumbnail cell to its view only
constexpr uint32_t kFullImageLeftClick = WM_APP + 1008;
constexpr uint32_t kNodeSelected = WM_APP + 1010;
// WParam of kNodeSelected: who selected.
constexpr uintptr_t kSelectedFromTree = 1;
constexpr uintptr_t kSelectedOneThumbnail = 2;  // LParam: its tree node
constexpr uintptr_t kSelectedThumbnails = 6;    // LParam 0
}  // namespace wm::view

// Between a rich edit control, its panel, its tool bar and their owner.
namespace wm::richedit {
constexpr uint32_t kTextModified = WM_APP + 1007;
constexpr uint32_t kLinkState = WM_APP + 1201;
constexpr uint32_t kEditSelChange = WM_APP + 1202;
constexpr uint32_t kGetLinkState = WM_APP + 2001;
constexpr uint32_t kEditorCleared = WM_APP + 2002;
constexpr uint32_t kGetLinkText = WM_APP + 2003;
}  // namespace wm::richedit

// Between the FTP dialog and its host window.
namespace wm::ftp {
constexpr uint32_t kDialogOpened = WM_APP + 2001;
constexpr uint32_t kCanClose = WM_APP + 2002;
constexpr uint32_t kClose = WM_APP + 2003;
}  // namespace wm::ftp

struct TMessage {
  uint32_t Msg = 0;
  uintptr_t WParam = 0;
  intptr_t LParam = 0;
  intptr_t Result = 0;
};

class AppEvent : public QEvent {
 public:
  explicit AppEvent(const TMessage& message) : QEvent(Type()), message_(message) {}

  // The event type all AppEvents share.
  static QEvent::Type Type();
  // The event as an AppEvent, or nullptr for any other event.
  static AppEvent* From(QEvent* event);

  TMessage& Message() { return message_; }

 private:
  TMessage message_;
};

// Delivers the message to receiver at once (QCoreApplication::sendEvent) and
// returns the record as the receiver left it. GUI thread only.
TMessage SendAppMessage(QObject* receiver, const TMessage& message);

// A view's message: the result field carries the sender.
TMessage ViewMessage(uint32_t msg, uintptr_t wparam, intptr_t lparam, const QObject* sender);

}  // namespace glx
