// The right-hand pane offscreen: cell markers, the grid's selection and
// arrangement, a drag reorder, the single-image view, and the controller
// loading a folder of generated photos through the thumbnail cache.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QDialog>
#include <QTest>
#include <filesystem>
#include <functional>

#include "GeneratedPhotos.h"
#include "HeldInput.h"
#include "Screenshot.h"
#include "TrueThumbnails.h"
#include "WindowDriving.h"
#include "dialogs/files/RotateDialog.h"
#include "gui/services/AppEvent.h"
#include "gui/services/MainThreadWaker.h"
#include "mainwindow/views/ImageCell.h"
#include "mainwindow/views/ImagePane.h"
#include "mainwindow/views/SingleImageView.h"
#include "mainwindow/views/ThumbnailView.h"
#include "model/imaging/DecodeBudget.h"
#include "model/imaging/Image.h"
#include "model/project/Project.h"
#include "model/project/tree/NodeTree.h"
#include "model/thumbnails/ThumbnailFile.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"
#include "support/HeldBudget.h"
#include "support/QtWaitUntil.h"
#include "support/TestPictures.h"

namespace glx {
namespace {

// Keeps the messages a view sends its owner.
class Recorder : public QObject {
 public:
  std::vector<TMessage> Messages;
  bool event(QEvent* event) override {
    if (AppEvent* app = AppEvent::From(event)) {
      Messages.push_back(app->Message());
      return true;
    }
    return QObject::event(event);
  }
  std::vector<TMessage> Take() { return std::exchange(Messages, {}); }
};

TreeNode* AddNode(NodeTree& tree, TreeNode* parent, const std::string& name, NodeKind kind,
                  const std::string& path) {
  TreeNode* node = tree.AddChild(parent, name);
  auto data = std::make_unique<CNodeData>(node);
  data->Kind = kind;
  if (kind != kFolderNode) {
    const auto dot = name.rfind('.');
    data->BaseName = name.substr(0, dot);
    data->Extension = name.substr(dot);
  }
  data->SetSourcePath(path);
  node->SetData(std::move(data));
  return node;
}

QImage Swatch(QColor colour, int width = 100, int height = 75) {
  QImage image(width, height, QImage::Format_RGB888);
  image.fill(colour);
  return image;
}

// A folder of small generated camera-like photos, each its own colour.
class PhotoFolder {
 public:
  explicit PhotoFolder(int count) {
    const std::string root = dir_.path().toStdString();
    folder_ = AddNode(tree_, nullptr, "Photos", kFolderNode, root);
    for (int i = 0; i < count; ++i) {
      const std::string name = "photo_" + std::to_string(100 + i) + ".jpg";
      EXPECT_TRUE(test::WriteGeneratedPhoto(root + "/" + name, i));
      AddNode(tree_, folder_, name, kImageNode, root + "/" + name);
    }
  }
  TreeNode* Folder() const { return folder_; }
  NodeTree& Tree() { return tree_; }
  std::string CachePath() const { return dir_.path().toStdString() + "/" + CThumbnailFile::kFileName; }
  std::string Path() const { return dir_.path().toStdString(); }

