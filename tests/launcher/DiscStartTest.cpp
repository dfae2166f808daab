#include "launcher/DiscStart.h"

#include "ChildProcess.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/FileBytes.h"
#include "support/ScratchFolder.h"

namespace glx {
namespace {

namespace fs = std::filesystem;

TEST(CommandLineText, JoinsTheArgumentsAfterTheProgramName) {
  struct Case { std::vector<const char*> argv; const char* expected; };
  const Case cases[] = {
      {{"discstart"}, ""},
      {{"discstart", "exhibit.htm"}, "exhibit.htm"},
      {{"discstart", "my", "exhibit.htm"}, "my exhibit.htm"},
      {{"discstart", "my exhibit.htm"}, "my exhibit.htm"},
      {{"discstart", "/media/cdrom/a b/exhibit.htm"}, "/media/cdrom/a b/exhibit.htm"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CommandLineText(static_cast<int>(c.argv.size()), c.argv.data()), c.expected);
}

// A folder with a stand-in opener named xdg-open that writes its folder,
// its argument count and its first argument into "got".
class FakeOpener : public ::testing::Test {
 protected:
  void SetUp() override {
    opener_ = dir_ / "xdg-open";
    std::ofstream script(opener_);
    script << "#!/bin/sh\n"
           << "{ pwd -P; echo \"$#\"; printf '%s' \"$1\"; } > '" << (dir_ / "got.tmp").string() << "'\n"
           << "mv '" << (dir_ / "got.tmp").string() << "' '" << Got().string() << "'\n";
    script.close();
    fs::permissions(opener_, fs::perms::owner_all);
  }

  fs::path Got() const { return dir_ / "got"; }
  std::string ReadGot() const {
    return glx::test::ReadFileBytes(Got());
  }

  glx::test::ScratchFolder scratch_{"glx-discstart"};
  const fs::path dir_ = scratch_.path();
  fs::path opener_;
};

TEST_F(FakeOpener, HandsTheCommandLineOverAsOneUnchangedArgument) {
  const std::string pwned = (dir_ / "pwned").string();
  const std::string targets[] = {
      "/media/cd rom/my exhibit.htm",
      "it's \"quoted\".htm",
      "a;b.htm & c | d > e",
      "$(touch " + pwned + ").htm",
      "`touch " + pwned + "`.htm",
      "*.htm ~ $HOME \\n",
  };
  for (const std::string& target : targets) {
    fs::remove(Got());
    pid_t pid = OpenCommandLine(target, opener_.c_str());
    ASSERT_GT(pid, 0) << target;
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_EQ(ReadGot(), fs::canonical(fs::current_path()).string() + "\n1\n" + target);
  }
  EXPECT_FALSE(fs::exists(pwned));
}

TEST_F(FakeOpener, StartsNothingForAnEmptyCommandLine) {
  EXPECT_EQ(OpenCommandLine("", opener_.c_str()), 0);
  EXPECT_EQ(OpenCommandLine("exhibit.htm", (dir_ / "no-such-opener").c_str()), -1);
}

TEST_F(FakeOpener, ProgramOpensItsCommandLineFromItsFolderAndEndsWithZero) {
  const std::string program = GLX_PROGRAM_DIR "/discstart";
  const fs::path disc = dir_ / "disc root";
  fs::create_directory(disc);
  const std::string path = dir_.string() + ":/usr/bin:/bin";

  // The opener inherits the output pipe, so the run ends only after it has.
  test::ChildResult run = test::RunChild({program, "my", "exhibit.htm"}, disc.string(), path);
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(ReadGot(), fs::canonical(disc).string() + "\n1\nmy exhibit.htm");

  fs::remove(Got());
  EXPECT_EQ(test::RunChild({program}, disc.string(), path).exitCode, 0);
  EXPECT_EQ(test::RunChild({program, "exhibit.htm"}, disc.string(), "/nonexistent").exitCode, 0);
  EXPECT_FALSE(fs::exists(Got()));
}

}  // namespace
}  // namespace glx
