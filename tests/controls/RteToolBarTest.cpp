/*
 * Tests the formatting tool bar as a panel and editor drive it. The panel's LinkState and
 * EditSelChange signals feed the bar's slots, and the bar writes formats, colours and links into
 * the editor. The fixture puts bar and panel in one window and replaces the link dialog with a
 * lambda that records the current target and returns answer_. It then loads a caption with bold,
 * large and link text and enables every control so clicks act. Control finds a named child and
 * fails the test when it is missing.
 */
#include "controls/RteToolBar.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QTextDocument>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <optional>
#include <string>
#include <vector>

#include "FakeChoosers.h"
#include "PrivateHome.h"
#include "RichEditFixture.h"
#include "Screenshot.h"
#include "controls/RichEdit.h"
#include "controls/RichEditPanel.h"
#include "model/settings/Config.h"
#include "support/RecordingMessageHost.h"

namespace glx {
namespace {

class RteToolBarTest : public ::testing::Test {
 protected:
  RteToolBarTest() {
    auto* layout = new QVBoxLayout(&window_);
    bar_ = new TTRteToolBar;
    panel_ = new YwRichEditPanel;
    editor_ = new YwRichEdit(panel_);
    (new QVBoxLayout(panel_))->addWidget(editor_);
    layout->addWidget(bar_);
    layout->addWidget(panel_);
    QObject::connect(panel_, &YwRichEditPanel::LinkState, bar_, &TTRteToolBar::OnLinkState);
    QObject::connect(panel_, &YwRichEditPanel::EditSelChange, bar_, &TTRteToolBar::OnEditSelChange);
    // Each target the bar asks about is recorded. The tests set answer_ before a click.
    bar_->SetLinkAsker([this](QWidget*, const std::string& link) {
      asked_.push_back(link);
      return answer_;
    });
    window_.resize(560, 220);
    window_.show();
    editor_->SetBuffer(test::Stored("plain \\b bold\\b0  \\fs28 big\\fs20  " + test::StoredLink("link", "a.htm") +
                                    " end\\par"));
    panel_->SetEditor(editor_);
    bar_->SetEditor(editor_);
    // Enabling every control after SetEditor lets the tests click whatever state the bar chose.
    for (QWidget* control : bar_->findChildren<QWidget*>()) control->setEnabled(true);
  }

  template <typename T = QToolButton>
  T* Control(const char* name) {
    T* control = bar_->findChild<T*>(QString::fromUtf8(name));
    EXPECT_NE(control, nullptr) << name;
    return control;
  }

  void CaretAt(int caret) {
    test::SetSelection(*editor_, caret, caret);
    // The key release is what makes the panel send LinkState, which the bar follows.
    QTest::keyRelease(editor_, Qt::Key_Right);
  }

