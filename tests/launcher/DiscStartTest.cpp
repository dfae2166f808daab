/*
 * Tests the disc launcher's parts and the built program. CommandLineText joins argv after the
 * program name with spaces. PageToOpen puts a folder before a relative page and leaves absolute or
 * empty pages alone. OpenCommandLine starts an opener with the text as one argument. The
 * FakeOpener fixture writes a shell script named xdg-open that records its physical folder,
 * argument count and first argument, so each test can compare what the opener received.
 */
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
  // "my","exhibit.htm" and "my exhibit.htm" give the same text, so the borders between arguments
  // are lost.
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

TEST(PageToOpen, TakesARelativePageFromTheGivenFolder) {
  struct Case { const char* commandLine; const char* folder; const char* expected; };
  // The folder is put in front as given, with no normalising ("../up.htm" stays below
  // "/media/cd/"), and an empty folder becomes "./", so a page starting with a dash no longer
  // starts with one.
  const Case cases[] = {
      {"exhibit.htm", "/media/cd/", "/media/cd/exhibit.htm"},
      {"my exhibit.htm", "/media/cd/", "/media/cd/my exhibit.htm"},
      {"../up.htm", "/media/cd/", "/media/cd/../up.htm"},
      {"-x.htm", "/media/cd/", "/media/cd/-x.htm"},
      {"/srv/exhibit.htm", "/media/cd/", "/srv/exhibit.htm"},
      {"exhibit.htm", "", "./exhibit.htm"},
      {"--help", "", "./--help"},
      {"/srv/exhibit.htm", "", "/srv/exhibit.htm"},
      {"", "/media/cd/", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(PageToOpen(c.commandLine, c.folder), c.expected) << c.commandLine;
}

// A folder with a stand-in opener named xdg-open that writes its folder,
// its argument count and its first argument into "got".
class FakeOpener : public ::testing::Test {
 protected:
  void SetUp() override {
    opener_ = dir_ / "xdg-open";
    std::ofstream script(opener_);
    // The record goes to got.tmp and is then renamed to got, so a reader never finds got half
    // written; pwd -P prints the physical folder, which is why the expected text uses canonical
    // paths.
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
  // These targets hold quoting, separators, redirections, substitutions and globs: if any passed
  // through a shell, "pwned" would appear or the opener would see more or fewer than one argument.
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
    // Expected record: the test's own current folder, then "1", then the target byte for byte.
    EXPECT_EQ(ReadGot(), fs::canonical(fs::current_path()).string() + "\n1\n" + target);
  }
  EXPECT_FALSE(fs::exists(pwned));
}

TEST_F(FakeOpener, StartsNothingForAnEmptyCommandLine) {
  // An empty command line starts nothing and returns 0; an opener that cannot be started returns
  // -1.
  EXPECT_EQ(OpenCommandLine("", opener_.c_str()), 0);
  EXPECT_EQ(OpenCommandLine("exhibit.htm", (dir_ / "no-such-opener").c_str()), -1);
}

// The launcher lies in the disc's root beside the pages and may be started
// from anywhere: a relative page is opened from its folder, an absolute one
// as it stands, and a page named like an option stays a page. --help
// shows the launcher's own use and opens nothing. It always ends with 0.
TEST_F(FakeOpener, ProgramOpensARelativePageFromItsOwnFolderAndEndsWithZero) {
  const fs::path disc = dir_ / "disc root";
  const fs::path elsewhere = dir_ / "elsewhere";
  fs::create_directory(disc);
  fs::create_directory(elsewhere);
  const std::string program = (disc / "discstart").string();
  // The launcher is copied into a folder with a space in its name and run from another folder, so
  // pages must be found beside the launcher rather than in the working folder.
  fs::copy_file(GLX_PROGRAM_DIR "/discstart", program);
  const std::string root = fs::canonical(disc).string() + "/";
  // The scratch folder comes first on PATH, so the fake xdg-open is found before any system one.
  const std::string path = dir_.string() + ":/usr/bin:/bin";
  const struct {
    std::vector<std::string> args;
    std::string opened;
  } cases[] = {
      {{"my", "exhibit.htm"}, root + "my exhibit.htm"},
      {{"sub/page.htm"}, root + "sub/page.htm"},
      {{"/media/cd rom/exhibit.htm"}, "/media/cd rom/exhibit.htm"},
      {{"-x.htm"}, root + "-x.htm"},
      {{"--version"}, root + "--version"},
  };
  for (const auto& c : cases) {
    fs::remove(Got());
    std::vector<std::string> args = {program};
    args.insert(args.end(), c.args.begin(), c.args.end());
    // The opener inherits the output pipe, so the run ends only after it has.
    test::ChildResult run = test::RunChild(args, elsewhere.string(), path);
    EXPECT_EQ(run.exitCode, 0) << c.opened;
    EXPECT_EQ(ReadGot(), fs::canonical(elsewhere).string() + "\n1\n" + c.opened);
  }

  fs::remove(Got());
  test::ChildResult help = test::RunChild({program, "--help"}, elsewhere.string(), path);
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_TRUE(help.output.starts_with("Usage: discstart PAGE\n")) << help.output;
  // With no page, and with an opener missing from PATH, the program still ends with 0, and got
  // stays absent after the removal above, so --help opened nothing either.
  EXPECT_EQ(test::RunChild({program}, elsewhere.string(), path).exitCode, 0);
  EXPECT_EQ(test::RunChild({program, "exhibit.htm"}, elsewhere.string(), "/nonexistent").exitCode, 0);
  EXPECT_FALSE(fs::exists(Got()));
}

}  // namespace
}  // namespace glx
