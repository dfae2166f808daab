#include "generator/engine/Purger.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "GeneratorFixture.h"
#include "model/settings/Config.h"
#include "model/system/desktop/Shell.h"

namespace glx {
namespace {

// A shell whose trash simply removes, so the purge's result can be read
// from the disk.
class TrashingShell : public IShell {
 public:
  TrashingShell() { SetShell(this); }
  ~TrashingShell() override { SetShell(nullptr); }
  bool Open(const std::string&, std::string&) override { return false; }
  bool MoveToTrash(const std::vector<std::string>& paths, WindowHandle owner) override {
    for (const std::string& path : paths) std::filesystem::remove_all(path);
    trashed.insert(trashed.end(), paths.begin(), paths.end());
    this->owner = owner;
    return true;
  }
  std::vector<std::string> trashed;
  WindowHandle owner = nullptr;
};

class PurgerTest : public test::GeneratorFixture {
 protected:
  PurgerTest() {
    project_.StartPage = "index.htm";
    project_.ForceLowerCase = false;
    SetPurgeSetting(true);
  }
  static void SetPurgeSetting(bool on) {
    CConfig config;
    config.SetBool(cfg::kPurgeBeforeBuild, on);
  }
  void Purge(const std::string& folder, bool withImages) {
    TPurger purger(&project_, &owner_);
    purger.Purge(folder, withImages);
  }

