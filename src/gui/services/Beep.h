#pragma once
// The system sounds of the message-beep types (the sound a finished build
// plays, chosen in the options dialog).

#include <cstdint>

namespace glx {

enum class BeepType : int32_t {
  None = -1,  // plays nothing
  Default = 0,
  Stop = 16,
  Question = 32,
  Exclamation = 48,
  Asterisk = 64,
};

// Plays the sound of type; None plays nothing. The desktop offers one bell,
// so every other type rings it, including numbers outside BeepType.
void MessageBeep(int32_t type);

}  // namespace glx
