#include "model/settings/WinPos.h"

#include <gtest/gtest.h>

#include <limits>

#include "SettingsFixture.h"
#include "model/settings/Config.h"

namespace glx {
namespace {

constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

TEST(WinPos, RecordIsFortyBytesReservedSlotFirst) {
  TWinPos pos(-250, 20, 300, 0x01020304);
  pos.Further = {180, 0, 0, 0, -1};
  std::string expected(
      "\0\0\0\0"
      "\x06\xFF\xFF\xFF\x14\0\0\0\x2C\x01\0\0\x04\x03\x02\x01"
      "\xB4\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\xFF\xFF\xFF\xFF",
      40);
  EXPECT_EQ(pos.Encode(), expected);

  std::string stored = expected;
  stored.replace(0, 4, "\x12\x34\x56\x78");  // whatever the slot holds is skipped
  TWinPos read;
  read.Decode(stored);
  EXPECT_EQ(read.Encode(), expected);
  EXPECT_EQ(TWinPos().Encode(), std::string(40, '\0'));
}

TEST(WinPos, CentresOnThePrimaryScreen) {
  SetScreenSize({1024, 768});
  SetVirtualScreenSize({3000, 1000});  // all monitors: not what a window is centred on
  TWinPos pos(0, 0, 7, 8);
  pos.CenterOnScreen(301, 1000);
  EXPECT_EQ(pos.Left, 361);
  EXPECT_EQ(pos.Top, -116);  // truncated toward zero
  EXPECT_EQ(pos.Width, 7);
  EXPECT_EQ(pos.Height, 8);
  SetVirtualScreenSize({0, 0});
}

class WinPosOnScreen : public test::SettingsFixture {};

TEST_F(WinPosOnScreen, SavedPlacementIsPulledBackOntoTheScreen) {
  SetScreenSize({1024, 768});
  const struct {
    ScreenSize screen;  // all monitors together
    TWinPos stored;
    int32_t left, top;
  } kCases[] = {
      {{1920, 1080}, {100, 100, 300, 200}, 100, 100},      // on screen: unchanged
      {{1920, 1080}, {-500, 10, 300, 200}, -250, 10},      // right edge kept at 50
      {{1920, 1080}, {-500, 10, 600, 200}, -500, 10},      // 100 pixels still visible
      {{1920, 1080}, {1871, 10, 300, 200}, 1820, 10},      // beyond W - 50: W - 100
      {{1920, 1080}, {1870, 10, 300, 200}, 1870, 10},
      {{1920, 1080}, {10, -20, 300, 200}, 10, 0},
      {{1920, 1080}, {10, 1031, 300, 200}, 10, 980},       // beyond H - 50: H - 100
      {{3000, 1000}, {2500, 900, 300, 200}, 2500, 900},    // on a second monitor
      {{1920, 1080}, {kMin, kMin, kMin, kMin}, 1820, 0},   // hostile values
  };
  CConfig config;
  for (const auto& test : kCases) {
    SetVirtualScreenSize(test.screen);
    TWinPos stored = test.stored;
    stored.Further[0] = 240;
    config.SetWinPos(cfg::kCropPos, stored);
    TWinPos pos(1, 2, 3, 4);
    EXPECT_TRUE(config.GetWinPos(cfg::kCropPos, pos));
    EXPECT_EQ(pos.Left, test.left) << test.stored.Left << "," << test.stored.Top;
    EXPECT_EQ(pos.Top, test.top) << test.stored.Left << "," << test.stored.Top;
    EXPECT_EQ(pos.Width, test.stored.Width);  // never resized
    EXPECT_EQ(pos.Height, test.stored.Height);
    EXPECT_EQ(pos.Further[0], 240);
  }
}

TEST_F(WinPosOnScreen, MissingOrShortRecordKeepsTheCallersPlacement) {
  SetVirtualScreenSize({1920, 1080});
  CConfig config;
  TWinPos pos(-500, -20, 300, 200);
  pos.Further[4] = 9;
  EXPECT_FALSE(config.GetWinPos(cfg::kRotatePos, pos));
  EXPECT_EQ(pos.Encode(), TWinPos(-250, 0, 300, 200).Encode().replace(36, 1, "\x09"));

  // A record of 20 bytes replaces left to height and nothing after them.
  config.WriteRecordId(cfg::kRotatePos, TWinPos(40, 50, 60, 70).Encode().substr(0, 20));
  EXPECT_FALSE(config.GetWinPos(cfg::kRotatePos, pos));
  EXPECT_EQ(pos.Left, 40);
  EXPECT_EQ(pos.Height, 70);
  EXPECT_EQ(pos.Further[4], 9);

  // A longer record gives its first 40 bytes.
  config.WriteRecordId(cfg::kRotatePos, TWinPos(41, 51, 61, 71).Encode() + "tail");
  EXPECT_TRUE(config.GetWinPos(cfg::kRotatePos, pos));
  EXPECT_EQ(pos.Left, 41);
  EXPECT_EQ(pos.Further[4], 0);
}

}  // namespace
}  // namespace glx
