// cmake --install into a scratch prefix, then the installed programs run
// from there: the freedesktop layout with its desktop entry and icon, the
// FTP library, the headless driver building with the installed data, and
// the window on a virtual display finding its message file, help, template
// and library. Nothing of the build tree's program folder is used.

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <QImage>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "PrivateHome.h"
#include "ProgramProcess.h"
#include "support/FileBytes.h"
#include "support/RunShell.h"
#include "support/ScratchFolder.h"
#include "support/TestPictures.h"

namespace glx {
namespace {

namespace fs = std::filesystem;
using test::RunShell;
using Outcome = test::ShellOutcome;
using test::WaitFor;

// The names quoted come from the build and from mkdtemp: no quotes in them.
std::string Quoted(const std::string& text) { return "'" + text + "'"; }

std::set<std::string> Names(const std::string& folder) {
  std::set<std::string> names;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folder, error)) names.insert(entry.path().filename().string());
  return names;
}

// The value of a key of the desktop entry's one group.
std::string EntryValue(const std::string& entry, const std::string& key) {
  const size_t start = entry.find("\n" + key + "=");
  if (start == std::string::npos) return {};
  const size_t value = start + key.size() + 2;
  return entry.substr(value, entry.find('\n', value) - value);
}

class InstallTest : public ::testing::Test {
 protected:
  // One install for every test of the suite.
  static void SetUpTestSuite() {
    prefix_ = std::make_unique<test::ScratchFolder>("glx-prefix");
    install_ = RunShell(Quoted(GLX_CMAKE) + " --install " + Quoted(GLX_BUILD_DIR) + " --prefix " +
                        Quoted(prefix_->path()));
  }
  static void TearDownTestSuite() { prefix_.reset(); }
  void SetUp() override { ASSERT_EQ(install_.status, 0) << install_.output; }

  static std::string Bin(const std::string& name) { return prefix_->Path(GLX_INSTALL_BINDIR "/" + name); }
  static std::string Lib(const std::string& name) { return prefix_->Path(GLX_INSTALL_LIBDIR "/" + name); }
  static std::string Share(const std::string& name) { return prefix_->Path(GLX_INSTALL_DATADIR "/" + name); }
  static std::string Data(const std::string& name) { return Share("glimmerax/" + name); }

  static inline std::unique_ptr<test::ScratchFolder> prefix_;
  static inline Outcome install_;
};

constexpr int kIconSizes[] = {48, 128, 256};

