#pragma once
// What the tests of the main window stand on: a private home, the GUI
// services over it (the help viewer among them) and recorded message
// boxes, with the program folder the build's. What a window leaves for the
// process (its folders, the splash it shows) goes with the test.

#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>
#include <string>

#include "PrivateHome.h"
#include "gui/services/GuiServices.h"
#include "platform/ProgramContext.h"
#include "support/RecordingMessageHost.h"

namespace glx::test {

class MainWindowFixture : public ::testing::Test {
 protected:
  MainWindowFixture() { ProgramContext::SetProgramFolder(GLX_PROGRAM_DIR "/"); }
  ~MainWindowFixture() override {
    // Each start shows a splash that closes itself later and is deleted
    // from the event loop: neither may outlive the test's windows.
    for (QWidget* widget : QApplication::topLevelWidgets())
      if (widget->objectName() == "GLX_Splash") widget->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ProgramContext::SetProgramFolder(old_program_folder_);
    ProgramContext::SetHelpFilePath(old_help_file_);
  }

  PrivateHome home_;
  GuiServices services_;
  RecordingMessageHost boxes_;

 private:
  const std::string old_program_folder_ = ProgramContext::ProgramFolder();
  const std::string old_help_file_ = ProgramContext::HelpFilePath();
};

}  // namespace glx::test
