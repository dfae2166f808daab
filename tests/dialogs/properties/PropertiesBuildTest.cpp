// Properties changed through the dialog reach the pages: the dialog edits a
// project, the project is saved as a file and the headless build program
// builds it.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <QCheckBox>
#include <QImage>
#include <QImageReader>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "FakeChoosers.h"
#include "PropertiesFixture.h"
#include "controls/RichEdit.h"
#include "support/FileBytes.h"

namespace glx {
namespace {

namespace fs = std::filesystem;

class PropertiesBuildTest : public test::PropertiesFixture {
 protected:
  PropertiesBuildTest() {
    fs::remove(home.Path("photos"));
    fs::copy(GLX_SOURCE_DIR "/examples/photos", home.Path("photos"), fs::copy_options::recursive);
  }

  // OK, then the saved project built into the exhibit folder; the build's
  // exit status.
  int OkAndBuild() {
    // OK first, so the dialog writes its edits into project before the project is saved and built.
    Click("btnOK");
    EXPECT_EQ(dialog->result(), GDialog::kResultOk);
    const std::string file = home.Path("exhibit.gpf");
    EXPECT_TRUE(project.SavePropertiesTo(file));
    // Each path is wrapped in single quotes so spaces survive the shell. All output goes to
    // /dev/null, so only the exit status tells the outcome.
    const std::string command = "'" GLX_PROGRAM_DIR "/glimmerax-build' --source '" + home.Path("photos") +
                                "' --exhibit '" + home.Path("exhibit") + "' --project '" + file + "' >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    // std::system gives a wait status. A build that ends normally yields its exit code, 0 on
    // success as the tests assert. A build killed by a signal yields -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string Read(const std::string& name) {
    return test::ReadFileBytes(home.Path("exhibit/" + name));
  }
  // The style sheet's rule of selector.
  std::string Rule(const std::string& selector) {
    const std::string css = Read("gss~styles.css");
    const size_t start = css.find(selector + "\n{");
    // The text runs from the selector up to, but not including, its closing brace; for example
    // ".GS_BANNER\n{ ... width: 630px;". The selector must be followed at once by a newline and
    // "{". An absent selector gives an empty string, so every find on it fails.
    return start == std::string::npos ? std::string() : css.substr(start, css.find('}', start) - start);
  }

  // The longest side of the first picture whose name starts with prefix.
  int LongestSide(const std::string& prefix) {
    for (const auto& entry : fs::directory_iterator(home.Path("exhibit"))) {
      // rfind from position 0 matches only at the start, so this works as a starts-with test.
      if (entry.path().filename().string().rfind(prefix, 0) != 0) continue;
      const QSize size = QImageReader(QString::fromStdString(entry.path().string())).size();
      // Only the first matching file is measured. If no file matches, the loop falls through to
      // -1.
      return std::max(size.width(), size.height());
    }
    return -1;
  }

