/*
 * Tests CConfig over a real settings file in a scratch home: defaults on first start, values
 * surviving a close and reopen with their stored layouts, empty strings deleting records, tolerant
 * reading of odd stored values, sixteen custom colour slots and how each kind of setter treats a
 * failing write. State crosses uses only through the file, so tests that check persistence go
 * through Reopen, which closes the old object before opening the next. The fixture's recording
 * host collects message boxes so each test can count how many a failure raised.
 */
#include "model/settings/Config.h"

#include <gtest/gtest.h>


#include <filesystem>
#include <functional>
#include <memory>

#include "SettingsFixture.h"
#include "support/ScopedFileSizeLimit.h"
#include "model/kdf/KdfHeader.h"

namespace glx {
namespace {

class ConfigTest : public test::SettingsFixture {
 protected:
  // What a later use of the settings finds: the file closed and opened again.
  std::unique_ptr<CConfig> Reopen(std::unique_ptr<CConfig> config) {
    // The reset must come first: while one writer holds the file open, a second object cannot open
    // it and would read only the defaults.
    config.reset();
    return std::make_unique<CConfig>();
  }
};

TEST_F(ConfigTest, FirstStartGivesTheDefaults) {
  auto config = std::make_unique<CConfig>();
  ASSERT_TRUE(config->IsOpen());
  EXPECT_EQ(config->GetProjectsFolder(), Path("home/Docs/G_Projects"));
  EXPECT_EQ(config->GetBackgroundImagesFolder(), Path("home/Pics/Background Images"));
  EXPECT_EQ(config->GetBackgroundSoundsFolder(), Path("home/Tunes/Background Sounds"));
  EXPECT_EQ(config->GetToolbarButtons(), 0x3FFFF);
  EXPECT_EQ(config->GetWindowState(), 0);
  // Preset to 77 to show that an open object writes 0 here, whereas a closed one leaves the
  // argument alone.
  int32_t sound = 77;
  config->GetBuildSound(sound);
  EXPECT_EQ(sound, 0);
  // Both preset to nonzero values so the zero pair below proves GetPanelSizes wrote them.
  int32_t a = 5, b = 6;
  config->GetPanelSizes(a, b);
  EXPECT_EQ(std::make_pair(a, b), std::make_pair(0, 0));
  TRect rect = config->GetRect(cfg::kCaptionEditorRect);
  EXPECT_EQ(rect.Left | rect.Top | rect.Right | rect.Bottom, 0);
  EXPECT_EQ(config->GetRecentProject(0), "");
  // A record that does not exist gives back the caller's default text.
  EXPECT_EQ(config->GetString(cfg::kResequenceText1, "typed"), "typed");

  // The int32 and flag records with a fixed default read as that default.
  const struct {
    uint32_t id;
    uint32_t expected;
  } kDefaults[] = {
      {cfg::kBuildSound, 0},           {cfg::kWindowState, 0},
      {cfg::kResequenceChoice3, 3},    {cfg::kOpenMostRecent, 0},
      {cfg::kPurgeBeforeBuild, 0},     {cfg::kSaveBeforeBuild, 1},
      {cfg::kSourceImagePriority, 1},  {cfg::kProductLink, 1},
      {cfg::kTemplateRetainMask, 3},   {cfg::kTemplateRetainMask2, 0xFF},
      {cfg::kToolbarButtons, 0x3FFFF},
  };
  // Each id is checked both as a raw int32 and through GetBool, which must give true exactly when
  // that int32 is nonzero.
  for (const auto& record : kDefaults) {
    EXPECT_EQ(config->ReadDwordId(record.id, ConfigDefault(record.id)), record.expected) << record.id;
    EXPECT_EQ(config->GetBool(record.id, ConfigDefault(record.id) != 0), record.expected != 0) << record.id;
  }
  // kEditorFontSize has no fixed fallback, id 12 is unknown and gives nullptr, and recent-project
  // ids reach at least kRecentProject0 + 9 as strings.
  EXPECT_EQ(FindConfigRecord(cfg::kEditorFontSize)->fallback, std::nullopt);  // the window's own
  EXPECT_EQ(FindConfigRecord(12), nullptr);
  EXPECT_EQ(FindConfigRecord(cfg::kRecentProject0 + 9)->kind, ConfigKind::String);

  // Closed first so the header is on disk before its type text is read.
  config.reset();
  std::array<char, kKdfFileTypeSize> type{};
  ASSERT_TRUE(GetKdfFileType(SettingsPath(), type));
  EXPECT_STREQ(type.data(), "Glimmerax Config File 1.0");
  EXPECT_TRUE(host_.Boxes().empty());
}

TEST_F(ConfigTest, ValuesSurviveTheNextUse) {
  auto config = std::make_unique<CConfig>();
  config->SetWindowState(2);
  config->SetBuildSound(-1);
  // A negative height is stored and read back as it is, with no range check.
  config->SetPanelSizes(220, -3);
  config->SetRect({10, 20, 330, 440}, cfg::kCaptionEditorRect);
  config->SetBool(cfg::kSaveBeforeBuild, false);
  config->SetBool(cfg::kFixedScale, true);
  config->SetToolbarButtons(0x00006);
  config->SetProjectsFolder("/srv/exhibits");
  config->SetBackgroundImagesFolder("/srv/backgrounds");
  config->SetBackgroundSoundsFolder("/srv/sounds");
  std::string project = Path("home/Docs/one.gpf");
  // The project file must exist: SetRecentProject with a missing path deletes the record instead,
  // as AnEmptyStringDeletesItsRecord shows.
  Write("home/Docs/one.gpf", "p");
  config->SetRecentProject(project, 3);

  config = Reopen(std::move(config));
  EXPECT_EQ(config->GetWindowState(), 2);
  int32_t sound = 0;
  config->GetBuildSound(sound);
  EXPECT_EQ(sound, -1);
  int32_t width = 0, height = 0;
  config->GetPanelSizes(width, height);
  EXPECT_EQ(std::make_pair(width, height), std::make_pair(220, -3));
  TRect rect = config->GetRect(cfg::kCaptionEditorRect);
  EXPECT_EQ(std::vector<int32_t>({rect.Left, rect.Top, rect.Right, rect.Bottom}),
            std::vector<int32_t>({10, 20, 330, 440}));
  EXPECT_FALSE(config->GetBool(cfg::kSaveBeforeBuild, true));
  EXPECT_TRUE(config->GetBool(cfg::kFixedScale, false));
  EXPECT_EQ(config->GetToolbarButtons(), 0x00006);
  EXPECT_EQ(config->GetProjectsFolder(), "/srv/exhibits");
  EXPECT_EQ(config->GetBackgroundImagesFolder(), "/srv/backgrounds");
  EXPECT_EQ(config->GetBackgroundSoundsFolder(), "/srv/sounds");
  EXPECT_EQ(config->GetRecentProject(3), project);

  // Records keep their stored layouts: int32 values little-endian.
  EXPECT_EQ(config->ReadRecordId(cfg::kPanelSizes), std::string("\xDC\0\0\0\xFD\xFF\xFF\xFF", 8));
  EXPECT_EQ(config->ReadRecordId(cfg::kCaptionEditorRect),
            std::string("\x0A\0\0\0\x14\0\0\0\x4A\x01\0\0\xB8\x01\0\0", 16));
  // SetBool with false stored four zero bytes.
  EXPECT_EQ(config->ReadRecordId(cfg::kSaveBeforeBuild), std::string(4, '\0'));
  // Strings are stored with their terminating zero: 13 characters plus one gives 14 bytes.
  EXPECT_EQ(config->ReadRecordId(cfg::kProjectsFolder), std::string("/srv/exhibits\0", 14));
  EXPECT_TRUE(host_.Boxes().empty());
}

// Each case first writes the record through SetString so it exists, then clears it in its own way,
// then checks after a reopen that the deletion reached the file.
TEST_F(ConfigTest, AnEmptyStringDeletesItsRecord) {
  Write("home/Docs/gone.gpf", "p");
  const struct {
    const char* name;
    uint32_t id;
    void (*clear)(CConfig&);
  } kCases[] = {
      {"SetString", cfg::kResequenceText2, [](CConfig& c) { c.SetString("", cfg::kResequenceText2); }},
      {"projects", cfg::kProjectsFolder, [](CConfig& c) { c.SetProjectsFolder(""); }},
      {"images", cfg::kBackgroundImagesFolder, [](CConfig& c) { c.SetBackgroundImagesFolder(""); }},
      {"sounds", cfg::kBackgroundSoundsFolder, [](CConfig& c) { c.SetBackgroundSoundsFolder(""); }},
      {"clear recent", cfg::kRecentProject0 + 1, [](CConfig& c) { c.ClearRecentProject(1); }},
      {"recent gone", cfg::kRecentProject0 + 2,
       [](CConfig& c) { c.SetRecentProject("/no/such/project.gpf", 2); }},
      {"recent empty", cfg::kRecentProject0 + 3, [](CConfig& c) { c.SetRecentProject("", 3); }},
  };
  for (const auto& test : kCases) {
    auto config = std::make_unique<CConfig>();
    config->SetString("/srv/some/where", test.id);
    ASSERT_NE(config->FindId(test.id), CKdf::kNotFound) << test.name;
    test.clear(*config);
    config = Reopen(std::move(config));
    EXPECT_EQ(config->FindId(test.id), CKdf::kNotFound) << test.name;
    EXPECT_EQ(config->GetString(test.id, "default"), "default") << test.name;
  }
  // After every case the folder reads its computed default again and slot 2 is empty.
  CConfig config;
  EXPECT_EQ(config.GetProjectsFolder(), Path("home/Docs/G_Projects"));
  EXPECT_EQ(config.GetRecentProject(2), "");
}

// The cases show only the low byte of the stored int32 counting, and only 0, 1 and 2 kept: 0x101
// has low byte 1 and gives 1, while 3, 5, 0xFF and 0xFFFFFFFF give 0.
TEST_F(ConfigTest, WindowStateReadsOnlyTheKnownStates) {
  const struct {
    uint32_t stored;
    uint8_t expected;
  } kCases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 0}, {5, 0}, {0xFF, 0}, {0x101, 1}, {0xFFFFFFFF, 0}};
  CConfig config;
  for (const auto& test : kCases) {
    config.WriteDwordId(cfg::kWindowState, test.stored);
    EXPECT_EQ(config.GetWindowState(), test.expected) << test.stored;
  }
}

