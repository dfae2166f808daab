/*
 * Tests the rotate dialog over a NodeTree of image nodes whose Rotation holds the turn wanted. A
 * run turns each flagged, non-excluded file on disk and reports progress and the end state in
 * labels. It hands the turned nodes to a ThumbnailRefresher and names each file left unturned,
 * with its cause, in one message box. Test images are 8 by 4 PNGs written into the private home,
 * so a quarter turn reads back as 4 by 8.
 */
#include "dialogs/files/RotateDialog.h"

#include <gtest/gtest.h>

#include <fstream>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "FakeModalRunner.h"
#include "PrivateHome.h"
#include "Screenshot.h"
#include "model/imaging/Image.h"
#include "model/imaging/LibjpegFiles.h"
#include "model/project/tree/NodeTree.h"
#include "support/FileBytes.h"
#include "support/RecordingMessageHost.h"
#include "support/ScopedFileSizeLimit.h"

namespace glx {
namespace {

// Keeps the last list of nodes the dialog asked to refresh, so a test can check which ones were
// turned.
class RecordingRefresher : public ThumbnailRefresher {
 public:
  void RefreshThumbnails(const std::vector<TreeNode*>& turned) override { refreshed = turned; }
  std::vector<TreeNode*> refreshed;
};

class RotateDialogTest : public ::testing::Test {
 protected:
  TreeNode* AddImage(const std::string& name, int32_t rotation, bool excluded = false) {
    // 8 by 4 pixels of three bytes each. Width and height differ, so a quarter turn shows in the
    // file's dimensions.
    const std::vector<uint8_t> rgb(8 * 4 * 3, 200);
    CImage picture;
    picture.SetPixels(rgb.data(), 8, 4);
    // Saved unrotated, so the only turn on disk is the one the dialog makes.
    EXPECT_TRUE(picture.SavePng(home.Path(name), 8, 4, kNotRotated));
    return AddNode(name, rotation, excluded);
  }
  // An image node for the file name already in the home folder.
  TreeNode* AddNode(const std::string& name, int32_t rotation, bool excluded = false) {
    TreeNode* node = tree.AddChild(nullptr, name);
    auto data = std::make_unique<CNodeData>(node);
    data->Init(kImageNode, nullptr, {home.Path(name), name, 0});
    data->Rotation = rotation;
    // Excluded nodes keep their Rotation but are left out of both the count and the run.
    data->Excluded = excluded;
    node->SetData(std::move(data));
    return node;
  }
  template <typename T>
  T* Find(const char* name) {
    return dialog.findChild<T*>(QString::fromLatin1(name));
  }
  QString Text(const char* label) { return Find<QLabel>(label)->text(); }
  ImageSize SizeOf(const std::string& name) { return CImage::GetFileDimensions(home.Path(name)); }

