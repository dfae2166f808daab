#pragma once
// The properties dialog opened on a project of a private home, its controls
// found by their names; the project's source and exhibit folders exist. The
// dialog, and every dialog it runs, is the active window while it is open.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QLineEdit>
#include <QSpinBox>
#include <filesystem>
#include <memory>
#include <string>

#include "FakeModalRunner.h"
#include "PrivateHome.h"
#include "dialogs/properties/PropertiesDialog.h"
#include "dialogs/properties/RadioGroup.h"
#include "dialogs/properties/SheetBinder.h"
#include "support/RecordingMessageHost.h"

namespace glx::test {

class PropertiesFixture : public ::testing::Test {
 protected:
  PropertiesFixture() {
    project.ImageSource = ImageSourceKind::WholeFolder;
    project.SourceFolder = Folder("photos");
    project.ExhibitFolder = Folder("exhibit");
    LastPropertiesNode = 0;
    BkImageFilterIndex = AudioFilterIndex = 1;
  }
  std::string Folder(const std::string& name) {
    std::filesystem::create_directories(home.Path(name));
    return home.Path(name);
  }
  // Opens the dialog on project and shows node.
  void Open(int node = 0) {
    dialog = std::make_unique<TdlgProperties>();
    dialog->MainProject = &project;
    EXPECT_TRUE(ShowActive(*dialog));
    dialog->ShowNode(node);
  }
  template <class W>
  W* Get(const char* name) {
    W* w = dynamic_cast<W*>(FindSheetControl(*dialog, name));
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  void Click(const char* name) { Get<QAbstractButton>(name)->click(); }
  void Type(const char* name, const QString& text) { Get<QLineEdit>(name)->setText(text); }
  void Spin(const char* name, int value) { Get<QSpinBox>(name)->setValue(value); }
  // Clicks the button of index in the radio group called name.
  void Pick(const char* name, int index) { Get<TRadioGroup>(name)->Buttons()->button(index)->click(); }

  PrivateHome home;
  FakeModalRunner runner{FakeModalRunner::Activation::Active};
  RecordingMessageHost host;
  CProject project;
  std::unique_ptr<TdlgProperties> dialog;
};

}  // namespace glx::test
