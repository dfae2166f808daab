// The image commands driven through the main window's named actions.

#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QMenu>
#include <QTest>
#include <filesystem>
#include <functional>
#include <set>

#include "GeneratedPhotos.h"
#include "HeldInput.h"
#include "MainWindowFixture.h"
#include "PrivateHome.h"
#include "TrueThumbnails.h"
#include "WindowDriving.h"
#include "gui/services/GuiServices.h"
#include <QRegularExpression>

#include "dialogs/files/CropDialog.h"
#include "mainwindow/commands/AddRemove.h"
#include "model/project/tree/ImageData.h"
#include "model/message/Message.h"
#include "model/thumbnails/ThumbnailFile.h"
#include "mainwindow/commands/CropCommands.h"
#include "mainwindow/views/ImageCell.h"
#include "mainwindow/views/ImagePane.h"
#include "mainwindow/views/SingleImageView.h"
#include "mainwindow/views/ThumbnailView.h"
#include "platform/ProgramContext.h"
#include "support/HeldBudget.h"
#include "support/QtWaitUntil.h"
#include "support/RecordingMessageHost.h"

namespace glx {
namespace {

// Each test opens TfrmMain windows over photo projects written under home_. It drives the window's
// actions and answers or records message boxes through boxes_.
class ImageCommandsTest : public test::MainWindowFixture {
 protected:
  // A whole-folder project over photos of these names, which may lie in
  // sub-folders (selected: a project of selected images, none listed yet;
  // recurse: the tree lists sub-folders).
  std::string MakePhotoProject(const std::vector<std::string>& names, bool selected = false,
                               bool recurse = false) {
    // Every call uses this same project path, so a later call gives the project under the same
    // file.
    const std::string path = home_.Path("home/Photos.gpf");
    EXPECT_TRUE(test::WritePhotoProject(
        home_, path, names, selected ? ImageSourceKind::SelectedImages : ImageSourceKind::WholeFolder,
        recurse));
    return path;
  }

