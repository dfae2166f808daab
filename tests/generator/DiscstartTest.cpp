/*
 * Tests CDiscstart, which writes an autorun.inf naming the start page into the exhibit folder and
 * copies the Discstart.exe launcher from the program folder beside it. The fixture places a
 * launcher with known bytes in the program folder. Each test checks the bytes of both files and
 * the message boxes the host recorded.
 */
#include "generator/engine/Discstart.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <string>

#include "GeneratorFixture.h"
#include "platform/io/SystemError.h"
#include "support/FileBytes.h"

namespace glx {
namespace {

class AutoRunTest : public test::GeneratorFixture {
 protected:
  AutoRunTest() { MakeFile(Program() + "/Discstart.exe", "launcher"); }
};

TEST_F(AutoRunTest, WritesTwoLinesWithTheStartPageAsStored) {
  // The start page is written exactly as stored, with CRLF line ends. The lower-case option does
  // not change it, and an empty start page leaves nothing after the space.
  const struct {
    std::string start_page;
    bool lower_case;
    std::string bytes;
  } cases[] = {
      {"index.htm", false, "[autorun]\r\nopen=Discstart.exe index.htm\r\n"},
      {"", false, "[autorun]\r\nopen=Discstart.exe \r\n"},
      {"My Start.HTML", true, "[autorun]\r\nopen=Discstart.exe My Start.HTML\r\n"},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.start_page);
    project_.StartPage = each.start_page;
    project_.ForceLowerCase = each.lower_case;
    CDiscstart writer(project_);
    EXPECT_EQ(writer.GetInfPath(), InExhibit("autorun.inf"));
    EXPECT_EQ(writer.GetLauncherPath(), InExhibit("Discstart.exe"));
    EXPECT_TRUE(writer.Write());
    EXPECT_EQ(test::ReadFileBytes(InExhibit("autorun.inf")), each.bytes);
    EXPECT_EQ(test::ReadFileBytes(InExhibit("Discstart.exe")), "launcher");
  }
  // None of these writes shows a box.
  EXPECT_TRUE(host_.Boxes().empty());
}

TEST_F(AutoRunTest, RewritesReadOnlyFilesOfAnEarlierBuild) {
  for (const char* name : {"autorun.inf", "Discstart.exe"}) {
    // Both files are left read-only, mode 0444, as an earlier build may have left them. Write must
    // still replace their contents.
    MakeFile(InExhibit(name), "earlier");
    ::chmod(InExhibit(name).c_str(), 0444);
  }
  project_.StartPage = "index.htm";
  EXPECT_TRUE(CDiscstart(project_).Write());
  EXPECT_EQ(test::ReadFileBytes(InExhibit("autorun.inf")), "[autorun]\r\nopen=Discstart.exe index.htm\r\n");
  EXPECT_EQ(test::ReadFileBytes(InExhibit("Discstart.exe")), "launcher");
}

// The inf is written before the launcher copy fails, so it stays. The failure shows one
// exclamation box without an owner window, holding the system text for a missing file.
TEST_F(AutoRunTest, AMissingLauncherIsShownAndTheFileStays) {
  std::filesystem::remove(Program() + "/Discstart.exe");
  project_.StartPage = "index.htm";
  EXPECT_FALSE(CDiscstart(project_).Write());
  EXPECT_EQ(test::ReadFileBytes(InExhibit("autorun.inf")), "[autorun]\r\nopen=Discstart.exe index.htm\r\n");
  const auto boxes = host_.Boxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "The disc launcher could not be copied.\n" + FormatSystemError(ENOENT));
  EXPECT_EQ(boxes[0].style, MsgBox::kIconExclamation);
  EXPECT_EQ(boxes[0].owner, nullptr);
}

// A missing exhibit folder is not created, and unlike a failed launcher copy this failure shows no
// box.
TEST_F(AutoRunTest, AFileThatCannotBeCreatedFailsSilently) {
  project_.ExhibitFolder = root_ + "/missing";
  EXPECT_FALSE(CDiscstart(project_).Write());
  EXPECT_FALSE(Exists(root_ + "/missing"));
  EXPECT_TRUE(host_.Boxes().empty());
}

}  // namespace
}  // namespace glx
