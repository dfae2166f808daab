// The scenarios the program runs when this library is preloaded and
// GLX_SCENARIO names one. The test process prepares the private home, starts
// the program and checks what the run leaves outside it; the steps here
// drive the program's own widgets and log what it shows.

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
#include <QTreeWidget>
#include <QWindow>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "ScenarioDriver.h"
#include "UrlRecorder.h"
#include "Ui.h"

namespace glx::scenario {
namespace {

constexpr const char* kMain = "frmMain";

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

QTreeView* Tree() { return Control<QTreeView>(kMain, "tvImages"); }

// The tree's image rows below its top folder.
int ImageRows() {
  QTreeView* tree = Tree();
  if (!tree || !tree->model() || tree->model()->rowCount() == 0) return 0;
  return tree->model()->rowCount(tree->model()->index(0, 0));
}

QModelIndex ImageIndex(int row) {
  QAbstractItemModel* model = Tree()->model();
  return model->index(row, 0, model->index(0, 0));
}

// The texts of the tree's top folder and its images, joined by '|'.
std::string TreeTexts() {
  QAbstractItemModel* model = Tree()->model();
  std::string texts = model->index(0, 0).data().toString().toStdString();
  for (int row = 0; row < ImageRows(); ++row) texts += "|" + ImageIndex(row).data().toString().toStdString();
  return texts;
}

bool SplashGone() { return Window("GLX_Splash") == nullptr; }

std::string GeometryText(const QWidget& window) {
  const QRect r = window.geometry();
  return std::to_string(r.x()) + " " + std::to_string(r.y()) + " " + std::to_string(r.width()) + " " +
         std::to_string(r.height());
}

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

// Build, All: the question, the progress dialog at its end, OK.
void BuildAll(Driver& d) {
  d.Do("build", [] { Command(kMain, "mnuBuildAll")->trigger(); })
      .When("build question", [] { return Box() != nullptr; },
            [&d] { d.Log("box " + Answer(*Box(), QMessageBox::Yes)); })
      .When("built",
            [] {
              auto* ok = InDialog<QPushButton>("btnOkCancel");
              return ok && ok->isEnabled() && !ok->text().contains("Cancel");
            },
            [&d] {
              d.Shot(*QApplication::activeModalWidget(), "progress_dialog_done");
              Click(*InDialog("btnOkCancel"));
            })
      .When("build closed", [] { return !DialogWith("btnOkCancel"); });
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

// The names a list of the FTP dialog shows, sorted.
QStringList ItemNames(const char* list) {
  QStringList names;
  auto* view = Control<QTreeWidget>("frmFtp", list);
  for (int i = 0; view && i < view->topLevelItemCount(); ++i) names << view->topLevelItem(i)->text(0);
  names.sort();
  return names;
}

QPushButton* ConnectButton() { return Control<QPushButton>("frmFtp", "btnConnect"); }

// The project opened on the command line is built and published with the
// FTP dialog of the main window's Build menu, over the profile the test
// saved: connect, upload everything the exhibit folder holds, disconnect.
void Publish(Driver& d) {
  d.When("tree", [] { return ImageRows() == 2 && SplashGone(); });
  BuildAll(d);
  d.Do("ftp", [] { Command(kMain, "mnuUpload")->trigger(); })
      // The dialog reads its local folder as it opens; Connect waits for that.
      .When("ftp dialog", [] { return ConnectButton() != nullptr && ConnectButton()->isEnabled(); },
            [] { Click(*ConnectButton()); })
      .When("connected", [] { return ConnectButton()->text() == "Disconnect" && !ItemNames("lvLocal").isEmpty(); },
            [] {
              auto* local = Control<QTreeWidget>("frmFtp", "lvLocal");
              local->setFocus();
              QTest::keyClick(local, Qt::Key_A, Qt::ControlModifier);
            })
      // Upload takes the selection once the dialog has listed the remote
      // folder.
      .When("upload ready", [] { return Control("frmFtp", "btnXfrUp")->isEnabled(); },
            [] { Click(*Control("frmFtp", "btnXfrUp")); })
      .When("uploaded", [] { return ItemNames("lvRemote") == ItemNames("lvLocal"); },
            [&d] {
              d.Log("remote " + ItemNames("lvRemote").join('|').toStdString());
              d.Shot(*Window("frmFtp"), "ftp_dialog_connected");
              Click(*ConnectButton());
            })
      .When("disconnected", [] { return ConnectButton()->text() == "Connect"; },
            [] { Click(*Control("frmFtp", "btnClose")); })
      .When("ftp closed", [] { return Window("frmFtp") == nullptr; },
            [] { Command(kMain, "mnuFileExit")->trigger(); });
}

// File, Exit with the FTP dialog open and idle: the dialog closes with the
// main window and the program ends.
void FtpExit(Driver& d) {
  d.When("tree", [] { return ImageRows() == 2 && SplashGone(); })
      .Do("ftp", [] { Command(kMain, "mnuUpload")->trigger(); })
      .When("ftp dialog", [] { return ConnectButton() != nullptr; },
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

// A click as the window system delivers it: to the widget's top-level
// window, so that the focus moves and a right click opens the context menu
// as the desktop's own clicks do.
void WindowClick(QWidget& widget, Qt::MouseButton button, QPoint at) {
  QWidget* top = widget.window();
  QTest::mouseClick(top->windowHandle(), button, Qt::NoModifier, widget.mapTo(top, at));
}

QTextEdit* AnnotationEditor() { return Control<QTextEdit>(kMain, "rteAnnotation"); }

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

// The active modal dialog holding child (or the window find gives) once
// the window manager has framed it and it has held its place for a few
// polls; null until then.
class FramedDialog {
 public:
  explicit FramedDialog(const char* child) : find_([child] { return DialogWith(child); }) {}
  explicit FramedDialog(std::function<QWidget*()> find) : find_(std::move(find)) {}

  // The frame as the window system tells it now: a widget's own idea of
  // its frame can lag behind until the window next moves.
  QWidget* operator()() {
    QWidget* dialog = find_();
    QWindow* window = dialog ? dialog->windowHandle() : nullptr;
    const bool framed = window && window->isExposed() && QApplication::activeWindow() == dialog &&
                        window->frameGeometry() != window->geometry();
    const QRect frame = framed ? window->frameGeometry() : QRect();
    still_ = frame.isValid() && frame == last_ ? still_ + 1 : 0;
    last_ = frame;
    return still_ >= kStillPolls ? dialog : nullptr;
  }

 private:
  static constexpr int kStillPolls = 10;
  std::function<QWidget*()> find_;
  QRect last_;
  int still_ = 0;
};

// "place <label> <frame left> <frame top> <inside left> <inside top>"
void LogPlace(Driver& d, const std::string& label, const QWidget& dialog) {
  const QPoint frame = dialog.windowHandle()->frameGeometry().topLeft();
  const QPoint inside = dialog.windowHandle()->geometry().topLeft();
  d.Log("place " + label + " " + std::to_string(frame.x()) + " " + std::to_string(frame.y()) + " " +
        std::to_string(inside.x()) + " " + std::to_string(inside.y()));
}

// Every dialog that remembers its place, opened and closed five times under
// a window manager: each opening logs where it stood.
void DialogPlaces(Driver& d) {
  constexpr int kOpenings = 5;
  struct Remembering {
    const char* label;
    const char* command;
    const char* child;  // a control only that dialog has
  };
  static constexpr Remembering kDialogs[] = {
      {"options", "mnuOptions", "cbxDoneSound"},           {"properties", "mnuProperties", "tvProperties"},
      {"default-text", "mnuDefaultText", "lblDefaultText"}, {"lower-case", "mnuToolsLowerCase", "lblCase"},
      {"resequence", "mnuResequenceFileNames", "cboPrefix"}, {"rotate", "mnuRotateOriginal", "gbxDlgRotate"},
      {"crop", "pumCropDialog", "gbxCrop"},
  };
  auto idle = [] { return !QApplication::activeModalWidget() && !Box(); };
  d.When("tree", [] { return ImageRows() == 2 && SplashGone(); }, [] { ClickItem(*Tree(), ImageIndex(0)); });
  for (const Remembering& dialog : kDialogs) {
    for (int round = 1; round <= kOpenings; ++round) {
      const std::string step = std::string(dialog.label) + " " + std::to_string(round);
      auto framed = std::make_shared<FramedDialog>(dialog.child);
      d.When(step, idle, [&dialog] { Command(kMain, dialog.command)->trigger(); })
          .When(step + " framed", [framed] { return (*framed)() != nullptr; },
                [&d, &dialog, framed] {
                  QWidget* shown = QApplication::activeModalWidget();
                  LogPlace(d, dialog.label, *shown);
                  QTest::keyClick(shown, Qt::Key_Escape);
                })
          .When(step + " closed", [&dialog] { return !DialogWith(dialog.child); });
    }
  }
  // The folder chooser, opened from the options dialog's Projects folder.
  for (int round = 1; round <= kOpenings; ++round) {
    const std::string step = "folder-choice " + std::to_string(round);
    auto options = std::make_shared<FramedDialog>("cbxDoneSound");
    auto chooser = std::make_shared<FramedDialog>("lbxFolders");
    d.When(step, idle, [] { Command(kMain, "mnuOptions")->trigger(); })
        .When(step + " options", [options] { return (*options)() != nullptr; },
              [] { Click(*InDialog("btnProjectFolder")); })
        .When(step + " framed", [chooser] { return (*chooser)() != nullptr; },
              [&d] {
                QWidget* shown = QApplication::activeModalWidget();
                LogPlace(d, "folder-choice", *shown);
                QTest::keyClick(shown, Qt::Key_Escape);
              })
        .When(step + " chosen", [] { return !DialogWith("lbxFolders") && DialogWith("cbxDoneSound"); },
              [] { QTest::keyClick(QApplication::activeModalWidget(), Qt::Key_Escape); })
        .When(step + " closed", [] { return !DialogWith("cbxDoneSound"); });
  }
  // The build's progress dialog, framed at the build's end.
  for (int round = 1; round <= kOpenings; ++round) {
    const std::string step = "progress " + std::to_string(round);
    auto framed = std::make_shared<FramedDialog>("btnOkCancel");
    d.When(step, idle, [] { Command(kMain, "mnuBuildAll")->trigger(); })
        .When(step + " question", [] { return Box() != nullptr; }, [] { Answer(*Box(), QMessageBox::Yes); })
        .When(step + " built",
              [framed] {
                auto* ok = InDialog<QPushButton>("btnOkCancel");
                return ok && ok->isEnabled() && !ok->text().contains("Cancel") && (*framed)() != nullptr;
              },
              [&d, round] {
                QWidget* shown = QApplication::activeModalWidget();
                LogPlace(d, "progress", *shown);
                if (round == kOpenings) d.ShotScreen("dialog_places_progress");
                Click(*InDialog("btnOkCancel"));
              })
        .When(step + " closed", [] { return !DialogWith("btnOkCancel"); });
  }
  // The spelling window of the properties' banner text: placed beside the
  // editor it checks, never over it.
  auto spelling = std::make_shared<FramedDialog>("lbxSuggestions");
  d.When("spelling", idle, [] { Command(kMain, "mnuProperties")->trigger(); })
      .When("spelling properties", [] { return DialogWith("tvProperties") != nullptr; },
            [] { ClickTreeItem(*InDialog("tvProperties"), "Banner"); })
      .When("spelling banner", [] { return InDialog("rteTitle") && InDialog("rteTitle")->isVisible(); },
            [] { Click(*InDialog("ftbSpellCheck")); })
      .When("spelling framed", [spelling] { return (*spelling)() != nullptr; },
            [&d] {
              QWidget* window = QApplication::activeModalWidget();
              const QRect frame = window->windowHandle()->frameGeometry();
              d.Log("spelling-frame " + std::to_string(frame.top()) + " " + std::to_string(frame.bottom()));
              QTest::keyClick(window, Qt::Key_Escape);
            })
      .When("spelling closed", [] { return DialogWith("tvProperties") != nullptr; },
            [&d] {
              const auto* editor = InDialog("rteTitle");
              const QPoint top = editor->mapToGlobal(QPoint(0, 0));
              d.Log("spelling-editor " + std::to_string(top.y()) + " " + std::to_string(top.y() + editor->height() - 1));
              QTest::keyClick(QApplication::activeModalWidget(), Qt::Key_Escape);
            })
      .When("spelling done", [] { return !DialogWith("tvProperties"); });
  // The FTP window, and the dialogs of its own that remember their places.
  // The permissions dialog first, for a file of the test's loopback server:
  // a profiles dialog closed unchanged forgets the guest's password, which
  // the test's profile keeps without remembering it.
  auto openFtp = [&d, idle](const std::string& step, bool logged) {
    auto framed = std::make_shared<FramedDialog>([] { return Window("frmFtp"); });
    d.When(step, idle, [] { Command(kMain, "mnuUpload")->trigger(); })
        .When(step + " framed", [framed] { return (*framed)() != nullptr; },
              [&d, logged] {
                if (logged) LogPlace(d, "ftp", *Window("frmFtp"));
              });
  };
  // The menu command opens the window again only once the last one is
  // gone: its run ends with the window's destruction.
  auto closeFtp = [&d](const std::string& step) {
    d.Do(step + " close", [] { Click(*Control("frmFtp", "btnClose")); })
        .When(step + " closed", [] {
          const QWidgetList windows = QApplication::topLevelWidgets();
          return std::none_of(windows.begin(), windows.end(),
                              [](const QWidget* window) { return window->objectName() == "frmFtp"; });
        });
  };
  for (int round = 1; round <= kOpenings; ++round) {
    const std::string step = "ftp-chmod " + std::to_string(round);
    openFtp(step, false);
    auto chmod = std::make_shared<FramedDialog>("ebxCode");
    d.When(step + " connect", [] { return ConnectButton()->isEnabled(); }, [] { Click(*ConnectButton()); })
        .When(step + " listed", [] { return ItemNames("lvRemote").contains("remote.txt"); },
              [] {
                auto* remote = Control<QTreeWidget>("frmFtp", "lvRemote");
                remote->setCurrentItem(remote->findItems("remote.txt", Qt::MatchExactly).front());
                Window("frmFtp")->findChild<QAction*>("purChmod")->trigger();
              })
        .When(step + " framed", [chmod] { return (*chmod)() != nullptr; },
              [&d] {
                QWidget* opened = QApplication::activeModalWidget();
                LogPlace(d, "ftp-chmod", *opened);
                QTest::keyClick(opened, Qt::Key_Escape);
              })
        .When(step + " closed", [] { return !DialogWith("ebxCode"); }, [] { Click(*ConnectButton()); })
        .When(step + " disconnected", [] { return ConnectButton()->text() == "Connect"; });
    closeFtp(step);
  }
  struct FtpRemembering {
    const char* label;
    const char* child;
    void (*open)(QWidget& ftp);
  };
  static constexpr FtpRemembering kFtpDialogs[] = {
      {"ftp-options", "cbxDateTimeFormat",
       [](QWidget& ftp) { ftp.findChild<QAction*>("actOptionsDialog")->trigger(); }},
      {"ftp-profiles", "pcProfiles", [](QWidget& ftp) { Click(*ftp.findChild<QWidget*>("btnProfile")); }},
      {"ftp-log", "cboFile", [](QWidget& ftp) { ftp.findChild<QAction*>("pudSave")->trigger(); }},
  };
  for (int round = 1; round <= kOpenings; ++round) {
    const std::string step = "ftp " + std::to_string(round);
    openFtp(step, true);
    for (const FtpRemembering& dialog : kFtpDialogs) {
      const std::string inner = std::string(dialog.label) + " " + std::to_string(round);
      auto shown = std::make_shared<FramedDialog>(dialog.child);
      d.When(inner, [] { return Window("frmFtp") && !QApplication::activeModalWidget(); },
             [&dialog] { dialog.open(*Window("frmFtp")); })
          .When(inner + " framed", [shown] { return (*shown)() != nullptr; },
                [&d, &dialog] {
                  QWidget* opened = QApplication::activeModalWidget();
                  LogPlace(d, dialog.label, *opened);
                  QTest::keyClick(opened, Qt::Key_Escape);
                })
          .When(inner + " closed", [&dialog] { return !DialogWith(dialog.child); });
    }
    closeFtp(step);
  }
  d.Do("exit", [] { Command(kMain, "mnuFileExit")->trigger(); });
}

void StartScenario() {
  const std::string name = Env("GLX_SCENARIO");
  if (name.empty()) return;
  auto* driver = new Driver(Env("GLX_SCENARIO_LOG"), QString::fromStdString(Env("GLX_SCENARIO_SHOTS")));
  driver->setParent(QCoreApplication::instance());
  if (name == "first-start")
    FirstStart(*driver);
  else if (name == "trip")
    Trip(*driver);
  else if (name == "publish")
    Publish(*driver);
  else if (name == "ftp-exit")
    FtpExit(*driver);
  else if (name == "second-start")
    SecondStart(*driver);
  else if (name == "help")
    HelpPages(*driver);
  else if (name == "caption-link")
    CaptionLink(*driver);
  else if (name == "dialog-places")
    DialogPlaces(*driver);
  else
    driver->Log("fail unknown scenario " + name);
  driver->Start();
}

// Runs while the program builds its QApplication.
Q_COREAPP_STARTUP_FUNCTION(StartScenario)

}  // namespace
}  // namespace glx::scenario
