// The scenarios of the main window: a first start, the help pages, a new
// project made, edited, saved, built, previewed and reopened, a second
// start, and a link made in a caption.

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QCompleter>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeView>
#include <QWindow>
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "Scenarios.h"
#include "Ui.h"
#include "UrlRecorder.h"

namespace glx::scenario {
namespace {

// The texts of the tree's top folder and its images, joined by '|'.
std::string TreeTexts() {
  QAbstractItemModel* model = Tree()->model();
  std::string texts = model->index(0, 0).data().toString().toStdString();
  for (int row = 0; row < ImageRows(); ++row) texts += "|" + ImageIndex(row).data().toString().toStdString();
  return texts;
}

std::string GeometryText(const QWidget& window) {
  const QRect r = window.geometry();
  return std::to_string(r.x()) + " " + std::to_string(r.y()) + " " + std::to_string(r.width()) + " " +
         std::to_string(r.height());
}

}  // namespace

// The main window of a first start shows its defaults; GLX_SCENARIO_PLACE
// ("x y width height") moves and sizes it before it exits.
void FirstStart(Driver& d) {
  d.When("window", [] { return Window(kMain) != nullptr; }, [&d] {
     QWidget& main = *Window(kMain);
     d.Log("title " + main.windowTitle().toStdString());
     d.Log("geometry " + GeometryText(main));
     d.Log(std::string("splash ") + (SplashGone() ? "none" : "shown"));
   })
      .When("splash gone", SplashGone, [&d] {
        QWidget& main = *Window(kMain);
        d.Log(std::string("build menu ") + (main.findChild<QMenu*>("mnuBuild")->isEnabled() ? "enabled" : "disabled"));
        d.Shot(main, "main_window_empty");
      });
  const QStringList place = QString::fromStdString(Env("GLX_SCENARIO_PLACE")).split(' ', Qt::SkipEmptyParts);
  if (place.size() == 4) {
    const QRect target(place[0].toInt(), place[1].toInt(), place[2].toInt(), place[3].toInt());
    d.Do("place", [target] { Window(kMain)->setGeometry(target); })
        .When("placed", [target] { return Window(kMain)->geometry() == target; });
  }
  d.Do("exit", [] { Command(kMain, "mnuFileExit")->trigger(); });
}

// F1 in the main window, then Help, About and its License: both pages go
// to the desktop's browser, whose stand-in logs their addresses.
void HelpPages(Driver& d) {
  auto* browser = new test::UrlRecorder({"file"});
  browser->setParent(&d);
  d.When("window", [] { return Window(kMain) && SplashGone(); }, [] { Window(kMain)->activateWindow(); })
      // F1 is the window's shortcut: it works once the window is active.
      .When("window active", [] { return QApplication::activeWindow() == Window(kMain); },
            [] {
              QWidget* main = Window(kMain);
              QTest::keyClick(main->focusWidget() ? main->focusWidget() : main, Qt::Key_F1);
            })
      .When("help opened", [browser] { return browser->opened.size() == 1; },
            [&d, browser] {
              d.Log("help " + browser->opened[0].toString().toStdString());
              Command(kMain, "mnuAbout")->trigger();
            })
      .When("about box", [] { return DialogWith("Button1") != nullptr; },
            [] { Click(*InDialog("Button1")); })
      .When("licence opened", [browser] { return browser->opened.size() == 2; },
            [&d, browser] {
              d.Log("licence " + browser->opened[1].toString().toStdString());
              Click(*InDialog("btnOk"));
            })
      .When("about closed", [] { return !DialogWith("Button1"); },
            [] { Command(kMain, "mnuFileExit")->trigger(); });
}

namespace {

std::string Root() { return Env("GLX_SCENARIO_ROOT"); }

QModelIndex ImageNamed(const QString& name) {
  for (int row = 0; row < ImageRows(); ++row)
    if (ImageIndex(row).data().toString() == name) return ImageIndex(row);
  return {};
}

void ClickImage(const char* name) { ClickItem(*Tree(), ImageNamed(QString::fromLatin1(name))); }

QTextEdit* CaptionEditor() { return Control<QTextEdit>(kMain, "rteCaption"); }

// The name field of the file chooser that shows; null when none shows.
QLineEdit* ChooserName() {
  auto* chooser = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
  return chooser ? chooser->findChild<QLineEdit*>("fileNameEdit") : nullptr;
}

QString TripFile() { return QString::fromStdString(Root() + "home/Trip.gpf"); }

// Chooses the trip's project file in the file chooser the step before
// opens: typed into its name, then Enter. Typed once the chooser is the
// active window: until then its name has no focus, and the chooser writes
// what it selects in its list over what was typed. The name's completion
// list opens whenever the chooser has read the folders it lists, and while
// it shows the name leaves Enter to it: it is closed first, as Escape
// closes it.
void ChooseTripFile(Driver& d, const std::string& chooser) {
  d.When(chooser, [] { return ChooserName() && QApplication::activeWindow() == ChooserName()->window(); },
         [] { TypeInto(*ChooserName(), TripFile()); })
      .When(chooser + " typed", [] { return ChooserName()->text() == TripFile(); },
            [] {
              QLineEdit* name = ChooserName();
              if (QCompleter* completer = name->completer(); completer && completer->popup()->isVisible())
                completer->popup()->hide();
              QTest::keyClick(name, Qt::Key_Return);
            });
}

// The thumbnails of the grid in reading order.
std::vector<QWidget*> Thumbnails() {
  std::vector<QWidget*> cells;
  QWidget* grid = Control(kMain, "ThumbnailScrollView");
  if (!grid) return cells;
  for (QWidget* cell : grid->findChildren<QWidget*>("ImageCtrl"))
    if (cell->isVisible()) cells.push_back(cell);
  std::sort(cells.begin(), cells.end(), [grid](QWidget* a, QWidget* b) {
    const QPoint pa = a->mapTo(grid, QPoint()), pb = b->mapTo(grid, QPoint());
    return std::pair(pa.y(), pa.x()) < std::pair(pb.y(), pb.x());
  });
  return cells;
}

// One line per run of text in the editor: its text, "|bold" when bold, and
// the texts the editor keeps with it (a link's target).
void LogFragments(Driver& d, QTextEdit& editor) {
  for (QTextBlock block = editor.document()->begin(); block.isValid(); block = block.next()) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      const QTextCharFormat format = fragment.charFormat();
      std::string line = "fragment " + fragment.text().toStdString();
      if (format.fontWeight() >= QFont::Bold) line += "|bold";
      const QMap<int, QVariant> properties = format.properties();
      for (auto at = properties.begin(); at != properties.end(); ++at)
        if (at.key() >= QTextFormat::UserProperty && at.value().typeId() == QMetaType::QString)
          line += "|" + at.value().toString().toStdString();
      d.Log(line);
    }
  }
}

