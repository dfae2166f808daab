/*
 * Checks that SendAppMessage delivers a view message to a QObject at once and hands back the
 * result the receiver wrote. Receiver records each AppEvent it gets and sets the message's Result
 * to 42.
 */
#include "gui/services/AppEvent.h"

#include <gtest/gtest.h>

#include <QObject>
#include <vector>

namespace glx {
namespace {

// A receiver that records what it is sent and answers with a result.
class Receiver : public QObject {
 public:
  std::vector<TMessage> received;

 protected:
  bool event(QEvent* event) override {
    if (AppEvent* message = AppEvent::From(event)) {
      received.push_back(message->Message());
      message->Message().Result = 42;
      return true;
    }
    return QObject::event(event);
  }
};

TEST(AppEvent, ViewMessagesArriveAtOnceCarryingTheirSender) {
  Receiver view;
  QObject cell;
  const TMessage answered =
      SendAppMessage(&view, ViewMessage(wm::view::kImageLeftClick, 4, (20 << 16) | 10, &cell));
  ASSERT_EQ(view.received.size(), 1u);  // delivered before SendAppMessage returned
  EXPECT_EQ(view.received[0].Msg, 0x8000u + 1001);
  EXPECT_EQ(view.received[0].WParam, 4u);
  EXPECT_EQ(view.received[0].LParam, (20 << 16) | 10);
  // The copy is recorded before the receiver writes 42, so it shows Result still carrying the
  // sender's pointer.
  EXPECT_EQ(reinterpret_cast<QObject*>(view.received[0].Result), &cell);
  EXPECT_EQ(answered.Result, 42);
  // A null event gives null.
  EXPECT_EQ(AppEvent::From(nullptr), nullptr);
}

}  // namespace
}  // namespace glx
