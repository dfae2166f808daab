/*
 * Checks ValidateOptionFolder, which vets a folder chosen for an option and talks to the user
 * through message boxes that the fixture's recording host captures and answers. An empty path
 * passes silently. A missing folder prompts to create it: Yes creates the whole chain, No refuses
 * it, and a failed creation adds a second box with a stop icon. Paths that are files, drive roots
 * or system folders are refused with one box each, whichever folder kind is asked for.
 */
#include "model/system/files/FolderValidation.h"

#include <gtest/gtest.h>

#include "SystemFixture.h"
#include "model/message/Message.h"

namespace glx {
namespace {

using test::SystemFixture;

class FolderValidationTest : public SystemFixture {
 protected:
  // Loads the program's message file before any box is built, so the box texts below come from the
  // shipped messages.
  FolderValidationTest() { CMessage::SetMessageFile(GLX_PROGRAM_DIR "/messages.cst"); }

  // Collects the text of every recorded box in order, so one comparison checks both how many boxes
  // appeared and what each one said.
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const auto& box : host_.Boxes()) texts.push_back(box.text);
    return texts;
  }
};

TEST_F(FolderValidationTest, AnEmptyFolderIsAcceptedUntested) {
  EXPECT_TRUE(ValidateOptionFolder(nullptr, "", OptionFolder::Projects));
  EXPECT_TRUE(host_.Boxes().empty());
}

TEST_F(FolderValidationTest, AMissingFolderIsCreatedWithItsParentsOnYes) {
  const std::string folder = Path("a/b/c");
  host_.Answer(MsgBox::kIdYes);
  EXPECT_TRUE(ValidateOptionFolder(nullptr, folder, OptionFolder::Projects));
  EXPECT_TRUE(Exists(folder));
  ASSERT_EQ(host_.Boxes().size(), 1u);
  // For Projects the prompt reads just 'The folder'; the next test shows the Background Image
  // wording.
  EXPECT_EQ(host_.Boxes()[0].text, "The folder\n" + folder + "\ndoes not exist. Create it?");
  EXPECT_EQ(host_.Boxes()[0].style, MsgBox::kYesNo | MsgBox::kIconExclamation);
}

TEST_F(FolderValidationTest, NoLeavesAMissingFolderMissingAndRefused) {
  const std::string folder = Path("images");
  host_.Answer(MsgBox::kIdNo);
  EXPECT_FALSE(ValidateOptionFolder(nullptr, folder, OptionFolder::BackgroundImages));
  EXPECT_FALSE(Exists(folder));
  EXPECT_EQ(Texts(), std::vector<std::string>{"The Background Image folder\n" + folder +
                                               "\ndoes not exist. Create it?"});
}

TEST_F(FolderValidationTest, AFailedCreationIsReportedAndRefused) {
  const std::string locked = MakeFile("plain");  // no folder can be made below a file
  host_.Answer(MsgBox::kIdYes);
  EXPECT_FALSE(ValidateOptionFolder(nullptr, locked + "/new", OptionFolder::Projects));
  // The first box is the create prompt answered Yes and the second is the failure report; only the
  // icon bits of its style are compared.
  ASSERT_EQ(host_.Boxes().size(), 2u);
  EXPECT_EQ(host_.Boxes()[1].text, "Could not create the folder:\n" + locked + "/new");
  EXPECT_EQ(host_.Boxes()[1].style & MsgBox::kIconMask, MsgBox::kIconStop);
}

TEST_F(FolderValidationTest, TheFirstFailingCheckDecides) {
  const std::string file = MakeFile("file.txt");
  struct Case {
    std::string path;
    std::string text;
  } cases[] = {
      {file, "This path is a file, not a folder:\n" + file},
      {"/", "The folder cannot be the root folder of a drive:\n/"},
      {"//", "The folder cannot be the root folder of a drive:\n//"},
      {"/usr", "The folder cannot be a system folder or lie inside one:\n/usr"},
      {"/usr/share", "The folder cannot be a system folder or lie inside one:\n/usr/share"},
      {"/tmp/../etc", "The folder cannot be a system folder or lie inside one:\n/tmp/../etc"},
  };
  // Each bad path is tried for both kinds and must add exactly one box with the same text, so only
  // the first failing check speaks. '/tmp/../etc' is refused as a system folder, so '..' is
  // resolved before that check.
  for (const Case& c : cases) {
    for (OptionFolder kind : {OptionFolder::Projects, OptionFolder::BackgroundImages}) {
      const size_t before = host_.Boxes().size();
      EXPECT_FALSE(ValidateOptionFolder(nullptr, c.path, kind)) << c.path;
      ASSERT_EQ(host_.Boxes().size(), before + 1) << c.path;
      EXPECT_EQ(host_.Boxes().back().text, c.text);
    }
  }
  // An existing ordinary folder passes every check.
  EXPECT_TRUE(ValidateOptionFolder(nullptr, MakeFolder("fine"), OptionFolder::Projects));
}

}  // namespace
}  // namespace glx
