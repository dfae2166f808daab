// The caption pane floating in its own window and docked again.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QCoreApplication>
#include <QSplitter>
#include <QMenu>
#include <QTextCursor>
#include <QToolButton>
#include <QWindow>
#include <filesystem>
#include <functional>

#include "ActiveWindow.h"
#include "FakeModalRunner.h"
#include "MainWindowFixture.h"
#include "PrivateHome.h"
#include "WindowDriving.h"
#include "controls/RteToolBar.h"
#include "model/imaging/Image.h"
#include "model/message/Message.h"
#include "model/project/Project.h"
#include "model/project/tree/NodeRecords.h"
#include "model/richtext/RtfReader.h"
#include "controls/RichEdit.h"
#include "Screenshot.h"
#include "gui/services/GuiServices.h"
#include "mainwindow/captions/CaptionDock.h"
#include "mainwindow/captions/CaptionPane.h"
#include "mainwindow/app/MainWindow.h"
#include "model/settings/Config.h"
#include "model/settings/ConfigRecords.h"
#include "platform/ProgramContext.h"
#include "support/RecordingMessageHost.h"

namespace glx {
namespace {

class CaptionPaneTest : public test::MainWindowFixture {
 protected:
  // Started as the active window, whatever window was active before: the
  // project on the command line opens at the first activation.
  static void StartActive(TfrmMain& window) {
    window.show();
    window.activateWindow();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
  }
  static QSplitter& Splitter(TfrmMain& window) {
    return *window.findChild<QSplitter*>("spltrXAxis");
  }
  static bool Docked(TfrmMain& window) {
    return window.Captions().parentWidget() == &Splitter(window);
  }