// Selects the properties dialog's sheet of that node (parent empty: any).
void PropertiesSheet(const char* node, const char* parent = "") {
  ClickTreeItem(*InDialog("tvProperties"), QString::fromLatin1(node), QString::fromLatin1(parent));
}

// Sets the text of a rich editor with its format bar as the user does:
// typed, all of it made plain (it may start in the bold of its font), then
// its first word made bold.
void TypeWithBoldFirstWord(QTextEdit& editor, QToolButton& bold, const QString& text) {
  QTest::mouseClick(editor.viewport(), Qt::LeftButton);
  editor.setFocus(Qt::MouseFocusReason);
  QTest::keyClick(&editor, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(&editor, text);
  QTest::keyClick(&editor, Qt::Key_A, Qt::ControlModifier);
  if (!bold.isChecked()) Click(bold);
  Click(bold);
  QTest::keyClick(&editor, Qt::Key_Home, Qt::ControlModifier);
  QTest::keyClick(&editor, Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier);
  Click(bold);
}

QTextEdit* BannerEditor() { return InDialog<QTextEdit>("rteTitle"); }

// The project's look in the properties dialog a new project opens: its
// folders, the contact sheet, a page background colour, a banner and
// captions of the user's own.
void SetProperties(Driver& d) {
  d.When("properties", [] { return DialogWith("tvProperties") != nullptr; },
         [&d] {
           Click(*InDialog("rbtnImageFolder"));
           TypeInto(*InDialog("ebxSourceFolder"), QString::fromStdString(Root() + "photos"));
           TypeInto(*InDialog("ebxTargetFolder"), QString::fromStdString(Root() + "exhibit"));
           d.Shot(*QApplication::activeModalWidget(), "program_properties_folders");
         })
      .Do("style sheet", [] { PropertiesSheet("Style"); })
      .When("contact sheet", [] { return InDialog("btnContactSheet")->isVisible(); },
            [&d] {
              Click(*InDialog("btnContactSheet"));
              d.Shot(*QApplication::activeModalWidget(), "program_properties_style");
            })
      .Do("background sheet", [] { PropertiesSheet("Background", "Page"); })
      .When("background colour", [] { return InDialog("ebxHtmlColor")->isVisible(); },
            [&d] {
              TypeInto(*InDialog("ebxHtmlColor"), "#336699");
              d.Shot(*QApplication::activeModalWidget(), "program_properties_background");
            })
      .Do("banner sheet", [] { PropertiesSheet("Banner"); })
      .When("banner", [] { return InDialog("ckbBanner")->isVisible(); },
            [] { Click(*InDialog("ckbBanner")); })
      .When("banner editor", [] { return BannerEditor()->isEnabled(); },
            [] {
              auto* bold = InDialog("tbBanner")->findChild<QToolButton*>("ftbBold");
              TypeWithBoldFirstWord(*BannerEditor(), *bold, "Summer on the coast");
            })
      .When("banner typed", [] { return BannerEditor()->toPlainText() == "Summer on the coast"; },
            [&d] {
              LogFragments(d, *BannerEditor());
              QTest::keyClick(BannerEditor(), Qt::Key_End, Qt::ControlModifier);
              d.Shot(*QApplication::activeModalWidget(), "program_properties_banner");
            })
      .Do("text area sheet", [] { PropertiesSheet("Text Area", "Image"); })
      .When("own captions", [] { return InDialog("ckbImgPgUseFileName")->isVisible(); },
            [] {
              auto* fileName = InDialog<QCheckBox>("ckbImgPgUseFileName");
              if (fileName->isChecked()) Click(*fileName);
            })
      .Do("ok", [] { Click(*InDialog("btnOK")); });
}

// A caption with a bold word and a link, typed into the harbour photo's
// caption editor.
void WriteCaption(Driver& d) {
  d.Do("caption", [] { ClickImage("harbour.jpg"); })
      .When("caption shown", [] { return Control<QLabel>(kMain, "StatusPanel0")->text().endsWith("harbour.jpg"); },
            [] { Window(kMain)->activateWindow(); })
      .When("window active", [] { return QApplication::activeWindow() == Window(kMain); },
            [] {
              TypeWithBoldFirstWord(*CaptionEditor(), *Control<QToolButton>(kMain, "ftbBold"),
                                    "Harbour at dawn, more photos");
            })
      .When("typed", [] { return CaptionEditor()->toPlainText() == "Harbour at dawn, more photos"; },
            [] {
              QTextEdit* caption = CaptionEditor();
              QTest::keyClick(caption, Qt::Key_End, Qt::ControlModifier);
              QTest::keyClick(caption, Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier);
            })
      // The link through the editor's own menu, as a right click opens it.
      .Do("format menu",
          [] {
            QWidget* area = CaptionEditor()->viewport();
            QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(20, 10), area->mapToGlobal(QPoint(20, 10)));
            QApplication::sendEvent(area, &menu);
          })
      .When("link entry", [] { return Window(kMain)->findChild<QAction*>("pufCreateHyperlink") != nullptr; },
            [] {
              QAction* create = Window(kMain)->findChild<QAction*>("pufCreateHyperlink");
              qobject_cast<QWidget*>(create->parent())->hide();
              create->trigger();
            })
      .When("link dialog", [] { return DialogWith("ebxLink") != nullptr; },
            [] {
              TypeInto(*InDialog("ebxLink"), "https://example.com/more.htm");
              Click(*InDialog("btnOk"));
            })
      .When("linked", [] { return !DialogWith("ebxLink"); }, [&d] { LogFragments(d, *CaptionEditor()); });
}