 private:
  QTemporaryDir dir_;
  NodeTree tree_;
  TreeNode* folder_ = nullptr;
};

TEST(ImageCell, MarkersShowTheImagesState) {
  NodeTree tree;
  TreeNode* node = AddNode(tree, nullptr, "a.jpg", kImageNode, "/nowhere/a.jpg");
  CNodeData& data = *node->Data();
  auto grab = [&] {
    TImageCtrl cell(nullptr, 4, 100);
    cell.SetImage(node, Swatch(Qt::darkGreen), "a.jpg");
    return cell.grab().toImage().convertToFormat(QImage::Format_RGB32);
  };
  const QRect cropCorner(0, 0, 13, 13);
  const QRect rotationCorner(14, 0, 14, 14);
  const QImage plain = grab();
  data.Crop = {10, 10, 50, 40};
  data.Rotation = kRotateHalf;
  const QImage marked = grab();
  data.Excluded = true;
  const QImage excluded = grab();
  EXPECT_NE(marked.copy(cropCorner), plain.copy(cropCorner));
  EXPECT_NE(marked.copy(rotationCorner), plain.copy(rotationCorner));
  // Excluded: the "no" sign alone, whatever else the image has.
  EXPECT_NE(excluded.copy(cropCorner), plain.copy(cropCorner));
  EXPECT_NE(excluded.copy(cropCorner), marked.copy(cropCorner));
  EXPECT_EQ(excluded.copy(rotationCorner), plain.copy(rotationCorner));
  // The picture itself stays centred and unmarked.
  EXPECT_EQ(excluded.pixel(54, 54), plain.pixel(54, 54));
}

class GridTest : public ::testing::Test {
 protected:
  void SetUp() override {
    view_.resize(600, 400);
    for (const char* name : {"b.jpg", "a.jpg", "d.jpg", "c.jpg", "f.jpg", "e.jpg"})
      nodes_.push_back(AddNode(tree_, nullptr, name, kImageNode, std::string("/x/") + name));
    view_.AllocateImageArray(static_cast<int>(nodes_.size()));
    for (int i = 0; i < static_cast<int>(nodes_.size()); ++i) {
      nodes_[i]->Data()->SortIndex = static_cast<int32_t>(nodes_.size()) - i;
      view_.SetHBitmap(nodes_[i], Swatch(QColor::fromHsv(i * 50, 200, 200)), i,
                       QString::fromStdString(nodes_[i]->Text()));
    }
    view_.show();
    view_.ArrangeThumbnails(false, nullptr);
    owner_.Take();
  }

  TImageCtrl* CellOf(size_t node) { return view_.FindChild(nodes_[node]); }
  void Click(size_t node, Qt::MouseButton button = Qt::LeftButton,
             Qt::KeyboardModifiers keys = Qt::NoModifier) {
    QTest::mouseClick(CellOf(node), button, keys, QPoint(50, 50));
    test::LetGoOfInput();  // the keys held for the click
  }
  std::string NamesInOrder() {
    std::string names;
    for (int i = 0; i < view_.Count(); ++i) names += view_.GetChild(i)->Node()->Text().substr(0, 1);
    return names;
  }

  Recorder owner_;
  NodeTree tree_;
  std::vector<TreeNode*> nodes_;
  ThumbnailScrollView view_{&owner_, nullptr};
};

TEST_F(GridTest, ClicksSelectAndReportTheNodes) {
  struct Step {
    size_t node;
    Qt::MouseButton button;
    Qt::KeyboardModifiers keys;
    uintptr_t selectedWParam;  // 0: no selection message
    TreeNode* selectedNode;
    uintptr_t clickWParam;
    bool clickCarriesCell;
    int count;
  };
  const uint32_t left = wm::view::kImageLeftClick;
  const std::vector<Step> steps{
      {1, Qt::LeftButton, Qt::NoModifier, 2, nodes_[1], 16, true, 1},
      {3, Qt::LeftButton, Qt::ShiftModifier, 6, nullptr, 16 | 1 | 0x8000, false, 3},
      // A right click on one of several keeps them.
      {2, Qt::RightButton, Qt::NoModifier, 0, nullptr, 32 | 0x8000, false, 3},
      {2, Qt::LeftButton, Qt::ControlModifier, 6, nullptr, 16 | 4 | 0x8000, false, 2},
      // A right click maps its keys as a left click does: Ctrl toggles.
      {0, Qt::RightButton, Qt::ControlModifier, 6, nullptr, 32 | 4, true, 3},
      {1, Qt::LeftButton, Qt::ControlModifier, 6, nullptr, 16 | 4 | 0x8000, false, 2},
      {5, Qt::RightButton, Qt::NoModifier, 2, nodes_[5], 32, true, 1},
      // Ctrl on the only selected cell: none selected, the node still named.
      {5, Qt::LeftButton, Qt::ControlModifier, 2, nodes_[5], 16 | 4, true, 0},
  };
  for (size_t n = 0; n < steps.size(); ++n) {
    const Step& s = steps[n];
    Click(s.node, s.button, s.keys);
    std::vector<TMessage> got = owner_.Take();
    ASSERT_FALSE(got.empty()) << "step " << n;
    if (s.selectedWParam) {
      ASSERT_EQ(got.size(), 2u) << "step " << n;
      EXPECT_EQ(got[0].Msg, wm::view::kNodeSelected);
      EXPECT_EQ(got[0].WParam, s.selectedWParam) << "step " << n;
      EXPECT_EQ(got[0].LParam, reinterpret_cast<intptr_t>(s.selectedNode)) << "step " << n;
    }
    const TMessage& click = got.back();
    EXPECT_EQ(click.Msg, s.button == Qt::LeftButton ? left : wm::view::kImageRightClick);
    EXPECT_EQ(click.WParam, s.clickWParam) << "step " << n;
    EXPECT_EQ(click.Result != 0, s.clickCarriesCell) << "step " << n;
    EXPECT_EQ(view_.SelectionCount(), s.count) << "step " << n;
  }
}

TEST_F(GridTest, BackgroundClickClearsTheSelection) {
  Click(2);
  owner_.Take();
  QTest::mouseClick(view_.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(590, 390));
  EXPECT_EQ(view_.SelectionCount(), 0);
  const std::vector<TMessage> got = owner_.Take();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].Msg, wm::view::kImageLeftClick);
  EXPECT_EQ(got[0].Result, 0);
}

