#pragma once
// What the tests of the main window stand on: a private home, the GUI
// services over it (the help viewer among them) and recorded message
// boxes, with the program folder the build's.

#include <gtest/gtest.h>

#include "PrivateHome.h"
#include "gui/services/GuiServices.h"
#include "platform/ProgramContext.h"
#include "support/RecordingMessageHost.h"

namespace glx::test {

class MainWindowFixture : public ::testing::Test {
 protected:
  MainWindowFixture() { ProgramContext::SetProgramFolder(GLX_PROGRAM_DIR "/"); }

  PrivateHome home_;
  GuiServices services_;
  RecordingMessageHost boxes_;
};

}  // namespace glx::test
