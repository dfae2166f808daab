// The real glimmerax under a display (xvfb-run): start, single instance,
// a project named on the command line, closing, and the starts that stop.
// The program reports what a test waits for into the state file named by
// GLX_TEST_STATE and answers its message boxes there (TestProbe.h).

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "PrivateHome.h"
#include "ProgramProcess.h"
#include "generator/engine/BuildDriver.h"
#include "model/project/Project.h"
#include "model/settings/Config.h"
#include "support/FileBytes.h"
#include "support/RecordingMessageHost.h"
#include "support/TestPictures.h"

namespace glx {
namespace {

using test::Process;
using test::WaitFor;

class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display: run under xvfb-run";
  }

  std::string State(const char* name) const { return home_.Path(std::string("home/") + name); }
  ::testing::AssertionResult WaitForLine(const std::string& stateFile, const std::string& line) const {
    return WaitFor([&] { return test::ReadFileBytes(stateFile).find(line + "\n") != std::string::npos; },
                   "the line \"" + line + "\" in " + stateFile);
  }
  std::string RuntimeFolder() const { return home_.Path("runtime/Glimmerax"); }

  // A whole-folder project over home/photos with an exhibit folder, saved
  // as path; the start page a build of it writes.
  std::string SaveProject(const std::string& path) const {
    CProject made;
    EXPECT_TRUE(test::SavePhotoProject(made, home_, path));
    return TBuildDriver::StartPagePath(made);
  }

  // Sends one request line to the running instance; its answer.
  std::string Request(const std::string& line) const { return test::RequestInstance(RuntimeFolder(), line); }

  const std::string program_ = GLX_PROGRAM_DIR "/glimmerax";
  test::PrivateHome home_;
};

TEST_F(ProgramTest, SecondStartRaisesTheFirstWhichOpensAndCloses) {
  const std::string project = home_.Path("home/Our Trip.gpf");
  const std::string photos = home_.Path("photos");
  std::filesystem::create_directories(photos + "/.hidden");
  std::filesystem::create_directory_symlink(photos, photos + "/loop");
  for (const char* name : {"/a.jpg", "/B.JPG", "/.c.jpg"}) std::ofstream(photos + name) << "x";
  SaveProject(project);
  // What dead programs left: the first start removes what nobody holds (a
  // build driver's open working copy is locked).
  std::filesystem::create_directories(RuntimeFolder());
  std::filesystem::permissions(RuntimeFolder(), std::filesystem::perms::owner_all);
  const std::string dead = RuntimeFolder() + "/GlxProj5.tmp";
  const std::string held = RuntimeFolder() + "/GlxProj6.tmp";
  const std::string compaction = home_.Path("config/Glimmerax/KDFa1B2c3");
  for (const std::string& path : {dead, held, compaction}) home_.Write(path.substr(home_.Path("").size()), "x");
  const int holder = open(held.c_str(), O_RDWR);
  ASSERT_EQ(flock(holder, LOCK_EX | LOCK_NB), 0);
  const std::string first = State("first");
  Process main(program_, {"\"" + project + "\""}, {"GLX_TEST_STATE=" + first});
  ASSERT_TRUE(WaitForLine(first, "loop")) << test::ReadFileBytes(first);
  EXPECT_FALSE(std::filesystem::exists(dead));
  EXPECT_FALSE(std::filesystem::exists(compaction));
  EXPECT_TRUE(std::filesystem::exists(held));
  close(holder);
  ASSERT_TRUE(WaitForLine(first, "caption Glimmerax - Our Trip.gpf")) << test::ReadFileBytes(first);
  // The tree of the photos folder: the folder, then its two visible images.
  ASSERT_TRUE(WaitForLine(first, "tree photos|a.jpg|B.JPG")) << test::ReadFileBytes(first);

  // A start that hands over cleans nothing: the first one's files are in use.
  const std::string second = State("second");
  Process again(program_, {}, {"GLX_TEST_STATE=" + second});
  EXPECT_EQ(again.Wait(), 0);
  EXPECT_TRUE(WaitForLine(first, "raised")) << test::ReadFileBytes(first);
  EXPECT_EQ(test::ReadFileBytes(second), "ended\n");  // no window, no box
  EXPECT_TRUE(std::filesystem::exists(held));

  EXPECT_EQ(Request("quit"), "ok");
  EXPECT_EQ(main.Wait(), 0);
  EXPECT_TRUE(WaitForLine(first, "ended"));
  EXPECT_EQ(test::ReadFileBytes(first).find("box"), std::string::npos) << test::ReadFileBytes(first);
  test::RecordingMessageHost boxes;
  EXPECT_EQ(CConfig().GetRecentProject(0), project);
}