  test::PrivateHome home;
  test::RecordingMessageHost boxes;
  test::FakeModalRunner runner;
  NodeTree tree;
  RecordingRefresher refresher;
  TdlgRotate dialog;
};

TEST_F(RotateDialogTest, TheCountLeavesOutExcludedImages) {
  const struct {
    int flagged;
    int excluded;
    const char* text;
  } cases[] = {
      {0, 1, "There are no images flagged for rotation."},
      {1, 1, "There is one image flagged for rotation."},
      {3, 0, "There are 3 images flagged for rotation."},
  };
  for (const auto& c : cases) {
    // Clearing between cases makes each count start from only the nodes that case adds.
    tree.Clear();
    for (int i = 0; i < c.flagged; ++i) AddImage("f" + std::to_string(i) + ".png", kRotateClockwise);
    for (int i = 0; i < c.excluded; ++i) AddImage("x" + std::to_string(i) + ".png", kRotateHalf, true);
    TdlgRotate shown;
    // Each case sets up its own dialog on the tree as it now stands, so the label reflects only
    // that case's nodes.
    shown.SetUp(tree, nullptr, &refresher);
    runner.Queue([&](QDialog& d) {
      EXPECT_EQ(d.findChild<QLabel*>(QStringLiteral("lblRotate"))->text(), c.text);
      // Rotate is enabled only while at least one flagged image remains after exclusions.
      EXPECT_EQ(d.findChild<QPushButton*>(QStringLiteral("btnRotate"))->isEnabled(), c.flagged > 0);
      d.findChild<QPushButton*>(QStringLiteral("btnCancel"))->click();
      return d.result();
    });
    // Cancel before any run gives 2.
    EXPECT_EQ(RunModal(shown), 2);
  }
}

TEST_F(RotateDialogTest, ARunTurnsTheFilesAndExitGivesOk) {
  TreeNode* first = AddImage("a.png", kRotateClockwise);
  AddImage("b.png", kRotateHalf, true);
  TreeNode* last = AddImage("c.png", kRotateCounterClockwise);
  dialog.SetUp(tree, nullptr, &refresher);
  runner.Queue([&](QDialog& d) {
    Find<QPushButton>("btnRotate")->click();
    EXPECT_EQ(Text("lblRotate"), "Rotating Original Images Complete.");
    // The excluded b.png is not counted, so the progress reads two of two.
    EXPECT_EQ(Text("lblProgress"), "2 of 2");
    EXPECT_FALSE(Find<QPushButton>("btnRotate")->isEnabled());
    EXPECT_EQ(Find<QPushButton>("btnCancel")->text(), "Exit");
    test::SaveScreenshot(d, QStringLiteral("rotate_dialog"));
    Find<QPushButton>("btnCancel")->click();
    return d.result();
  });
  // Exit after a run gives 1.
  EXPECT_EQ(RunModal(dialog), 1);
  // Clockwise and counter-clockwise both swap the 8 by 4 sides, while the excluded half-turn file
  // keeps its size. Only the two turned nodes reach the refresher, in the order they were added.
  EXPECT_EQ(SizeOf("a.png"), (ImageSize{4, 8}));
  EXPECT_EQ(SizeOf("b.png"), (ImageSize{8, 4}));
  EXPECT_EQ(SizeOf("c.png"), (ImageSize{4, 8}));
  EXPECT_EQ(refresher.refreshed, (std::vector<TreeNode*>{first, last}));
}

TEST_F(RotateDialogTest, AFileThatCannotBeWrittenIsNamedWithTheCause) {
  AddImage("a.png", kRotateClockwise);
  dialog.SetUp(tree, nullptr, &refresher);
  runner.Queue([&](QDialog& d) {
    {
      // A 16-byte file size limit, held only for the click, makes the rotated picture's write
      // fail. The box names the file and the system's cause.
      test::ScopedFileSizeLimit fullDisk(16);
      Find<QPushButton>("btnRotate")->click();
    }
    Find<QPushButton>("btnCancel")->click();
    return d.result();
  });
  RunModal(dialog);
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Boxes()[0].text, "This image could not be rotated:\n" + home.Path("a.png") + "\nFile too large");
  // After the failed write the file still has its old size.
  EXPECT_EQ(SizeOf("a.png"), (ImageSize{8, 4}));
}

// A real photo cut to 60 % of its bytes keeps every byte and its mark, and
// the note at the end of the run names it with why, as it names an
// arithmetic-coded photo, whose damage no decode could show; the whole
// picture beside them turns. The two left as they were do not count as
// turned: not all were.
TEST_F(RotateDialogTest, APhotoCutShortIsLeftAsItWasAndNamed) {
  TreeNode* whole = AddImage("a.png", kRotateClockwise);
  std::string photo = test::ReadFileBytes(GLX_SOURCE_DIR "/examples/photos/Red Barn.jpg");
  // Keeps the first 60 % of the bytes, so a 10,000-byte file becomes 6,000.
  photo.resize(photo.size() * 6 / 10);
  std::ofstream(home.Path("cut.jpg"), std::ios::binary) << photo;
  TreeNode* cut = AddNode("cut.jpg", kRotateHalf);
  const std::vector<uint8_t> grey(16, 128);
  // Builds a 16 by 16 single-component JPEG in which every row is the same grey buffer, written
  // with arithmetic coding on.
  const std::vector<uint8_t> arithmetic = test::LibjpegFile(
      16, 16, 1, [&grey](uint32_t) { return grey.data(); }, [](jpeg_compress_struct& info) { info.arith_code = TRUE; });
  std::ofstream(home.Path("coded.jpg"), std::ios::binary)
      .write(reinterpret_cast<const char*>(arithmetic.data()), std::streamsize(arithmetic.size()));
  AddNode("coded.jpg", kRotateClockwise);
  dialog.SetUp(tree, nullptr, &refresher);
  runner.Queue([&](QDialog& d) {
    Find<QPushButton>("btnRotate")->click();
    EXPECT_EQ(Text("lblRotate"), "Rotating Original Canceled,\nNot all flagged images were rotated.");
    // Of the three flagged files only a.png was turned, so the run ends with the canceled text.
    EXPECT_EQ(Text("lblProgress"), "1 of 3");
    EXPECT_EQ(Find<QPushButton>("btnCancel")->text(), "Exit");
    Find<QPushButton>("btnCancel")->click();
    return d.result();
  });
  EXPECT_EQ(RunModal(dialog), 1);
  // Byte comparison shows the cut file was not rewritten at all, and its node keeps the half turn
  // it was flagged with.
  EXPECT_TRUE(test::ReadFileBytes(home.Path("cut.jpg")) == photo) << "the cut photo was rewritten";
  EXPECT_EQ(cut->Data()->Rotation, kRotateHalf);
  EXPECT_EQ(SizeOf("a.png"), (ImageSize{4, 8}));
  EXPECT_EQ(refresher.refreshed, (std::vector<TreeNode*>{whole}));
  // One box lists both files, each followed by an indented cause.
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Boxes()[0].text, "These images were not rotated, and they are left as they were:\n" +
                                       home.Path("cut.jpg") + "\n    the file ends before its picture does\n" +
                                       home.Path("coded.jpg") +
                                       "\n    its arithmetic coding cannot be checked for damage");
}