// Any length other than four, shorter or longer, falls back to the default 0x3FFFF instead of
// being partly read.
TEST_F(ConfigTest, ToolbarMaskNeedsExactlyFourBytes) {
  const struct {
    std::string record;
    int32_t expected;
  } kCases[] = {
      {std::string("\x06\x00\x00\x00", 4), 6},
      {std::string("\x06\x00", 2), 0x3FFFF},
      {std::string("\x06\x00\x00\x00\x00", 5), 0x3FFFF},
      {std::string(8, '\0'), 0x3FFFF},
  };
  CConfig config;
  for (const auto& test : kCases) {
    config.WriteRecordId(cfg::kToolbarButtons, test.record);
    EXPECT_EQ(config.GetToolbarButtons(), test.expected) << test.record.size();
  }
}

TEST_F(ConfigTest, CustomColoursFillSixteenSlots) {
  CConfig config;
  // The leftover entry shows the vector is replaced, not appended to.
  std::vector<std::string> colours{"leftover"};
  config.GetCustomColours(colours);
  ASSERT_EQ(colours.size(), 16u);
  EXPECT_EQ(colours.front(), "ColorA=ffffff");
  EXPECT_EQ(colours.back(), "ColorP=ffffff");

  // The record is 16 slots of 16 bytes, 256 in all; an empty string leaves its slot zeroed and
  // longer text is cut to 16 characters.
  config.SetCustomColours({"ColorA=00ff00", "", "ColorC=123456789abcdef0"});
  std::string expected(256, '\0');
  expected.replace(0, 13, "ColorA=00ff00");
  expected.replace(32, 16, "ColorC=123456789");  // a full slot has no terminating zero
  EXPECT_EQ(config.ReadRecordId(cfg::kCustomColours), expected);
  config.GetCustomColours(colours);
  // Reading skips the zeroed slots, so only two entries come back.
  EXPECT_EQ(colours, std::vector<std::string>({"ColorA=00ff00", "ColorC=123456789"}));

  std::vector<std::string> many;
  // Twenty entries, A to T; only the first sixteen are kept, so the last is P.
  for (char name = 'A'; name <= 'T'; ++name) many.push_back(std::string("Color") + name + "=000000");
  config.SetCustomColours(many);
  config.GetCustomColours(colours);
  ASSERT_EQ(colours.size(), 16u);
  EXPECT_EQ(colours.back(), "ColorP=000000");
}

