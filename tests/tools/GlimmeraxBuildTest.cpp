// Runs the headless build driver program on a copy of the example photos.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "HeadlessWindow.h"
#include "model/project/Project.h"
#include "model/project/ProjectPaths.h"
#include "model/project/tree/NodeTree.h"
#include "model/project/tree/ProjectTree.h"
#include "model/settings/Config.h"
#include "support/FileBytes.h"
#include "support/RunShell.h"
#include "support/ScratchFolder.h"
#include "platform/ProgramContext.h"

namespace {

namespace fs = std::filesystem;

using Outcome = glx::test::ShellOutcome;
using glx::test::RunShell;

class GlimmeraxBuildTest : public ::testing::Test {
 protected:
  GlimmeraxBuildTest() {
    fs::copy(GLX_SOURCE_DIR "/examples/photos", root_ + "/Photos", fs::copy_options::recursive);
    fs::create_directories(root_ + "/Exhibit");
    std::ofstream(root_ + "/junk.gpf") << "not a project";
    fs::create_directory(root_ + "/Folder.gpf");
    mkfifo((root_ + "/Pipe.gpf").c_str(), 0600);
  }

  // The program's command line, run in the scratch folder with a home of
  // its own there.
  std::string Command(const std::string& args) const {
    return "cd '" + root_ + "' && HOME='" + root_ + "/home' XDG_CONFIG_HOME= '" GLX_PROGRAM_DIR
           "/glimmerax-build' " + args;
  }

  // args are put in single quotes: keep quotes out of them.
  Outcome Run(const std::string& args) const { return RunShell(Command(args)); }

  std::string ReadFile(const std::string& name) const {
    return glx::test::ReadFileBytes(root_ + "/" + name);
  }

  // A project file holding properties only.
  void MakeProject(const std::string& name, const std::string& title) const {
    glx::CProject project;
    project.PageTitle = title;
    const std::string path = root_ + "/" + name;
    ASSERT_TRUE(project.OpenDataFile(path));
    ASSERT_FALSE(project.Save(path, false).Failed());
  }

  // The style sheet's rule for the page.
  std::string BodyRule(const std::string& exhibit) const {
    const std::string css = ReadFile(exhibit + "/gss~styles.css");
    const size_t start = css.find("html, body");
    return start == std::string::npos ? std::string() : css.substr(start, css.find('}', start) - start);
  }