  // Answers the dialog's file and colour requests from queued results, so no real chooser opens.
  test::FakeChoosers choosers;
};

TEST_F(PropertiesBuildTest, BackgroundsFontsImagesBannerAndFooterReachThePages) {
  const QString stone = QString::fromStdString(home.Path("stone.png"));
  QImage tile(8, 8, QImage::Format_RGB32);
  tile.fill(Qt::darkGray);
  ASSERT_TRUE(tile.save(stone, "PNG"));
  Open(28);
  // This queued file list is what the next btnBkImage click takes as the chosen image.
  choosers.files.push_back(QStringList{stone});
  Click("btnBkImage");
  dialog->ShowNode(29);
  Get<QCheckBox>("ckbContainerBg")->setChecked(false);
  choosers.colours.push_back(QColor(0x12, 0x34, 0x56));
  Click("btnBkColor");
  dialog->ShowNode(14);
  Spin("ebxTnSize", 60);
  dialog->ShowNode(18);
  Spin("ebxMaxWidth", 200);
  Spin("ebxMaxHeight", 200);
  dialog->ShowNode(5);
  Click("ckbBanner");
  Get<YwRichEdit>("rteTitle")->setPlainText("Mountain Banner");
  dialog->ShowNode(6);
  Pick("rbgBannerAlign", 1);
  // Click toggles the box, so it is clicked only when ticked. That turns auto width off, so the
  // 630 in the width box counts.
  if (Get<QCheckBox>("ckbAutoBannerWidth")->isChecked()) Click("ckbAutoBannerWidth");
  Spin("ebxBannerWidth", 630);
  dialog->ShowNode(8);  // the banner's font, open now the banner is on
  // The font dialog opened by btnFont_1 is answered by this queued step: it ticks italic and
  // presses OK.
  runner.Queue([](QDialog& d) {
    d.findChild<QCheckBox*>("ckbItalic")->setChecked(true);
    d.findChild<QAbstractButton*>("btnOK")->click();
    return d.result();
  });
  Click("btnFont_1");
  dialog->ShowNode(9);
  Click("ckbFooter");
  Get<YwRichEdit>("rteFooter")->setPlainText("Family Footer");
  dialog->ShowNode(10);
  Pick("rbgFooterAlign", 2);
  // Any nonzero status stops the test here, before it reads files the build did not write.
  ASSERT_EQ(OkAndBuild(), 0);

  const std::string page = Read("exhibit.htm");
  EXPECT_NE(page.find("Mountain Banner"), std::string::npos);
  EXPECT_NE(page.find("Family Footer"), std::string::npos);
  const std::string banner = Rule(".GS_BANNER");
  // 630 comes from ebxBannerWidth, centre from alignment index 1, and italic from the queued font
  // dialog.
  EXPECT_NE(banner.find("width: 630px;"), std::string::npos) << banner;
  EXPECT_NE(banner.find("text-align: center;"), std::string::npos) << banner;
  EXPECT_NE(banner.find("font-style: Italic;"), std::string::npos) << banner;
  EXPECT_NE(Rule(".GS_FOOTER").find("text-align: right;"), std::string::npos);
  // With ckbContainerBg unticked, the block keeps its own colour, so the chooser's 0x12,0x34,0x56
  // shows as #123456.
  EXPECT_NE(Rule(".GS_EXHIBIT").find("background-color: #123456;"), std::string::npos) << Rule(".GS_EXHIBIT");
  EXPECT_NE(Rule("html, body ").find("stone.png"), std::string::npos) << Rule("html, body ");
  // Thumbnails take their longest side from ebxTnSize, 60. Pictures are held to the 200 by 200
  // maximum set above.
  EXPECT_EQ(LongestSide("gtn~"), 60);
  EXPECT_EQ(LongestSide("gip~"), 200);
}

TEST_F(PropertiesBuildTest, SlideShowSettingsReachTheSlideShowPage) {
  const std::string song = home.Path("song.mp3");
  // A file holding only "ID3" is enough to stand as the chosen audio file.
  std::ofstream(song) << "ID3";
  Open(3);
  Pick("rbgTnList", 2);
  dialog->ShowNode(36);
  Spin("ebxSsDurSecs", 37);
  choosers.files.push_back(QStringList{QString::fromStdString(song)});
  Click("btnSsBrowseAudio");
  ASSERT_EQ(OkAndBuild(), 0);
  const std::string page = Read("exhibit.htm");
  // The value 37 typed into ebxSsDurSecs appears in the page as 3700. The audio is copied next to
  // the page under the gau~ prefix.
  EXPECT_NE(page.find("SlideInterval = 3700"), std::string::npos);
  EXPECT_NE(page.find("data=\"gau~song.mp3\""), std::string::npos);
  EXPECT_TRUE(fs::exists(home.Path("exhibit/gau~song.mp3")));
}

}  // namespace
}  // namespace glx
