// The main window's commands over a project of generated photos: the tree
// menu's view and build items, crop mode as the nodes change, unreadable
// photos in the grid, the order of names, the menus' texts, and the names
// the window's tables of command states and pop-up items set.

#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QLocale>
#include <QActionGroup>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>
#include <QWidgetAction>
#include <QTest>
#include <QTreeView>
#include <filesystem>
#include <fstream>
#include <set>

#include "FakeModalRunner.h"
#include "GeneratedPhotos.h"
#include "MainWindowFixture.h"
#include "PrivateHome.h"
#include "Screenshot.h"
#include "WindowDriving.h"
#include "gui/services/GuiServices.h"
#include "mainwindow/app/CommandStates.h"
#include "mainwindow/captions/CaptionPane.h"
#include "mainwindow/tree/TreePopup.h"
#include "mainwindow/views/ImageCell.h"
#include "mainwindow/views/ImagePane.h"
#include "mainwindow/views/SingleImageView.h"
#include "mainwindow/views/ThumbnailView.h"
#include "platform/ProgramContext.h"
#include "mainwindow/tree/NodeTreeModel.h"
#include "support/QtWaitUntil.h"
#include "support/RecordingMessageHost.h"

namespace glx {
namespace {

namespace fs = std::filesystem;

// QObject::receivers is protected; a pointer to it formed through a class
// of our own reads it on any action.
struct SignalReceivers : QObject {
  static int Of(const QObject* object, const char* signal) {
    return (object->*&SignalReceivers::receivers)(signal);
  }
};

// Whether anything of ours runs when the user picks the action. Qt itself
// connects each menu and tool button that shows the action, and the
// exclusive group it belongs to, to its triggered signal; a handler is a
// receiver beyond those, on the action or on its group. Only triggered
// counts: the window's toggled connections mirror ticks between actions and
// run no command. An action that hands its work to another (a tool button
// to its menu item) counts as handled here; the other is checked on its own.
bool HasHandler(const QAction* action) {
  int qtOwn = 0;
  for (const QObject* shownBy : action->associatedObjects())
    if (qobject_cast<const QMenu*>(shownBy) || qobject_cast<const QToolButton*>(shownBy)) ++qtOwn;
  const QActionGroup* group = action->actionGroup();
  if (group) ++qtOwn;
  return SignalReceivers::Of(action, SIGNAL(triggered(bool))) > qtOwn ||
         (group && SignalReceivers::Of(group, SIGNAL(triggered(QAction*))) > 0);
}

// Every command the user can reach: the window's actions wherever they are
// shown (menus, tool bar, the tree's pop-up menu, keys alone), less what
// runs nothing by itself.
bool InCaptionPane(const QObject* object) {
  for (; object; object = object->parent())
    if (qobject_cast<const CaptionPane*>(object)) return true;
  return false;
}

std::vector<const QAction*> WindowCommands(const TfrmMain& window) {
  std::set<const QAction*> qtOwn;
  for (const QToolBar* bar : window.findChildren<QToolBar*>()) qtOwn.insert(bar->toggleViewAction());
  std::vector<const QAction*> commands;
  for (const QAction* action : window.findChildren<QAction*>()) {
    // Separators, sub-menus, the scale panel and the tool bar's own
    // show-and-hide run nothing of ours; the start-up tick is a setting, read
    // when the window stores its settings; the caption pane's editing actions
    // belong to its editors.
    if (action->isSeparator() || action->menu() || qobject_cast<const QWidgetAction*>(action) ||
        qtOwn.count(action) || action->objectName() == "mnuReopenAtStartup" || InCaptionPane(action))
      continue;
    commands.push_back(action);
  }
  return commands;
}

// Every control the command-state table sets, over every context it tells
// apart.
std::set<std::string> CommandStateNames() {
  std::set<std::string> names;
  for (int bits = 0; bits < 64; ++bits) {
    const auto bit = [bits](int i) { return (bits >> i & 1) != 0; };
    const CommandContext context{.ProjectOpen = bit(0), .TreeLoading = bit(1), .CurrentIsImage = bit(2),
                                 .SeveralSelected = bit(3), .FixedScaleTicked = bit(4),
                                 .SingleImageVisible = bit(5)};
    for (const CommandState& state : ComputeCommandStates(context)) names.emplace(state.Control);
  }
  return names;
}

// Every item the pop-up menu's layout shows, enables or ticks, over every
// case, source and node kind it branches on. The rotation only picks which
// of the same items is ticked.
std::set<std::string> PopupLayoutNames() {
  using Case = PopupContext::Case;
  std::set<std::string> names;
  for (const Case what : {Case::None, Case::Folder, Case::ImageOrSection, Case::Several})
    for (const ImageSourceKind source : {ImageSourceKind::SelectedImages, ImageSourceKind::WholeFolder})
      for (const NodeKind kind : {kFolderNode, kImageNode, kSectionNode})
        for (int bits = 0; bits < 64; ++bits) {
          const auto bit = [bits](int i) { return (bits >> i & 1) != 0; };
          const PopupContext context{.ProjectOpen = bit(0), .Source = source, .What = what,
                                     .TreeEmpty = bit(1), .Root = bit(2), .Kind = kind,
                                     .ThumbnailViewShown = bit(3), .SingleImageViewShown = bit(4),
                                     .CropMode = bit(5)};
          const PopupLayout layout = PopupLayoutFor(context);
          for (const auto* items : {&layout.Visible, &layout.Enabled, &layout.Checked})
            for (const auto& [name, value] : *items) names.insert(name);
        }
  return names;
}

class WindowCommandsTest : public test::MainWindowFixture {
 protected:
  // A whole-folder project over photos of these names (sub-folders listed
  // with recurse); a name in unreadable is a file that is no image.
  std::string MakeProject(const std::vector<std::string>& names, bool recurse = false,
                          const std::vector<std::string>& unreadable = {}) {
    const std::string photos = home_.Path("photos");
    const std::string path = home_.Path("home/Photos.gpf");
    EXPECT_TRUE(test::WritePhotoProject(home_, path, names, ImageSourceKind::WholeFolder, recurse));
    for (const std::string& name : unreadable) std::ofstream(photos + "/" + name) << "not a photo";
    return path;
  }