TEST_F(ProgramTest, SecondStartLeavesAStoppedFirstItsWindowWithoutAnOrphanBox) {
  const std::string first = State("first");
  Process main(program_, {}, {"GLX_TEST_STATE=" + first});
  ASSERT_TRUE(WaitForLine(first, "loop")) << test::ReadFileBytes(first);
  // Stopped, the first stands for one whose event loop is stuck in a long
  // operation: alive, with unsaved edits, but not answering.
  ASSERT_EQ(kill(main.Pid(), SIGSTOP), 0);
  const std::string second = State("second");
  Process again(program_, {}, {"GLX_TEST_STATE=" + second});
  const int status = again.Wait();
  kill(main.Pid(), SIGCONT);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(test::ReadFileBytes(second), "ended\n");  // no window, no box
  // The request waited in the socket for the first to read it.
  EXPECT_TRUE(WaitForLine(first, "raised")) << test::ReadFileBytes(first);
  EXPECT_EQ(Request("quit"), "ok");
  EXPECT_EQ(main.Wait(), 0);
}

TEST_F(ProgramTest, HtmlOnlyFromTheMenuWritesTheStartPage) {
  const std::string project = home_.Path("home/Photos.gpf");
  for (const char* name : {"/one.jpg", "/two.jpg"})
    ASSERT_TRUE(test::WriteTestPicture(home_.Path("photos") + name, 320, 240, false));
  const std::string startPage = SaveProject(project);
  const std::string state = State("build");
  Process main(program_, {"\"" + project + "\""}, {"GLX_TEST_STATE=" + state});
  ASSERT_TRUE(WaitForLine(state, "tree photos|one.jpg|two.jpg")) << test::ReadFileBytes(state);
  EXPECT_EQ(Request("click mnuBuildHTMLOnly"), "ok");
  ASSERT_TRUE(WaitForLine(state, "built")) << test::ReadFileBytes(state);
  EXPECT_TRUE(std::filesystem::exists(startPage)) << startPage;
  EXPECT_EQ(Request("click btnOkCancel"), "ok");  // the progress dialog's OK
  EXPECT_EQ(Request("quit"), "ok");
  EXPECT_EQ(main.Wait(), 0);
  EXPECT_EQ(test::ReadFileBytes(state).find("box"), std::string::npos) << test::ReadFileBytes(state);
}

TEST_F(ProgramTest, MissingMessageFileStopsBeforeTheEventLoop) {
  // The program alone in a folder of its own: no message file beside it.
  const std::string folder = home_.Path("bare");
  std::filesystem::create_directories(folder);
  std::filesystem::copy_file(program_, folder + "/glimmerax");
  const std::string state = State("bare");
  Process bare(folder + "/glimmerax", {}, {"GLX_TEST_STATE=" + state});
  EXPECT_EQ(bare.Wait(), 0);
  EXPECT_EQ(test::ReadFileBytes(state),
            "box 16 Failure opening the message file              \\nGlimmerax could not start.\n"
            "ended\n");
}

TEST_F(ProgramTest, LockHeldWithNothingListeningIsAnOrphan) {
  std::filesystem::create_directories(RuntimeFolder());
  std::filesystem::permissions(RuntimeFolder(), std::filesystem::perms::owner_all);
  const int lock = open((RuntimeFolder() + "/instance.lock").c_str(), O_RDWR | O_CREAT, 0600);
  ASSERT_EQ(flock(lock, LOCK_EX | LOCK_NB), 0);
  const std::string state = State("orphan");
  Process late(program_, {}, {"GLX_TEST_STATE=" + state});
  EXPECT_EQ(late.Wait(), 0);
  close(lock);
  EXPECT_EQ(test::ReadFileBytes(state),
            "box 16 An orphaned instance of Glimmerax is running in the background.\\n"
            "Open the Processes tab in Task Manager and end the Glimmerax process.\n"
            "ended\n");
}

}  // namespace
}  // namespace glx