  test::PrivateHome home_;
  test::RecordingMessageHost boxes_;
  test::FakeChoosers choosers_;
  QWidget window_;
  TTRteToolBar* bar_;
  YwRichEditPanel* panel_;
  YwRichEdit* editor_;
  std::vector<std::string> asked_;
  std::optional<std::string> answer_;
};

TEST_F(RteToolBarTest, StartsDisabledWithItsLists) {
  TTRteToolBar bar;
  for (QWidget* control : bar.findChildren<QWidget*>()) {
    // Unnamed children and tbFormat are exempt; every other named control must start disabled.
    if (!control->objectName().isEmpty() && control->objectName() != u"tbFormat") {
      EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
    }
  }
  auto* sizes = bar.findChild<QComboBox*>(QStringLiteral("cboPointSize"));
  // Sixteen sizes, the first 8pt.
  ASSERT_EQ(sizes->count(), 16);
  EXPECT_EQ(sizes->itemText(0), "8pt");
  EXPECT_EQ(bar.findChild<QComboBox*>(QStringLiteral("cboTypeface"))->itemText(0), " (Default Font)");
}

TEST_F(RteToolBarTest, FollowsTheSelection) {
  const struct {
    int start, end;
    bool bold;
    const char* size;
    bool link;
  } kCases[] = {
      {6, 10, true, "10pt", true},    // "bold"
      {11, 14, false, "14pt", true},  // "big"
      {1, 3, false, "10pt", true},
      {0, 0, false, "10pt", false},   // nothing selected at the start
      {16, 18, false, "10pt", true},  // inside the link
      {17, 21, false, "10pt", false}, // mixed
      {12, 15, false, "14pt", false}, // ends at the link
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::to_string(c.start) + "-" + std::to_string(c.end));
    test::SetSelection(*editor_, c.start, c.end);
    EXPECT_EQ(Control("ftbBold")->isChecked(), c.bold);
    EXPECT_EQ(Control<QComboBox>("cboPointSize")->currentText(), c.size);
    EXPECT_EQ(Control("ftbLink")->isEnabled(), c.link);
  }
  test::SetSelection(*editor_, 6, 10);
  Control("ftbBold")->click();  // takes bold off the bold word
  // Moving away and back makes the bar read the selection anew. The unchecked button then reflects
  // the text, not just its own toggle.
  test::SetSelection(*editor_, 0, 0);
  test::SetSelection(*editor_, 6, 10);
  EXPECT_FALSE(Control("ftbBold")->isChecked());
}

TEST_F(RteToolBarTest, LinkButtonInsertsRemovesAndChangesLinks) {
  QSignalSpy modified(bar_, &TTRteToolBar::Modified);
  answer_ = "http://new";
  test::SetSelection(*editor_, 1, 5);
  // Selecting "lain" (1–5) and answering a target creates link 1.
  Control("ftbLink")->click();
  ASSERT_EQ(asked_.size(), 1U);
  EXPECT_EQ(asked_[0], "");  // a new link
  EXPECT_EQ(test::LinkText(test::DocumentOf(*editor_), 1), "lain");
  EXPECT_EQ(modified.count(), 1);

  CaretAt(17);  // inside "link"
  EXPECT_TRUE(bar_->ShowsInsideLink());
  answer_ = "b.htm";
  // Shift+click inside a link asks with its current target and changes it.
  QTest::mouseClick(Control("ftbLink"), Qt::LeftButton, Qt::ShiftModifier);
  ASSERT_EQ(asked_.size(), 2U);
  EXPECT_EQ(asked_[1], "a.htm");
  EXPECT_EQ(editor_->LinkTarget(), "b.htm");

  QTest::mouseClick(Control("ftbLink"), Qt::LeftButton);  // without Shift: removed
  EXPECT_EQ(asked_.size(), 2U);
  // Only the link created above remains.
  EXPECT_EQ(test::LinkCount(test::DocumentOf(*editor_)), 1);
  EXPECT_EQ(editor_->LinkTarget(), "");

  answer_ = "";  // an empty target is ignored
  test::SetSelection(*editor_, 20, 22);
  Control("ftbLink")->click();
  EXPECT_EQ(test::LinkCount(test::DocumentOf(*editor_)), 1);
}

TEST_F(RteToolBarTest, ColourUsesTheStoredCustomColours) {
  QSignalSpy modified(bar_, &TTRteToolBar::Modified);
  const std::string before = editor_->GetBuffer();
  test::SetSelection(*editor_, 1, 3);
  Control("ftbColor")->click();  // cancelled
  EXPECT_EQ(editor_->GetBuffer(), before);
  // Even the cancelled choice emits Modified once.
  EXPECT_EQ(modified.count(), 1);
  ASSERT_EQ(choosers_.custom_requests.size(), 1U);
  // The chooser is offered sixteen white custom colours.
  EXPECT_EQ(choosers_.custom_requests[0], std::vector<QColor>(16, QColor(255, 255, 255)));

  choosers_.custom_after = std::vector<QColor>(16, QColor(0x12, 0x34, 0x56));
  choosers_.colours.push_back(QColor(255, 0, 0));
  Control("ftbColor")->click();
  // Run 1 is the selected "la". The chosen red arrives as 0x0000FF, red in the low byte.
  EXPECT_EQ(test::DocumentOf(*editor_).paragraphs[0].runs[1].format.colour, 0x0000FFU);
  std::vector<std::string> stored;
  CConfig().GetCustomColours(stored);
  ASSERT_EQ(stored.size(), 16U);
  // The chooser's custom colours are stored. The second entry holds 0x12, 0x34, 0x56 written low
  // byte first as 563412.
  EXPECT_EQ(stored[1], "ColorB=563412");
}

TEST_F(RteToolBarTest, TypefaceAndSizeApplyToTheSelection) {
  test::SetSelection(*editor_, 1, 3);
  auto* faces = Control<QComboBox>("cboTypeface");
  faces->setCurrentIndex(faces->findText(QStringLiteral(" (Default Font)")));
  // setCurrentIndex does not emit activated, so the test emits it as a user's choice would.
  Q_EMIT faces->activated(faces->currentIndex());
  auto* sizes = Control<QComboBox>("cboPointSize");
  sizes->setCurrentIndex(sizes->findText(QStringLiteral("24pt")));
  Q_EMIT sizes->activated(sizes->currentIndex());
  const RtRun& run = test::DocumentOf(*editor_).paragraphs[0].runs[1];
  EXPECT_EQ(run.text, "la");
  EXPECT_EQ(run.format.face, " (Default Font)");
  // 24 points are held as 48 half points.
  EXPECT_EQ(run.format.halfPoints, 48);
  EXPECT_EQ(faces->toolTip(), " (Default Font)");
}

// Moving to another editor, the bar undoes its own wiring to the editor it
// leaves and nothing that its owner wired between the two.
TEST_F(RteToolBarTest, LeavingAnEditorUndoesOnlyTheBarsOwnWiring) {
  int modified = 0;
  int changes = 0;
  // These connections are the owner's, not the bar's, and must survive the bar's move.
  QObject::connect(editor_, &YwRichEdit::TextModified, bar_, [&] { ++modified; });
  QObject::connect(editor_->document(), &QTextDocument::contentsChanged, bar_, [&] { ++changes; });
  YwRichEdit other;
  panel_->SetEditor(&other);
  bar_->SetEditor(&other);
  other.insertPlainText("y");
  // After the undo the new editor has nothing to undo, so the undo button is disabled.
  other.undo();
  ASSERT_FALSE(Control("ftbUndo")->isEnabled());

  Q_EMIT editor_->TextModified();
  editor_->insertPlainText("x");
  EXPECT_EQ(modified, 1);
  EXPECT_EQ(changes, 1);
  EXPECT_FALSE(Control("ftbUndo")->isEnabled()) << "the editor left behind still drives the undo button";
}

TEST_F(RteToolBarTest, Screenshot) {
  // Selecting "bold" shows the bar with the bold state in the picture.
  test::SetSelection(*editor_, 6, 10);
  test::SaveScreenshot(window_, QStringLiteral("controls-rich-edit-with-tool-bar"));
}

}  // namespace
}  // namespace glx