  static void Select(TfrmMain& window, TreeNode* node) {
    window.SelectNode(node);
    QCoreApplication::processEvents();
    ASSERT_EQ(window.TreeView().GetCurrentNode(), node);
  }

  static QAction* Action(TfrmMain& window, const char* name) {
    QAction* action = window.findChild<QAction*>(name);
    EXPECT_NE(action, nullptr) << name;
    return action;
  }

  // A menu laid out as it is when it opens.
  static void Open(TfrmMain& window, const char* menu) {
    Q_EMIT window.findChild<QMenu*>(menu)->aboutToShow();
  }

  test::FakeModalRunner modal_;
};

TEST_F(WindowCommandsTest, ThumbnailViewAndFullViewSwitchThePaneAsADoubleClickDoes) {
  TfrmMain window(MakeProject({"a.jpg", "b.jpg", "c.jpg"}));
  ASSERT_TRUE(test::StartAndWaitForPane(window));
  TreeNode* b = window.ProjectTree().GetFirstNode()->Item(1);
  Select(window, b);
  ASSERT_TRUE(window.SingleImageViewShown);

  Open(window, "pumTree");
  ASSERT_TRUE(Action(window, "pumThumbnailView")->isVisible());
  Action(window, "pumThumbnailView")->trigger();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !window.Pane().Controller().Loading(); }, 20000));
  EXPECT_TRUE(window.ThumbnailViewShown);
  ThumbnailScrollView& grid = window.Pane().Thumbnails();
  ASSERT_EQ(grid.SelectionCount(), 1);
  EXPECT_EQ(grid.SelectedTreeNode(), b);
  EXPECT_EQ(window.TreeView().GetCurrentNode(), b);

  Open(window, "pumTree");
  ASSERT_TRUE(Action(window, "pumFullView")->isVisible());
  Action(window, "pumFullView")->trigger();
  QCoreApplication::processEvents();
  EXPECT_TRUE(window.SingleImageViewShown);
  EXPECT_EQ(window.Pane().Image().Cell().Node(), b);
  EXPECT_EQ(window.TreeView().GetCurrentNode(), b);
  window.close();
}