  glx::test::ScratchFolder scratch_{"glx-driver"};
  const std::string root_ = scratch_.path();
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
      // the index page; the images beside the sub-folder are not counted.
      {"--source Photos --exhibit Exhibit", 0, "Gathering Data ...\n"},
      {"--source Photos --exhibit Exhibit --set Recurse=1 --set 'PageTitle=A Walk' --set "
       "ExhibitType=4 --html-only --set LinkOriginalImage=true",
       0,
       "Making Image Page ...\nMaking Style Sheet ...\nMaking Recursion Page: \nMaking Style Sheet ...\n"
       "Done\nImages: 2  Folders: 2  Excluded: 0  Steps: 10\n"},
      // The photos beside the sub-folder are named, with the folder as the
      // tree shows it.
      {"--source Photos --exhibit Exhibit --set Recurse=1 --html-only", 0,
       "\nWarning: 4 photos of Photos are not shown: a folder with sub-folders shows an index page.\n"},
      // A missing exhibit folder is created, as the validation's Yes does.
      {"--source Photos --exhibit Missing", 0, "Start page: " + root_ + "/Missing/exhibit.htm\n"},
      {"--source Photos --exhibit /", 1,
       "Glimmerax: The exhibit folder cannot be a drive root or a system folder:\n/\n"},
      {"--source Photos --exhibit Photos/", 1, "must be different"},
      {"--source Nowhere --exhibit Exhibit", 1,
       "glimmerax-build: the source folder does not exist: " + root_ + "/Nowhere\n"},
      {"--source Photos --exhibit Exhibit --set ThumbnailSize=big", 2,
       "glimmerax-build: cannot set ThumbnailSize to \"big\": it takes a whole number\n"},
      {"--source Photos --exhibit Exhibit --set Size=1", 2,
       "glimmerax-build: unknown property Size; the properties are Banner"},
      {"--exhibit Exhibit", 2, "glimmerax-build: --source is missing\n"},
      // A new project names no folders of its own.
      {"--project New.gpf", 2, "glimmerax-build: the project names no source folder: give --source\n"},
      {"--project New.gpf --source Photos", 2,
       "glimmerax-build: the project names no exhibit folder: give --exhibit\n"},
      {"--source Photos --exhibit Exhibit --project junk.gpf", 1,
       "glimmerax-build: the project cannot be opened: junk.gpf\n"},
      // Never taken for a new project, nor read as one.
      {"--source Photos --exhibit Exhibit --project Folder.gpf", 1,
       "Folder.gpf\nis a folder, not a project file.\nglimmerax-build: the project cannot be opened: Folder.gpf\n"},
      {"--source Photos --exhibit Exhibit --project Pipe.gpf", 1,
       "Pipe.gpf\nis a named pipe, not a project file.\nglimmerax-build: the project cannot be opened: Pipe.gpf\n"},
      // A missing project file starts a new project, which the build does
      // not save as a file.
      {"--source Photos --exhibit Exhibit --project New.gpf", 0, "Start page: "},
      // The start page takes the page extension, as accepted properties do,
      // so the page written and the links to it agree.
      {"--source Photos --exhibit Exhibit --set HtmlExtension=1", 0,
       "Start page: " + root_ + "/Exhibit/exhibit.html\nOpen in a browser: file://" + root_ +
           "/Exhibit/exhibit.html\n"},
      // The page printed is the page written, lower-cased when asked.
      {"--source Photos --exhibit Exhibit --set StartPage=Index.HTM --set ForceLowerCase=1", 0,
       "Start page: " + root_ + "/Exhibit/index.htm\n"},
      // A slide show does not recurse: no index page of sub-folders, and
      // the run says why.
      {"--source Photos --exhibit Show --set ExhibitType=5 --set Recurse=1", 0,
       "\"Recurse sub-folders\" is turned off for the slide show: it shows the source folder's own "
       "photos only.\nGathering Data ...\n"},
      {"--help", 0, "--set Name=Value"},
  };
  for (const Case& c : cases) {
    const Outcome outcome = Run(c.args);
    EXPECT_EQ(outcome.status, c.status) << c.args;
    EXPECT_NE(outcome.output.find(c.output), std::string::npos) << c.args << "\n" << outcome.output;
  }
  EXPECT_FALSE(fs::exists(root_ + "/New.gpf"));
  EXPECT_TRUE(fs::exists(root_ + "/Exhibit/index.htm"));
  EXPECT_TRUE(fs::exists(root_ + "/Show/exhibit.htm"));
  EXPECT_FALSE(fs::exists(root_ + "/Show/photos/exhibit.htm")) << "the slide show did not recurse";
  // Nothing was turned off where recursion was not asked for.
  const Outcome plainShow = Run("--source Photos --exhibit Show --set ExhibitType=5");
  EXPECT_EQ(plainShow.output.find("Recurse"), std::string::npos) << plainShow.output;
  EXPECT_FALSE(fs::exists(root_ + "/home/.config/Glimmerax/Glimmerax.cfg")) << "a run writes no settings";
  EXPECT_FALSE(fs::exists(root_ + "/home/.config/Glimmerax/Default.gpf"));
}

TEST_F(GlimmeraxBuildTest, NewProjectsTakeTheDefaultTemplateThenTheSettings) {
  const std::string userTemplate = "home/.config/Glimmerax/templates/_DEFAULT.gpf";
  // A fresh home is given the shipped template, and the pages its look.
  ASSERT_EQ(Run("--source Photos --exhibit Exhibit").status, 0);
  const std::string shipped = glx::GetShippedDefaultTemplatePath(GLX_PROGRAM_DIR);
  EXPECT_EQ(ReadFile(userTemplate), glx::test::ReadFileBytes(shipped));
  EXPECT_EQ(BodyRule("Exhibit").find("#000000"), std::string::npos) << "the page is not black";

  // The user's own template is taken and kept; --set goes over it.
  MakeProject(userTemplate, "Own Title");
  const std::string ownTemplate = ReadFile(userTemplate);
  const Outcome outcome = Run("--source Photos --exhibit Own --set PageBackground='colour #ABCDEF'");
  ASSERT_EQ(outcome.status, 0) << outcome.output;
  EXPECT_NE(ReadFile("Own/exhibit.htm").find("<TITLE>Own Title</TITLE>"), std::string::npos);
  EXPECT_NE(BodyRule("Own").find("background-color: #ABCDEF;"), std::string::npos);
  EXPECT_EQ(ReadFile(userTemplate), ownTemplate);

  // A project file keeps its own properties.
  MakeProject("Plain.gpf", "Plain");
  ASSERT_EQ(Run("--source Photos --exhibit Plain --project Plain.gpf").status, 0);
  EXPECT_NE(ReadFile("Plain/exhibit.htm").find("<TITLE>Plain</TITLE>"), std::string::npos);
}

// The images of the top folder in the order the exhibit page lists them,
// each by its name in lower case.
std::vector<std::string> ListedOrder(std::string html, const std::vector<std::string>& names) {
  for (char& c : html) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  std::vector<std::pair<size_t, std::string>> found;
  for (const std::string& name : names) found.emplace_back(html.find(name), name);
  std::sort(found.begin(), found.end());
  std::vector<std::string> order;
  for (const auto& [at, name] : found) order.push_back(at == std::string::npos ? "(missing) " + name : name);
  return order;
}