TEST_F(InstallTest, EveryFileLiesInItsPlace) {
  // The two programs and nothing else of the build (tests, tools, the
  // native disc launcher) on the user's path.
  EXPECT_EQ(Names(Bin("")), (std::set<std::string>{"glimmerax", "glimmerax-build"}));
  for (const char* program : {"glimmerax", "glimmerax-build"})
    EXPECT_EQ(access(Bin(program).c_str(), X_OK), 0) << program;

  std::set<std::string> data{"FtpTextExt.txt", "Glimmerax_License.htm", "_g~counter.pl", "help", "messages.cst",
                             "templates"};
#ifdef GLX_WINDOWS_LAUNCHER
  data.insert("Discstart.exe");
#endif
  EXPECT_EQ(Names(Data("")), data);
  EXPECT_EQ(Names(Data("templates")), std::set<std::string>{"_DEFAULT.gpf"});
  EXPECT_EQ(Names(Data("help")), Names(GLX_SOURCE_DIR "/resources/help"));

  // The library the window loads by its path, with the entry it looks up.
  void* library = dlopen(Lib("libferrylink.so").c_str(), RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(library, nullptr) << dlerror();
  EXPECT_NE(dlsym(library, "_ShowFtpDialog"), nullptr);
}

TEST_F(InstallTest, TheDesktopEntryStartsTheInstalledProgramWithItsIcon) {
  const std::string path = Share("applications/glimmerax.desktop");
  const std::string entry = test::ReadFileBytes(path);
  ASSERT_FALSE(entry.empty()) << path;
  if (*GLX_DESKTOP_FILE_VALIDATE) {
    const Outcome validated = RunShell(Quoted(GLX_DESKTOP_FILE_VALIDATE) + " " + Quoted(path));
    EXPECT_EQ(validated.status, 0) << validated.output;
    EXPECT_EQ(validated.output, "");
  }
  const std::string exec = EntryValue(entry, "Exec");
  EXPECT_EQ(access(Bin(exec.substr(0, exec.find(' '))).c_str(), X_OK), 0) << exec;
  const std::string icon = EntryValue(entry, "Icon");
  for (int size : kIconSizes) {
    const std::string file = Share("icons/hicolor/" + std::to_string(size) + "x" + std::to_string(size) +
                                   "/apps/" + icon + ".png");
    EXPECT_EQ(QImage(QString::fromStdString(file)).size(), QSize(size, size)) << file;
  }
}

TEST_F(InstallTest, TheInstalledDriverBuildsWithTheInstalledData) {
  test::PrivateHome home;
  ASSERT_TRUE(test::WriteTestPicture(home.Path("photos/one.jpg"), 320, 240, false));
  fs::create_directories(home.Path("exhibit"));
  const std::string driver = Quoted(Bin("glimmerax-build")) + " --source " + Quoted(home.Path("photos"));
  // The hit counter and the disc files copy the counter script and the
  // disc launcher out of the data folder.
  std::string extras = " --set ShowHitCount=1";
#ifdef GLX_WINDOWS_LAUNCHER
  extras += " --set GenerateDiscFiles=1";
#endif
  const Outcome built = RunShell(driver + " --exhibit " + Quoted(home.Path("exhibit")) + extras);
  EXPECT_EQ(built.status, 0) << built.output;
  EXPECT_EQ(built.output.find("Glimmerax:"), std::string::npos) << "no box: " << built.output;
  EXPECT_TRUE(fs::is_regular_file(home.Path("exhibit/exhibit.htm")));
  EXPECT_EQ(test::ReadFileBytes(home.Path("exhibit/g~hit_count/_g~counter.pl")),
            test::ReadFileBytes(Data("_g~counter.pl")));
#ifdef GLX_WINDOWS_LAUNCHER
  EXPECT_EQ(test::ReadFileBytes(home.Path("exhibit/Discstart.exe")), test::ReadFileBytes(Data("Discstart.exe")));
#endif
  // A fresh home is given the installed default template.
  EXPECT_EQ(test::ReadFileBytes(home.Path("config/Glimmerax/templates/_DEFAULT.gpf")),
            test::ReadFileBytes(Data("templates/_DEFAULT.gpf")));

  // The refusal's text comes from the installed message file.
  const Outcome refused = RunShell(driver + " --exhibit /");
  EXPECT_EQ(refused.status, 1) << refused.output;
  EXPECT_NE(refused.output.find("The exhibit folder cannot be a drive root or a system folder:\n/\n"),
            std::string::npos)
      << refused.output;
}

TEST_F(InstallTest, TheInstalledWindowStartsWithItsFilesAndLoadsItsLibrary) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display: run under xvfb-run";
  test::PrivateHome home;
  const std::string state = home.Path("home/state");
  const std::string runtime = home.Path("runtime/Glimmerax");
  // No desktop keyring to wait for.
  test::Process window(Bin("glimmerax"), {}, {"GLX_TEST_STATE=" + state, "DBUS_SESSION_BUS_ADDRESS"});
  ASSERT_TRUE(WaitFor([&] { return test::ReadFileBytes(state).find("loop\n") != std::string::npos; },
                      "the line \"loop\" in " + state)) << test::ReadFileBytes(state);
  // The first activation seeds the user's default template.
  const std::string userTemplate = home.Path("config/Glimmerax/templates/_DEFAULT.gpf");
  EXPECT_TRUE(WaitFor([&] { return fs::exists(userTemplate); }, "the user's template")) << userTemplate;

  // Transfer Files opens the installed library's dialog, which seeds the
  // user's transfer-mode list from the installed one.
  EXPECT_EQ(test::RequestInstance(runtime, "click mnuUpload"), "ok");
  const std::string userModes = home.Path("config/Glimmerax/FtpTextExt.txt");
  EXPECT_TRUE(WaitFor([&] { return fs::exists(userModes); }, "the user's transfer modes")) << userModes;
  EXPECT_EQ(test::RequestInstance(runtime, "click btnClose"), "ok");

  EXPECT_EQ(test::RequestInstance(runtime, "quit"), "ok");
  EXPECT_EQ(window.Wait(), 0);
  // No box: the message file, the help index and the template were found.
  const std::string states = test::ReadFileBytes(state);
  EXPECT_EQ(states.find("box"), std::string::npos) << states;
  EXPECT_NE(states.find("ended\n"), std::string::npos) << states;
  EXPECT_EQ(test::ReadFileBytes(userTemplate), test::ReadFileBytes(Data("templates/_DEFAULT.gpf")));
  EXPECT_EQ(test::ReadFileBytes(userModes), test::ReadFileBytes(Data("FtpTextExt.txt")));
}

}  // namespace
}  // namespace glx