// The tree's context menu, opened on the image as a right click opens it.
void TreeMenuOn(const char* name) {
  QTreeView* tree = Tree();
  const QModelIndex index = ImageNamed(QString::fromLatin1(name));
  tree->scrollTo(index);
  const QPoint at = tree->visualRect(index).center();
  QContextMenuEvent menu(QContextMenuEvent::Mouse, at, tree->viewport()->mapToGlobal(at));
  QApplication::sendEvent(tree->viewport(), &menu);
}

// The menu of that name when it shows; null otherwise.
QMenu* ShownMenu(const char* name) {
  QWidget* main = Window(kMain);
  auto* menu = main ? main->findChild<QMenu*>(QString::fromLatin1(name)) : nullptr;
  return menu && menu->isVisible() ? menu : nullptr;
}

// Clicks the menu's item of that name.
void ClickMenuItem(QMenu& menu, const char* name) {
  QAction* item = menu.findChild<QAction*>(QString::fromLatin1(name));
  const QPoint at = menu.actionGeometry(item).center();
  QTest::mouseMove(&menu, at);
  QTest::mouseClick(&menu, Qt::LeftButton, Qt::NoModifier, at);
}

// The Rotation submenu's ticked item.
std::string TickedRotation() {
  for (QAction* item : ShownMenu("pumRotationMenu")->actions())
    if (item->isChecked()) return item->objectName().toStdString();
  return "none";
}

