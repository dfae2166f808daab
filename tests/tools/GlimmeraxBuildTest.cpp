// Runs the headless build driver program on a copy of the example photos.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

struct Outcome {
  int status;
  std::string output;  // standard output and standard error
};

class GlimmeraxBuildTest : public ::testing::Test {
 protected:
  GlimmeraxBuildTest() {
    std::string pattern = fs::temp_directory_path() / "glx-driver-XXXXXX";
    root_ = mkdtemp(pattern.data());
    fs::copy(GLX_SOURCE_DIR "/examples/photos", root_ + "/Photos", fs::copy_options::recursive);
    fs::create_directories(root_ + "/Exhibit");
    std::ofstream(root_ + "/junk.gpf") << "not a project";
  }
  ~GlimmeraxBuildTest() override { fs::remove_all(root_); }

  // args are put in single quotes: keep quotes out of them.
  Outcome Run(const std::string& args) const {
    const std::string command = "cd '" + root_ + "' && '" GLX_PROGRAM_DIR "/glimmerax-build' " + args + " 2>&1";
    Outcome outcome{-1, {}};
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return outcome;
    char buffer[4096];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) outcome.output.append(buffer, n);
    const int status = pclose(pipe);
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return outcome;
  }

  std::string root_;
};

TEST_F(GlimmeraxBuildTest, ReportsCountsAndExitsByOutcome) {
  struct Case {
    std::string args;
    int status;
    std::string output;
  };
  const Case cases[] = {
      // The navigation bar of the default exhibit type is built; a
      // folder-index build over contact sheets builds the leaf, then writes
      // the index page.
      {"--source Photos --exhibit Exhibit", 0, "Gathering Data ...\n"},
      {"--source Photos --exhibit Exhibit --set Recurse=1 --set 'PageTitle=A Walk' --set "
       "ExhibitType=4 --html-only --set LinkOriginalImage=true",
       0,
       "Making Image Page ...\nMaking Style Sheet ...\nMaking Recursion Page: \nMaking Style Sheet ...\n"
       "Done\nImages: 6  Folders: 2  Excluded: 0  Steps: 14\n"},
      {"--source Photos --exhibit Missing", 1,
       "Glimmerax: The exhibit folder does not exist:\n" + root_ + "/Missing\n"},
      {"--source Nowhere --exhibit Exhibit", 1,
       "glimmerax-build: the source folder does not exist: " + root_ + "/Nowhere\n"},
      {"--source Photos --exhibit Exhibit --set ThumbnailSize=big", 2,
       "glimmerax-build: cannot set ThumbnailSize to \"big\"\n"},
      {"--exhibit Exhibit", 2, "glimmerax-build: --source is missing\n"},
      {"--source Photos --exhibit Exhibit --project junk.gpf", 1,
       "glimmerax-build: the project cannot be opened: junk.gpf\n"},
      // A missing project file starts a new project, which the build does
      // not save as a file.
      {"--source Photos --exhibit Exhibit --project New.gpf", 0, "Start page: "},
      // The start page takes the page extension, as accepted properties do,
      // so the page written and the links to it agree.
      {"--source Photos --exhibit Exhibit --set HtmlExtension=1", 0,
       "Start page: " + root_ + "/Exhibit/exhibit.html\n"},
  };
  for (const Case& c : cases) {
    const Outcome outcome = Run(c.args);
    EXPECT_EQ(outcome.status, c.status) << c.args;
    EXPECT_NE(outcome.output.find(c.output), std::string::npos) << c.args << "\n" << outcome.output;
  }
  EXPECT_FALSE(fs::exists(root_ + "/New.gpf"));
}

}  // namespace
