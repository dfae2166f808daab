#pragma once
// Numbered messages (texts of the message file, with inserts %1 and %2) are
// shown by the message layer; the program installs it here at start, so the
// file helpers of this folder need not know it. Without one nothing shows.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/MessageHost.h"

namespace glx {

using NumberedMessageShower = std::function<int(WindowHandle owner, uint32_t number, unsigned style,
                                                const std::vector<std::string>& inserts)>;

void SetNumberedMessageShower(NumberedMessageShower shower);

// Shows message number with the inserts in a box of the given style;
// returns the box's result, 0 when no shower is installed.
int ShowNumberedMessage(WindowHandle owner, uint32_t number, unsigned style,
                        const std::vector<std::string>& inserts);

}  // namespace glx
