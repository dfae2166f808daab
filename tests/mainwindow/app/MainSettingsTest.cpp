/*
 * Checks that the main window's settings go to the configuration file and come back: the bytes of
 * two records, the values a fresh file reads, a full round trip, and when a floating rectangle
 * counts as set. Each test runs in a private home with a message host that records boxes, so the
 * settings file and the default folders are per test and any box shown can be asserted on.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "PrivateHome.h"
#include "mainwindow/app/MainSettings.h"
#include "model/settings/Config.h"
#include "support/RecordingMessageHost.h"

namespace glx {
namespace {

// Builds a byte string from small integers, each cast to char, so an expected record can hold
// embedded zero bytes.
std::string Bytes(std::initializer_list<int> values) {
  std::string bytes;
  for (int v : values) bytes += static_cast<char>(v);
  return bytes;
}

TEST(MainSettings, PlacementRecordHoldsFortyBytes) {
  test::PrivateHome home;
  test::RecordingMessageHost boxes;
  MainSettings settings;
  settings.Placement = TWinPos(10, 20, 800, 600);
  {
    CConfig config;
    WriteMainSettings(config, settings);
  }
  CConfig config;
  // Twenty bytes of record followed by twenty zero bytes: the stored record must be exactly forty
  // bytes long.
  const std::string expected =
      Bytes({0, 0, 0, 0, 10, 0, 0, 0, 20, 0, 0, 0, 0x20, 3, 0, 0, 0x58, 2, 0, 0}) +
      std::string(20, '\0');
  EXPECT_EQ(config.ReadRecordId(cfg::kMainWindowPos), expected);
  EXPECT_EQ(config.ReadRecordId(cfg::kToolbarButtons), Bytes({0xFF, 0xFF, 3, 0}));
  EXPECT_TRUE(boxes.Boxes().empty());
}

TEST(MainSettings, FreshFileGivesTheReadDefaults) {
  test::PrivateHome home;
  test::RecordingMessageHost boxes;
  CConfig config;
  MainSettings settings;
  // These two start away from what a fresh file gives, so the checks below show that
  // ReadMainSettings set them rather than left them.
  settings.EditorFontSize = 0;
  settings.SourceImage = false;
  ReadMainSettings(config, settings);
  EXPECT_EQ(settings.ProjectsFolder, home.Path("home") + "/My Exhibits");
  EXPECT_EQ(settings.BackgroundImagesFolder, home.Path("home") + "/My Pictures/Background Images");
  EXPECT_EQ(settings.BackgroundSoundsFolder, home.Path("home") + "/My Music/Background Sounds");
  EXPECT_FALSE(settings.HasPlacement);
  EXPECT_FALSE(settings.OpenMostRecent);
  EXPECT_EQ(settings.EditorFontSize, 10);
  EXPECT_TRUE(settings.SourceImage);
  EXPECT_EQ(settings.ToolBarMask, 0x3FFFF);
  EXPECT_FALSE(settings.FloatRect.IsSet());
  // A fresh file leaves every recent slot empty.
  for (const std::string& path : settings.Recent) EXPECT_TRUE(path.empty());
}

TEST(MainSettings, RoundTripKeepsEveryValue) {
  test::PrivateHome home;
  test::RecordingMessageHost boxes;
  // The projects folder and a.gpf are made real because the round trip expects only an existing
  // recent project to come back.
  std::filesystem::create_directories(home.Path("home/projects"));
  home.Write("home/projects/a.gpf", "x");
  MainSettings out;
  out.ProjectsFolder = home.Path("home/projects");
  out.BackgroundImagesFolder = home.Path("home");
  out.BackgroundSoundsFolder = home.Path("home/projects");
  out.State = WindowState::Maximised;
  out.Placement = TWinPos(5, 6, 700, 500);
  out.TreeWidth = 150;
  out.TextPanelHeight = 260;
  out.OpenMostRecent = true;
  out.EditorFontSize = 12;
  out.CaptionWordWrap = true;
  out.SourceImage = false;
  out.FixedScale = true;
  out.FixedScaleValue = 75;
  out.FloatRect = FloatRectangle{100, 200, 300, 150};
  out.TextPanelFloats = true;
  out.ToolBarMask = 0x1FFFE & ~0x80;
  out.Recent[0] = home.Path("home/projects/a.gpf");
  out.Recent[1] = home.Path("home/projects/gone.gpf");  // missing: not stored
  {
    CConfig config;
    WriteMainSettings(config, out);
  }
  CConfig config;
  MainSettings in;
  ReadMainSettings(config, in);
  EXPECT_EQ(in.ProjectsFolder, out.ProjectsFolder);
  EXPECT_EQ(in.BackgroundImagesFolder, out.BackgroundImagesFolder);
  EXPECT_EQ(in.BackgroundSoundsFolder, out.BackgroundSoundsFolder);
  EXPECT_EQ(in.State, WindowState::Maximised);
  EXPECT_TRUE(in.HasPlacement);
  EXPECT_EQ(in.Placement.Width, 700);
  EXPECT_EQ(in.TreeWidth, 150);
  EXPECT_EQ(in.TextPanelHeight, 260);
  EXPECT_TRUE(in.OpenMostRecent);
  EXPECT_EQ(in.EditorFontSize, 12);
  EXPECT_TRUE(in.CaptionWordWrap);
  // AnnotationWordWrap was never set on out, and it reads back false.
  EXPECT_FALSE(in.AnnotationWordWrap);
  EXPECT_FALSE(in.SourceImage);
  EXPECT_TRUE(in.FixedScale);
  EXPECT_EQ(in.FixedScaleValue, 75);
  EXPECT_EQ(in.FloatRect.Left, 100);
  EXPECT_EQ(in.FloatRect.Height, 150);
  EXPECT_TRUE(in.TextPanelFloats);
  EXPECT_EQ(in.ToolBarMask, out.ToolBarMask);
  EXPECT_EQ(in.Recent[0], out.Recent[0]);
  EXPECT_TRUE(in.Recent[1].empty());
  EXPECT_TRUE(boxes.Boxes().empty());
}

TEST(MainSettings, FloatRectangleNeedsWidthAndHeight) {
  // A rectangle whose width equals its left is still a rectangle.
  EXPECT_TRUE((FloatRectangle{50, 0, 50, 40}.IsSet()));
  // A zero width or a negative height leaves the rectangle unset.
  EXPECT_FALSE((FloatRectangle{10, 10, 0, 40}.IsSet()));
  EXPECT_FALSE((FloatRectangle{10, 10, 40, -1}.IsSet()));
}

}  // namespace
}  // namespace glx