TEST_F(GridTest, ArrangesInNameOrManualOrderWithEmptyCellsLast) {
  const GridMetrics& m = view_.Metrics();
  EXPECT_EQ(view_.Columns(), 4);  // 585 pixels beside the scroll bar
  view_.ArrangeThumbnails(true, nullptr);
  EXPECT_EQ(NamesInOrder(), "abcdef");
  const GridPoint fifth = CellPosition(m, 4, 4);
  EXPECT_EQ(CellOf(5)->pos(), QPoint(fifth.X, fifth.Y));  // e.jpg starts the second row
  EXPECT_EQ(CellOf(5)->CaptionLabel().pos(), QPoint(fifth.X, fifth.Y + m.CellSize + 4));
  view_.ArrangeThumbnails(false, nullptr);
  EXPECT_EQ(NamesInOrder(), "efcdab");  // by sort position
  CellOf(2)->hide();  // d.jpg has no picture yet
  view_.ArrangeThumbnails(true, nullptr);
  EXPECT_EQ(NamesInOrder(), "abcefd");
  // A width that keeps four columns does not arrange again.
  CellOf(0)->move(300, 300);
  view_.resize(610, 400);
  EXPECT_EQ(CellOf(0)->pos(), QPoint(300, 300));
  view_.resize(300, 400);
  EXPECT_EQ(view_.Columns(), 2);
  EXPECT_NE(CellOf(0)->pos(), QPoint(300, 300));
}