// Exclude the market photo, crop the bridge, turn the tower upright, and
// drag the tower to the front in manual order.
void EditImages(Driver& d) {
  d.Do("exclude",
       [] {
         ClickImage("market.jpg");
         Command(kMain, "actExclude")->trigger();
       })
      .Do("crop",
          [] {
            ClickImage("bridge.jpg");
            Command(kMain, "pumCropDialog")->trigger();
          })
      .When("crop dialog", [] { return DialogWith("gbxCrop") != nullptr; },
            [&d] {
              TypeInto(*InDialog("ebxLeft"), "40");
              TypeInto(*InDialog("ebxTop"), "30");
              TypeInto(*InDialog("ebxRight"), "280");
              TypeInto(*InDialog("ebxBottom"), "200");
              d.Shot(*QApplication::activeModalWidget(), "crop_dialog");
              Click(*InDialog("bntOk"));
            })
      .When("cropped", [] { return !DialogWith("gbxCrop"); },
            [] {
              ClickImage("tower.jpg");
              TreeMenuOn("tower.jpg");
            })
      .When("context menu", [] { return ShownMenu("pumTree") != nullptr; },
            [] { ClickMenuItem(*ShownMenu("pumTree"), "pumRotation"); })
      .When("rotation menu", [] { return ShownMenu("pumRotationMenu") != nullptr; },
            [] { ClickMenuItem(*ShownMenu("pumRotationMenu"), "pumRotateR90"); })
      .When("rotated", [] { return !ShownMenu("pumTree"); },
            [] {
              Command(kMain, "actManualSort")->trigger();
              ClickItem(*Tree(), Tree()->model()->index(0, 0));
            })
      .When("grid", [] { return Thumbnails().size() == 4; }, [] { Click(*Thumbnails().back()); })
      .Do("drag",
            [] {
              const std::vector<QWidget*> cells = Thumbnails();
              auto* grid = Control<QAbstractScrollArea>(kMain, "ThumbnailScrollView");
              const QPoint first = cells.front()->mapTo(grid->viewport(), QPoint(0, cells.front()->height() / 2));
              Drag(*cells.back(), *grid->viewport(), first - QPoint(2, 0));
            })
      .When("reordered", [] { return ImageIndex(0).data().toString() == "tower.jpg"; },
            [&d] { d.Log("tree " + TreeTexts()); });
}

// Save through the save chooser, build everything, preview.
void SaveBuildPreview(Driver& d, test::UrlRecorder& browser) {
  d.Do("save", [] { Command(kMain, "actFileSave")->trigger(); });
  ChooseTripFile(d, "save chooser");
  d.When("saved", [] { return Window(kMain)->windowTitle().contains("Trip"); });
  BuildAll(d);
  d.Do("preview", [] { Command(kMain, "mnuBuildPreview")->trigger(); })
      .When("previewed", [&browser] { return !browser.opened.empty(); },
            [&d, &browser] { d.Log("opened " + browser.opened.front().toString().toStdString()); });
}

