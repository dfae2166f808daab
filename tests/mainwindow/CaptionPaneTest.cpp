// The caption pane floating in its own window and docked again.

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QSplitter>
#include <QMenu>
#include <QTextCursor>
#include <QToolButton>

#include "PrivateHome.h"
#include "controls/RichEdit.h"
#include "Screenshot.h"
#include "gui/GuiServices.h"
#include "mainwindow/CaptionDock.h"
#include "mainwindow/CaptionPane.h"
#include "mainwindow/MainWindow.h"
#include "model/settings/Config.h"
#include "model/settings/ConfigRecords.h"
#include "platform/ProgramContext.h"
#include "support/RecordingMessageHost.h"

namespace glx {
namespace {

// Each test gets a private home, GUI services and recorded message boxes, and the program folder
// is set to the build's, so windows find their message file and help.
class CaptionPaneTest : public ::testing::Test {
 protected:
  CaptionPaneTest() { ProgramContext::SetProgramFolder(GLX_PROGRAM_DIR "/"); }

  // Runs pending events twice, so that events posted while the first round was being handled are
  // also processed before the layout is measured.
  static void Start(TfrmMain& window) {
    window.show();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
  }
  static QSplitter& Splitter(TfrmMain& window) {
    return *window.findChild<QSplitter*>("spltrXAxis");
  }
  // Docked means the caption pane's parent is the splitter "spltrXAxis"; once floated, the pane
  // sits in another top-level window.
  static bool Docked(TfrmMain& window) {
    return window.Captions().parentWidget() == &Splitter(window);
  }

  test::PrivateHome home_;
  GuiServices services_;
  test::RecordingMessageHost boxes_;
};

TEST_F(CaptionPaneTest, FloatAndDockKeepTheHeights) {
  TfrmMain window("");
  Start(window);
  QSplitter& splitter = Splitter(window);
  // room is the splitter's height minus one handle; sizes {room - 250, 250} give the caption pane
  // 250, the height the dock should remember when floated.
  const int room = splitter.height() - splitter.handleWidth();
  splitter.setSizes({room - 250, 250});
  QAction* toggle = window.findChild<QAction*>("actFloatPnlText");
  QAction* item = window.findChild<QAction*>("mnuFloatPnlText");
  QToolButton& button = window.Captions().FloatButton();
  EXPECT_EQ(item->text(), "Float Edit Window");
  EXPECT_EQ(button.toolTip(), "Float Window");

  // The same action toggles between floating and docked, and the menu text and button tips follow
  // the state.
  toggle->trigger();
  ASSERT_TRUE(window.Dock().Floats());
  EXPECT_FALSE(Docked(window));
  EXPECT_EQ(item->text(), "Dock Edit Window");
  EXPECT_EQ(button.statusTip(), "Dock Caption & Annotation Edit Window");
  EXPECT_EQ(window.Dock().DockedTextHeight(), 250);
  test::SaveScreenshot(*window.Captions().window(), "caption_pane_floating");

  // Closing the floating window docks the pane instead of hiding it.
  QWidget* floating = window.Captions().window();
  ASSERT_NE(floating, &window);
  EXPECT_TRUE(floating->isVisible());
  // Docking restores the remembered height, so the splitter returns exactly to {room - 250, 250}.
  floating->close();
  EXPECT_TRUE(Docked(window));
  EXPECT_TRUE(window.Captions().isVisible());
  EXPECT_EQ(splitter.sizes(), QList<int>({room - 250, 250}));

  // A remembered height is cut to leave the image pane its minimum, and
  // never below the pane's own.
  struct Case {
    int remembered;
    int expected;
  };
  // Each case floats the pane, sets the remembered height and docks again. 5000 exceeds room, so
  // the pane gets room minus the image pane's minimum height; 100 is raised to
  // CaptionPane::kMinimumHeight.
  for (const Case& c : {Case{5000, room - window.findChild<QWidget*>("pnlImage")->minimumHeight()},
                        Case{100, CaptionPane::kMinimumHeight}}) {
    toggle->trigger();
    window.Dock().SetDockedTextHeight(c.remembered);
    toggle->trigger();
    EXPECT_EQ(splitter.sizes().at(1), c.expected) << c.remembered;
  }
}

TEST_F(CaptionPaneTest, FloatingPaneIsRestoredAtTheNextStart) {
  {
    TfrmMain window("");
    Start(window);
    // FloatRect is cleared before closing; the close stores kTextPanelState as true, and the next
    // window starts with the pane floating.
    window.Dock().FloatTextPanel();
    window.Dock().FloatRect = {};
    window.close();
  }
  EXPECT_TRUE(CConfig().GetBool(cfg::kTextPanelState, false));
  TfrmMain window("");
  Start(window);
  EXPECT_TRUE(window.Dock().Floats());
  window.Dock().DockTextPanel();
}

TEST_F(CaptionPaneTest, FormatMenuOffersLinksByTheSelection) {
  TfrmMain window("");
  Start(window);
  YwRichEdit& caption = window.Captions().Caption();
  caption.setEnabled(true);
  caption.setPlainText("see the sea");
  // Selects length characters from start, emits the context-menu request, and returns the object
  // names of the menu's actions in order, each followed by a space.
  auto menuFor = [&](int start, int length) {
    QTextCursor cursor = caption.textCursor();
    cursor.setPosition(start);
    cursor.setPosition(start + length, QTextCursor::KeepAnchor);
    caption.setTextCursor(cursor);
    Q_EMIT caption.customContextMenuRequested(QPoint(1, 1));
    auto* menu = window.findChild<QMenu*>("pumRteFormat");
    std::string names;
    for (QAction* action : menu->actions()) names += action->objectName().toStdString() + " ";
    menu->hide();
    return names;
  };
  // Selecting "the" (position 4, length 3) adds the hyperlink item and its divider; a selection at
  // position 0 or an empty selection offers only word wrap.
  EXPECT_EQ(menuFor(4, 3), "pufCreateHyperlink pumDivHyperlink pufWordWrap ");
  EXPECT_EQ(menuFor(0, 3), "pufWordWrap ");  // never from the first character
  EXPECT_EQ(menuFor(4, 0), "pufWordWrap ");

  // Word wrap keeps the text and its format.
  QTextCursor cursor = caption.textCursor();
  cursor.setPosition(4);
  cursor.setPosition(7, QTextCursor::KeepAnchor);
  QTextCharFormat bold;
  bold.setFontWeight(QFont::Bold);
  cursor.mergeCharFormat(bold);
  window.Captions().SetWordWrap(caption, true);
  EXPECT_EQ(caption.lineWrapMode(), QTextEdit::WidgetWidth);
  EXPECT_EQ(caption.toPlainText(), "see the sea");
  // Position 5 lies inside the bold "the", and charFormat reads the character before the cursor,
  // so the bold set before the wrap must still be there.
  cursor.setPosition(5);
  EXPECT_EQ(cursor.charFormat().fontWeight(), QFont::Bold);
}

}  // namespace
}  // namespace glx
