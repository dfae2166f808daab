/*
 * Checks QtChoosers, which runs Qt's colour and file dialogs, with a FakeModalRunner answering
 * each queued dialog in turn in place of a user. Also checks that the Choosers() accessor returns
 * a FakeChoosers only while one exists, and the Qt implementation otherwise.
 */
#include "gui/Choosers.h"

#include <gtest/gtest.h>

#include <QColorDialog>
#include <QFileDialog>

#include "FakeChoosers.h"
#include "FakeModalRunner.h"
#include "PrivateHome.h"

namespace glx {
namespace {

TEST(QtChoosers, CustomColoursAreTakenBackEvenWhenTheUserCancels) {
  test::FakeModalRunner runner;
  runner.Queue([](QDialog& dialog) {
    EXPECT_EQ(QColorDialog::customColor(1), QColor(0x11, 0x22, 0x33));
    QColorDialog::setCustomColor(2, QColor(0x44, 0x55, 0x66));  // the user adds one
    dialog.reject();
    return dialog.result();
  });
  runner.Queue([](QDialog& dialog) {
    static_cast<QColorDialog&>(dialog).setCurrentColor(QColor(0x12, 0x34, 0x56));
    dialog.accept();
    return dialog.result();
  });
  std::vector<QColor> custom(16, Qt::white);
  custom[1] = QColor(0x11, 0x22, 0x33);
  QtChoosers choosers;
  // The first dialog is rejected, so no colour comes back, yet the custom colour added in it still
  // reaches custom[2].
  EXPECT_FALSE(choosers.Colour(nullptr, Qt::red, custom));
  EXPECT_EQ(custom[2], QColor(0x44, 0x55, 0x66));
  EXPECT_EQ(choosers.Colour(nullptr, Qt::red, custom), QColor(0x12, 0x34, 0x56));
}

TEST(QtChoosers, AChosenFileComesBackWithItsFilter) {
  test::PrivateHome home;
  home.Write("home/Tunes/song.wav", "RIFF");
  test::FakeModalRunner runner;
  runner.Queue([&home](QDialog& dialog) {
    auto& files = static_cast<QFileDialog&>(dialog);
    EXPECT_EQ(files.selectedNameFilter(), "Sounds (*.wav)");
    files.selectNameFilter(QStringLiteral("All files (*)"));
    files.selectFile(home.QPath("home/Tunes/song.wav"));
    dialog.accept();
    return dialog.result();
  });
  // Filter index 0 preselects Sounds; the dialog's switch to All files writes 1 back into
  // choice.filter.
  FileChoice choice{QStringLiteral("Audio"), home.QPath("home/Tunes"),
                    {QStringLiteral("Sounds (*.wav)"), QStringLiteral("All files (*)")}, 0};
  QtChoosers choosers;
  const std::optional<QStringList> chosen = choosers.OpenFiles(nullptr, choice, false);
  ASSERT_TRUE(chosen);
  EXPECT_EQ(*chosen, QStringList{home.QPath("home/Tunes/song.wav")});
  EXPECT_EQ(choice.filter, 1);
  EXPECT_FALSE(choosers.OpenFiles(nullptr, choice, false));  // no answer: cancelled
}

TEST(Choosers, ATestsFakeStandsInWhileItLives) {
  // Outside the fake's lifetime Choosers() is the Qt implementation, both before and after it.
  EXPECT_NE(dynamic_cast<QtChoosers*>(&Choosers()), nullptr);
  {
    test::FakeChoosers fake;
    fake.folders.push_back(QStringLiteral("/srv/photos"));
    EXPECT_EQ(Choosers().Folder(nullptr, QStringLiteral("Projects Folder"), QStringLiteral("/srv")),
              QStringLiteral("/srv/photos"));
    // The fake records the start folder of each request it answered.
    EXPECT_EQ(fake.folder_starts, std::vector<QString>{QStringLiteral("/srv")});
  }
  EXPECT_NE(dynamic_cast<QtChoosers*>(&Choosers()), nullptr);
}

}  // namespace
}  // namespace glx