  TrashingShell shell_;
  int owner_ = 0;
};

// An entry of the scenario: a file, a folder, or a link to a path of the
// scratch folder; with what stays after a build of all images without
// sub-folders, an HTML-only purge, and a build of all with sub-folders
// ('K' kept, 'D' deleted).
struct Entry {
  char kind;
  const char* path;
  const char* kept;
  const char* linkTarget = "";
};

const Entry kExhibit[] = {
    {'f', "notes.txt", "KKK"},
    {'f', "a.jpg", "KKK"},
    {'f', "gip~mine.htm", "DDD"},  // a user's file with a generated name
    {'f', "gnv~old.html", "DDD"},
    {'f', "goi~a.htm", "DDD"},
    {'f', "gbg~sky.png", "DDD"},
    {'f', "_g~counter.pl", "DDD"},
    {'f', "gss~styles.css", "DDD"},
    {'f', "Discstart.exe", "DDD"},
    {'f', "discstart.INF", "DDD"},
    {'f', "index.htm", "DDD"},    // the start page
    {'f', "index.html", "KKK"},   // not the stored start page
    {'f', "gtn~a.jpg", "DKD"},
    {'f', "gip~a.jpg", "DKD"},
    {'f', "gtn~a.png", "KKK"},
    {'f', "g~original_images/a.jpg", "DKD"},
    {'f', "sub/notes.txt", "KKK"},
    {'f', "sub/gss~styles.css", "KKD"},
    {'f', "sub/gip~b.jpg", "KKD"},
    {'f', "sub/index.htm", "KKD"},
    {'f', "gen/gnv~x.htm", "KKD"},
    {'d', "gen", "KKD"},  // emptied, so removed
    {'f', "g~hit_count/_g~counter.pl", "DDD"},
    {'f', "g~hit_count/g~hits.txt", "KKK"},
    {'f', "G~Hit_Count/_g~counter.pl", "DDD"},
    {'d', "G~Hit_Count", "DDD"},
    {'f', ".hidden/gss~styles.css", "KKK"},
    {'f', ".gss~styles.css", "KKK"},
    {'f', "ro/gip~ro.htm", "KKD"},  // read-only files in a read-only folder
    {'f', "ro/mine.txt", "KKK"},
    {'f', "../outside/gss~styles.css", "KKK"},
    {'f', "../outside/page.htm", "KKK"},
    {'l', "link-out", "KKK", "outside"},
    {'l', "gip~link.htm", "DDD", "outside/page.htm"},
    {'l', "gss~styles.css.link", "KKK", "outside/gss~styles.css"},
};

TEST_F(PurgerTest, DeletesGeneratedFilesAndKeepsTheUsers) {
  struct Scenario {
    bool withImages;
    bool recurse;
  };
  const Scenario kScenarios[] = {{true, false}, {false, false}, {true, true}};
  for (size_t s = 0; s < std::size(kScenarios); ++s) {
    std::filesystem::remove_all(Exhibit());
    std::filesystem::remove_all(Path("outside"));
    for (const Entry& entry : kExhibit) {
      if (entry.kind == 'f') MakeFile(InExhibit(entry.path), "x");
      if (entry.kind == 'd') std::filesystem::create_directories(InExhibit(entry.path));
      if (entry.kind == 'l') {
        ASSERT_EQ(symlink(Path(entry.linkTarget).c_str(), InExhibit(entry.path).c_str()), 0);
      }
    }
    chmod(InExhibit("ro/gip~ro.htm").c_str(), 0444);
    chmod(InExhibit("ro/mine.txt").c_str(), 0444);
    chmod(InExhibit("ro").c_str(), 0555);
    project_.Recurse = kScenarios[s].recurse;

    Purge(Exhibit(), kScenarios[s].withImages);

    for (const Entry& entry : kExhibit)
      EXPECT_EQ(Exists(InExhibit(entry.path)), entry.kept[s] == 'K') << entry.path << " scenario " << s;
    // Every entry of a purged folder loses its read-only flag, kept or not.
    struct stat info {};
    ASSERT_EQ(stat(InExhibit("ro/mine.txt").c_str(), &info), 0);
    EXPECT_EQ((info.st_mode & 0777), kScenarios[s].recurse ? 0644u : 0444u) << s;
  }
  EXPECT_EQ(shell_.trashed, (std::vector<std::string>{InExhibit("g~original_images"),
                                                      InExhibit("g~original_images")}));
  EXPECT_EQ(shell_.owner, &owner_);
  EXPECT_TRUE(host_.Boxes().empty());
}

TEST_F(PurgerTest, StartPageNameIsTakenLiterally) {
  project_.StartPage = "*.htm";
  for (const char* name : {"*.htm", "other.htm", "x.htm"}) MakeFile(InExhibit(name), "x");
  Purge(Exhibit(), true);
  EXPECT_FALSE(Exists(InExhibit("*.htm")));
  EXPECT_TRUE(Exists(InExhibit("other.htm")));
  EXPECT_TRUE(Exists(InExhibit("x.htm")));
}

TEST_F(PurgerTest, SettingOffOrUnreadableTouchesNothing) {
  SetPurgeSetting(false);
  MakeFile(InExhibit("gss~styles.css"), "x");
  Purge(Exhibit(), true);
  EXPECT_TRUE(Exists(InExhibit("gss~styles.css")));

  SetPurgeSetting(true);
  // A settings file held open by another user of the settings is unreadable.
  CConfig holder;
  ASSERT_TRUE(holder.IsOpen());
  EXPECT_FALSE(TPurger(&project_).IsEnabled());
  Purge(Exhibit(), true);
  EXPECT_TRUE(Exists(InExhibit("gss~styles.css")));
}

TEST_F(PurgerTest, WorksOnlyInsideAnAbsoluteExistingExhibitFolder) {
  MakeFile(Path("outside/gss~styles.css"), "x");
  MakeFile(InExhibit("sub/gss~styles.css"), "x");
  ASSERT_EQ(symlink(Path("outside").c_str(), InExhibit("linked").c_str()), 0);
  struct Case {
    std::string exhibitFolder;
    std::string purged;
  };
  const Case kCases[] = {
      {Path("exhibit"), Path("outside")},                // another folder
      {Path("exhibit"), Path("exhibit2")},               // a name that only begins alike
      {Path("exhibit"), InExhibit("linked")},              // a link inside the exhibit
      {Path("exhibit"), InExhibit("sub/../../outside")},   // climbing out
      {Path("exhibit"), "outside"},                      // relative
      {"exhibit", "exhibit"},                            // relative exhibit folder
      {Path("missing"), Path("missing")},                // no such folder
      {"", Path("outside")},
  };
  std::filesystem::path oldCurrent = std::filesystem::current_path();
  std::filesystem::current_path(root_);
  for (const Case& c : kCases) {
    MakeFile(Path("exhibit2/gss~styles.css"), "x");
    project_.ExhibitFolder = c.exhibitFolder;
    project_.Recurse = true;
    Purge(c.purged, true);
    EXPECT_TRUE(Exists(Path("outside/gss~styles.css"))) << c.purged;
    EXPECT_TRUE(Exists(Path("exhibit2/gss~styles.css"))) << c.purged;
    EXPECT_TRUE(Exists(InExhibit("sub/gss~styles.css"))) << c.purged;
  }
  std::filesystem::current_path(oldCurrent);
  // A folder below the exhibit folder is purged; a trailing '/' on either
  // side does not matter.
  project_.ExhibitFolder = Path("exhibit/");
  Purge(InExhibit("sub/"), false);
  EXPECT_FALSE(Exists(InExhibit("sub/gss~styles.css")));
  // With forced lower case the build wrote the folder lower-cased below the
  // exhibit folder; the exhibit folder itself keeps the user's case.
  project_.ForceLowerCase = true;
  MakeFile(InExhibit("sub/gss~styles.css"), "x");
  Purge(InExhibit("Sub"), false);
  EXPECT_FALSE(Exists(InExhibit("sub/gss~styles.css")));
  // The originals folder goes to the trash by the path the purge opened,
  // never by a differently-cased folder of the user's.
  std::filesystem::create_directories(InExhibit("sub/g~original_images"));
  std::filesystem::create_directories(InExhibit("Sub/g~original_images"));
  Purge(InExhibit("Sub"), true);
  EXPECT_FALSE(Exists(InExhibit("sub/g~original_images")));
  EXPECT_TRUE(Exists(InExhibit("Sub/g~original_images")));
  project_.ExhibitFolder = Path("EXHIBIT");
  MakeFile(InExhibit("sub/gss~styles.css"), "x");
  Purge(Path("EXHIBIT/sub"), false);
  EXPECT_TRUE(Exists(InExhibit("sub/gss~styles.css")));
}

}  // namespace
}  // namespace glx
