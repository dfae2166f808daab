#include "dialogs/AboutBox.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "FakeModalRunner.h"
#include "PrivateHome.h"
#include "Screenshot.h"
#include "gui/ImageBridge.h"
#include "gui/PictureCatalogue.h"
#include "model/system/Version.h"
#include "platform/ProgramContext.h"
#include "support/RecordingShell.h"

namespace glx {
namespace {

TEST(AboutBoxHelpersTest, LicensePathAndPictureFit) {
  EXPECT_EQ(LicensePath("/opt/glimmerax"), "/opt/glimmerax/Glimmerax_License.htm");
  EXPECT_EQ(LicensePath("/opt/glimmerax/"), "/opt/glimmerax/Glimmerax_License.htm");
  EXPECT_EQ(FitPicture({92, 97}, {92, 102}), QSize(97, 102));  // taller than wide: the height fills
  EXPECT_EQ(FitPicture({200, 100}, {92, 102}), QSize(92, 46));
  EXPECT_EQ(FitPicture({100, 200}, {92, 102}), QSize(51, 102));
}

TEST(AboutBoxTest, TextsPagesAndThePictureWindow) {
  test::PrivateHome home;
  test::FakeModalRunner runner;
  test::RecordingShell shell;
  TfrmAbout about;
  QSize pictureWindow;
  QString pictureCaption;
  runner.Queue([&](QDialog& d) {
    EXPECT_EQ(d.windowTitle(), "About Glimmerax");
    const QString text = d.findChild<QLabel*>(QStringLiteral("lblAbout"))->text();
    EXPECT_TRUE(text.startsWith("Glimmerax\nVersion " + QString::fromStdString(GetVersionText()) + "  \n\n"))
        << text.toStdString();
    auto* link = d.findChild<QLabel*>(QStringLiteral("lblLink"));
    EXPECT_EQ(link->text(), "Check for Updates");
    test::SaveScreenshot(d, QStringLiteral("about_box"));
    QTest::mouseClick(d.findChild<QLabel*>(QStringLiteral("lblAbout")), Qt::LeftButton);  // nothing
    QTest::mouseClick(link, Qt::LeftButton);
    d.findChild<QPushButton*>(QStringLiteral("Button1"))->click();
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
  EXPECT_EQ(pictureWindow, CJpeg(picture::kPictureWindowJpeg).Image().size());
  EXPECT_FALSE(pictureWindow.isEmpty());
}

}  // namespace
}  // namespace glx