// The window with the project, then with its caption pane floating.
void ProjectShots(Driver& d) {
  d.Do("project shot",
       [&d] {
         ClickImage("harbour.jpg");
         d.Shot(*Window(kMain), "main_window_project");
         Command(kMain, "actFloatPnlText")->trigger();
       })
      .When("floating", [] { return Window("frmFloatingText") != nullptr; },
            [] { Window("frmFloatingText")->raise(); })
      .When("floating shown", [] { return Window("frmFloatingText")->windowHandle()->isExposed(); },
            [&d] {
              QCoreApplication::processEvents();
              d.ShotScreen("main_window_caption_floating");
              Command(kMain, "actFloatPnlText")->trigger();
            })
      .When("docked", [] { return Window("frmFloatingText") == nullptr; });
}

}  // namespace

// A new project over the photos, edited, saved, built and previewed;
// closed and opened again, where it is as it was left.
void Trip(Driver& d) {
  auto* browser = new test::UrlRecorder({"file"});
  browser->setParent(&d);
  // Room for the thumbnails above the caption pane.
  const QRect room(0, 0, 1100, 820);
  d.When("start", [] { return Window(kMain) && SplashGone(); }, [room] { Window(kMain)->setGeometry(room); })
      .When("sized", [room] { return Window(kMain)->geometry() == room; },
            [] { Command(kMain, "actFileNew")->trigger(); });
  SetProperties(d);
  d.When("tree", [] { return ImageRows() == 4 || Box(); },
         [&d] {
           if (QMessageBox* box = Box()) d.Log("box " + Answer(*box, QMessageBox::No));
         })
      .When("images", [] { return ImageRows() == 4 && !Box(); }, [&d] { d.Log("tree " + TreeTexts()); });
  EditImages(d);
  WriteCaption(d);
  SaveBuildPreview(d, *browser);
  ProjectShots(d);
  d.Do("close", [] { Command(kMain, "mnuFileClose")->trigger(); })
      .When("closed", [] { return ImageRows() == 0; },
            [] { Command(kMain, "actFileOpen")->trigger(); });
  ChooseTripFile(d, "open chooser");
  d.When("reopened", [] { return ImageRows() == 4; },
         [&d] {
           d.Log("reopened " + TreeTexts());
           ClickImage("harbour.jpg");
           LogFragments(d, *CaptionEditor());
           ClickImage("tower.jpg");
           TreeMenuOn("tower.jpg");
         })
      .When("context menu again", [] { return ShownMenu("pumTree") != nullptr; },
            [] { ClickMenuItem(*ShownMenu("pumTree"), "pumRotation"); })
      .When("rotation kept", [] { return ShownMenu("pumRotationMenu") != nullptr; },
            [&d] {
              d.Log("rotation " + TickedRotation());
              // As Escape twice: the submenu, then the menu.
              ShownMenu("pumRotationMenu")->close();
              if (QMenu* menu = ShownMenu("pumTree")) menu->close();
            })
      .When("menu closed", [] { return !ShownMenu("pumTree") && !ShownMenu("pumRotationMenu"); },
            [] { Command(kMain, "mnuProperties")->trigger(); })
      .When("properties again", [] { return DialogWith("tvProperties") != nullptr; },
            [] { PropertiesSheet("Banner"); })
      .When("banner kept", [] { return BannerEditor() && BannerEditor()->isVisible(); },
            [&d] {
              d.Log(std::string("banner ") + (InDialog<QCheckBox>("ckbBanner")->isChecked() ? "on" : "off"));
              LogFragments(d, *BannerEditor());
              Click(*InDialog("btnCancel"));
            })
      .When("properties closed", [] { return !DialogWith("tvProperties"); },
            [] { Command(kMain, "mnuFileExit")->trigger(); });
}