TEST_F(ConfigTest, WriteFailuresAreShownIgnoredOrPassedOnByOperation) {
  enum Outcome { kShown, kIgnored, kThrown };
  const struct {
    const char* name;
    std::function<void(CConfig&)> write;
    Outcome outcome;
  } kCases[] = {
      {"string", [](CConfig& c) { c.SetString("/srv/new", cfg::kResequenceText1); }, kShown},
      {"window state", [](CConfig& c) { c.SetWindowState(1); }, kShown},
      {"build sound", [](CConfig& c) { c.SetBuildSound(16); }, kShown},
      {"pair", [](CConfig& c) { c.SetPanelSizes(1, 2); }, kShown},
      {"rect", [](CConfig& c) { c.SetRect({1, 2, 3, 4}, cfg::kCaptionEditorRect); }, kShown},
      {"colours", [](CConfig& c) { c.SetCustomColours({"ColorA=000000"}); }, kShown},
      {"placement", [](CConfig& c) { c.SetWinPos(cfg::kFontPos, TWinPos(1, 2, 3, 4)); }, kIgnored},
      {"placement, told", [](CConfig& c) { c.WriteWinPos(cfg::kFontPos, TWinPos(1, 2, 3, 4)); }, kThrown},
      {"tool bar", [](CConfig& c) { c.SetToolbarButtons(6); }, kIgnored},
      {"flag", [](CConfig& c) { c.SetBool(cfg::kFixedScale, true); }, kThrown},
  };
  auto config = std::make_unique<CConfig>();
  // Written before any limit so the reopen at the end shows that failures never disturbed it.
  config->SetProjectsFolder("/srv/kept");
  // One use tells of its failures once: every later one fails alike.
  bool told = false;
  for (const auto& test : kCases) {
    size_t boxes = host_.Boxes().size();
    // Only the first shown-kind failure in this object's life raises a box; later shown-kind cases
    // fail without one.
    const bool tells = test.outcome == kShown && !told;
    told = told || tells;
    {
      // The limit equals the current size, so any write that would grow the file fails.
      test::ScopedFileSizeLimit full(std::filesystem::file_size(SettingsPath()));
      if (test.outcome == kThrown)
        EXPECT_THROW(test.write(*config), CKdfException) << test.name;
      else
        EXPECT_NO_THROW(test.write(*config)) << test.name;
    }
    ASSERT_EQ(host_.Boxes().size(), boxes + (tells ? 1 : 0)) << test.name;
    if (tells) {
      EXPECT_NE(host_.Boxes().back().text.find(SettingsPath()), std::string::npos) << test.name;
      EXPECT_EQ(host_.Boxes().back().style, 0u);
    }
  }
  // After the reopen nothing from the failed writes is found: the toolbar mask is its default and
  // the text record is missing.
  config = Reopen(std::move(config));
  EXPECT_EQ(config->GetProjectsFolder(), "/srv/kept");
  EXPECT_EQ(config->GetToolbarButtons(), 0x3FFFF);
  EXPECT_EQ(config->FindId(cfg::kResequenceText1), CKdf::kNotFound);
}

TEST_F(ConfigTest, LongTextWrittenThroughTheSameObjectReadsBackWhole) {
  CConfig config;  // a new file: every record it held was shorter than this
  std::string folder = "/srv/" + std::string(300, 'x');
  // The 300 characters are longer than any record the new file held, so the write has to grow
  // storage and the read must return the whole text.
  config.SetProjectsFolder(folder);
  EXPECT_EQ(config.GetProjectsFolder(), folder);
}

}  // namespace
}  // namespace glx
