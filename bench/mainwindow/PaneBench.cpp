// Opening a folder in the thumbnail grid: the time from the refresh to the
// last cell painted, with the folder's thumbnail cache empty (every
// thumbnail decoded from its photo and stored) and then filled (read only).
//
// With --show-each, then the time to show each photo of the folder in the
// single-image view, one after another.
//
// With --stalls, instead: photos of 24 and 96 megapixels (JPEG and PNG,
// generated) chosen one after another in the single-image view, each shown
// before the next is chosen, twice round. Prints the longest the GUI
// thread went without running its event loop meanwhile (and the most
// processor time it spent in such a stretch, which a loaded machine does
// not lengthen), and the time each photo took to show.
//
//   pane_bench [--show-each] [folder of photos]
//   pane_bench --stalls
// Without a folder it generates 500 photo-like 1600 x 1200 JPEGs.

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <time.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "gui/services/MainThreadWaker.h"
#include "mainwindow/views/ImageCell.h"
#include "mainwindow/views/ImagePane.h"
#include "mainwindow/views/SingleImageView.h"
#include "mainwindow/views/ThumbnailView.h"
#include "BenchPhotos.h"
#include "model/imaging/Image.h"
#include "model/project/tree/NodeTree.h"
#include "model/project/Project.h"
#include "model/thumbnails/ThumbnailFile.h"
#include "platform/threads/MainThreadQueue.h"

namespace fs = std::filesystem;
using namespace glx;

namespace {

constexpr int kGeneratedPhotos = 500;

// The window the pane reports to: nothing to do but name the current node.
class QuietHost : public ImagePaneHost {
 public:
  explicit QuietHost(TreeNode* folder) : folder_(folder), current_(folder) {}
  void SetCurrent(TreeNode* node) { current_ = node; }
  TreeNode* CurrentNode() override { return current_; }
  TreeNode* SelectedFolder() override { return folder_; }
  void SelectTreeNode(TreeNode*) override {}
  void ClearTreeSelection() override {}
  void ShowTreeNode(TreeNode*) override {}
  void SaveTexts(TreeNode*) override {}
  void LoadTextEditors(bool) override {}
  void UpdateCommands() override {}
  void UpdateStatusBar() override {}
  void SetStatusPanel(int, const QString&) override {}
  bool SourceImagePriority() const override { return false; }
  void ViewsChanged(bool, bool, int) override {}

 private:
  TreeNode* folder_;
  TreeNode* current_;
};

// The GUI thread's processor time so far, in nanoseconds.
int64_t ThreadCpuNs() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return int64_t{now.tv_sec} * 1000000000 + now.tv_nsec;
}

// The longest time between two runs of the GUI thread's event loop while
// it lives: a timer due every millisecond notes how late it comes. Also
// the most processor time the thread spent between two runs, which the
// other work of a loaded machine does not lengthen.
class StallMeter {
 public:
  StallMeter() {
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Tick(); });
    since_.start();
    cpuSince_ = ThreadCpuNs();
    timer_.start(1);
  }
  // Both count the time since the last run too; GUI thread only.
  double LongestMs() {
    Tick();
    return static_cast<double>(longest_) / 1e6;
  }
  double LongestBusyMs() {
    Tick();
    return static_cast<double>(longestBusy_) / 1e6;
  }

 private:
  void Tick() {
    const int64_t cpu = ThreadCpuNs();
    longest_ = std::max(longest_, since_.nsecsElapsed());
    longestBusy_ = std::max(longestBusy_, cpu - cpuSince_);
    since_.start();
    cpuSince_ = cpu;
  }

  QTimer timer_;
  QElapsedTimer since_;
  int64_t cpuSince_ = 0;
  qint64 longest_ = 0;
  int64_t longestBusy_ = 0;
};

TreeNode* AddPhoto(NodeTree& tree, TreeNode* folder, const fs::path& path) {
  TreeNode* node = tree.AddChild(folder, path.filename().string());
  auto data = std::make_unique<CNodeData>(node);
  data->Kind = kImageNode;
  data->BaseName = path.stem().string();
  data->Extension = path.extension().string();
  data->SetSourcePath(path.string());
  node->SetData(std::move(data));
  return node;
}

