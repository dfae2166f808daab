/*
 * Tests how user folders are found from the environment and the user-dirs file. The fixture points
 * HOME at a scratch folder and unsets the XDG config, cache and runtime variables. Each variable
 * is restored when its ScopedEnv is destroyed, so every test starts from a known environment, and
 * tests that need a variable set again use a nested ScopedEnv. Temporary folders are checked for
 * owner-only permissions and for refusing links and folders that belong to another user.
 */
#include "model/system/files/UserFolders.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "SystemFixture.h"

namespace glx {
namespace {

class UserFoldersTest : public test::SystemFixture {
 protected:
  UserFoldersTest()
      : home_("HOME", Path("home")),
        config_("XDG_CONFIG_HOME", ""),
        cache_("XDG_CACHE_HOME", ""),
        runtime_("XDG_RUNTIME_DIR", "") {
    // HOME must exist for the lookups that fall back to it.
    MakeFolder("home");
  }
  test::ScopedEnv home_, config_, cache_, runtime_;
};

TEST_F(UserFoldersTest, ShellFoldersFollowUserDirs) {
  MakeFile("home/.config/user-dirs.dirs",
           "# written by xdg-user-dirs-update\n"
           "XDG_DOCUMENTS_DIR=\"$HOME/My \\\"Docs\\\"\"\n"
           "XDG_PICTURES_DIR=\"/srv/pictures/\"\n"
           "XDG_MUSIC_DIR=relative/not/allowed\n");
  // $HOME is expanded and escaped quotes are unescaped. A trailing slash is dropped, and an
  // unquoted relative entry is ignored, so the home folder is used instead.
  EXPECT_EQ(GetMyDocumentsFolder(), Path("home/My \"Docs\""));
  EXPECT_EQ(GetMyPicturesFolder(), "/srv/pictures");
  EXPECT_EQ(GetMyMusicFolder(), Path("home"));  // a malformed entry counts as none
  EXPECT_EQ(GetShellFolder("AppData"), Path("home/.config"));
  // A shell folder name with no counterpart gives an empty string.
  EXPECT_EQ(GetShellFolder("Start Menu"), "");
  EXPECT_EQ(GetAppDataSubFolder("Glimmerax"), Path("home/.config/Glimmerax"));
  // The flag chooses whether a trailing slash is added.
  EXPECT_EQ(GetAppDataFolder(true), Path("home/.config/Glimmerax/"));
  EXPECT_EQ(GetAppDataFolder(false), Path("home/.config/Glimmerax"));
}

TEST_F(UserFoldersTest, ConfigHomeAndItsUserDirsComeFromTheEnvironment) {
  test::ScopedEnv config("XDG_CONFIG_HOME", Path("conf"));
  MakeFile("conf/user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n");
  // XDG_CONFIG_HOME moves both AppData and the place where the user-dirs file is read.
  EXPECT_EQ(GetShellFolder("AppData"), Path("conf"));
  EXPECT_EQ(GetMyPicturesFolder(), Path("home/Bilder"));
  EXPECT_EQ(GetMyDocumentsFolder(), Path("home"));  // no entry: the home folder
}

TEST_F(UserFoldersTest, TempWorkFolderIsPrivate) {
  test::ScopedEnv runtime("XDG_RUNTIME_DIR", MakeFolder("run"));
  std::string folder = GetTempWorkFolder();
  EXPECT_EQ(folder, Path("run/Glimmerax"));
  struct stat info {};
  ASSERT_EQ(lstat(folder.c_str(), &info), 0);
  EXPECT_TRUE(S_ISDIR(info.st_mode));
  // The folder is created under XDG_RUNTIME_DIR with access for the owner only.
  EXPECT_EQ(info.st_mode & 0777, 0700u);

  chmod(folder.c_str(), 0777);  // opened to others: closed again
  EXPECT_EQ(GetTempWorkFolder(), folder);
  ASSERT_EQ(lstat(folder.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  EXPECT_TRUE(host_.Boxes().empty());
}

TEST_F(UserFoldersTest, TempFolderFallsBackToTheCacheHome) {
  // With XDG_CACHE_HOME unset, temporary folders go under $HOME/.cache; setting the variable moves
  // them.
  EXPECT_EQ(GetTempSubFolder("Glimmerax"), Path("home/.cache/Glimmerax"));
  test::ScopedEnv cache("XDG_CACHE_HOME", Path("cache"));
  EXPECT_EQ(GetTempSubFolder("Glimmerax"), Path("cache/Glimmerax"));
}

TEST_F(UserFoldersTest, TempFolderRefusesALinkOrAForeignFolder) {
  test::ScopedEnv runtime("XDG_RUNTIME_DIR", MakeFolder("run"));
  std::string elsewhere = MakeFolder("elsewhere");
  ASSERT_EQ(symlink(elsewhere.c_str(), Path("run/Glimmerax").c_str()), 0);
  // A link in place of the folder is refused with an empty result and one error box.
  EXPECT_EQ(GetTempWorkFolder(), "");
  ASSERT_EQ(host_.Boxes().size(), 1u);
  EXPECT_EQ(host_.Boxes()[0].caption, "System Error");

  if (geteuid() != 0) GTEST_SKIP() << "handing a folder to another user needs root";
  std::string foreign = MakeFolder("run/Foreign");
  // Once its owner is changed to another user id, the folder is refused too, with one more box.
  ASSERT_EQ(chown(foreign.c_str(), 4242, 4242), 0);
  EXPECT_EQ(GetTempSubFolder("Foreign"), "");
  EXPECT_EQ(host_.Boxes().size(), 2u);
}

}  // namespace
}  // namespace glx