// Crop mode comes on with a section and goes with a folder; while it is on
// the pane keeps the source image, whose pixels the rectangle counts.
TEST_F(WindowCommandsTest, CropModeFollowsTheNodeAndHoldsTheSourceImage) {
  TfrmMain window(MakeProject({"a.jpg", "b.jpg"}));
  ASSERT_TRUE(test::StartAndWaitForPane(window));
  TreeNode* top = window.ProjectTree().GetFirstNode();
  TreeNode* a = top->Item(0);
  QAction* cropMode = Action(window, "pumCrop");
  QAction* source = Action(window, "mnuSourceImagePriority");
  source->setChecked(false);

  Select(window, a);
  EXPECT_FALSE(cropMode->isChecked()) << "an image leaves crop mode as it is";
  Action(window, "actAddSection")->trigger();
  TreeNode* section = window.TreeView().GetCurrentNode();
  ASSERT_NE(section, nullptr);
  ASSERT_EQ(section->Parent(), a);
  EXPECT_TRUE(cropMode->isChecked());
  EXPECT_TRUE(Action(window, "tbbCrop")->isChecked());
  EXPECT_TRUE(source->isChecked());
  Open(window, "mnuView");
  EXPECT_FALSE(source->isEnabled());
  source->trigger();
  EXPECT_TRUE(source->isChecked());
  ASSERT_TRUE(test::WaitForPicture(window));
  EXPECT_EQ(window.Pane().Image().Cell().LogicalSize(), QSize(480, 640));

  Select(window, window.ProjectTree().GetFirstNode()->Item(1));
  EXPECT_TRUE(cropMode->isChecked()) << "an image leaves crop mode as it is";
  Select(window, top);
  EXPECT_FALSE(cropMode->isChecked());
  Open(window, "mnuView");
  EXPECT_TRUE(source->isEnabled());
  Select(window, section);
  EXPECT_TRUE(cropMode->isChecked());
  window.close();
}

// A thumbnail click makes its node the current one and shows it in the
// tree: its folder opened, the tree scrolled to it.
TEST_F(WindowCommandsTest, AThumbnailClickShowsItsNodeInTheTree) {
  std::vector<std::string> names;
  for (int i = 0; i < 30; ++i) names.push_back("F/p" + std::to_string(10 + i) + ".jpg");
  names.push_back("G/x.jpg");
  TfrmMain window(MakeProject(names, true));
  ASSERT_TRUE(test::StartAndWaitForPane(window));
  auto* tree = window.findChild<QTreeView*>("tvImages");
  const auto node = [&](const std::string& name) {
    return window.TreeView().FindNodeBySourcePath(home_.Path("photos/" + name));
  };
  Select(window, node("F"));
  ASSERT_TRUE(test::QtWaitUntil([&] { return window.Pane().Thumbnails().FindChild(node("F/p39.jpg")) != nullptr; },
                                std::chrono::seconds(20), "F's thumbnails"));
  const QModelIndex folder = window.TreeView().Model().IndexOf(node("F"));
  tree->collapse(folder);
  tree->scrollToTop();

  TreeNode* last = node("F/p39.jpg");
  QTest::mouseClick(window.Pane().Thumbnails().FindChild(last), Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
  EXPECT_EQ(window.TextNode, last);
  EXPECT_TRUE(tree->isExpanded(folder));
  const QRect shown = tree->visualRect(window.TreeView().Model().IndexOf(last));
  EXPECT_TRUE(tree->viewport()->rect().contains(shown)) << shown.y() << " in " << tree->viewport()->height();
  window.close();
}

TEST_F(WindowCommandsTest, HtmlOnlyFromTheTreeMenuWritesTheCurrentFoldersPages) {
  TfrmMain window(MakeProject({"one/a.jpg", "two/b.jpg"}, true));
  ASSERT_TRUE(test::StartAndWaitForPane(window));
  ASSERT_EQ(test::TreeTexts(window), "photos|one|a.jpg|two|b.jpg");
  Select(window, window.ProjectTree().GetFirstNode()->Item(0));
  Open(window, "pumTree");
  ASSERT_TRUE(Action(window, "pumTreeHtml")->isVisible());
  modal_.Queue(test::PressOkWhenBuilt);
  Action(window, "pumTreeHtml")->trigger();
  ASSERT_EQ(modal_.Runs().size(), 1u);
  auto pages = [&](const char* folder) {
    int count = 0;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(home_.Path("exhibit/") + folder, error))
      count += entry.path().extension() == ".htm";
    return count;
  };
  EXPECT_GT(pages("one"), 0);
  EXPECT_EQ(pages("two"), 0);
  EXPECT_FALSE(fs::exists(home_.Path("exhibit/exhibit.htm")));
  window.close();
}