// A flagged file that no longer reads as a picture is named too: the run
// that says not all were rotated says which.
TEST_F(RotateDialogTest, AFileThatCannotBeReadIsNamedAndNotCounted) {
  // Bytes that form no image at all.
  std::ofstream(home.Path("junk.jpg"), std::ios::binary) << "not a picture";
  AddNode("junk.jpg", kRotateClockwise);
  dialog.SetUp(tree, nullptr, &refresher);
  runner.Queue([&](QDialog& d) {
    Find<QPushButton>("btnRotate")->click();
    EXPECT_EQ(Text("lblRotate"), "Rotating Original Canceled,\nNot all flagged images were rotated.");
    // The unreadable file is flagged but not turned, so the progress reads none of one.
    EXPECT_EQ(Text("lblProgress"), "0 of 1");
    Find<QPushButton>("btnCancel")->click();
    return d.result();
  });
  RunModal(dialog);
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Boxes()[0].text,
            "This image was not rotated, and it is left as it was:\n" + home.Path("junk.jpg") +
                "\n    the file could not be read");
  EXPECT_EQ(test::ReadFileBytes(home.Path("junk.jpg")), "not a picture");
}

TEST_F(RotateDialogTest, EscapeStopsBeforeTheNextImageAndClosingIsRefusedMeanwhile) {
  AddImage("a.png", kRotateClockwise);
  AddImage("b.png", kRotateClockwise);
  dialog.SetUp(tree, nullptr, &refresher);
  runner.Queue([&](QDialog& d) {
    // Both arrive while the run processes events before its first image.
    QCoreApplication::postEvent(&d, new QCloseEvent);
    QCoreApplication::postEvent(&d, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    Find<QPushButton>("btnRotate")->click();
    // The close request was refused during the run.
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(Text("lblRotate"), "Rotating Original Canceled,\nNot all flagged images were rotated.");
    EXPECT_EQ(Text("lblProgress"), "0 of 2");
    d.reject();  // the close box after a run
    return d.result();
  });
  EXPECT_EQ(RunModal(dialog), 2);
  // a.png keeps its 8 by 4 size, and the refresher was never called.
  EXPECT_EQ(SizeOf("a.png"), (ImageSize{8, 4}));
  EXPECT_TRUE(refresher.refreshed.empty());
}

}  // namespace
}  // namespace glx
