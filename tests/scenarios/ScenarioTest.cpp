// The whole program as a user drives it: each test starts the real
// glimmerax under xvfb-run with a private home and the scenario driver
// preloaded (Scenarios.h names the files that hold the steps), then checks
// what the run leaves outside the program: its exit, the settings file, the
// project file, the exhibit and what the driver logged.

#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <utility>

#include <QString>
#include <QUrl>

#include "FtpTestServers.h"
#include "PrivateHome.h"
#include "ProgramProcess.h"
#include "ftp/profiles/FtpDataFile.h"
#include "mainwindow/app/FtpLauncher.h"
#include "mainwindow/app/MainSettings.h"
#include "model/project/Project.h"
#include "model/settings/Config.h"
#include "model/settings/ConfigRecords.h"
#include "support/FileBytes.h"
#include "support/RecordingMessageHost.h"
#include "support/TestPictures.h"

namespace glx {
namespace {

using test::Process;
using test::WaitFor;

class ScenarioTest : public ::testing::Test {
 protected:
  struct Run {
    std::unique_ptr<Process> process;
    std::string log;
    std::string Log() const { return test::ReadFileBytes(log); }
    bool Logged(const std::string& line) const { return Log().find(line + "\n") != std::string::npos; }
  };

  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display: run under xvfb-run";
  }

  // Starts the program running the scenario; extra: more of its environment.
  Run Start(const std::string& scenario, const std::vector<std::string>& arguments,
            std::vector<std::string> extra = {}) {
    Run run;
    run.log = home_.Path(scenario + "-" + std::to_string(++runs_) + ".log");
    extra.insert(extra.end(), {"LD_PRELOAD=" GLX_SCENARIO_DRIVER, "GLX_SCENARIO=" + scenario,
                               "GLX_SCENARIO_LOG=" + run.log, "GLX_SCENARIO_SHOTS=" GLX_SCREENSHOT_DIR,
                               "GLX_SCENARIO_ROOT=" + home_.Path(""),
                               // No desktop keyring to wait for.
                               "DBUS_SESSION_BUS_ADDRESS"});
    run.process = std::make_unique<Process>(program_, arguments, extra);
    return run;
  }

  // Photos of the given names in home/photos.
  void MakePhotos(const std::vector<std::string>& names) const {
    std::filesystem::create_directories(home_.Path("photos"));
    for (const std::string& name : names)
      ASSERT_TRUE(test::WriteTestPicture(home_.Path("photos/" + name), 320, 240, false));
  }

  void SaveProject(const std::string& path) const {
    CProject made;
    EXPECT_TRUE(test::SavePhotoProject(made, home_, path));
  }

  // Every file below folder with its bytes, in name order.
  static std::string Tree(const std::string& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
      if (entry.is_regular_file())
        files[std::filesystem::relative(entry.path(), folder).string()] = test::ReadFileBytes(entry.path().string());
    std::string text;
    for (const auto& [name, bytes] : files) text += name + " " + std::to_string(bytes.size()) + " " +
                                                    std::to_string(std::hash<std::string>{}(bytes)) + "\n";
    return text;
  }