// A file that cannot be read keeps its cell, with its name and a torn
// photo; selecting it leaves no size of another photo in the status bar.
TEST_F(WindowCommandsTest, AnUnreadablePhotoShowsItsNameAndNoSize) {
  TfrmMain window(MakeProject({"a.jpg", "c.jpg"}, false, {"b.jpg"}));
  ASSERT_TRUE(test::StartAndWaitForPane(window));
  TreeNode* top = window.ProjectTree().GetFirstNode();
  ASSERT_EQ(test::TreeTexts(window), "photos|a.jpg|b.jpg|c.jpg");
  ThumbnailScrollView& grid = window.Pane().Thumbnails();
  TImageCtrl* broken = grid.FindChild(top->Item(1));
  ASSERT_NE(broken, nullptr);
  EXPECT_TRUE(broken->isVisible());
  EXPECT_EQ(broken->CaptionLabel().text(), "b.jpg");
  EXPECT_EQ(grid.GetChild(1), broken) << "in its place by name";
  const QImage cell = broken->grab().toImage();
  std::set<QRgb> colours;
  for (int y = 0; y < cell.height(); ++y)
    for (int x = 0; x < cell.width(); ++x) colours.insert(cell.pixel(x, y));
  EXPECT_GT(colours.size(), 20u) << "a picture is drawn";
  test::SaveScreenshot(window, "main-window-unreadable-photo");

  auto* sizes = window.findChild<QLabel*>("StatusPanel1");
  QTest::mouseClick(grid.FindChild(top->Item(0)), Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
  EXPECT_EQ(sizes->text(), " 480 x 640");
  QTest::mouseClick(broken, Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
  ASSERT_EQ(window.TreeView().GetCurrentNode(), top->Item(1));
  EXPECT_EQ(sizes->text(), "");
  window.close();
}

// Names sort as the user's locale reads them, in the tree and the grid.
TEST_F(WindowCommandsTest, NamesSortInTheUsersLocale) {
  const QLocale before;
  QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
  {
    TfrmMain window(MakeProject({"vide.jpg", "\xC3\x89glise.jpg", "zoo.jpg", "Eglise.jpg", "ecole.jpg"}));
    ASSERT_TRUE(test::StartAndWaitForPane(window));
    const std::string expected = "ecole.jpg|Eglise.jpg|\xC3\x89glise.jpg|vide.jpg|zoo.jpg";
    EXPECT_EQ(test::TreeTexts(window), "photos|" + expected);
    std::string cells;
    ThumbnailScrollView& grid = window.Pane().Thumbnails();
    for (int i = 0; i < grid.Count() && grid.GetChild(i)->Node(); ++i)
      cells += (cells.empty() ? "" : "|") + grid.GetChild(i)->Node()->Text();
    EXPECT_EQ(cells, expected);
    window.close();
  }
  QLocale::setDefault(before);
}

// The menus lay themselves out as they open: the Build menu offers the
// current node's own build below the top node; File and Tools offer their
// project items only while a project is open.
TEST_F(WindowCommandsTest, MenusAsTheyOpenFollowTheProjectAndTheCurrentNode) {
  TfrmMain window(MakeProject({"one/a.jpg"}, true));
  ASSERT_TRUE(test::StartAndWaitForPane(window));
  TreeNode* top = window.ProjectTree().GetFirstNode();
  TreeNode* folder = test::NodeNamed(window, "one");
  TreeNode* image = test::NodeNamed(window, "a.jpg");
  ASSERT_NE(folder, nullptr);
  ASSERT_NE(image, nullptr);
  struct Case {
    TreeNode* node;
    bool pages;  // Update HTML and the divider below it
    bool folder;
    bool image;
  };
  for (const Case& c : {Case{top, false, false, false}, Case{folder, true, true, false},
                        Case{image, true, false, true}}) {
    Select(window, c.node);
    Open(window, "mnuBuild");
    EXPECT_EQ(Action(window, "mnuUpdateHtml")->isVisible(), c.pages) << c.node->Text();
    EXPECT_EQ(Action(window, "mnuBuildDiv_2")->isVisible(), c.pages) << c.node->Text();
    EXPECT_EQ(Action(window, "mnuBuildFolder")->isVisible(), c.folder) << c.node->Text();
    EXPECT_EQ(Action(window, "mnuMakeImage")->isVisible(), c.image) << c.node->Text();
  }

  QAction* spelling = window.findChild<QMenu*>("mnuSpellCheck")->menuAction();
  for (const bool open : {true, false}) {
    if (!open) {
      Action(window, "mnuFileClose")->trigger();
      ASSERT_FALSE(window.Project().IsDataFileOpen());
    }
    Open(window, "mnuFile");
    for (const char* name : {"actFileSave", "actSaveAs", "mnuFileClose"})
      EXPECT_EQ(Action(window, name)->isEnabled(), open) << name;
    Open(window, "mnuTools");
    EXPECT_EQ(spelling->isEnabled(), open);
    EXPECT_EQ(Action(window, "mnuDefaultText")->isEnabled(), open);
    EXPECT_TRUE(Action(window, "mnuResequenceFileNames")->isEnabled());
  }
  window.close();
}

TEST_F(WindowCommandsTest, MenuAndToolBarTextsAreTheProgramsOwn) {
  TfrmMain window("");
  test::Start(window);
  struct Row {
    const char* name;
    const char* text;     // nullptr: not checked
    const char* toolTip;  // nullptr: not checked
    const char* statusTip;
  };
  const Row rows[] = {
      {"actFileNew", "&New ...", nullptr, nullptr},
      {"mnuProperties", "Properties ...", "Gallery properties", "Gallery properties"},
      {"tbbProperties", nullptr, "Exhibit Properties", "Edit exhibit properties"},
      {"mnuBuildAll", "Images && HTML", nullptr, nullptr},
      {"mnuBuildHTMLOnly", "HTML Only", nullptr, nullptr},
      {"mnuUpload", "Transfer Files ...", "Transfer exhibit", "Transfer exhibit to remote host"},
      {"tbbUpload", nullptr, "Transfer exhibit", "Transfer exhibit to remote host"},
      {"mnuAutoSort", "Automatic", "Automatic sorting", "Thumbnails are automatically sorted alphabetically"},
      {"mnuManualSort", "Manual", "Manual Sorting", "Thumbnails can be arranged  by drag  & drop"},
      {"mnuManualReset", "Reset", "Reset manual sort", "Resets manual sort order to same as auto sort order"},
      {"tbbSection", nullptr, "Create an image section", "Create an image that is a cropped section of  this image"},
      {"tbbAddImage", nullptr, "Add Images", "Add images to the exhibit"},
      {"tbbRemoveImage", nullptr, "Remove Images", "Remove images from the exhibit"},
      {"tbbCrop", nullptr, "Crop mode", "Set the image view to crop mode"},
      {"mnuFloatPnlText", "Float Edit Window", nullptr, nullptr},
      {"mnuSourceImagePriority", "Source Image", "Source Image", "Load source images into image pane"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    QAction* action = Action(window, row.name);
    ASSERT_NE(action, nullptr);
    if (row.text) {
      EXPECT_EQ(action->text().toStdString(), row.text);
    }
    if (row.toolTip) {
      EXPECT_EQ(action->toolTip().toStdString(), row.toolTip);
    }
    if (row.statusTip) {
      EXPECT_EQ(action->statusTip().toStdString(), row.statusTip);
    }
  }
  EXPECT_EQ(Action(window, "mnuBuildAll")->shortcut(), QKeySequence(Qt::SHIFT | Qt::Key_F5));
  EXPECT_EQ(Action(window, "mnuBuildHTMLOnly")->shortcut(), QKeySequence(Qt::Key_F5));
  // Sorting is part of the Exhibit menu, and its items run the sort actions.
  auto* sorting = window.findChild<QMenu*>("mnuSorting");
  ASSERT_NE(sorting, nullptr);
  EXPECT_TRUE(window.findChild<QMenu*>("mnuExhibit")->actions().contains(sorting->menuAction()));
  Action(window, "mnuManualSort")->trigger();
  EXPECT_TRUE(Action(window, "actManualSort")->isChecked());
  EXPECT_TRUE(Action(window, "mnuManualSort")->isChecked());
  EXPECT_FALSE(Action(window, "mnuAutoSort")->isChecked());
  EXPECT_TRUE(Action(window, "mnuManualReset")->isEnabled());
  Action(window, "mnuAutoSort")->trigger();
  EXPECT_TRUE(Action(window, "actAutoSort")->isChecked());
  EXPECT_FALSE(Action(window, "mnuManualReset")->isEnabled());
  window.close();
}

TEST_F(WindowCommandsTest, EveryActionTheWindowOwnsHasAHandler) {
  TfrmMain window("");
  test::Start(window);
  const std::vector<const QAction*> commands = WindowCommands(window);
  for (const QAction* action : commands) {
    EXPECT_FALSE(action->objectName().isEmpty()) << "an action of no name: \"" << action->text().toStdString() << "\"";
    EXPECT_TRUE(HasHandler(action)) << action->objectName().toStdString() << " \""
                                    << action->text().toStdString() << "\" runs nothing";
  }
  // The commands behind keys, tool buttons and the tree's pop-up menu alone.
  std::set<std::string> names;
  for (const QAction* action : commands) names.insert(action->objectName().toStdString());
  for (const char* name : {"actRenameSection", "actAddSection", "actRemoveSection", "actSetClipRect",
                           "actRecallClipRect", "actFloatPnlText", "actToggleFloatWin", "pumDelete",
                           "pumCropDialog", "pumTreeRefresh", "pumRenameSection", "tbbCrop"})
    EXPECT_TRUE(names.count(name)) << name << " is not among the window's commands";
  EXPECT_GT(commands.size(), 100u);
  window.close();
}

// The tables of names the window applies as its state changes: a name that
// matches nothing would leave its control's state as it was. The window is
// not shown, so that a name it lacks fails here, by name, before the window
// applies the tables.
TEST_F(WindowCommandsTest, EveryNameTheStateTablesSetIsTheWindows) {
  TfrmMain window("");
  const std::set<std::string> states = CommandStateNames();
  for (const std::string& name : states) {
    const QString object = QString::fromStdString(name);
    EXPECT_TRUE(window.findChild<QAction*>(object) || window.findChild<QWidget*>(object))
        << "the command-state table sets " << name << ", which the window does not have";
  }
  const std::set<std::string> popup = PopupLayoutNames();
  for (const std::string& name : popup)
    EXPECT_NE(window.findChild<QAction*>(QString::fromStdString(name)), nullptr)
        << "the pop-up menu's layout sets " << name << ", which the window does not have";
  // Items the layout sets only for some cases were walked too.
  EXPECT_TRUE(popup.count("pumRemove") && popup.count("pumCropDialog"));
}

}  // namespace
}  // namespace glx
