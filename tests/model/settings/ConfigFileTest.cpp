// Where the settings file lives and what happens when it cannot be used.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <memory>

#include "SettingsFixture.h"
#include "model/kdf/Kdf.h"
#include "model/settings/Config.h"
#include "support/FileBytes.h"
#include "support/ScopedFileSizeLimit.h"

namespace glx {
namespace {

// Adds expectations shared by the tests that need a refused or closed settings object, on top of
// the scratch home the fixture builds.
class ConfigFileTest : public test::SettingsFixture {
 protected:
  // Header and an index of 1024 entries.
  static constexpr rlim_t kEmptyFileSize = 12644;

  // The text the data file gives for path as it stands now: what the box
  // must show.
  static std::string OpenFailureText(const std::string& path) {
    // The expected message comes from a direct open of the same file, so the test follows whatever
    // wording the data-file code produces for the bytes now there; an open that succeeds returns a
    // marker that would then fail the later check that the text names the path.
    CKdf probe;
    try {
      probe.Open(path, 1, kOpenAlways, kKdfOwnerFlags);
    } catch (const CKdfException& failure) {
      return failure.GetMessage();
    }
    return "(opened)";
  }

  // A closed object gives every default and writes nothing.
  void ExpectDefaultsOnly(CConfig& config) {
    EXPECT_FALSE(config.IsOpen());
    EXPECT_EQ(config.GetProjectsFolder(), Path("home/Docs/G_Projects"));
    EXPECT_EQ(config.GetBackgroundSoundsFolder(), Path("home/Tunes/Background Sounds"));
    EXPECT_EQ(config.GetToolbarButtons(), 0x3FFFF);
    EXPECT_TRUE(config.GetBool(cfg::kSaveBeforeBuild, true));
    int32_t sound = 77;
    config.GetBuildSound(sound);
    EXPECT_EQ(sound, 77);  // left alone when there is no file
    TWinPos pos(100, 100, 300, 200);
    // With no file, GetWinPos reports false.
    EXPECT_FALSE(config.GetWinPos(cfg::kCropPos, pos));
    // These setters are accepted without effect on a closed object, as the re-read of the projects
    // folder below confirms.
    config.SetProjectsFolder("/srv/elsewhere");
    config.SetWinPos(cfg::kCropPos, pos);
    config.SetBool(cfg::kFixedScale, true);
    EXPECT_EQ(config.GetProjectsFolder(), Path("home/Docs/G_Projects"));
  }
};

// The first block shows creation in the settings folder; clearing that folder in ProgramContext
// makes CConfig use the program folder instead, which the test creates beforehand.
TEST_F(ConfigFileTest, CreatedInTheSettingsFolderElseTheProgramFolder) {
  { CConfig config; }
  EXPECT_TRUE(std::filesystem::is_regular_file(SettingsPath()));

  ProgramContext::SetSettingsFolder("");
  std::filesystem::create_directories(Path("program"));
  { CConfig config; }
  EXPECT_TRUE(std::filesystem::is_regular_file(Path("program/Glimmerax.cfg")));
  EXPECT_TRUE(host_.Boxes().empty());
}

TEST_F(ConfigFileTest, ReadOnlyFileIsMadeWritable) {
  { CConfig config; }
  // 0444 removes every write bit; the test expects CConfig to open anyway and leave the file at
  // 0644, so the folder set below persists.
  ASSERT_EQ(chmod(SettingsPath().c_str(), 0444), 0);
  {
    CConfig config;
    ASSERT_TRUE(config.IsOpen());
    config.SetProjectsFolder("/srv/exhibits");
  }
  struct stat info {};
  ASSERT_EQ(stat(SettingsPath().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0644u);
  EXPECT_EQ(CConfig().GetProjectsFolder(), "/srv/exhibits");
  EXPECT_TRUE(host_.Boxes().empty());
}

// Each case plants bytes that CConfig must refuse: the object must act as closed, show exactly one
// box with the data file's own message and leave those bytes untouched.
TEST_F(ConfigFileTest, RefusedFileGivesTheDefaultsAndIsKeptAsItWas) {
  std::string settings;
  {
    CConfig config;
    config.SetProjectsFolder("/srv/exhibits");
  }
  // A real settings file, whose prefixes make the two truncated cases.
  settings = test::ReadFileBytes(SettingsPath());
  std::string otherKeys;
  {
    // A valid data file opened with 2 where the probe passes 1, which the cases call another key
    // type.
    CKdf kdf;
    kdf.Open(Path("other.kdf"), 2, kOpenAlways, kKdfOwnerFlags);
    kdf.WriteString("abc", "value");
  }
  otherKeys = test::ReadFileBytes(Path("other.kdf"));

  const struct {
    const char* name;
    std::string bytes;
  } kCases[] = {
      {"foreign", "[Settings]\nfolder=/srv\n" + std::string(400, '.')},
      {"truncated header", settings.substr(0, 200)},
      {"truncated records", settings.substr(0, settings.size() - 5)},
      {"other key type", otherKeys},
  };
  for (const auto& test : kCases) {
    Write("home/.config/Glimmerax/Glimmerax.cfg", test.bytes);
    // Computed per case before CConfig runs, since the message depends on the bytes just written.
    std::string expectedText = OpenFailureText(SettingsPath());
    // Counted rather than assumed zero, because earlier cases have already added boxes.
    size_t boxes = host_.Boxes().size();
    {
      CConfig config;
      ExpectDefaultsOnly(config);
    }
    ASSERT_EQ(host_.Boxes().size(), boxes + 1) << test.name;
    test::RecordedBox box = host_.Boxes().back();
    EXPECT_EQ(box.text, expectedText) << test.name;
    EXPECT_NE(box.text.find(SettingsPath()), std::string::npos) << test.name;
    EXPECT_EQ(box.caption, "Glimmerax");
    EXPECT_EQ(box.style, 0u);
    EXPECT_EQ(test::ReadFileBytes(SettingsPath()), test.bytes) << test.name;
  }
}

// A zero-length file is not among the refused cases: it is rebuilt without a box and keeps what is
// set in it.
TEST_F(ConfigFileTest, AnEmptyFileIsMadeAnewAndKeepsSettings) {
  Write("home/.config/Glimmerax/Glimmerax.cfg", "");
  size_t boxes = host_.Boxes().size();
  {
    CConfig config;
    config.SetProjectsFolder("/srv/exhibits");
  }
  CConfig config;
  EXPECT_EQ(config.GetProjectsFolder(), "/srv/exhibits");
  EXPECT_EQ(host_.Boxes().size(), boxes);
}

// While the first object holds the file open, a second one cannot open it and falls back to the
// defaults with one box.
TEST_F(ConfigFileTest, SecondObjectWhileOneIsOpenGetsTheDefaults) {
  auto first = std::make_unique<CConfig>();
  ASSERT_TRUE(first->IsOpen());
  first->SetProjectsFolder("/srv/first");
  std::string expectedText = OpenFailureText(SettingsPath());
  {
    CConfig second;
    ASSERT_EQ(host_.Boxes().size(), 1u);
    EXPECT_EQ(host_.Boxes()[0].text, expectedText);
    EXPECT_NE(expectedText.find(SettingsPath()), std::string::npos);
    ExpectDefaultsOnly(second);
  }
  first->SetToolbarButtons(6);  // the first goes on working
  first.reset();

  // The third object sees only the first one's writes; the folder and flag the second set inside
  // ExpectDefaultsOnly never reached the file, and reopening raised no further box.
  CConfig third;
  EXPECT_EQ(third.GetProjectsFolder(), "/srv/first");
  EXPECT_EQ(third.GetToolbarButtons(), 6);
  EXPECT_FALSE(third.GetBool(cfg::kFixedScale, false));
  EXPECT_EQ(host_.Boxes().size(), 1u);
}

// A read-only object with no file reports closed, gives the caller's default, creates nothing and
// shows no box.
TEST_F(ConfigFileTest, ReadersShareTheFileAndCreateNothing) {
  {
    CConfig reader(ConfigAccess::ReadOnly);
    EXPECT_FALSE(reader.IsOpen());
    EXPECT_TRUE(reader.GetBool(cfg::kProductLink, true));
  }
  EXPECT_FALSE(std::filesystem::exists(SettingsPath())) << "a reader makes no file";
  EXPECT_TRUE(host_.Boxes().empty()) << "no settings yet is no failure";

  { CConfig().SetBool(cfg::kProductLink, false); }
  const std::string before = test::ReadFileBytes(SettingsPath());
  {
    // Two read-only objects may coexist, unlike two writers, and both read the stored false.
    CConfig first(ConfigAccess::ReadOnly);
    CConfig second(ConfigAccess::ReadOnly);
    EXPECT_FALSE(first.GetBool(cfg::kProductLink, true));
    EXPECT_FALSE(second.GetBool(cfg::kProductLink, true));
  }
  EXPECT_TRUE(host_.Boxes().empty());
  EXPECT_EQ(test::ReadFileBytes(SettingsPath()), before) << "readers leave the file as it was";
}

// A plain file where the settings folder belongs makes the folder unusable: the expected order is
// a System Error box for the folder, then the Glimmerax box for the file.
TEST_F(ConfigFileTest, UnusableSettingsFolderShowsItsFailureAndTheFile) {
  Write("home/.config/Glimmerax", "a file where the folder belongs");
  CConfig config;
  ExpectDefaultsOnly(config);
  ASSERT_EQ(host_.Boxes().size(), 2u);
  EXPECT_EQ(host_.Boxes()[0].caption, "System Error");
  EXPECT_EQ(host_.Boxes()[1].caption, "Glimmerax");
  EXPECT_EQ(test::ReadFileBytes(Path("home/.config/Glimmerax")), "a file where the folder belongs");
}

// A full disk fails every write of a use alike: the user hears of it once
// per use, and what the file held before stays.
TEST_F(ConfigFileTest, AFullDiskIsToldOncePerUseAndKeepsWhatTheFileHeld) {
  {
    // Written normally, then read back at the end to show that neither full-disk block lost them.
    CConfig config;
    config.SetProjectsFolder("/srv/exhibits");
    config.SetBuildSound(16);
    config.SetBool(cfg::kFixedScale, true);
  }
  // The limit below is one byte less than this size, so any write that grows the file fails.
  const auto size = static_cast<rlim_t>(std::filesystem::file_size(SettingsPath()));
  {
    // Room for no new byte, and the close's compaction cannot copy.
    test::ScopedFileSizeLimit full(size - 1);
    // Two uses give two boxes, proving the rule is once per use rather than once per program.
    for (int use = 0; use < 2; ++use) {
      CConfig config;
      config.SetProjectsFolder("/srv/elsewhere");
      config.SetBackgroundImagesFolder("/srv/images");
      config.SetWindowState(2);
      config.SetPanelSizes(200, 100);
      config.SetCustomColours({"ColorA=000000"});
      config.SetBuildSound(48);
      config.SetString("", cfg::kRecentProject0);
    }
    ASSERT_EQ(host_.Boxes().size(), 2u) << "one message per use";
    for (const test::RecordedBox& box : host_.Boxes()) {
      EXPECT_NE(box.text.find(SettingsPath()), std::string::npos) << box.text;
      EXPECT_NE(box.text.find("File too large"), std::string::npos) << box.text;
    }
  }
  {
    // A use whose failure reaches its caller leaves the telling to it, even
    // when its close fails as well: a delete makes the close compact, and
    // there is no room for the records.
    test::ScopedFileSizeLimit full(kEmptyFileSize + 2);
    // kEmptyFileSize plus 2 leaves room for an empty file and almost nothing more.
    bool thrown = false;
    try {
      CConfig config;
      config.DeleteId(cfg::kBuildSound);
      // SetBool hands its failure to the caller, which is what lets the exception escape the block
      // to the catch below.
      config.SetBool(cfg::kFixedScale, false);
    } catch (const CKdfException&) {
      thrown = true;
    }
    EXPECT_TRUE(thrown);
    EXPECT_EQ(host_.Boxes().size(), 2u);
  }
  // A fresh object finds the three values from the first block, so the failed uses left the file
  // as it was.
  CConfig config;
  EXPECT_EQ(config.GetProjectsFolder(), "/srv/exhibits");
  int32_t sound = 0;
  config.GetBuildSound(sound);
  EXPECT_EQ(sound, 16);
  EXPECT_TRUE(config.GetBool(cfg::kFixedScale, false));
}

}  // namespace
}  // namespace glx