  // A whole-folder project over a.png and b.png with the user's own
  // captions (keys and RTF), unless setUp says otherwise.
  std::string MakeProject(const std::vector<std::pair<std::string, std::string>>& captions,
                          const std::function<void(CProject&)>& setUp = {}) {
    for (const char* name : {"a.png", "b.png"}) {
      const std::vector<uint8_t> rgb(8 * 4 * 3, 200);
      CImage picture;
      picture.SetPixels(rgb.data(), 8, 4);
      std::filesystem::create_directories(home_.Path("photos"));
      EXPECT_TRUE(picture.SavePng(home_.Path("photos/") + name, 8, 4, kNotRotated));
    }
    const std::string path = home_.Path("home/Trip.gpf");
    CProject project;
    EXPECT_TRUE(project.Open(path));
    project.ImageSource = ImageSourceKind::WholeFolder;
    project.SourceFolder = home_.Path("photos");
    project.ExhibitFolder = home_.Path("photos");
    project.FileNameAsCaption = false;
    for (const auto& [key, rtf] : captions) project.WriteNodeRecord(key + "CAPTION", rtf);
    if (setUp) setUp(project);
    EXPECT_FALSE(project.Save(path, false).Failed());
    return path;
  }
};

TEST_F(CaptionPaneTest, FloatAndDockKeepTheHeights) {
  TfrmMain window("");
  test::Start(window);
  QSplitter& splitter = Splitter(window);
  const int room = splitter.height() - splitter.handleWidth();
  splitter.setSizes({room - 250, 250});
  QAction* toggle = window.findChild<QAction*>("actFloatPnlText");
  QAction* item = window.findChild<QAction*>("mnuFloatPnlText");
  QToolButton& button = window.Captions().FloatButton();
  EXPECT_EQ(item->text(), "Float Edit Window");
  EXPECT_EQ(button.toolTip(), "Float Window");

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
    test::Start(window);
    window.Dock().FloatTextPanel();
    window.Dock().FloatRect = {};
    window.close();
  }
  EXPECT_TRUE(CConfig().GetBool(cfg::kTextPanelState, false));
  TfrmMain window("");
  test::Start(window);
  EXPECT_TRUE(window.Dock().Floats());
  window.Dock().DockTextPanel();
}

// Selects from anchor to position in editor.
void Select(YwRichEdit& editor, int anchor, int position) {
  QTextCursor cursor = editor.textCursor();
  cursor.setPosition(anchor);
  cursor.setPosition(position, QTextCursor::KeepAnchor);
  editor.setTextCursor(cursor);
}

TEST_F(CaptionPaneTest, FormatMenuOffersLinksByTheSelection) {
  TfrmMain window("");
  test::Start(window);
  YwRichEdit& caption = window.Captions().Caption();
  caption.setEnabled(true);
  caption.setPlainText("see the sea");
  auto menuFor = [&](int start, int length) {
    Select(caption, start, start + length);
    Q_EMIT caption.customContextMenuRequested(QPoint(1, 1));
    auto* menu = window.findChild<QMenu*>("pumRteFormat");
    std::string names;
    for (QAction* action : menu->actions()) names += action->objectName().toStdString() + " ";
    menu->hide();
    return names;
  };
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
  cursor.setPosition(5);
  EXPECT_EQ(cursor.charFormat().fontWeight(), QFont::Bold);
}

// Selecting a node loads its texts with no history: Undo is not offered,
// and pressing it anyway cannot empty the stored caption.
TEST_F(CaptionPaneTest, UndoIsUnavailableRightAfterANodeIsSelected) {
  const std::string path = MakeProject({{"a.png", "{\\rtf1\\ansi stored caption\\par}"}});
  TfrmMain window(path);
  StartActive(window);
  YwRichEdit& caption = window.Captions().Caption();
  auto* undo = window.Captions().FormatBar().findChild<QToolButton*>("ftbUndo");
  for (const char* name : {"a.png", "b.png", "a.png"}) {
    SCOPED_TRACE(name);
    window.SelectNode(test::NodeNamed(window, name));
    caption.setFocus();
    QCoreApplication::processEvents();
    EXPECT_FALSE(caption.document()->isUndoAvailable());
    EXPECT_FALSE(undo->isEnabled());
    for (int click = 0; click < 3; ++click) caption.undo();
    EXPECT_EQ(caption.toPlainText(), name == std::string("b.png") ? "" : "stored caption");
    QTest::keyClicks(&caption, QStringLiteral("x"));
    EXPECT_TRUE(undo->isEnabled());
    caption.undo();
  }
}

// Ctrl+I in an editor slants the text, as the platform's editor does, and
// does not reach the window's Add Images shortcut.
TEST_F(CaptionPaneTest, StyleKeysFormatTheEditorAndMarkTheProject) {
  TfrmMain window(MakeProject({}));
  StartActive(window);
  YwRichEdit& annotation = window.Captions().Annotation();
  annotation.setFocus();
  QTest::keyClicks(&annotation, QStringLiteral("words"));
  annotation.selectAll();
  window.Project().ModifiedFlags = 0;
  QSignalSpy addImages(window.findChild<QAction*>("actAddImages"), &QAction::triggered);
  QTest::keyClick(&annotation, Qt::Key_I, Qt::ControlModifier);
  EXPECT_EQ(annotation.GetSelectionStyle(TextStyle::Italic), 1);
  EXPECT_EQ(addImages.count(), 0);
  EXPECT_EQ(window.Project().ModifiedFlags & 1, 1);
  EXPECT_TRUE(window.Captions().FormatBar().findChild<QToolButton*>("ftbItalic")->isChecked());
  // A key without Control, so Control does not count as held when the
  // next window opens a project (it chooses the image source then).
  QTest::keyClick(&annotation, Qt::Key_End);
}

// A stored caption the editor cannot hold stays as stored through typing,
// node changes and saving.
TEST_F(CaptionPaneTest, AnUnloadableCaptionIsNeverOverwritten) {
  const std::string deep = "{\\rtf1" + std::string(kMaxRtfGroupDepth + 1, '{') + "deep" +
                           std::string(kMaxRtfGroupDepth + 2, '}');
  const std::string path = MakeProject({{"a.png", deep}});
  TfrmMain window(path);
  StartActive(window);
  YwRichEdit& caption = window.Captions().Caption();
  window.SelectNode(test::NodeNamed(window, "a.png"));
  caption.setFocus();
  QCoreApplication::processEvents();
  EXPECT_TRUE(caption.isReadOnly());
  EXPECT_EQ(caption.GetPlainText(), kUnloadableText);
  EXPECT_FALSE(window.Captions().FormatBar().findChild<QToolButton*>("ftbBold")->isEnabled());
  caption.selectAll();
  QTest::keyClicks(&caption, QStringLiteral("typed over"));
  QTest::keyClick(&caption, Qt::Key_Backspace);
  window.SelectNode(test::NodeNamed(window, "b.png"));
  QCoreApplication::processEvents();
  EXPECT_FALSE(caption.isReadOnly());
  window.ProjectCommands().Save(false);
  EXPECT_EQ(window.Project().ReadNodeRecord("a.pngCAPTION"), deep);
}

// A caption made from the file name reads as the pages will show it.
TEST_F(CaptionPaneTest, AFileNameCaptionShowsTheNameAsThePagesDo) {
  for (const bool extension : {false, true}) {
    const std::string path = MakeProject({}, [extension](CProject& project) {
      project.ThumbnailCaption = ThumbnailCaptionKind::FileName;
      project.FileNameAsCaption = true;
      project.CaptionWithExtension = extension;
    });
    TfrmMain window(path);
    StartActive(window);
    window.SelectNode(test::NodeNamed(window, "a.png"));
    EXPECT_TRUE(window.Captions().Caption().isReadOnly());
    EXPECT_EQ(window.Captions().Caption().toPlainText(), extension ? "a.png" : "a") << extension;
    window.ProjectCommands().CloseProject(false);
  }
}

// A click as the window system delivers it: to the top-level window at the
// widget's point, so that the focus moves and a right click opens the
// context menu as on a desktop.
void DesktopClick(QWidget& widget, Qt::MouseButton button, QPoint at) {
  QWidget* top = widget.window();
  QTest::mouseClick(top->windowHandle(), button, Qt::NoModifier, widget.mapTo(top, at));
}

// The items of the format menu a right click into editor opens, by name;
// the menu closes again.
std::string FormatMenuItems(YwRichEdit& editor) {
  DesktopClick(*editor.viewport(), Qt::RightButton, QPoint(4, 4));
  auto* menu = editor.window()->findChild<QMenu*>("pumRteFormat");
  if (!menu || !menu->isVisible()) return "no menu";
  std::string names;
  for (QAction* action : menu->actions()) names += action->objectName().toStdString() + " ";
  menu->hide();
  return names;
}

// The clipboard's text as it was before the test.
class KeptClipboard {
 public:
  KeptClipboard() : text_(QApplication::clipboard()->text()) {}
  ~KeptClipboard() {
    if (text_.isEmpty())
      QApplication::clipboard()->clear();
    else
      QApplication::clipboard()->setText(text_);
  }