// A project keeps its folders and the order the user dragged the images
// into: the driver builds it as the window shows it, given the project alone.
TEST_F(GlimmeraxBuildTest, AProjectAloneBuildsIntoItsOwnFolderInItsManualOrder) {
  const std::vector<std::string> names = {"autumn leaves", "harbour at dawn", "night sky", "red barn"};
  {
    glx::CProject project;
    glx::HeadlessWindow window;
    const std::string path = root_ + "/Ordered.gpf";
    ASSERT_TRUE(project.Open(path));
    project.ImageSource = glx::ImageSourceKind::WholeFolder;
    project.SourceFolder = root_ + "/Photos";
    project.ExhibitFolder = root_ + "/Ordered";
    project.AutoSort = false;
    glx::NodeProject = &project;
    glx::TreeNode* top = glx::BuildProjectTree(window.Tree, project, &project);
    ASSERT_NE(top, nullptr);
    // Z to A: Red Barn first, Autumn Leaves last.
    int32_t position = 0;
    for (size_t i = top->Count(); i-- > 0;) {
      if (!top->Item(i)->Data()->IsFolder()) top->Item(i)->Data()->SortIndex = position++;
    }
    ASSERT_TRUE(project.WriteTree(top));
    ASSERT_FALSE(project.Save(path, false).Failed());
    project.Close();
    glx::NodeProject = nullptr;
  }
  const Outcome outcome = Run("--project Ordered.gpf");
  ASSERT_EQ(outcome.status, 0) << outcome.output;
  EXPECT_EQ(ListedOrder(ReadFile("Ordered/exhibit.htm"), names),
            (std::vector<std::string>{"red barn", "night sky", "harbour at dawn", "autumn leaves"}));

  // The command line's folders still go first; automatic order is A to Z.
  ASSERT_EQ(Run("--project Ordered.gpf --exhibit Sorted --set AutoSort=1").status, 0);
  EXPECT_EQ(ListedOrder(ReadFile("Sorted/exhibit.htm"), names), names);
}

// A run knows nothing of the photos an earlier run left out: HTML Only
// names them again, for the same reasons, and links none of their pictures.
TEST_F(GlimmeraxBuildTest, HtmlOnlyInALaterRunNamesThePhotosBuildAllLeftOut) {
  std::ofstream(root_ + "/Photos/empty.jpg").flush();
  std::ofstream(root_ + "/Photos/text.jpg") << "not a picture";
  const auto warnings = [](const std::string& output) {
    std::vector<std::string> lines;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);)
      if (line.starts_with("Warning: ")) lines.push_back(line);
    return lines;
  };
  const Outcome all = Run("--source Photos --exhibit Exhibit");
  ASSERT_EQ(all.status, 0) << all.output;
  ASSERT_EQ(warnings(all.output).size(), 2u) << all.output;
  const Outcome html = Run("--source Photos --exhibit Exhibit --html-only");
  ASSERT_EQ(html.status, 0) << html.output;
  EXPECT_EQ(warnings(html.output), warnings(all.output)) << html.output;
  const std::string page = ReadFile("Exhibit/exhibit.htm");
  for (const char* name : {"empty", "text"}) EXPECT_EQ(page.find(std::string("~") + name), std::string::npos) << name;
}

TEST_F(GlimmeraxBuildTest, ParallelRunsBothReadTheUsersSettings) {
  const std::string old = glx::ProgramContext::SettingsFolder();
  glx::ProgramContext::SetSettingsFolder(root_ + "/home/.config/Glimmerax/");
  { glx::CConfig().SetBool(glx::cfg::kProductLink, false); }
  glx::ProgramContext::SetSettingsFolder(old);
  const std::string settings = ReadFile("home/.config/Glimmerax/Glimmerax.cfg");
  ASSERT_FALSE(settings.empty());

  // Another run reading the settings holds them all along.
  glx::CKdf reader;
  ASSERT_TRUE(reader.OpenToRead(root_ + "/home/.config/Glimmerax/Glimmerax.cfg", 1));
  fs::create_directories(root_ + "/A");
  fs::create_directories(root_ + "/B");
  const Outcome both = RunShell("(" + Command("--source Photos --exhibit A") + ") 2>&1 & first=$!; " +
                                Command("--source Photos --exhibit B") +
                                " 2>&1; second=$?; wait $first; exit $(( $? | second ))");
  EXPECT_EQ(both.status, 0) << both.output;
  EXPECT_EQ(both.output.find("Glimmerax:"), std::string::npos) << "no box: " << both.output;
  for (const char* page : {"A/exhibit.htm", "B/exhibit.htm"}) {
    const std::string html = ReadFile(page);
    ASSERT_FALSE(html.empty()) << page;
    EXPECT_EQ(html.find("GS_GLINK"), std::string::npos) << page << " shows the product link";
  }
  reader.Close();
  EXPECT_EQ(ReadFile("home/.config/Glimmerax/Glimmerax.cfg"), settings);
}

}  // namespace