  // The image of node in the single-image view, opened from its thumbnail.
  static void ShowImage(TfrmMain& window, TreeNode* node) {
    // When the single-image view is shown, a double-click on its cell first brings back the
    // thumbnails, where node's cell is looked up.
    if (window.SingleImageViewShown)
      test::DoubleClick(&window.Pane().Image().Cell(), QPoint(5, 5));
    TImageCtrl* cell = window.Pane().Thumbnails().FindChild(node);
    ASSERT_NE(cell, nullptr);
    // The click selects the cell and the double-click opens it. The asserts then wait until the
    // single-image view shows node's picture.
    QTest::mouseClick(cell, Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
    test::DoubleClick(cell, QPoint(50, 50));
    ASSERT_TRUE(window.SingleImageViewShown);
    ASSERT_EQ(window.Pane().Image().Cell().Node(), node);
    ASSERT_TRUE(test::WaitForPicture(window));
  }

  // Asserting on a null action names the missing action instead of dereferencing it.
  static void Trigger(TfrmMain& window, const char* name) {
    QAction* action = window.findChild<QAction*>(name);
    ASSERT_NE(action, nullptr) << name;
    action->trigger();
  }
};

// An empty path opens no project: exclude, crop mode and rotation then change nothing and show no
// message box.
TEST_F(ImageCommandsTest, WithoutAProjectExcludeAndCropModeDoNothing) {
  TfrmMain window("");
  test::Start(window);
  Trigger(window, "actExclude");
  EXPECT_FALSE(window.Project().IsDataFileOpen());
  Trigger(window, "tbbCrop");
  EXPECT_FALSE(window.findChild<QAction*>("tbbCrop")->isChecked());
  EXPECT_FALSE(window.findChild<QAction*>("pumCrop")->isChecked());
  Trigger(window, "pumRotateR90");
  EXPECT_TRUE(boxes_.Boxes().empty());
  window.close();
}

// The tree's context menu laid out for what is current.
void OpenTreeMenu(TfrmMain& window) {
  // Emitting aboutToShow lays the menu out for the current node without showing it, so the
  // actions' visibility and check marks can be read.
  auto* menu = window.findChild<QMenu*>("pumTree");
  ASSERT_NE(menu, nullptr);
  Q_EMIT menu->aboutToShow();
}

TEST_F(ImageCommandsTest, RotatingMarksTheCurrentImageOrSectionOrTheSelectedThumbnails) {
  const std::string path = MakePhotoProject({"a.jpg", "b.jpg", "c.jpg"});
  TfrmMain window(path);
  ASSERT_TRUE(test::StartAndWaitForPane(window));
  TreeNode* top = window.ProjectTree().GetFirstNode();
  TreeNode* a = top->Item(0);
  TreeNode* b = top->Item(1);
  TreeNode* c = top->Item(2);
  CProject& project = window.Project();

  window.SelectNode(b);
  QCoreApplication::processEvents();
  ASSERT_EQ(window.TreeView().GetCurrentNode(), b);
  // Cleared so that IsModified afterwards shows the rotation alone marked the project.
  project.SetModified(0);
  OpenTreeMenu(window);
  EXPECT_TRUE(window.findChild<QAction*>("pumRotation")->isVisible());
  EXPECT_TRUE(window.findChild<QAction*>("pumNoRotate")->isChecked());
  // A single current image rotates without a question box and sets the window's rotated selection
  // flag.
  Trigger(window, "pumRotateL90");
  EXPECT_EQ(b->Data()->Rotation, kRotateCounterClockwise);
  EXPECT_TRUE(project.IsModified());
  EXPECT_NE(window.SelectionFlags & selection::kRotated, 0);
  EXPECT_TRUE(boxes_.Boxes().empty());
  Trigger(window, "pumNoRotate");
  OpenTreeMenu(window);
  EXPECT_TRUE(window.findChild<QAction*>("pumNoRotate")->isChecked());
  // After these presses b ends rotated clockwise, which the section's part below checks b still
  // has.
  Trigger(window, "pumRotateR90");
  OpenTreeMenu(window);
  EXPECT_TRUE(window.findChild<QAction*>("pumRotateR90")->isChecked());

  // A section takes its own rotation; its image keeps its own.
  Trigger(window, "actAddSection");
  TreeNode* section = window.TreeView().GetCurrentNode();
  ASSERT_NE(section, nullptr);
  ASSERT_EQ(section->Parent(), b);
  Trigger(window, "pumRotate180");
  EXPECT_EQ(section->Data()->Rotation, kRotateHalf);
  EXPECT_EQ(b->Data()->Rotation, kRotateClockwise);

  // Several thumbnails, none current: each selected one takes the rotation.
  window.SelectNode(top);
  QCoreApplication::processEvents();
  ThumbnailScrollView& grid = window.Pane().Thumbnails();
  QTest::mouseClick(grid.FindChild(a), Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
  QTest::mouseClick(grid.FindChild(c), Qt::LeftButton, Qt::ControlModifier, QPoint(50, 50));
  ASSERT_EQ(grid.SelectionCount(), 2);
  ASSERT_EQ(window.TreeView().GetCurrentNode(), nullptr);
  project.SetModified(0);
  OpenTreeMenu(window);
  EXPECT_TRUE(window.findChild<QAction*>("pumRotation")->isVisible());
  Trigger(window, "pumRotate180");
  EXPECT_EQ(a->Data()->Rotation, kRotateHalf);
  EXPECT_EQ(c->Data()->Rotation, kRotateHalf);
  // b was not selected and keeps its clockwise rotation.
  EXPECT_EQ(b->Data()->Rotation, kRotateClockwise);
  EXPECT_TRUE(project.IsModified());
  EXPECT_TRUE(boxes_.Boxes().empty());
  // A plain click lets go of Ctrl, which a project opened later would read.
  QTest::mouseClick(grid.FindChild(a), Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
  window.close();
}

// The tree lists the sub-folders one and two, each with one image, and b gets a section, so the
// rotation of top has to reach two levels down.
TEST_F(ImageCommandsTest, RotatingAFolderAsksThenReachesEveryImageAndSectionBelow) {
  const std::string path = MakePhotoProject({"one/a.jpg", "two/b.jpg"}, false, true);
  TfrmMain window(path);
  ASSERT_TRUE(test::StartAndWaitForPane(window));
  ASSERT_EQ(test::TreeTexts(window), "photos|one|a.jpg|two|b.jpg");
  TreeNode* top = window.ProjectTree().GetFirstNode();
  TreeNode* a = top->Item(0)->Item(0);
  TreeNode* b = top->Item(1)->Item(0);
  window.SelectNode(b);
  QCoreApplication::processEvents();
  Trigger(window, "actAddSection");
  TreeNode* section = window.TreeView().GetCurrentNode();
  ASSERT_NE(section, nullptr);
  ASSERT_EQ(section->Parent(), b);
  window.SelectNode(top);
  QCoreApplication::processEvents();
  ASSERT_EQ(window.TreeView().GetCurrentNode(), top);
  CProject& project = window.Project();
  project.SetModified(0);

  // Declined: nothing changes.
  boxes_.Answer(MsgBox::kIdNo);
  Trigger(window, "pumRotateR90");
  ASSERT_EQ(boxes_.Boxes().size(), 1u);
  EXPECT_EQ(boxes_.Boxes()[0].style, MsgBox::kYesNo | MsgBox::kIconQuestion);
  for (TreeNode* node : {a, b, section}) EXPECT_EQ(node->Data()->Rotation, kNotRotated);
  EXPECT_FALSE(project.IsModified());

  struct Row {
    const char* item;
    int32_t rotation;
    const char* question;
  };
  const Row rows[] = {
      {"pumRotateR90", kRotateClockwise, "Rotate 90 degrees clockwise all images in this folder and sub-folders?"},
      {"pumRotate180", kRotateHalf, "Rotate 180 degrees all images in this folder and sub-folders?"},
      {"pumRotateL90", kRotateCounterClockwise,
       "Rotate 90 degrees counter-clockwise all images in this folder and sub-folders?"},
      {"pumNoRotate", kNotRotated, "Remove rotation for all images in this folder and sub-folders?"},
  };
  // With Yes, every image and the section below top take the row's rotation while the folders keep
  // none. The rotated flag is set only for a non-zero rotation.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.item);
    boxes_.Answer(MsgBox::kIdYes);
    Trigger(window, row.item);
    EXPECT_EQ(boxes_.Boxes().back().text, row.question);
    for (TreeNode* node : {a, b, section}) EXPECT_EQ(node->Data()->Rotation, row.rotation);
    for (TreeNode* folder : {top, top->Item(0), top->Item(1)}) EXPECT_EQ(folder->Data()->Rotation, kNotRotated);
    EXPECT_EQ((window.SelectionFlags & selection::kRotated) != 0, row.rotation != kNotRotated);
  }
  EXPECT_TRUE(project.IsModified());
  window.close();
}

TEST_F(ImageCommandsTest, CropModeShowsTheSourceImageAndRecallsRectangles) {
  const std::string path = MakePhotoProject({"a.jpg", "b.jpg"});
  TfrmMain window(path);
  ASSERT_TRUE(test::StartAndWaitForPane(window));
  TreeNode* top = window.ProjectTree().GetFirstNode();
  TreeNode* a = top->Item(0);
  TreeNode* b = top->Item(1);
  // Set directly on a's data; the status text below derives its size from it.
  a->Data()->Crop = CropRect{10, 20, 110, 220};
  QAction* source = window.findChild<QAction*>("mnuSourceImagePriority");
  // Unchecked first so the test can see crop mode turn the source image on.
  source->setChecked(false);
  ShowImage(window, a);

  // Outside crop mode F8 and Shift+F8 do nothing.
  RecalledCrop() = CropRect{};
  Trigger(window, "actRecallClipRect");
  EXPECT_EQ(RecalledCrop(), CropRect{});

  Trigger(window, "tbbCrop");
  EXPECT_TRUE(window.findChild<QAction*>("pumCrop")->isChecked());
  EXPECT_TRUE(window.Pane().Image().CropMode);
  EXPECT_TRUE(source->isChecked());
  // The crop stays in the status bar while menu hints come and go.
  const QLabel* status = window.findChild<QLabel*>("StatusPanel0");
  // Width 110 - 10 = 100 and height 220 - 20 = 200 give "(100 x 200)".
  const QString cropText = " Crop = 10, 20, 110, 220, (100 x 200)";
  EXPECT_EQ(status->text(), cropText);
  // Status tips, the empty one included, do not replace the crop text while crop mode is on.
  for (const QString& hint : {QString("Save the exhibit"), QString()}) {
    QStatusTipEvent tip(hint);
    QCoreApplication::sendEvent(&window, &tip);
    EXPECT_EQ(status->text(), cropText) << hint.toStdString();
  }
  // In crop mode, recalling copies a's rectangle.
  Trigger(window, "actRecallClipRect");
  EXPECT_EQ(RecalledCrop(), a->Data()->Crop);

  // Back to the folder's thumbnails on the way: the folder leaves crop mode.
  ShowImage(window, b);
  EXPECT_FALSE(window.findChild<QAction*>("pumCrop")->isChecked());
  Trigger(window, "tbbCrop");
  Trigger(window, "actSetClipRect");
  EXPECT_EQ(b->Data()->Crop, a->Data()->Crop);

  // Either action turns crop mode off and unchecks both.
  Trigger(window, "pumCrop");
  EXPECT_FALSE(window.findChild<QAction*>("tbbCrop")->isChecked());
  EXPECT_FALSE(window.Pane().Image().CropMode);
  // Out of crop mode hints show again.
  QStatusTipEvent tip("Save the exhibit");
  QCoreApplication::sendEvent(&window, &tip);
  EXPECT_EQ(status->text(), " Save the exhibit");
  // Leaving crop mode keeps the source image.
  EXPECT_TRUE(source->isChecked());
  window.close();
}

// The first window lives in its own scope, so it is saved and gone before the project is opened
// again.
TEST_F(ImageCommandsTest, ManualOrderFollowsTheGridDragAndSurvivesReopening) {
  const std::string path = MakePhotoProject({"a.jpg", "b.jpg", "c.jpg"});
  {
    TfrmMain window(path);
    ASSERT_TRUE(test::StartAndWaitForPane(window));
    Trigger(window, "actManualSort");
    EXPECT_FALSE(window.Project().AutoSort);
    EXPECT_TRUE(window.findChild<QAction*>("actManualSortReset")->isEnabled());
    TreeNode* top = window.Project().IsDataFileOpen() ? window.ProjectTree().GetFirstNode() : nullptr;
    ASSERT_NE(top, nullptr);
    ASSERT_EQ(top->Count(), 3u);
    // Moving c to position 0 in the grid reorders the tree the same way.
    window.Pane().Thumbnails().MoveNodeToPosition(top->Item(2), 0);
    EXPECT_EQ(test::TreeTexts(window), "photos|c.jpg|a.jpg|b.jpg");
    window.ProjectCommands().Save(false);
    window.close();
  }
  TfrmMain window(path);
  ASSERT_TRUE(test::StartAndWaitForPane(window));
  EXPECT_EQ(test::TreeTexts(window), "photos|c.jpg|a.jpg|b.jpg");
  // Automatic sorting, then Reset, give the names' order back.
  Trigger(window, "actAutoSort");
  EXPECT_EQ(test::TreeTexts(window), "photos|a.jpg|b.jpg|c.jpg");
  EXPECT_FALSE(window.findChild<QAction*>("actManualSortReset")->isEnabled());
  Trigger(window, "actManualSort");
  EXPECT_EQ(test::TreeTexts(window), "photos|c.jpg|a.jpg|b.jpg");
  Trigger(window, "actManualSortReset");
  EXPECT_EQ(test::TreeTexts(window), "photos|a.jpg|b.jpg|c.jpg");
  window.close();
}

// Each trigger flips the current image's flag.
TEST_F(ImageCommandsTest, ExcludeFlipsTheCurrentImage) {
  const std::string path = MakePhotoProject({"a.jpg", "b.jpg"});
  TfrmMain window(path);
  ASSERT_TRUE(test::StartAndWaitForPane(window));
  TreeNode* image = window.ProjectTree().GetFirstNode()->Item(1);
  window.SelectNode(image);
  QCoreApplication::processEvents();
  ASSERT_EQ(window.TreeView().GetCurrentNode(), image);
  Trigger(window, "actExclude");
  EXPECT_TRUE(image->Data()->Excluded);
  Trigger(window, "actExclude");
  EXPECT_FALSE(image->Data()->Excluded);

  // The tree's menu on the image offers Delete and Exclude, not Remove.
  OpenTreeMenu(window);
  EXPECT_TRUE(window.findChild<QAction*>("pumDelete")->isVisible());
  EXPECT_TRUE(window.findChild<QAction*>("pumExclude")->isVisible());
  EXPECT_FALSE(window.findChild<QAction*>("pumRemove")->isVisible());
  window.close();
}

TEST_F(ImageCommandsTest, RightClicksInTheViewsOpenTheTreesMenu) {
  const std::string path = MakePhotoProject({"a.jpg", "b.jpg"});
  TfrmMain window(path);
  ASSERT_TRUE(test::StartAndWaitForPane(window));
  TreeNode* a = window.ProjectTree().GetFirstNode()->Item(0);
  auto* menu = window.findChild<QMenu*>("pumTree");
  // Right-clicks the widget, records whether the tree's menu showed and where, then hides the menu
  // for the next click.
  auto rightClick = [&](QWidget& cell, QPoint at) {
    QTest::mouseClick(&cell, Qt::RightButton, Qt::NoModifier, at);
    const bool shown = menu->isVisible();
    const QPoint where = menu->pos();
    menu->hide();
    EXPECT_TRUE(shown);
    return where;
  };
  // A thumbnail selects itself and takes the menu at its bottom-right corner.
  TImageCtrl* cell = window.Pane().Thumbnails().FindChild(a);
  ASSERT_NE(cell, nullptr);
  // A thumbnail's menu opens at the global position of the cell's bottom-right corner, makes a
  // current and sets ClearCroppingFromCell.
  EXPECT_EQ(rightClick(*cell, QPoint(5, 5)), cell->mapToGlobal(QPoint(cell->width(), cell->height())));
  EXPECT_EQ(window.TreeView().GetCurrentNode(), a);
  EXPECT_TRUE(window.ClearCroppingFromCell);

  // The single image takes it where it was clicked.
  ShowImage(window, a);
  TImageCtrl& image = window.Pane().Image().Cell();
  // The single image's menu opens at the click point and clears ClearCroppingFromCell.
  EXPECT_EQ(rightClick(image, QPoint(12, 7)), image.mapToGlobal(QPoint(12, 7)));
  EXPECT_FALSE(window.ClearCroppingFromCell);
  window.close();
}

// Whether the folder's thumbnail cache holds key's picture.
bool Cached(const std::string& folder, const std::string& key) {
  CThumbnailFile cache(folder);
  CImage picture;
  return cache.ReadImage(picture, key);
}

TEST_F(ImageCommandsTest, DeleteMovesTheFileToTheTrashWithItsThumbnailAndTexts) {
  const std::string path = MakePhotoProject({"a.jpg", "b.jpg", "c.jpg"});
  const std::string photos = home_.Path("photos") + "/";
  TfrmMain window(path);
  ASSERT_TRUE(test::StartAndWaitForPane(window));
  TreeNode* top = window.ProjectTree().GetFirstNode();
  TreeNode* b = top->Item(1);
  // The key is taken before the delete, since the node goes; the records are named key + "CAPTION"
  // and key + "ANNOTATION".
  const std::string key = b->Data()->GetKey();
  CProject& project = window.Project();
  project.WriteNodeRecord(key + "CAPTION", "caption");
  project.WriteNodeRecord(key + "ANNOTATION", "annotation");
  ASSERT_TRUE(Cached(photos, key));

  // Several thumbnails, the question declined: nothing changes.
  ThumbnailScrollView& grid = window.Pane().Thumbnails();
  // Two thumbnails are selected, so the delete asks about all selected images; declining keeps the
  // tree, the files and tree changes enabled.
  QTest::mouseClick(grid.GetChild(0), Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
  QTest::mouseClick(grid.GetChild(2), Qt::LeftButton, Qt::ControlModifier, QPoint(50, 50));
  ASSERT_EQ(grid.SelectionCount(), 2);
  boxes_.Answer(MsgBox::kIdNo);
  Trigger(window, "pumDelete");
  ASSERT_EQ(boxes_.Boxes().size(), 1u);
  EXPECT_EQ(boxes_.Boxes()[0].text, "Delete all selected images?");
  EXPECT_EQ(test::TreeTexts(window), "photos|a.jpg|b.jpg|c.jpg");
  EXPECT_TRUE(window.TreeView().TreeChangesEnabled);
  for (const char* name : {"a.jpg", "c.jpg"}) EXPECT_TRUE(std::filesystem::exists(photos + name));
  // A plain click lets go of Ctrl, which a project opened later would read.
  QTest::mouseClick(grid.GetChild(0), Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));

  window.SelectNode(b);
  QCoreApplication::processEvents();
  ASSERT_EQ(window.TreeView().GetCurrentNode(), b);
  // The current image goes to the trash under home, with its records and its cached thumbnail,
  // while a.jpg's thumbnail stays cached.
  Trigger(window, "pumDelete");
  EXPECT_EQ(test::TreeTexts(window), "photos|a.jpg|c.jpg");
  EXPECT_FALSE(std::filesystem::exists(photos + "b.jpg"));
  EXPECT_TRUE(std::filesystem::exists(home_.Path("data/Trash/files/b.jpg")));
  EXPECT_FALSE(project.ReadNodeRecord(key + "CAPTION"));
  EXPECT_FALSE(project.ReadNodeRecord(key + "ANNOTATION"));
  EXPECT_FALSE(Cached(photos, key));
  EXPECT_TRUE(Cached(photos, top->Item(0)->Data()->GetKey()));

  // A file the trash cannot take (gone meanwhile) leaves node and records.
  TreeNode* c = top->Item(1);
  const std::string cKey = c->Data()->GetKey();
  project.WriteNodeRecord(cKey + "CAPTION", "caption");
  // Removed behind the window's back, so the trash cannot take it; the node and its caption record
  // stay.
  std::filesystem::remove(photos + "c.jpg");
  window.SelectNode(c);
  QCoreApplication::processEvents();
  Trigger(window, "pumDelete");
  EXPECT_EQ(test::TreeTexts(window), "photos|a.jpg|c.jpg");
  EXPECT_TRUE(project.ReadNodeRecord(cKey + "CAPTION"));
  window.close();
}

// The grid's chosen thumbnail deleted: the grid stays, with the next
// cell chosen, or the one before when the last went.
TEST_F(ImageCommandsTest, DeletingTheGridsChosenThumbnailKeepsTheGridWithItsNeighbourChosen) {
  const std::string path = MakePhotoProject({"a.jpg", "b.jpg", "c.jpg"});
  const std::string photos = home_.Path("photos") + "/";
  TfrmMain window(path);
  ASSERT_TRUE(test::StartAndWaitForPane(window));
  ThumbnailScrollView& grid = window.Pane().Thumbnails();
  // Looked up by source path each time, since the tree changes between cases.
  const auto node = [&](const char* name) { return window.TreeView().FindNodeBySourcePath(photos + name); };
  const struct {
    const char* deleted;
    const char* neighbour;
    const char* left;
  } cases[] = {{"b.jpg", "c.jpg", "photos|a.jpg|c.jpg"}, {"c.jpg", "a.jpg", "photos|a.jpg"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.deleted);
    TImageCtrl* cell = grid.FindChild(node(c.deleted));
    ASSERT_NE(cell, nullptr);
    QTest::mouseClick(cell, Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
    // A plain click on the cell makes its node the window's text node.
    ASSERT_EQ(window.TextNode, node(c.deleted));
    Trigger(window, "pumDelete");
    EXPECT_EQ(test::TreeTexts(window), c.left);
    TreeNode* neighbour = node(c.neighbour);
    // Polled for up to 20 seconds rather than checked at once.
    ASSERT_TRUE(test::QtWaitUntil([&] { return grid.SelectedTreeNode() == neighbour; }, std::chrono::seconds(20),
                                  "the neighbour's cell chosen"));
    EXPECT_TRUE(window.ThumbnailViewShown);
    EXPECT_FALSE(window.SingleImageViewShown);
    EXPECT_EQ(grid.SelectionCount(), 1);
    EXPECT_EQ(window.TextNode, neighbour);
  }
  window.close();
}

// Photos deleted while their folder's thumbnails load: the load holds the
// folder's cache, with the deleted photos' thumbnails in it, and closes it
// only after the delete, which never waits for it. New photos put under
// the deleted names later show their own pictures in the grid and in the
// cache of the project opened again, whichever way the photos went: as
// several thumbnails chosen in the grid, or one by one from the tree with
// the single-image view shown, the last one the photo being made.
TEST_F(ImageCommandsTest, PhotosDeletedMidLoadLeaveNoThumbnailUnderTheirNames) {
  const std::string photos = home_.Path("photos") + "/";
  // The first name gets a plain click and the rest Ctrl-clicks. Yes answers the delete question,
  // and the click on the status bar releases Ctrl.
  const auto several = [this](TfrmMain& window, const std::vector<std::string>& names) {
    ThumbnailScrollView& grid = window.Pane().Thumbnails();
    for (const std::string& name : names)
      QTest::mouseClick(grid.FindChild(test::NodeNamed(window, name)), Qt::LeftButton,
                        name == names.front() ? Qt::NoModifier : Qt::ControlModifier, QPoint(50, 50));
    ASSERT_EQ(grid.SelectionCount(), static_cast<int>(names.size()));
    boxes_.Answer(MsgBox::kIdYes);
    Trigger(window, "pumDelete");
    // A plain click where it changes nothing lets go of Ctrl, which a
    // project opened later would read.
    QTest::mouseClick(window.statusBar(), Qt::LeftButton, Qt::NoModifier, QPoint(1, 1));
  };
  // Selecting each image from the tree shows it in the single-image view before it is deleted.
  const auto oneByOne = [](TfrmMain& window, const std::vector<std::string>& names) {
    for (const std::string& name : names) {
      window.SelectNode(test::NodeNamed(window, name));
      QCoreApplication::processEvents();
      ASSERT_TRUE(window.SingleImageViewShown);
      Trigger(window, "pumDelete");
    }
  };
  const struct {
    const char* way;
    std::function<void(TfrmMain&, const std::vector<std::string>&)> remove;
    std::vector<std::string> deleted;
    const char* left;
  } cases[] = {
      {"several in the grid", several, {"b.jpg", "c.jpg", "e.jpg"}, "photos|a.jpg|d.jpg|f.jpg|z.jpg"},
      {"one by one from the tree", oneByOne, {"b.jpg", "e.jpg", "z.jpg"}, "photos|a.jpg|c.jpg|d.jpg|f.jpg"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.way);
    // Wiped so each case starts from the six photos the project writer makes.
    std::filesystem::remove_all(photos);
    const std::string path = MakePhotoProject({"a.jpg", "b.jpg", "c.jpg", "d.jpg", "e.jpg", "f.jpg"});
    {
      TfrmMain window(path);
      ASSERT_TRUE(test::StartAndWaitForPane(window)) << "every thumbnail made and stored";
      window.close();
    }
    // The one photo the next load makes, held there with the cache open.
    ASSERT_TRUE(test::WriteGeneratedPhoto(photos + "z.jpg", 6));
    {
      test::HeldDecode held;
      // The held budget makes the window's decode of z.jpg wait until LetGo.
      TfrmMain window(path, held.Budget());
      test::Start(window);
      ASSERT_TRUE(test::QtWaitUntil(
          [&] { return held.Held() && window.Pane().Thumbnails().FindChild(test::NodeNamed(window, "f.jpg")); },
          std::chrono::seconds(20), "the stored thumbnails shown and z.jpg's decode started"));
      // The decode is still held after the delete, which shows the delete did not wait for the
      // load.
      c.remove(window, c.deleted);
      EXPECT_TRUE(held.Held()) << "the delete waited for the decode";
      EXPECT_TRUE(held.LetGo());
      ASSERT_TRUE(test::QtWaitUntil([&] { return !window.Pane().Controller().Loading(); },
                                    std::chrono::seconds(20), "the folder loaded again"));
      EXPECT_EQ(test::TreeTexts(window), c.left);
      // No to saving, so the project file keeps all the photos for the reopening.
      boxes_.Answer(MsgBox::kIdNo);  // "Save changes?"
      ASSERT_TRUE(window.ProjectCommands().CloseProject(true));
    }
    // New photos go under the deleted names, each generated with its own number from 10 upward.
    for (size_t i = 0; i < c.deleted.size(); ++i)
      ASSERT_TRUE(test::WriteGeneratedPhoto(photos + c.deleted[i], 10 + static_cast<int>(i)));
    TfrmMain reopened(path);
    ASSERT_TRUE(test::StartAndWaitForPane(reopened));
    // Queued calls are drained before the grid's thumbnails are compared with the tree's images.
    ASSERT_TRUE(test::QtWaitForQueuedCalls(std::chrono::seconds(20)));
    EXPECT_EQ(test::TreeTexts(reopened), "photos|a.jpg|b.jpg|c.jpg|d.jpg|e.jpg|f.jpg|z.jpg");
    test::ExpectTrueThumbnails(reopened.Pane().Thumbnails(), *reopened.ProjectTree().GetFirstNode());
    reopened.close();
  }
}

TEST_F(ImageCommandsTest, ClearCroppingFromTheTreeAsksBeforeSubFolders) {
  const std::string path = MakePhotoProject({"sub/b.jpg"}, false, true);
  TfrmMain window(path);
  ASSERT_TRUE(test::StartAndWaitForPane(window));
  TreeNode* top = window.ProjectTree().GetFirstNode();
  ASSERT_EQ(test::TreeTexts(window), "photos|sub|b.jpg");
  TreeNode* b = top->Item(0)->Item(0);
  const CropRect crop{1, 2, 30, 40};
  b->Data()->Crop = crop;
  window.SelectNode(top);
  QCoreApplication::processEvents();
  ASSERT_TRUE(window.ThumbnailViewShown);
  ASSERT_EQ(window.TreeView().GetSelectedFolder(), top);

  // On a folder holding only a sub-folder's image, this call changes nothing and asks nothing.
  window.Crop().ClearCropping(false, false);
  EXPECT_EQ(b->Data()->Crop, crop);
  EXPECT_TRUE(boxes_.Boxes().empty());
  // The command with Shift held, the question declined: nothing changed,
  // and the project does not count as changed either.
  window.Project().SetModified(0);
  boxes_.Answer(MsgBox::kIdNo);
  // Shift is held only around the trigger, so the command reads it as pressed.
  QTest::keyPress(&window, Qt::Key_Shift, Qt::ShiftModifier);
  Trigger(window, "pumClearCropping");
  QTest::keyRelease(&window, Qt::Key_Shift, Qt::NoModifier);
  EXPECT_EQ(b->Data()->Crop, crop);
  EXPECT_FALSE(window.Project().IsModified());
  ASSERT_EQ(boxes_.Boxes().size(), 1u);
  EXPECT_EQ(boxes_.Boxes()[0].text, "Clear Cropping for all images in this folder and sub-folders?");
  EXPECT_TRUE(window.TreeView().TreeChangesEnabled);
  boxes_.Answer(MsgBox::kIdYes);
  // Called with true as its second argument and Yes queued, the clear reaches b in the sub-folder.
  window.Crop().ClearCropping(false, true);
  EXPECT_EQ(b->Data()->Crop, CropRect{});
  window.close();
}

// ChooserFilters takes "|"-separated pairs of description and patterns. It gives one filter per
// pair, named by the description.
TEST(AddRemove, ChooserFiltersMatchEitherCaseFromTheLastParentheses) {
  const QStringList filters =
      FMAddRemove::ChooserFilters("All (*.jpg, *.png)|*.jpg;*.jpeg;*.png|png files|*.png|");
  ASSERT_EQ(filters.size(), 2);
  EXPECT_TRUE(filters[0].startsWith("All ("));
  EXPECT_TRUE(filters[1].startsWith("png files ("));
  const auto matches = [](const QString& filter, const QString& name) {
    // The text after the last '(' without its closing ')' is the pattern list. This makes the
    // first filter's own "(*.jpg, *.png)" in its description harmless.
    const QString patterns = filter.mid(filter.lastIndexOf('(') + 1).chopped(1);
    for (const QString& pattern : patterns.split(' '))
      if (QRegularExpression(QRegularExpression::wildcardToRegularExpression(pattern)).match(name).hasMatch())
        return true;
    return false;
  };
  // Upper- and mixed-case names match. A bare "jpg" and "a.jpg.txt" do not, because each wildcard
  // must match the whole name.
  for (const char* name : {"img.jpg", "IMG.JPG", "Img.Jpeg", "a.PNG"}) EXPECT_TRUE(matches(filters[0], name)) << name;
  for (const char* name : {"a.gif", "jpg", "a.jpg.txt"}) EXPECT_FALSE(matches(filters[0], name)) << name;
  EXPECT_FALSE(matches(filters[1], "a.jpg"));
}

TEST_F(ImageCommandsTest, AddingSkipsListedFilesAndRemovingKeepsTheFiles) {
  const std::vector<std::string> names{"e.jpg", "B.jpg", "d.jpg", "a.jpg", "c.jpg"};
  const std::string path = MakePhotoProject(names, true);
  TfrmMain window(path);
  ASSERT_TRUE(test::StartAndWaitForPane(window));
  const std::string photos = home_.Path("photos") + "/";
  std::vector<std::string> files;
  for (const std::string& name : names) files.push_back(photos + name);
  files.push_back(photos + "missing.jpg");
  // Five listed files are added and the file that does not exist is not counted. The tree sorts a,
  // B, c, d, e without regard to case.
  EXPECT_EQ(window.AddRemove().AddFiles(files), 5);
  EXPECT_EQ(test::TreeTexts(window), "Exhibit|a.jpg|B.jpg|c.jpg|d.jpg|e.jpg");
  // A file already listed adds nothing.
  EXPECT_EQ(window.AddRemove().AddFiles({photos + "c.jpg"}), 0);
  EXPECT_EQ(window.ProjectTree().GetFirstNode()->Count(), 5u);

  // Removing the last image selects the one before it; the file stays.
  TreeNode* last = window.ProjectTree().GetFirstNode()->Item(4);
  window.SelectNode(last);
  QCoreApplication::processEvents();
  Trigger(window, "actRemoveImages");
  EXPECT_EQ(test::TreeTexts(window), "Exhibit|a.jpg|B.jpg|c.jpg|d.jpg");
  EXPECT_EQ(window.TreeView().GetCurrentNode()->Text(), "d.jpg");
  EXPECT_TRUE(std::filesystem::exists(photos + "e.jpg"));
  window.close();
}

// An image removed while its thumbnail is being made, with the single-image
// view shown: the grid's load, still running behind that view, must not hand
// its thumbnail to a cell after the image's node is gone.
TEST_F(ImageCommandsTest, AnImageRemovedMidLoadReachesNoCell) {
  const std::string path = MakePhotoProject({"a.jpg", "b.jpg", "z.jpg"}, true);
  const std::string photos = home_.Path("photos") + "/";
  {
    TfrmMain window(path);
    ASSERT_TRUE(test::StartAndWaitForPane(window));
    // Only a and b are saved in the project, so z.jpg has no stored thumbnail.
    ASSERT_EQ(window.AddRemove().AddFiles({photos + "a.jpg", photos + "b.jpg"}), 2);
    window.ProjectCommands().Save(false);
    window.close();
  }
  test::HeldDecode held;
  TfrmMain window(path, held.Budget());
  ASSERT_TRUE(test::StartAndWaitForPane(window));
  // The one photo the next load makes, held there.
  ASSERT_EQ(window.AddRemove().AddFiles({photos + "z.jpg"}), 1);
  TreeNode* top = window.ProjectTree().GetFirstNode();
  window.SelectNode(top);
  ASSERT_TRUE(test::QtWaitUntil([&] { return held.Held(); }, std::chrono::seconds(20), "z.jpg's decode started"));
  // The single-image view covers the grid while its load is still held.
  window.SelectNode(test::NodeNamed(window, "z.jpg"));
  QCoreApplication::processEvents();
  ASSERT_TRUE(window.SingleImageViewShown);
  Trigger(window, "actRemoveImages");
  EXPECT_EQ(test::TreeTexts(window), "Exhibit|a.jpg|b.jpg");
  EXPECT_TRUE(held.LetGo());
  ASSERT_TRUE(test::QtWaitUntil([&] { return !window.Pane().Controller().Loading(); }, std::chrono::seconds(20),
                                "the load over"));
  ASSERT_TRUE(test::QtWaitForQueuedCalls(std::chrono::seconds(20)));
  // nullptr is in the set so that cells holding no node pass; any other node a cell holds must
  // still be in the tree.
  std::set<const TreeNode*> listed{nullptr};
  for (size_t i = 0; i < top->Count(); ++i) listed.insert(top->Item(i));
  const ThumbnailScrollView& grid = window.Pane().Thumbnails();
  for (int i = 0; i < grid.Count(); ++i)
    EXPECT_TRUE(listed.contains(grid.GetChild(i)->Node())) << "cell " << i << " names a node the tree no longer holds";
  window.close();
}

// Images here are keyed by their bare names: a file from another folder under
// a listed name, in any case, counts as listed, so the listed image keeps its
// node, its record and its caption through saving and reopening.
TEST_F(ImageCommandsTest, AddingSkipsAFileWhoseNameIsListed) {
  // Three files share the name a.jpg, one of them as A.JPG, each in a different sub-folder.
  const std::string path = MakePhotoProject({"Sub/a.jpg", "Sub2/a.jpg", "Other/A.JPG"}, true);
  const std::string photos = home_.Path("photos") + "/";
  // Each step runs in a window of its own, followed by a save and a close, so the next step reads
  // the project from the file.
  const auto reopen = [&](const std::function<void(TfrmMain&)>& step) {
    TfrmMain window(path);
    ASSERT_TRUE(test::StartAndWaitForPane(window));
    step(window);
    window.ProjectCommands().Save(false);
    window.close();
  };
  reopen([&](TfrmMain& window) {
    ASSERT_EQ(window.AddRemove().AddFiles({photos + "Sub/a.jpg"}), 1);
    // The caption record is keyed by the bare name "a.jpg".
    window.Project().WriteNodeRecord("a.jpgCAPTION", "sub caption");
  });
  reopen([&](TfrmMain& window) {
    // Both files count as listed, whatever their folder or case, so nothing is added.
    EXPECT_EQ(window.AddRemove().AddFiles({photos + "Sub2/a.jpg", photos + "Other/A.JPG"}), 0);
    EXPECT_EQ(test::TreeTexts(window), "Exhibit|a.jpg");
  });
  reopen([&](TfrmMain& window) {
    EXPECT_EQ(test::TreeTexts(window), "Exhibit|a.jpg");
    TreeNode* image = window.ProjectTree().GetFirstNode()->GetFirstChild();
    ASSERT_NE(image, nullptr);
    // After saving and reopening, the node and the stored image data still point to Sub's file.
    EXPECT_EQ(image->Data()->GetSourcePath(), photos + "Sub/a.jpg");
    TImageData stored;
    ASSERT_TRUE(window.Project().ReadImageData("a.jpg", stored));
    EXPECT_EQ(stored.GetSourcePath(), photos + "Sub/a.jpg");
    EXPECT_EQ(window.Project().ReadNodeRecord("a.jpgCAPTION"), "sub caption");
  });
}

}  // namespace
}  // namespace glx