TEST_F(GridTest, DraggingUnderManualSortMovesTheNode) {
  view_.ManualSort = true;
  std::vector<std::pair<TreeNode*, int>> moves;
  view_.MoveNodeToPosition = [&](TreeNode* node, int position) { moves.emplace_back(node, position); };
  const GridMetrics& m = view_.Metrics();
  auto drag = [&](size_t node, QPoint to) {  // to: where the cell's centre ends, view coordinates
    TImageCtrl* cell = CellOf(node);
    const QPoint grip(54, 54);
    QTest::mousePress(cell, Qt::LeftButton, Qt::NoModifier, grip);
    const QPoint from = cell->mapTo(view_.viewport(), grip);
    for (QPoint at : {from + (to - from) / 2, to}) {
      QMouseEvent move(QEvent::MouseMove, at, view_.viewport()->mapToGlobal(at), Qt::NoButton,
                       Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(view_.viewport(), &move);
    }
    QTest::mouseRelease(view_.viewport(), Qt::LeftButton, Qt::NoModifier, to);
  };
  Click(0);
  drag(0, QPoint(m.Gap / 2, 60));  // into the gap before the first cell of... the first row
  Click(1);
  const GridPoint third = CellPosition(m, view_.Columns(), 2);
  drag(1, QPoint(third.X - 2, third.Y + 40));  // the gap before the third cell
  Click(5);
  drag(5, QPoint(200, 2 * m.RowStep() + 60));  // below all rows
  ASSERT_EQ(moves.size(), 3u);
  EXPECT_EQ(moves[0], std::make_pair(nodes_[0], 0));
  EXPECT_EQ(moves[1], std::make_pair(nodes_[1], 2));
  EXPECT_EQ(moves[2], std::make_pair(nodes_[5], 6));
  // With two cells selected no drag starts.
  Click(2);
  Click(3, Qt::LeftButton, Qt::ShiftModifier);
  drag(3, QPoint(10, 10));
  EXPECT_EQ(moves.size(), 3u);
}

TEST(SingleImageView, FitsScalesAndReportsItsClicks) {
  Recorder owner;
  NodeTree tree;
  TreeNode* node = AddNode(tree, nullptr, "wide.jpg", kImageNode, "/x/wide.jpg");
  QWidget parent;
  parent.resize(400, 300);
  ImageScrollView view(&owner, nullptr, &parent);
  view.resize(400, 300);
  parent.show();
  // A picture smaller than the image it stands for: places follow the image.
  view.SetHBitmap(node, Swatch(Qt::darkCyan, 200, 50), QSize(4000, 1000));
  view.SetImagePos();
  EXPECT_EQ(view.Cell().geometry(), QRect(4, 101, 392, 98));
  view.Scale = 10;
  view.SetScaleMode(e_ScaleMode::Fixed);
  EXPECT_EQ(view.Cell().size(), QSize(400, 100));
  view.Scale = 1;
  view.SetImagePos();  // 40 x 10: centred
  EXPECT_EQ(view.Cell().size(), QSize(40, 10));
  EXPECT_EQ(view.Cell().LogicalSize(), QSize(4000, 1000));

  QTest::mouseDClick(&view.Cell(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
  bool doubleClick = false;
  for (const TMessage& m : owner.Take())
    if (m.Msg == wm::view::kImageDblClick) doubleClick = m.WParam == 128;
  EXPECT_TRUE(doubleClick);
  QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
  const std::vector<TMessage> up = owner.Take();
  ASSERT_EQ(up.size(), 1u);
  EXPECT_EQ(up[0].Msg, wm::view::kViewLButtonUp);
  EXPECT_EQ(up[0].Result, reinterpret_cast<intptr_t>(static_cast<QObject*>(&view)));
}

TEST(SingleImageView, CropDragStoresImagePixelsAndMarksTheProject) {
  Recorder owner;
  CProject project;
  NodeTree tree;
  TreeNode* node = AddNode(tree, nullptr, "wide.jpg", kImageNode, "/x/wide.jpg");
  QWidget parent;
  parent.resize(400, 300);
  ImageScrollView view(&owner, &project, &parent);
  view.resize(400, 300);
  parent.show();
  view.SetHBitmap(node, Swatch(Qt::darkCyan, 200, 50), QSize(4000, 1000));
  view.SetImagePos();  // the cell: 392 x 98 at (4, 101)
  view.CropMode = true;
  QString status;
  view.ShowCropStatus = [&](const QString& text) { status = text; };
  TImageCtrl& cell = view.Cell();
  auto move = [](QWidget* target, QPoint at) {
    QMouseEvent event(QEvent::MouseMove, at, target->mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(target, &event);
  };
  QTest::mousePress(&cell, Qt::LeftButton, Qt::NoModifier, QPoint(39, 9));
  move(&cell, QPoint(100, 30));
  move(&cell, QPoint(196, 49));
  QTest::mouseRelease(&cell, Qt::LeftButton, Qt::NoModifier, QPoint(196, 49));
  EXPECT_EQ(node->Data()->Crop, (CropRect{398, 92, 2000, 500}));
  EXPECT_EQ(status, " Crop = 398, 92, 2000, 500, (1602 x 408)");
  EXPECT_EQ(project.ModifiedFlags & kImagesChanged, kImagesChanged);

  // A click without a drag takes the crop away.
  QTest::mouseClick(&cell, Qt::LeftButton, Qt::NoModifier, QPoint(300, 60));
  EXPECT_EQ(node->Data()->Crop, CropRect{});

  // A press right of and below the picture starts at its bottom-right corner.
  QTest::mousePress(view.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(399, 299));
  move(view.viewport(), QPoint(4 + 196, 101 + 49));
  QTest::mouseRelease(view.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(4 + 196, 101 + 49));
  EXPECT_EQ(node->Data()->Crop, (CropRect{2000, 500, 4000, 1000}));
  test::SaveScreenshot(view, "SingleImageCrop");
}

// The controller over a stand-in window.
class FakeHost : public ImagePaneHost {
 public:
  TreeNode* Current = nullptr;
  std::vector<QString> Panel0;
  QString Panel1;
  std::function<void()> OnCounter;  // each thumbnail counted
  TreeNode* CurrentNode() override { return Current; }
  TreeNode* SelectedFolder() override { return nullptr; }
  void SelectTreeNode(TreeNode* node) override { Current = node; }
  int TreeSelectionsCleared = 0;
  void ClearTreeSelection() override { ++TreeSelectionsCleared; }
  void ShowTreeNode(TreeNode*) override {}
  void SaveTexts(TreeNode*) override {}
  void LoadTextEditors(bool) override {}
  void UpdateCommands() override {}
  void UpdateStatusBar() override {}
  void SetStatusPanel(int panel, const QString& text) override {
    if (panel == 0)
      Panel0.push_back(text);
    else
      Panel1 = text;
    if (panel == 1 && OnCounter) OnCounter();
  }
  bool SourceImagePriority() const override { return false; }
  void ViewsChanged(bool, bool, int) override {}
};

class PaneTest : public ::testing::Test {
 protected:
  PaneTest() : PaneTest(DecodeBudget::Process()) {}
  explicit PaneTest(DecodeBudget& budget) : pane_(host_, project_, stack_, grid_, image_, budget) {
    project_.ImageSource = ImageSourceKind::WholeFolder;
    stack_.addWidget(&grid_);
    stack_.addWidget(&image_);
    stack_.resize(640, 420);
    stack_.show();
  }
  ~PaneTest() override {
    pane_.Reset();
    stack_.removeWidget(&grid_);
    stack_.removeWidget(&image_);
  }
  int Shown() const {
    int shown = 0;
    for (int i = 0; i < grid_.Count(); ++i) shown += grid_.GetChild(i)->isHidden() ? 0 : 1;
    return shown;
  }
  bool WaitForLoad() {
    return QTest::qWaitFor([this] { return !pane_.Loading(); }, 20000);
  }

  MainThreadWaker waker_;  // delivers the loader's results
  Recorder owner_;
  CProject project_;
  FakeHost host_;
  QStackedWidget stack_;
  ThumbnailScrollView grid_{&owner_, &project_};
  ImageScrollView image_{&owner_, &project_};
  FMImageView pane_;
};

// The pane over a budget whose decode the test holds under way: the first
// to start, or the one after the given number were let through.
struct HeldDecodeOf {
  explicit HeldDecodeOf(int passing) : held_(passing) {}
  test::HeldDecode held_;
};
class HeldPaneTest : protected HeldDecodeOf, public PaneTest {
 protected:
  explicit HeldPaneTest(int passing = 0) : HeldDecodeOf(passing), PaneTest(held_.Budget()) {}
};
// Two thumbnails are made and stored before the third decode is held.
class HeldThirdPaneTest : public HeldPaneTest {
 protected:
  HeldThirdPaneTest() : HeldPaneTest(2) {}
};

TEST_F(PaneTest, AFolderBuildsItsCacheAndIsThenReadFromIt) {
  PhotoFolder photos(14);
  host_.Current = photos.Folder();
  pane_.Refresh(false, false);
  EXPECT_EQ(stack_.currentWidget(), &grid_);
  ASSERT_TRUE(WaitForLoad());
  EXPECT_EQ(Shown(), 14);
  EXPECT_TRUE(std::filesystem::exists(photos.CachePath()));
  const auto text = [](int32_t id) {
    const std::string_view t = LoadStr(id);
    return QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size()));
  };
  const QString building = text(kBuildingThumbnails);
  const QString loading = text(kLoadingThumbnails);
  EXPECT_EQ(host_.Panel0, std::vector<QString>{building});
  EXPECT_EQ(host_.Panel1, "  14 of 14");
  test::SaveScreenshot(stack_, "ThumbnailGrid");

  // The same folder again is not reloaded unless forced; forced, only the
  // cache is read.
  host_.Panel0.clear();
  pane_.Refresh(false, false);
  EXPECT_FALSE(pane_.Loading());
  pane_.Refresh(true, false);
  ASSERT_TRUE(WaitForLoad());
  EXPECT_EQ(host_.Panel0, std::vector<QString>{loading});
  EXPECT_EQ(Shown(), 14);

  // Rebuilding the folder's cache makes every thumbnail from its photo again.
  host_.Panel0.clear();
  pane_.RebuildThumbnailFile();
  ASSERT_TRUE(WaitForLoad());
  EXPECT_EQ(host_.Panel0, std::vector<QString>{building});
  EXPECT_EQ(Shown(), 14);

  // An image node shows in the single-image view.
  host_.Current = photos.Folder()->Item(0);
  pane_.Refresh(false, false);
  EXPECT_EQ(stack_.currentWidget(), &image_);
  ASSERT_TRUE(test::WaitForPicture(pane_));
  EXPECT_EQ(image_.Cell().LogicalSize(), QSize(480, 640));
  EXPECT_TRUE(image_.TextLabel().isHidden());
  test::SaveScreenshot(stack_, "SingleImage");
}

// Leaving a folder while its thumbnails are made returns at once, however
// long the decode under way takes, and nothing of the folder left reaches
// the grid of the next one.
TEST_F(HeldPaneTest, LeavingAFolderMidLoadDoesNotWaitForItsDecodes) {
  PhotoFolder left(6), next(3);
  host_.Current = left.Folder();
  pane_.Refresh(false, false);
  ASSERT_TRUE(test::QtWaitUntil([this] { return held_.Held(); }, std::chrono::seconds(20),
                                "a thumbnail's decode to start"));
  host_.Current = next.Folder();
  pane_.Refresh(false, false);
  EXPECT_TRUE(held_.Held()) << "leaving the folder waited for its decode";
  EXPECT_TRUE(held_.LetGo());
  ASSERT_TRUE(WaitForLoad());
  ASSERT_TRUE(test::QtWaitForQueuedCalls(std::chrono::seconds(20)));
  EXPECT_EQ(Shown(), 3);
  for (int i = 0; i < grid_.Count(); ++i) {
    const TImageCtrl* cell = grid_.GetChild(i);
    if (cell->isHidden()) continue;
    EXPECT_EQ(cell->Node()->Parent(), next.Folder()) << i;
  }
}

// Rotate Original Images while the folder's thumbnails are being made: the
// load holds the folder's cache, with thumbnails of the photos as they
// stood, and closes it (rewriting it) only after the run. The grid loaded
// after the run, the grid of the folder opened again and the cache both
// read show the turned photos; the run never waits for the load.
TEST_F(HeldThirdPaneTest, RotatingMidLoadLeavesTheTurnedPhotosInGridAndCache) {
  PhotoFolder photos(6);
  TreeNode* folder = photos.Folder();
  for (size_t i = 0; i < folder->Count(); ++i) folder->Item(i)->Data()->Rotation = kRotateClockwise;
  host_.Current = folder;
  pane_.Refresh(false, false);
  ASSERT_TRUE(test::QtWaitUntil([this] { return held_.Held(); }, std::chrono::seconds(20),
                                "a third thumbnail's decode to start"));
  ASSERT_TRUE(test::QtWaitUntil([&] { return test::StoresAThumbnail(photos.CachePath()); },
                                std::chrono::seconds(20), "the load to store a thumbnail in the folder's cache"));

  TdlgRotate dialog;
  dialog.SetUp(photos.Tree(), nullptr, &pane_);
  dialog.btnRotateClick();
  EXPECT_TRUE(held_.Held()) << "the run waited for the decode";
  EXPECT_EQ(dialog.findChild<QLabel*>("lblRotate")->text(), "Rotating Original Images Complete.");
  EXPECT_TRUE(held_.LetGo());

  for (const char* load : {"after the run", "opened again"}) {
    SCOPED_TRACE(load);
    pane_.Refresh(true, false);
    ASSERT_TRUE(WaitForLoad());
    ASSERT_TRUE(test::QtWaitForQueuedCalls(std::chrono::seconds(20)));
    test::ExpectTrueThumbnails(grid_, *folder);
  }
}

// The single image is decoded off the GUI thread: choosing it returns at
// once, the view stands for it meanwhile and takes the zoom chosen, and of
// two chosen one after the other the picture of the second comes.
TEST_F(HeldPaneTest, AnImageIsShownWithoutWaitingAndTheNewestChoiceWins) {
  PhotoFolder photos(2);  // a portrait of 480 x 640, a landscape of 480 x 320
  TreeNode* first = photos.Folder()->Item(0);
  TreeNode* second = photos.Folder()->Item(1);
  host_.Current = first;
  pane_.Refresh(false, false);
  ASSERT_TRUE(test::QtWaitUntil([this] { return held_.Held(); }, std::chrono::seconds(20),
                                "the image's decode to start"));
  EXPECT_EQ(stack_.currentWidget(), &image_);
  EXPECT_EQ(image_.Cell().Node(), first);
  EXPECT_TRUE(pane_.PictureLoading());
  host_.Current = second;
  pane_.Refresh(false, false);
  EXPECT_TRUE(held_.Held()) << "choosing the image waited for a decode";
  EXPECT_EQ(image_.Cell().Node(), second);
  // A wait that shows says what it waits for.
  EXPECT_TRUE(test::QtWaitUntil([this] { return image_.TextLabel().isVisible(); }, std::chrono::seconds(20),
                                "the view to say its picture is loading"));
  EXPECT_EQ(image_.TextLabel().text(), " Loading Source Image ...");
  image_.Scale = 50;
  image_.SetScaleMode(e_ScaleMode::Fixed);
  EXPECT_TRUE(held_.LetGo());
  ASSERT_TRUE(test::WaitForPicture(pane_));
  ASSERT_TRUE(test::QtWaitForQueuedCalls(std::chrono::seconds(20)));
  EXPECT_EQ(image_.Cell().Node(), second);
  EXPECT_EQ(image_.Cell().LogicalSize(), QSize(480, 320));
  EXPECT_EQ(image_.Cell().size(), QSize(240, 160));
  EXPECT_TRUE(image_.Cell().isVisible());
  EXPECT_FALSE(image_.TextLabel().isVisible());
}

TEST_F(PaneTest, EscapeKeepsTheThumbnailsLoadedSoFar) {
  PhotoFolder photos(20);
  host_.Current = photos.Folder();
  // Escape as the third thumbnail arrives, with more already made.
  int counted = 0;
  host_.OnCounter = [&] {
    if (++counted == 3) QTest::keyClick(&grid_, Qt::Key_Escape);
  };
  pane_.Refresh(false, false);
  ASSERT_TRUE(QTest::qWaitFor([this] { return Shown() >= 3; }, 20000));
  EXPECT_FALSE(pane_.Loading());
  ASSERT_TRUE(test::QtWaitForQueuedCalls(std::chrono::seconds(20)));
  EXPECT_EQ(Shown(), 3);
  EXPECT_EQ(counted, 3);
}

// Escape belongs to the window it is pressed in: a dialog shown during a
// load closes on it, and the load goes on.
TEST_F(PaneTest, EscapeInADialogClosesItAndTheLoadGoesOn) {
  PhotoFolder photos(20);
  host_.Current = photos.Folder();
  QDialog dialog;
  dialog.setObjectName("OtherWindow");
  int counted = 0;
  bool pressed = false;
  host_.OnCounter = [&] {
    if (++counted != 3) return;
    dialog.show();
    dialog.activateWindow();
    QTest::keyClick(&dialog, Qt::Key_Escape);
    pressed = true;
  };
  pane_.Refresh(false, false);
  ASSERT_TRUE(QTest::qWaitFor([&] { return pressed; }, 20000));
  EXPECT_FALSE(dialog.isVisible());
  ASSERT_TRUE(WaitForLoad());
  ASSERT_TRUE(test::QtWaitForQueuedCalls(std::chrono::seconds(20)));
  EXPECT_EQ(Shown(), 20);
}

// A thumbnail chosen alone is its folder's place: reloading that folder
// leaves the tree without a choice of its own. A Ctrl click or a cleared
// selection lets the place go.
TEST_F(PaneTest, AFolderRemembersItsThumbnailChosenAlone) {
  PhotoFolder photos(3);
  host_.Current = photos.Folder();
  pane_.Refresh(false, false);
  ASSERT_TRUE(WaitForLoad());
  ASSERT_TRUE(test::QtWaitForQueuedCalls(std::chrono::seconds(20)));
  EXPECT_FALSE(grid_.RemembersPlace(photos.Folder()));
  EXPECT_EQ(host_.TreeSelectionsCleared, 0);

  grid_.SelectThumbnail(grid_.GetChild(1), 0);
  EXPECT_TRUE(grid_.RemembersPlace(photos.Folder()));
  pane_.Refresh(true, false);
  EXPECT_EQ(host_.TreeSelectionsCleared, 1);
  ASSERT_TRUE(WaitForLoad());
  ASSERT_TRUE(test::QtWaitForQueuedCalls(std::chrono::seconds(20)));

  grid_.SelectThumbnail(grid_.GetChild(0), 0);
  grid_.SelectThumbnail(grid_.GetChild(2), 4);
  EXPECT_FALSE(grid_.RemembersPlace(photos.Folder())) << "Ctrl";
  grid_.SelectThumbnail(grid_.GetChild(0), 0);
  grid_.ClearSelection();
  EXPECT_FALSE(grid_.RemembersPlace(photos.Folder())) << "cleared";
  pane_.Refresh(true, false);
  EXPECT_EQ(host_.TreeSelectionsCleared, 1);
  ASSERT_TRUE(WaitForLoad());
}

TEST_F(PaneTest, AnUnreadableImageSaysSo) {
  NodeTree tree;
  host_.Current = AddNode(tree, nullptr, "gone.jpg", kImageNode, "/nowhere/gone.jpg");
  pane_.Refresh(false, false);
  EXPECT_EQ(stack_.currentWidget(), &image_);
  ASSERT_TRUE(test::WaitForPicture(pane_));
  EXPECT_FALSE(image_.TextLabel().isHidden());
  EXPECT_EQ(image_.TextLabel().text(), "There was a problem loading the Image!");
}

// A drawing on a clear background shows its lines on the colour of the
// view it is shown in, the grid's for its thumbnail and the single-image
// view's, never on black. The views get colours of their own here, so the
// pictures must follow them.
TEST_F(PaneTest, TransparentDrawingsStandOnTheViewsBackground) {
  const QColor gridColour(0x20, 0x80, 0xC0), viewColour(0xC0, 0x60, 0x30);
  QPalette palette = grid_.palette();
  palette.setColor(QPalette::Base, gridColour);
  grid_.setPalette(palette);
  palette = image_.palette();
  palette.setColor(QPalette::Window, viewColour);
  image_.setPalette(palette);
  QTemporaryDir dir;
  NodeTree tree;
  TreeNode* folder = AddNode(tree, nullptr, "Drawings", kFolderNode, dir.path().toStdString());
  std::vector<TreeNode*> drawings;
  for (const std::string name : {"drawing.png", "drawing.tif"}) {
    const std::string path = dir.path().toStdString() + "/" + name;
    ASSERT_TRUE(test::WriteTransparentDrawing(path, 200, 150)) << name;
    drawings.push_back(AddNode(tree, folder, name, kImageNode, path));
  }
  // At a point of the widget, in widget's own coordinates.
  const auto colourAt = [](QWidget& shot, const QWidget& widget, QPoint point) {
    return shot.grab().toImage().pixelColor(widget.mapTo(&shot, point));
  };

  host_.Current = folder;
  pane_.Refresh(false, false);
  ASSERT_TRUE(WaitForLoad());
  ASSERT_TRUE(test::QtWaitForQueuedCalls(std::chrono::seconds(20)));
  for (TreeNode* node : drawings) {
    const TImageCtrl* cell = grid_.FindChild(node);
    ASSERT_NE(cell, nullptr);
    // The thumbnail is 100 x 75, centred in the cell.
    const QPoint corner((cell->width() - 100) / 2 + 5, (cell->height() - 75) / 2 + 5);
    EXPECT_EQ(colourAt(grid_, *cell, corner), gridColour) << node->Text();
    EXPECT_EQ(colourAt(grid_, *cell, cell->rect().center()), QColor(Qt::black)) << node->Text();
  }

  for (TreeNode* node : drawings) {
    host_.Current = node;
    pane_.Refresh(false, false);
    ASSERT_TRUE(test::WaitForPicture(pane_));
    const TImageCtrl& cell = image_.Cell();
    const QPoint corner(cell.width() / 40, cell.height() / 40);
    EXPECT_EQ(colourAt(image_, cell, corner), viewColour) << node->Text();
    EXPECT_EQ(colourAt(image_, cell, cell.rect().center()), QColor(Qt::black)) << node->Text();
  }
}

}  // namespace
}  // namespace glx
