/*
 * Tests the about box. This covers the helpers that build the licence path and scale the picture,
 * and the licence button through the real Qt shell when the page exists and when it does not. It
 * also runs the dialog's texts, update link, licence button and picture window through a fake
 * modal runner. LicenseTest installs its shell on construction and restores the shell and the
 * program folder on destruction, so each test may point the folder elsewhere.
 */
#include "dialogs/AboutBox.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <cerrno>
#include <fstream>
#include <sstream>

#include "FakeModalRunner.h"
#include "PrivateHome.h"
#include "Screenshot.h"
#include "UrlRecorder.h"
#include "gui/pictures/ImageBridge.h"
#include "gui/pictures/PictureCatalogue.h"
#include "gui/services/QtShell.h"
#include "model/system/Version.h"
#include "platform/ProgramContext.h"
#include "platform/io/SystemError.h"
#include "support/FileBytes.h"
#include "support/RecordingMessageHost.h"
#include "support/RecordingShell.h"

namespace glx {
namespace {

TEST(AboutBoxHelpersTest, LicensePathAndPictureFit) {
  EXPECT_EQ(LicensePath("/opt/glimmerax"), "/opt/glimmerax/Glimmerax_License.htm");
  // A trailing slash on the folder is not doubled.
  EXPECT_EQ(LicensePath("/opt/glimmerax/"), "/opt/glimmerax/Glimmerax_License.htm");
  EXPECT_EQ(FitPicture({92, 97}, {92, 102}), QSize(97, 102));  // taller than wide: the height fills
  // Wider than the box, so the width fills 92 and the height scales 100 × 92 / 200 = 46.
  EXPECT_EQ(FitPicture({200, 100}, {92, 102}), QSize(92, 46));
  // Taller, so the height fills 102 and the width scales 100 × 102 / 200 = 51.
  EXPECT_EQ(FitPicture({100, 200}, {92, 102}), QSize(51, 102));
}

// The real shell over a program folder, as the program runs License.
class LicenseTest : public ::testing::Test {
 protected:
  LicenseTest() { SetShell(&shell_); }
  ~LicenseTest() override {
    SetShell(nullptr);
    ProgramContext::SetProgramFolder(folder_);
  }
  void ClickLicense(const std::string& programFolder) {
    ProgramContext::SetProgramFolder(programFolder);
    TfrmAbout about;
    about.OnBtnLicense();
  }

  test::RecordingMessageHost boxes_;
  test::UrlRecorder browser_{{"file"}};

 private:
  QtShell shell_;
  // Captured on construction so the destructor can put the folder back.
  std::string folder_ = ProgramContext::ProgramFolder();
};

TEST_F(LicenseTest, OpensTheShippedPageWithTheProgramsLicence) {
  ClickLicense(GLX_PROGRAM_DIR);
  EXPECT_TRUE(boxes_.Boxes().empty());
  ASSERT_EQ(browser_.opened.size(), 1u);
  const std::string page = browser_.opened[0].toLocalFile().toStdString();
  EXPECT_EQ(page, GLX_PROGRAM_DIR "/Glimmerax_License.htm");
  const std::string licence = test::ReadFileBytes(GLX_SOURCE_DIR "/LICENSE");
  EXPECT_NE(licence.find("Copyright (c) the Glimmerax authors"), std::string::npos);
  EXPECT_NE(test::ReadFileBytes(page).find(licence), std::string::npos);
}

TEST_F(LicenseTest, APageThatCannotBeOpenedIsNamed) {
  test::PrivateHome home;
  // A folder with no licence page, so opening fails with ENOENT.
  ClickLicense(home.Path("elsewhere"));
  EXPECT_TRUE(browser_.opened.empty());
  ASSERT_EQ(boxes_.Boxes().size(), 1u);
  EXPECT_EQ(boxes_.Boxes()[0].caption, "System Error");
  EXPECT_EQ(boxes_.Boxes()[0].text,
            FormatSystemError(ENOENT) + "\n\n" + home.Path("elsewhere/Glimmerax_License.htm"));
}

TEST(AboutBoxTest, TextsPagesAndThePictureWindow) {
  test::PrivateHome home;
  test::FakeModalRunner runner;
  test::RecordingShell shell;
  TfrmAbout about;
  QSize pictureWindow;
  QString pictureCaption;
  // Each queued function gets the dialog being run and returns its result as that run's outcome.
  runner.Queue([&](QDialog& d) {
    EXPECT_EQ(d.windowTitle(), "About Glimmerax");
    const QString text = d.findChild<QLabel*>(QStringLiteral("lblAbout"))->text();
    EXPECT_TRUE(text.startsWith("Glimmerax\nVersion " + QString::fromStdString(GetVersionText()) + "  \n\n"))
        << text.toStdString();
    auto* link = d.findChild<QLabel*>(QStringLiteral("lblLink"));
    EXPECT_EQ(link->text(), "Check for Updates");
    test::SaveScreenshot(d, QStringLiteral("about_box"));
    QTest::mouseClick(d.findChild<QLabel*>(QStringLiteral("lblAbout")), Qt::LeftButton);  // nothing
    // The update link opens first and Button1 second, so shell.opened[0] is the update page and
    // [1] the licence.
    QTest::mouseClick(link, Qt::LeftButton);
    d.findChild<QPushButton*>(QStringLiteral("Button1"))->click();
    // Queued before the picture click so the picture window, also run modally, finds its function.
    runner.Queue([&](QDialog& picture) {
      pictureWindow = picture.size();
      pictureCaption = picture.windowTitle();
      test::SaveScreenshot(picture, QStringLiteral("picture_window"));
      QTest::mouseClick(&picture, Qt::LeftButton);
      return picture.result();
    });
    QTest::mouseClick(d.findChild<QLabel*>(QStringLiteral("imgAbout")), Qt::LeftButton);
    d.findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
    return d.result();
  });
  EXPECT_EQ(RunModal(about), 1);
  ASSERT_EQ(shell.opened.size(), 2u);
  EXPECT_EQ(shell.opened[1], LicensePath(ProgramContext::ProgramFolder()));
  EXPECT_FALSE(shell.opened[0].empty());
  EXPECT_EQ(runner.Runs().size(), 2u);
  EXPECT_EQ(pictureCaption, "Glimmerax");
  // The window takes the picture's own size.
  EXPECT_EQ(pictureWindow, CJpeg(picture::kPictureWindowJpeg).Image().size());
  EXPECT_FALSE(pictureWindow.isEmpty());
}

}  // namespace
}  // namespace glx
