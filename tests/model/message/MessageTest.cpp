/*
 * Tests CMessage, which reads texts from a message file chosen program-wide by SetMessageFile. A
 * message number gives a text's offset and length, as MakeMessageNumber builds it. Each CMessage
 * object keeps the file that was current when it was made. Its Show family fills the %1 and %2
 * inserts and passes boxes to the host, and RecordingMessageHost records them. Tests that show
 * boxes first call MainThreadQueue::SetMainThread, because boxes from other threads are passed to
 * that thread.
 */
#include "model/message/Message.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <thread>
#include <vector>

#include "MessageFixture.h"
#include "model/message/MessageIds.h"
#include "platform/io/SystemError.h"
#include "support/RecordingMessageHost.h"
#include "support/WaitUntil.h"

namespace glx {
namespace {

using test::MessageFileFixture;
using test::RecordingMessageHost;

// Path of the message file that is installed with the program, under GLX_PROGRAM_DIR.
const std::string kProgramMessages = std::string(GLX_PROGRAM_DIR) + "/messages.cst";

// Every number a caller shows, as the caller writes it: a renamed or moved
// entry in the text table must not change what the callers read.
TEST(MessageTexts, EveryCalledNumberHasItsTextInTheProgramFile) {
  // Each constant is paired with the literal, hex or decimal, that a caller writes. The test then
  // checks that the constant still equals that literal and that the program file holds a text for
  // it.
  const struct {
    MessageNumber id;
    MessageNumber caller;
  } numbers[] = {
      {msg::kPathNotFolder, 45088772},
      {msg::kSourceFolderMissing, 50331695},
      {msg::kExhibitFolderMissing, 50331743},
      {msg::kSourceFolderCreate, 0x3E0008F},
      {msg::kSourceFolderCdRomMissing, 80740557},
      {msg::kExhibitFolderCreate, 0x3F0011A},
      {msg::kFolderCreate, 66060633},
      {msg::kNamedFolderCreate, 60817816},
      {msg::kSourceFolderNotFolder, 0x34001D2},
      {msg::kExhibitFolderNotFolder, 0x3500206},
      {msg::kSameSourceAndExhibitFolder, 0x32002A0},
      {msg::kFolderCreateFailed, 35652306},
      {msg::kExhibitFolderOnCdRom, 0x31003F4},
      {msg::kFolderOnCdRom, 51381285},
      {msg::kRecentProjectMissing, 50332758},
      {msg::kSourceFolderEmpty, 0x1C00486},
      {msg::kExhibitFolderEmpty, 0x1E004A2},
      {msg::kDriveNotReady, 0x22004DD},
      {msg::kLauncherCopyFailed, 0x033004FF},
      {msg::kBackgroundImageMissing, 0x3600532},
      {msg::kBackgroundImageUnknownType, 0x8D00568},
      {msg::kBackgroundImageWrongType, 0x7E005F5},
      {msg::kStartPageEmpty, 0x2200673},
      {msg::kStartPageInvalid, 0x2900695},
      {msg::kPageTitleEmpty, 0x1F006BE},
      {msg::kRenameFailed, 0x4F006FE},
      {msg::kResequenceOnCdRom, 67110733},
      {msg::kFolderInSystemFolder, 81790941},
      {msg::kFolderIsDriveRoot, 69208107},
      {msg::kSourceFolderInSystemFolder, 0x440086D},
      {msg::kExhibitFolderRootOrSystem, 0x45008B1},
      {msg::kResequenceTempFolderFailed, 74451333},
      {msg::kResequenceMoveFailed, 48237004},
      {msg::kHostLinkAddressMissing, 0x6B00AA7},
      {msg::kHostLinkLabelMissing, 0x6B00B12},
      {msg::kExhibitNotBuilt, 40897436},
      {msg::kProjectFolderMissing, 34606399},
      {msg::kResequenceConfirm, 80743776},
      {msg::kResequenceConfirmRecursive, 97521069},
      {msg::kFolderNotFound, 34606602},
      {msg::kResequenceFirstNumberEmpty, 37752363},
      {msg::kResequencePrefixEmpty, 32509519},
      {msg::kResequenceFileTypeEmpty, 35655278},
      {msg::kLowerCaseConfirm, 72355472},
      {msg::kLowerCaseConfirmRecursive, 89132757},
      {msg::kSettingsFileFailed, 39849770},
      {msg::kAudioFileMissing, 34606928},
      {msg::kBuildFolderExcluded, 78647153},
      {msg::kBuildNoProject, 38801340},
  };
  ASSERT_TRUE(CMessage::SetMessageFile(kProgramMessages));
  CMessage message(0);
  for (const auto& n : numbers) {
    // Fails if the table changed a number that callers still use.
    EXPECT_EQ(n.id, n.caller);
    std::string text = message.GetText(n.caller);
    EXPECT_FALSE(text.empty()) << n.caller;
    // The text must fit the room the number gives. MessageLength reads that room from the number
    // itself.
    EXPECT_LE(text.size(), MessageLength(n.caller)) << n.caller;
  }
}

TEST(Message, ShowsNumberedTextsWithInsertsCaptionAndStyle) {
  MainThreadQueue::SetMainThread();
  // "Copy %1 to %2?" is 14 bytes at offset 0, and "Plain %1" is 8 bytes at offset 20. The numbers
  // below use exactly those spans.
  MessageFileFixture file({{0, "Copy %1 to %2?"}, {20, "Plain %1"}});
  ASSERT_TRUE(CMessage::SetMessageFile(file.Path()));
  RecordingMessageHost host;
  // Every recorded box returns this answer to its caller.
  host.Answer(MsgBox::kIdYes);
  // The style given here is used by each Show call unless ShowStyled replaces it for one call or
  // SetStyle changes it.
  CMessage message(MsgBox::kYesNo | MsgBox::kIconQuestion);
  const MessageNumber question = MakeMessageNumber(0, 14);
  const MessageNumber plain = MakeMessageNumber(20, 8);
  WindowHandle owner = &host;

  // ShowWith2 fills both inserts, while ShowWith fills only %1 and leaves %2 as written.
  EXPECT_EQ(message.ShowWith2(owner, question, "a", "b"), MsgBox::kIdYes);
  message.ShowWith(nullptr, question, "a");
  message.Show(nullptr, plain);
  // The style given here applies to this box only: the next box uses the object's style again.
  message.ShowStyled(nullptr, plain, MsgBox::kIconStop);
  message.SetStyle(MsgBox::kIconInformation);
  // Offset 500 lies past the end of the file, so the box still appears, but with empty text.
  message.Show(nullptr, MakeMessageNumber(500, 8));

  const unsigned asked = MsgBox::kYesNo | MsgBox::kIconQuestion;
  const struct {
    WindowHandle owner;
    const char* text;
    unsigned style;
  } expected[] = {
      {owner, "Copy a to b?", asked},
      {nullptr, "Copy a to %2?", asked},
      {nullptr, "Plain %1", asked},
      {nullptr, "Plain %1", MsgBox::kIconStop},
      {nullptr, "", MsgBox::kIconInformation},  // nothing at that offset
  };
  auto boxes = host.Boxes();
  ASSERT_EQ(boxes.size(), std::size(expected));
  for (size_t i = 0; i < boxes.size(); ++i) {
    EXPECT_EQ(boxes[i].owner, expected[i].owner) << i;
    EXPECT_EQ(boxes[i].text, expected[i].text) << i;
    EXPECT_EQ(boxes[i].style, expected[i].style) << i;
    // Every box gets the same fixed caption, whatever the style or owner.
    EXPECT_EQ(boxes[i].caption, "Glimmerax") << i;
  }
  // GetTextWith formats the same way as ShowWith but shows no box.
  EXPECT_EQ(message.GetTextWith(question, "x"), "Copy x to %2?");
}

TEST(Message, WithoutMessageFileNumberedMessagesShowNothing) {
  MainThreadQueue::SetMainThread();
  MessageFileFixture file({{0, "Text"}});
  // A file that cannot be opened makes SetMessageFile return false and leaves no table to read.
  EXPECT_FALSE(CMessage::SetMessageFile(file.Folder() + "/missing.cst"));
  RecordingMessageHost host;
  CMessage message(MsgBox::kIconStop);
  // With no table, a numbered Show returns 0 and records no box.
  EXPECT_EQ(message.Show(nullptr, MakeMessageNumber(0, 4)), 0);
  EXPECT_EQ(message.GetText(MakeMessageNumber(0, 4)), "");
  EXPECT_TRUE(host.Boxes().empty());
  // Literal texts do not need the file.
  EXPECT_EQ(CMessage::Box(nullptr, "Literal", MsgBox::kOk), MsgBox::kIdOk);
  ASSERT_EQ(host.Boxes().size(), 1u);
  EXPECT_EQ(host.Boxes()[0].text, "Literal");
}

TEST(Message, ObjectKeepsItsFileWhileItLives) {
  MessageFileFixture file({{0, "Text"}});
  // The object made just below keeps this file. The empty path then fails, and later objects find
  // no text.
  ASSERT_TRUE(CMessage::SetMessageFile(file.Path()));
  CMessage message(0);
  ASSERT_FALSE(CMessage::SetMessageFile(""));
  EXPECT_EQ(message.GetText(MakeMessageNumber(0, 4)), "Text");
  // A new object sees the failed, empty setting.
  EXPECT_EQ(CMessage(0).GetText(MakeMessageNumber(0, 4)), "");
}

TEST(Message, TextsAreCutToTheBuffer) {
  MessageFileFixture file({{0, std::string(700, 'x')}});
  ASSERT_TRUE(CMessage::SetMessageFile(file.Path()));
  CMessage message(0);
  // The 700-byte text comes back cut to 511 characters.
  EXPECT_EQ(message.GetText(MakeMessageNumber(0, 700)), std::string(511, 'x'));
  // System error numbers are formatted the same way as FormatSystemError, without the message
  // file.
  EXPECT_EQ(message.GetSystemErrorText(ENOENT), FormatSystemError(ENOENT));
}

// Engine threads make and drop message objects while others read: the
// program-wide table must hold up (this test also runs under ThreadSanitizer).
TEST(Message, ThreadsShareTheTableSafely) {
  MessageFileFixture file({{0, "Shared"}});
  ASSERT_TRUE(CMessage::SetMessageFile(file.Path()));
  std::atomic<int> wrong{0};
  std::vector<std::thread> threads;
  // There are 4 threads with 200 reads each, so 800 objects are made and dropped while the table
  // is shared. Any read that returns the wrong text is counted.
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < 200; ++i) {
        if (CMessage(0).GetText(MakeMessageNumber(0, 6)) != "Shared") ++wrong;
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(wrong, 0);
}

TEST(Message, WorkerThreadBoxesAreShownOnTheMainThread) {
  // The test thread becomes the main thread, so it must drain the queue itself, or the worker's
  // box would wait forever.
  MainThreadQueue::SetMainThread();
  MessageFileFixture file({{0, "Audio %1 missing"}});
  ASSERT_TRUE(CMessage::SetMessageFile(file.Path()));
  RecordingMessageHost host;
  host.Answer(MsgBox::kIdCancel);
  std::atomic<int> result{-1};
  std::thread worker([&] {
    CMessage message(MsgBox::kIconExclamation);
    result = message.ShowWith(nullptr, MakeMessageNumber(0, 16), "a.mp3");
  });
  // Each check drains the main-thread queue for up to 20 ms and then looks at the worker's result
  // again. The loop gives up after 20 seconds.
  ASSERT_TRUE(test::WaitUntil(
      [&] { return result != -1 || (MainThreadQueue::WaitAndDrain(std::chrono::milliseconds(20)), result != -1); },
      std::chrono::seconds(20), "the worker's box to be answered"));
  worker.join();
  EXPECT_EQ(result, MsgBox::kIdCancel);
  ASSERT_EQ(host.Boxes().size(), 1u);
  // The box was shown on the main thread, not the worker, and the worker still received the host's
  // answer.
  EXPECT_TRUE(host.Boxes()[0].on_main_thread);
  EXPECT_EQ(host.Boxes()[0].text, "Audio a.mp3 missing");
}

}  // namespace
}  // namespace glx
