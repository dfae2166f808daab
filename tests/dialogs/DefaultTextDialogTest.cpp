/*
 * Tests TdlgDefaultText, which resets chosen project texts (banner, footer, captions and
 * annotations) to the style of their default fonts. The fixture opens a project in a private home
 * folder and points the global NodeProject at it. It builds a one-folder tree whose caption
 * record, banner and footer all hold the same styled RTF. Each test drives the dialog through
 * FakeModalRunner and then compares the stored texts with RewriteAttributes applied to the
 * original. The destructor clears NodeProject so the global does not point at the destroyed
 * project.
 */
#include "dialogs/text/DefaultTextDialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>
#include <QSignalSpy>

#include "FakeModalRunner.h"
#include "PrivateHome.h"
#include "Screenshot.h"
#include "model/message/Message.h"
#include "model/project/Project.h"
#include "model/project/text/TextAttributes.h"
#include "model/project/tree/NodeTree.h"
#include "model/richtext/RtAttributeRewrite.h"
#include "support/RecordingMessageHost.h"

namespace glx {
namespace {

// An RTF text that carries its own face, size and italic, so rewriting it to a default font's
// style gives a different string.
const std::string kStyled = "{\\rtf1\\ansi{\\fonttbl{\\f0 Courier;}}\\f0\\fs40\\i Styled\\par}";
// The six per-text boxes that ckbAll ticks and greys out together.
const char* const kSix[] = {"ckbBanner",  "ckbFooter",        "ckbCaption",
                            "ckbAnnotation", "ckbFolderCaption", "ckbFolderAnnotation"};

class DefaultTextDialogTest : public ::testing::Test {
 protected:
  DefaultTextDialogTest() {
    CMessage::SetMessageFile(GLX_PROGRAM_DIR "/messages.cst");
    EXPECT_TRUE(project.Open(home.Path("texts.gpf")));
    // NodeProject is a global that node data reads the project through. It must be set before the
    // tree node's data is created.
    NodeProject = &project;
    TreeNode* top = tree.AddChild(nullptr, "Top");
    auto data = std::make_unique<CNodeData>(top);
    data->Init(kFolderNode, nullptr, {home.Path("src"), "", 0});
    top->SetData(std::move(data));
    // A node's caption is stored as a project record keyed by the node's key followed by CAPTION.
    project.WriteNodeRecord(top->Data()->GetKey() + "CAPTION", kStyled);
    project.BannerText = kStyled;
    project.FooterText = kStyled;
  }
  ~DefaultTextDialogTest() override { NodeProject = nullptr; }

  QCheckBox* Box(const char* name) { return dialog.findChild<QCheckBox*>(QString::fromLatin1(name)); }
  QPushButton* Button(const char* name) { return dialog.findChild<QPushButton*>(QString::fromLatin1(name)); }

  test::PrivateHome home;
  test::RecordingMessageHost boxes;
  test::FakeModalRunner runner;
  CProject project;
  NodeTree tree;
  // This is declared after project and tree because members are built in declaration order, and
  // the dialog takes both of them at construction.
  TdlgDefaultText dialog{nullptr, project, tree};
};

// Reset is enabled only while at least one box is ticked. Ticking ckbAll ticks and disables the
// six boxes, and unticking it restores them. Cancelling without a reset returns 2 and leaves the
// banner as it was.
TEST_F(DefaultTextDialogTest, TheResetButtonFollowsTheBoxesAndAllTextGreysTheSix) {
  runner.Queue([this](QDialog& d) {
    EXPECT_FALSE(Button("btnReset")->isEnabled());
    Box("ckbFooter")->click();
    EXPECT_TRUE(Button("btnReset")->isEnabled());
    Box("ckbFooter")->click();
    EXPECT_FALSE(Button("btnReset")->isEnabled());
    Box("ckbAll")->click();
    for (const char* name : kSix) {
      EXPECT_TRUE(Box(name)->isChecked()) << name;
      EXPECT_FALSE(Box(name)->isEnabled()) << name;
    }
    EXPECT_TRUE(Button("btnReset")->isEnabled());
    test::SaveScreenshot(d, QStringLiteral("default_text_dialog"));
    Box("ckbAll")->click();
    for (const char* name : kSix) {
      EXPECT_FALSE(Box(name)->isChecked()) << name;
      EXPECT_TRUE(Box(name)->isEnabled()) << name;
    }
    EXPECT_FALSE(Button("btnReset")->isEnabled());
    Button("btnCancel")->click();
    return d.result();
  });
  EXPECT_EQ(RunModal(dialog), 2);
  EXPECT_EQ(project.BannerText, kStyled);
}

// After a reset, the cancel button reads Done and Reset is disabled until another box is ticked,
// which turns the button back to Cancel. Closing still yields 1 and TextsReset fires once, because
// a reset happened. Only the banner and the folder caption are rewritten, each to its own font's
// style. The footer keeps its text because it was ticked only after the reset.
TEST_F(DefaultTextDialogTest, AfterAResetClosingGivesOneEvenWhenCancelReturns) {
  QSignalSpy reset(&dialog, &TdlgDefaultText::TextsReset);
  runner.Queue([this](QDialog& d) {
    Box("ckbBanner")->click();
    Box("ckbFolderCaption")->click();
    Button("btnReset")->click();
    EXPECT_EQ(Button("btnCancel")->text(), "Done");
    EXPECT_FALSE(Button("btnReset")->isEnabled());
    Box("ckbFooter")->click();
    EXPECT_EQ(Button("btnCancel")->text(), "Cancel");
    Button("btnCancel")->click();
    return d.result();
  });
  EXPECT_EQ(RunModal(dialog), 1);
  EXPECT_EQ(reset.count(), 1);
  EXPECT_EQ(project.BannerText, RewriteAttributes(kStyled, RtStyleOf(project.BannerFont)));
  EXPECT_EQ(project.FooterText, kStyled);
  EXPECT_EQ(project.ReadNodeRecord(tree.Item(0)->Data()->GetKey() + "CAPTION"),
            RewriteAttributes(kStyled, RtStyleOf(project.FolderCaptionFont)));
}

}  // namespace
}  // namespace glx
