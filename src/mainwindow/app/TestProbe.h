#pragma once
// For whole-program test runs only: when the environment names a state file
// (GLX_TEST_STATE), the program appends one line per event a test waits for
// there, and its message boxes are written there and answered instead of
// shown. Without the variable nothing of this is active: main() asks
// FromEnvironment once, gets null, and no probe is made.
//
// It ships in the program on purpose: the whole-program tests start the
// same glimmerax binary that ships, not a separate test build, so what they
// find is what a user runs. With the variable set, main() also lets a later
// start of the program close the window or click a named control (through
// the single-instance socket in the user's private runtime folder).

#include <QString>
#include <memory>
#include <string>

#include "platform/MessageHost.h"

namespace glx {

class TestProbe : public IMessageHost {
 public:
  static constexpr const char* kVariable = "GLX_TEST_STATE";

  // The probe named by the environment; null when the variable is not set.
  static std::unique_ptr<TestProbe> FromEnvironment();
  ~TestProbe() override;

  // Appends "event text" with line feeds written as "\n".
  void Write(std::string_view event, std::string_view text = {});

  // Writes "box style text" and answers OK, or No for a question.
  int ShowMessageBox(WindowHandle owner, const std::string& text, const std::string& caption,
                     unsigned style) override;

 private:
  explicit TestProbe(std::string path);
  std::string path_;
  IMessageHost* replaced_ = nullptr;
};

}  // namespace glx
