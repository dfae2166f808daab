/*
 * Keeps the installed message shower behind a mutex and calls it for each numbered message.
 */
#include "model/system/NumberedMessage.h"

#include <mutex>

namespace glx {
namespace {

struct Shower {
  std::mutex mutex;
  NumberedMessageShower show;
};

Shower& State() {
  static Shower shower;
  return shower;
}

}  // namespace

void SetNumberedMessageShower(NumberedMessageShower shower) {
  std::lock_guard lock(State().mutex);
  State().show = std::move(shower);
}

int ShowNumberedMessage(WindowHandle owner, uint32_t number, unsigned style,
                        const std::vector<std::string>& inserts) {
  // The shower is copied under the lock and called after the lock is released, so a box that waits
  // for the user, or a shower that installs another one, does not hold the lock.
  NumberedMessageShower show;
  {
    std::lock_guard lock(State().mutex);
    show = State().show;
  }
  return show ? show(owner, number, style, inserts) : 0;
}

}  // namespace glx