  const std::string program_ = GLX_PROGRAM_DIR "/glimmerax";
  test::PrivateHome home_;
  int runs_ = 0;
};

TEST_F(ScenarioTest, FirstStartShowsTheDefaultsAndTheNextStartRestoresThePlacement) {
  Run first = Start("first-start", {}, {"GLX_SCENARIO_PLACE=120 90 900 640"});
  EXPECT_EQ(first.process->Wait(), 0) << first.Log();
  EXPECT_TRUE(first.Logged("title Glimmerax")) << first.Log();
  EXPECT_TRUE(first.Logged("build menu disabled")) << first.Log();
  EXPECT_TRUE(first.Logged("splash shown")) << first.Log();
  EXPECT_TRUE(first.Logged("step exit")) << first.Log();
  {
    test::RecordingMessageHost boxes;
    CConfig config;
    MainSettings settings;
    ReadMainSettings(config, settings);
    EXPECT_TRUE(settings.HasPlacement);
    EXPECT_EQ(settings.State, WindowState::Normal);
  }

  Run second = Start("first-start", {});
  EXPECT_EQ(second.process->Wait(), 0) << second.Log();
  EXPECT_TRUE(second.Logged("geometry 120 90 900 640")) << second.Log();
  EXPECT_TRUE(second.Logged("step exit")) << second.Log();
}

// The local file of the address the run logged after "<what> ".
std::string LoggedFile(const std::string& log, const std::string& what) {
  const size_t at = log.find("\n" + what + " ");
  if (at == std::string::npos) return {};
  const size_t start = at + what.size() + 2;
  return QUrl(QString::fromStdString(log.substr(start, log.find('\n', start) - start))).toLocalFile().toStdString();
}

TEST_F(ScenarioTest, HelpAndTheLicenceOpenTheirShippedPagesInTheBrowser) {
  Run help = Start("help", {});
  EXPECT_EQ(help.process->Wait(), 0) << help.Log();
  const std::string log = help.Log();
  const std::string helpPage = LoggedFile(log, "help");
  const std::string licencePage = LoggedFile(log, "licence");
  EXPECT_EQ(helpPage, GLX_PROGRAM_DIR "/help/main_window.htm") << log;
  EXPECT_EQ(licencePage, GLX_PROGRAM_DIR "/Glimmerax_License.htm") << log;
  if (std::string(GLX_CHROMIUM).empty()) {
    std::cout << "The pictures of the help and licence pages are left out: chromium is missing.\n";
    return;
  }
  // Pictured as the desktop's browser shows them.
  for (const auto& [page, picture] : {std::pair{helpPage, "help_main_window"}, {licencePage, "help_licence_page"}}) {
    const std::string png = GLX_SCREENSHOT_DIR "/" + std::string(picture) + ".png";
    std::filesystem::remove(png);
    Process browser(GLX_CHROMIUM,
                    {"--headless", "--no-sandbox", "--disable-gpu", "--hide-scrollbars",
                     "--user-data-dir=" + home_.Path("chromium"), "--window-size=1000,1200",
                     "--screenshot=" + png, "file://" + page},
                    {});
    EXPECT_EQ(browser.Wait(std::chrono::seconds(120)), 0) << page;
    EXPECT_TRUE(std::filesystem::exists(png)) << png;
  }
}

TEST_F(ScenarioTest, ProjectEditedBuiltAndReopenedIsAsLeft) {
  MakePhotos({"bridge.jpg", "harbour.jpg", "market.jpg", "tower.jpg"});
  std::filesystem::create_directories(home_.Path("exhibit"));
  Run trip = Start("trip", {});
  EXPECT_EQ(trip.process->Wait(std::chrono::seconds(180)), 0) << trip.Log();
  const std::string log = trip.Log();
  EXPECT_NE(log.find("tree photos|tower.jpg|bridge.jpg|harbour.jpg|market.jpg\n"), std::string::npos) << log;
  // Opened again: the manual order, and the caption with its link.
  EXPECT_NE(log.find("reopened photos|tower.jpg|bridge.jpg|harbour.jpg|market.jpg\n"
                     "fragment Harbour |bold\n"
                     "fragment at dawn, more \n"
                     "fragment photos|https://example.com/more.htm\n"),
            std::string::npos)
      << log;
  // The turned tower is kept, and so is the banner with its bold word.
  EXPECT_NE(log.find("rotation pumRotateR90\n"), std::string::npos) << log;
  EXPECT_NE(log.find("banner on\n"
                     "fragment Summer |bold\n"
                     "fragment on the coast\n"),
            std::string::npos)
      << log;
  // The 320 x 240 tower stands upright in its display image.
  const auto [width, height] = test::FileDimensions(home_.Path("exhibit/gip~tower.jpg"));
  EXPECT_GT(height, width);
  // Built as a contact sheet, and the preview asked the desktop for its start page.
  const std::string startPage = home_.Path("exhibit/exhibit.htm");
  EXPECT_TRUE(std::filesystem::exists(startPage));
  EXPECT_NE(log.find("opened file://" + startPage + "\n"), std::string::npos) << log;
  const std::string pages = test::ReadFileBytes(startPage);
  EXPECT_NE(pages.find("tower.jpg"), std::string::npos);
  EXPECT_EQ(pages.find("market.jpg"), std::string::npos);  // excluded

  if (std::string(GLX_NODE).empty()) {
    std::cout << "The browser check of the pages is left out: node, chromium or the npm packages "
                 "are missing (./build.sh deps).\n";
    return;
  }
  Process browser(GLX_NODE, {GLX_EXHIBIT_CHECK, home_.Path("exhibit")}, {"GLX_CHROMIUM=" GLX_CHROMIUM});
  EXPECT_EQ(browser.Wait(std::chrono::seconds(120)), 0);
}

TEST_F(ScenarioTest, PublishUploadsTheExhibitWithTheSavedProfile) {
  MakePhotos({"one.jpg", "two.jpg"});
  const std::string project = home_.Path("home/Trip.gpf");
  SaveProject(project);
  test::ScratchFolder remote;
  test::PyFtpServer server(remote.path(), 0, true);
  ASSERT_NE(server.port(), 0);
  {
    ftp::FtpDataFile file(FtpLauncher::kProductName, nullptr);
    ftp::TProfile profile = test::GuestProfile("Loopback", server.port(), home_.Path("exhibit"));
    ASSERT_TRUE(file.WriteProfile(profile));
  }
  Run publish = Start("publish", {"\"" + project + "\""});
  EXPECT_EQ(publish.process->Wait(std::chrono::seconds(180)), 0) << publish.Log();
  EXPECT_TRUE(publish.Logged("step ftp closed")) << publish.Log();
  EXPECT_EQ(Tree(remote.path()), Tree(home_.Path("exhibit")));
  EXPECT_NE(Tree(remote.path()).find("exhibit.htm "), std::string::npos) << Tree(remote.path());
}

TEST_F(ScenarioTest, ExitWithAnIdleFtpDialogOpenEndsTheProgram) {
  MakePhotos({"one.jpg", "two.jpg"});
  const std::string project = home_.Path("home/Trip.gpf");
  SaveProject(project);
  Run exit = Start("ftp-exit", {"\"" + project + "\""});
  EXPECT_EQ(exit.process->Wait(std::chrono::seconds(120)), 0) << exit.Log();
  EXPECT_TRUE(exit.Logged("step ftp dialog")) << exit.Log();
}

TEST_F(ScenarioTest, SecondStartRaisesTheFirstAndCancelKeepsTheUnsavedWindow) {
  MakePhotos({"one.jpg", "two.jpg"});
  const std::string project = home_.Path("home/Trip.gpf");
  SaveProject(project);
  const std::string saved = test::ReadFileBytes(project);
  Run first = Start("second-start", {"\"" + project + "\""});
  ASSERT_TRUE(WaitFor([&] { return first.Logged("ready"); }, "the first instance to log \"ready\"")) << first.Log();

  Process second(program_, {}, {"DBUS_SESSION_BUS_ADDRESS"});
  EXPECT_EQ(second.Wait(), 0);
  EXPECT_EQ(first.process->Wait(), 0) << first.Log();
  const std::string log = first.Log();
  EXPECT_NE(log.find("raised\n"
                     "step close\n"
                     "step asked\n"
                     "box Save Exhibit Trip.gpf ?\n"
                     "step kept\n"
                     "kept\n"),
            std::string::npos)
      << log;
  EXPECT_EQ(test::ReadFileBytes(project), saved);  // answered No at last: nothing written
}

// The link a user makes in a caption after the annotation had the focus
// counts as a change: closing asks, and Yes saves the link.
TEST_F(ScenarioTest, ACaptionLinkMadeAfterTheAnnotationHadTheFocusIsSaved) {
  MakePhotos({"one.jpg", "two.jpg"});
  const std::string project = home_.Path("home/Trip.gpf");
  {
    CProject made;
    ASSERT_TRUE(test::SavePhotoProject(made, home_, project));
    made.FileNameAsCaption = false;
    made.PageBackground.Colour = 0xFFFFFF;  // the editors show the page's colour
    made.WriteNodeRecord("one.jpgCAPTION", "{\\rtf1\\ansi Boats in the harbour}");
    ASSERT_FALSE(made.Save(project, false).Failed());
  }
  Run run = Start("caption-link", {"\"" + project + "\""});
  EXPECT_EQ(run.process->Wait(std::chrono::seconds(120)), 0) << run.Log();
  const std::string log = run.Log();
  EXPECT_NE(log.find("fragment Boats in the \n"
                     "fragment harbour|https://example.com/harbour.htm\n"),
            std::string::npos)
      << log;
  EXPECT_TRUE(run.Logged("box Save Exhibit Trip.gpf ?")) << log;
  test::RecordingMessageHost boxes;
  CProject saved;
  ASSERT_TRUE(saved.Open(project));
  const std::string caption = saved.ReadNodeRecord("one.jpgCAPTION").value_or("");
  EXPECT_NE(caption.find("~@^-1~https://example.com/harbour.htm~@^-2~"), std::string::npos) << caption;
  EXPECT_EQ(saved.ReadCaptionText("one.jpg"), "Boats in the harbour");
}

// Under a window manager, which frames every window with a title bar: a
// dialog that remembers its place opens where it was left, and its title
// bar stays on the screen.
TEST_F(ScenarioTest, RememberedDialogsOpenWhereTheyWereLeftUnderAWindowManager) {
  if (std::string(GLX_WINDOW_MANAGER).empty())
    GTEST_SKIP() << "openbox is missing (./build.sh deps installs it): the dialogs' places under a window "
                    "manager are not checked";
  const std::string ready = home_.Path("window-manager-ready");
  Process manager(GLX_WINDOW_MANAGER, {"--sm-disable", "--startup", "touch '" + ready + "'"}, {});
  ASSERT_TRUE(WaitFor([&] { return std::filesystem::exists(ready); }, "the window manager to start"));
  MakePhotos({"one.jpg", "two.jpg"});
  const std::string project = home_.Path("home/Trip.gpf");
  {
    test::RecordingMessageHost boxes;
    CProject made;
    ASSERT_TRUE(test::SavePhotoProject(made, home_, project));
    made.ExhibitType = ExhibitKind::SlideShow;
    made.IncludeBanner = true;
    made.BannerText = "Helo banner";
    ASSERT_FALSE(made.Save(project, false).Failed());
    // The progress dialog was left above the screen's top: it opens pulled
    // down so that its title bar shows.
    CConfig().SetWinPos(cfg::kProgressPos, TWinPos(40, -60, 600, 0));
  }
  test::ScratchFolder remote;
  remote.Write("remote.txt", "on the server");
  test::PyFtpServer server(remote.path(), 0, true);
  ASSERT_NE(server.port(), 0);
  {
    ftp::FtpDataFile file(FtpLauncher::kProductName, nullptr);
    ftp::TProfile profile = test::GuestProfile("Loopback", server.port(), home_.Path("home"));
    ASSERT_TRUE(file.WriteProfile(profile));
    // Away from the screen's edges, where a creeping place would show.
    ftp::ChmodRecall chmod;
    chmod.Left = chmod.Top = 300;
    ASSERT_TRUE(file.WriteChmodRecall(chmod));
  }

  Run places = Start("dialog-places", {"\"" + project + "\""});
  EXPECT_EQ(places.process->Wait(std::chrono::seconds(300)), 0) << places.Log();
  // place <label> <frame left> <frame top> <inside left> <inside top>
  std::map<std::string, std::vector<std::pair<int, int>>> frames;
  std::istringstream lines(places.Log());
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::string word, label;
    int left = 0, top = 0;
    if (words >> word >> label >> left >> top && word == "place") frames[label].emplace_back(left, top);
  }
  // The spelling window stands above or below the text it checks.
  int frameTop = 0, frameBottom = 0, editorTop = 0, editorBottom = 0;
  {
    const std::string log = places.Log();
    const size_t frame = log.find("spelling-frame "), editor = log.find("spelling-editor ");
    ASSERT_NE(frame, std::string::npos) << log;
    ASSERT_NE(editor, std::string::npos) << log;
    std::istringstream(log.substr(frame + 15)) >> frameTop >> frameBottom;
    std::istringstream(log.substr(editor + 16)) >> editorTop >> editorBottom;
  }
  EXPECT_TRUE(frameBottom < editorTop || frameTop > editorBottom)
      << "the spelling window " << frameTop << "-" << frameBottom << " covers the editor " << editorTop << "-"
      << editorBottom;
  // The record's corner, pulled down to the screen's top, is where the
  // frame opens.
  ASSERT_FALSE(frames["progress"].empty()) << places.Log();
  EXPECT_EQ(frames["progress"].front(), std::make_pair(40, 0)) << places.Log();
  for (const char* label : {"options", "properties", "default-text", "lower-case", "resequence", "rotate", "crop",
                            "folder-choice", "progress", "ftp", "ftp-options", "ftp-profiles", "ftp-log",
                            "ftp-chmod"}) {
    const std::vector<std::pair<int, int>>& opened = frames[label];
    ASSERT_EQ(opened.size(), 5u) << label << "\n" << places.Log();
    for (const auto& [left, top] : opened) {
      const std::string where = std::string(label) + " opened at " + std::to_string(left) + " " + std::to_string(top);
      EXPECT_LE(std::abs(left - opened.front().first), 2) << where;
      EXPECT_LE(std::abs(top - opened.front().second), 2) << where;
      EXPECT_GE(top, 0) << where << ": the title bar is off the screen";
    }
  }
}

}  // namespace
}  // namespace glx