double OpenFolder(FMImageView& pane, QStackedWidget& stack) {
  QElapsedTimer timer;
  timer.start();
  pane.Refresh(true, false);
  while (pane.Loading()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  stack.repaint();
  return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

// Chooses node as the current node and runs the event loop until the
// single-image view shows its picture (or says it cannot); the time taken.
double ShowPhoto(FMImageView& pane, QuietHost& host, ImageScrollView& image, TreeNode* node) {
  QElapsedTimer timer;
  timer.start();
  host.SetCurrent(node);
  pane.Refresh(false, false);
  const TImageCtrl& cell = image.Cell();
  // A picture that cannot be read leaves the view empty, saying so.
  while (!(cell.Node() == node && cell.HasPicture()) && image.TextLabel().isHidden())
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  image.repaint();
  return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

// Runs the event loop for a while, as a user looks at a photo before
// choosing the next.
void Linger() {
  QElapsedTimer timer;
  timer.start();
  while (timer.elapsed() < 200) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
}

struct Pane {
  explicit Pane(TreeNode* root) : host(root) {
    project.ImageSource = ImageSourceKind::WholeFolder;
    grid = new ThumbnailScrollView(nullptr, &project, &stack);
    image = new ImageScrollView(nullptr, &project, &stack);
    stack.addWidget(grid);
    stack.addWidget(image);
    stack.resize(1000, 700);
    stack.show();
    controller = std::make_unique<FMImageView>(host, project, stack, *grid, *image);
  }
  ~Pane() { controller->Reset(); }

  CProject project;
  QuietHost host;
  QStackedWidget stack;
  ThumbnailScrollView* grid;
  ImageScrollView* image;
  std::unique_ptr<FMImageView> controller;
};

int Stalls() {
  QTemporaryDir generated;
  const fs::path folder = generated.path().toStdString();
  struct Photo {
    const char* name;
    int width, height;
  };
  const Photo photos[] = {
      {"24mp.jpg", 6000, 4000}, {"96mp.jpg", 12000, 8000}, {"24mp.png", 6000, 4000}, {"96mp.png", 12000, 8000}};
  NodeTree tree;
  TreeNode* root = tree.AddChild(nullptr, "folder");
  std::vector<TreeNode*> nodes;
  for (const Photo& photo : photos) {
    std::printf("generating %s ...\n", photo.name);
    std::fflush(stdout);
    bench::GeneratePhoto((folder / photo.name).string(), static_cast<int>(nodes.size()), photo.width, photo.height);
    nodes.push_back(AddPhoto(tree, root, folder / photo.name));
  }
  Pane pane(root);
  std::vector<std::vector<double>> shown(nodes.size());
  StallMeter meter;
  for (int round = 0; round < 2; ++round)
    for (size_t i = 0; i < nodes.size(); ++i) {
      shown[i].push_back(ShowPhoto(*pane.controller, pane.host, *pane.image, nodes[i]));
      Linger();
    }
  std::printf("single-image view, photos of 24 and 96 MP one after another: longest GUI stall %.1f ms,"
              " longest busy %.1f ms\n",
              meter.LongestMs(), meter.LongestBusyMs());
  for (size_t i = 0; i < nodes.size(); ++i)
    std::printf("  %-9s shown after %6.0f ms, %6.0f ms\n", photos[i].name, shown[i][0], shown[i][1]);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  MainThreadQueue::SetMainThread();
  MainThreadWaker waker;
  if (argc > 1 && std::string(argv[1]) == "--stalls") return Stalls();
  const bool showEach = argc > 1 && std::string(argv[1]) == "--show-each";
  const int folderArg = showEach ? 2 : 1;
  QTemporaryDir generated;
  std::string folder = argc > folderArg ? argv[folderArg] : generated.path().toStdString();
  if (argc <= folderArg) {
    std::printf("generating %d photos ...\n", kGeneratedPhotos);
    for (int i = 0; i < kGeneratedPhotos; ++i)
      bench::GeneratePhoto(folder + "/photo_" + std::to_string(1000 + i) + ".jpg", i);
  }
  NodeTree tree;
  TreeNode* root = tree.AddChild(nullptr, "folder");
  auto rootData = std::make_unique<CNodeData>(root);
  rootData->Kind = kFolderNode;
  rootData->SetSourcePath(folder);
  root->SetData(std::move(rootData));
  for (const auto& entry : fs::directory_iterator(folder)) {
    const fs::path path = entry.path();
    if (CImage::IsSupportedExtension(path.extension().string())) AddPhoto(tree, root, path);
  }
  Pane pane(root);

  fs::remove(GetThumbnailFilePath(folder + "/"));
  const double empty = OpenFolder(*pane.controller, pane.stack);
  const double cached = OpenFolder(*pane.controller, pane.stack);
  std::printf("thumbnail grid, %zu photos: empty cache %.0f ms, cached %.0f ms\n", root->Count(),
              empty, cached);
  if (showEach) {
    QElapsedTimer timer;
    timer.start();
    for (size_t i = 0; i < root->Count(); ++i) ShowPhoto(*pane.controller, pane.host, *pane.image, root->Item(i));
    std::printf("single-image view, %zu photos: %.0f ms\n", root->Count(),
                static_cast<double>(timer.nsecsElapsed()) / 1e6);
  }
  return 0;
}