 private:
  QString text_;
};

// A user clicks into the caption, the annotation, the caption and the
// annotation again. After that, each editor still has its format menu, a
// link button that follows its selection, and every kind of edit in it
// marks the project changed; docked and floating alike.
TEST_F(CaptionPaneTest, EditorsKeepTheirMenuAndCountEveryEditAfterFocusMoves) {
  const std::string sea = "{\\rtf1\\ansi see the sea\\par}";
  const std::string path = MakeProject({{"a.png", sea}}, [&](CProject& project) {
    project.WriteNodeRecord("a.png" + std::string(kAnnotationRecord), sea);
  });
  test::FakeModalRunner runner(test::FakeModalRunner::Activation::Active);
  KeptClipboard clipboard;
  TfrmMain window(path);
  ASSERT_TRUE(test::ShowActive(window));
  QCoreApplication::processEvents();
  window.SelectNode(test::NodeNamed(window, "a.png"));
  CaptionPane& pane = window.Captions();
  YwRichEdit& caption = pane.Caption();
  YwRichEdit& annotation = pane.Annotation();
  ASSERT_FALSE(caption.isReadOnly());
  auto* link = pane.FormatBar().findChild<QToolButton*>("ftbLink");
  auto* bold = pane.FormatBar().findChild<QToolButton*>("ftbBold");

  struct Edit {
    const char* name;
    std::function<void(YwRichEdit&)> make;
    std::function<bool(YwRichEdit&)> done;  // what the edit left in the editor
  };
  const Edit edits[] = {
      {"typing", [](YwRichEdit& e) { QTest::keyClicks(&e, "x"); },
       [](YwRichEdit& e) { return e.toPlainText() == "see the seax"; }},
      {"paste",
       [](YwRichEdit& e) {
         QApplication::clipboard()->setText("pasted");
         QTest::keyClick(&e, Qt::Key_V, Qt::ControlModifier);
         QTest::keyClick(&e, Qt::Key_Control);  // let go, or the next window reads it as held
       },
       [](YwRichEdit& e) { return e.toPlainText() == "see the seapasted"; }},
      {"input method",
       [](YwRichEdit& e) {
         QInputMethodEvent committed;
         committed.setCommitString(QStringLiteral("ü"));
         QCoreApplication::sendEvent(&e, &committed);
       },
       [](YwRichEdit& e) { return e.toPlainText() == QStringLiteral("see the seaü"); }},
      {"format bar",
       [&](YwRichEdit& e) {
         Select(e, 4, 7);
         DesktopClick(*bold, Qt::LeftButton, bold->rect().center());
       },
       [](YwRichEdit& e) { return e.GetSelectionStyle(TextStyle::Bold) == 1; }},
      {"link inserted from the menu",
       [&](YwRichEdit& e) {
         Select(e, 4, 7);
         DesktopClick(*e.viewport(), Qt::RightButton, QPoint(4, 4));
         auto* menu = e.window()->findChild<QMenu*>("pumRteFormat");
         ASSERT_TRUE(menu && menu->isVisible());
         QAction* create = menu->findChild<QAction*>("pufCreateHyperlink");
         ASSERT_NE(create, nullptr);
         runner.Queue([](QDialog& dialog) {
           dialog.findChild<QLineEdit*>("ebxLink")->setText("https://example.com/");
           dialog.findChild<QPushButton*>("btnOk")->click();
           return dialog.result();
         });
         DesktopClick(*menu, Qt::LeftButton, menu->actionGeometry(create).center());
       },
       [&](YwRichEdit& e) {
         Select(e, 5, 5);
         return e.LinkTarget() == "https://example.com/";
       }},
      {"link removed with the link button",
       [&](YwRichEdit& e) {
         Select(e, 4, 7);
         e.InsertLink("https://example.com/");
         window.Project().SetModified(0);
         Select(e, 5, 5);
         QTest::keyRelease(&e, Qt::Key_Right);
         ASSERT_TRUE(pane.FormatBar().ShowsInsideLink());
         DesktopClick(*link, Qt::LeftButton, link->rect().center());
       },
       [](YwRichEdit& e) { return e.GetSelectionLink(true) == 0 && e.toPlainText() == "see the sea"; }},
  };

  for (const bool floating : {false, true}) {
    SCOPED_TRACE(floating ? "floating" : "docked");
    if (floating) {
      window.Dock().FloatTextPanel();
      ASSERT_TRUE(test::ShowActive(*pane.window()));
    }
    for (YwRichEdit* editor : {&caption, &annotation, &caption, &annotation}) {
      DesktopClick(*editor->viewport(), Qt::LeftButton, QPoint(4, 4));
      ASSERT_EQ(QApplication::focusWidget(), editor);
    }
    for (YwRichEdit* editor : {&caption, &annotation}) {
      SCOPED_TRACE(editor->objectName().toStdString());
      DesktopClick(*editor->viewport(), Qt::LeftButton, QPoint(4, 4));
      EXPECT_EQ(FormatMenuItems(*editor), "pufWordWrap ");
      Select(*editor, 4, 7);
      EXPECT_EQ(FormatMenuItems(*editor), "pufCreateHyperlink pumDivHyperlink pufWordWrap ");
      EXPECT_TRUE(link->isEnabled());
      Select(*editor, 0, 0);
      EXPECT_FALSE(link->isEnabled());
      for (const Edit& edit : edits) {
        SCOPED_TRACE(edit.name);
        editor->SetBuffer(sea);
        editor->moveCursor(QTextCursor::End);
        window.Project().SetModified(0);
        edit.make(*editor);
        EXPECT_TRUE(edit.done(*editor)) << editor->toPlainText().toStdString();
        EXPECT_TRUE(window.Project().IsModified());
      }
    }
    if (floating) window.Dock().DockTextPanel();
  }
  EXPECT_TRUE(boxes_.Boxes().empty()) << boxes_.Boxes().front().text;
  boxes_.Answer(MsgBox::kIdNo);
  window.close();
}

}  // namespace
}  // namespace glx