// A second start raises the first; closing with unsaved changes asks, and
// Cancel keeps the window.
void SecondStart(Driver& d) {
  d.When("tree", [] { return ImageRows() == 2 && SplashGone(); },
         [&d] {
           d.Log("tree " + TreeTexts());
           ClickItem(*Tree(), ImageIndex(0));
           auto* annotation = Control<QTextEdit>(kMain, "rteAnnotation");
           annotation->setFocus();
           QTest::keyClicks(annotation, "Unsaved words");
         })
      .When("typed", [] { return Control<QTextEdit>(kMain, "rteAnnotation")->document()->isModified(); },
            [] { Window(kMain)->showMinimized(); })
      .When("minimised", [] { return Window(kMain)->isMinimized(); }, [&d] { d.Log("ready"); })
      .When("raised", [] { return !Window(kMain)->isMinimized(); }, [&d] { d.Log("raised"); })
      .Do("close", [] { Window(kMain)->close(); })
      .When("asked", [] { return Box() != nullptr; },
            [&d] { d.Log("box " + Answer(*Box(), QMessageBox::Cancel)); })
      .When("kept", [] { return Box() == nullptr && Window(kMain) != nullptr; },
            [&d] { d.Log("kept"); })
      .Do("close again", [] { Window(kMain)->close(); })
      .When("asked again", [] { return Box() != nullptr; },
            [&d] { d.Log("box " + Answer(*Box(), QMessageBox::No)); });
}

namespace {

// A click as the window system delivers it: to the widget's top-level
// window, so that the focus moves and a right click opens the context menu
// as the desktop's own clicks do.
void WindowClick(QWidget& widget, Qt::MouseButton button, QPoint at) {
  QWidget* top = widget.window();
  QTest::mouseClick(top->windowHandle(), button, Qt::NoModifier, widget.mapTo(top, at));
}

QTextEdit* AnnotationEditor() { return Control<QTextEdit>(kMain, "rteAnnotation"); }

}  // namespace

// The project opened on the command line has a caption of its own for
// one.jpg. Clicked into the caption, the annotation and the caption again,
// its last word becomes a link through a right click and the format menu;
// closing asks to save the change, and Yes saves it.
void CaptionLink(Driver& d) {
  d.When("tree", [] { return ImageRows() == 2 && SplashGone(); }, [] { Window(kMain)->activateWindow(); })
      .When("window active", [] { return QApplication::activeWindow() == Window(kMain); },
            [] { ClickImage("one.jpg"); })
      .When("caption shown", [] { return CaptionEditor()->toPlainText() == "Boats in the harbour"; },
            [] {
              for (QTextEdit* editor : {CaptionEditor(), AnnotationEditor(), CaptionEditor()})
                WindowClick(*editor->viewport(), Qt::LeftButton, QPoint(6, 6));
            })
      .When("caption focused", [] { return QApplication::focusWidget() == CaptionEditor(); })
      // Selected by the keys again at each look: on a loaded machine the
      // editor may still take its node's text anew after the clicks.
      .When("word selected",
            [] {
              QTextEdit* caption = CaptionEditor();
              if (caption->textCursor().selectedText() == "harbour") return true;
              QTest::keyClick(caption, Qt::Key_End, Qt::ControlModifier);
              QTest::keyClick(caption, Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier);
              return false;
            },
            [] {
              QTextEdit* caption = CaptionEditor();
              WindowClick(*caption->viewport(), Qt::RightButton, caption->cursorRect().center());
            })
      .When("format menu", [] { return ShownMenu("pumRteFormat") != nullptr; },
            [&d] {
              d.ShotScreen("caption_format_menu");
              ClickMenuItem(*ShownMenu("pumRteFormat"), "pufCreateHyperlink");
            })
      .When("link dialog", [] { return DialogWith("ebxLink") != nullptr; },
            [] {
              TypeInto(*InDialog("ebxLink"), "https://example.com/harbour.htm");
              Click(*InDialog("btnOk"));
            })
      .When("linked", [] { return !DialogWith("ebxLink"); },
            [&d] {
              LogFragments(d, *CaptionEditor());
              d.Shot(*Window(kMain), "caption_link_made");
              Command(kMain, "mnuFileClose")->trigger();
            })
      .When("asked", [] { return Box() != nullptr; },
            [&d] { d.Log("box " + Answer(*Box(), QMessageBox::Yes)); })
      .When("closed", [] { return ImageRows() == 0 && !Box(); },
            [] { Command(kMain, "mnuFileExit")->trigger(); });
}

}  // namespace glx::scenario
