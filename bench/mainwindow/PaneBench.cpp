// Opening a folder in the thumbnail grid: the time from the refresh to the
// last cell painted, with the folder's thumbnail cache empty (every
// thumbnail decoded from its photo and stored) and then filled (read only).
//
// With --show-each, then the time to show each photo of the folder in the
// single-image view.
//
//   pane_bench [--show-each] [folder of photos]
// Without a folder it generates 500 photo-like 1600 x 1200 JPEGs.

#include <QApplication>
#include <QElapsedTimer>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "gui/services/MainThreadWaker.h"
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

// The window the pane reports to: nothing to do.
class QuietHost : public ImagePaneHost {
 public:
  explicit QuietHost(TreeNode* folder) : folder_(folder) {}
  TreeNode* CurrentNode() override { return folder_; }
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
};

double OpenFolder(FMImageView& pane, QStackedWidget& stack) {
  QElapsedTimer timer;
  timer.start();
  pane.Refresh(true, false);
  while (pane.Loading()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  stack.repaint();
  return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  MainThreadQueue::SetMainThread();
  MainThreadWaker waker;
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
    if (!CImage::IsSupportedExtension(path.extension().string())) continue;
    TreeNode* node = tree.AddChild(root, path.filename().string());
    auto data = std::make_unique<CNodeData>(node);
    data->Kind = kImageNode;
    data->BaseName = path.stem().string();
    data->Extension = path.extension().string();
    data->SetSourcePath(path.string());
    node->SetData(std::move(data));
  }
  CProject project;
  project.ImageSource = ImageSourceKind::WholeFolder;
  QuietHost host(root);
  QStackedWidget stack;
  auto* grid = new ThumbnailScrollView(nullptr, &project, &stack);
  auto* image = new ImageScrollView(nullptr, &project, &stack);
  stack.addWidget(grid);
  stack.addWidget(image);
  stack.resize(1000, 700);
  stack.show();
  FMImageView pane(host, project, stack, *grid, *image);

  fs::remove(GetThumbnailFilePath(folder + "/"));
  const double empty = OpenFolder(pane, stack);
  const double cached = OpenFolder(pane, stack);
  std::printf("thumbnail grid, %zu photos: empty cache %.0f ms, cached %.0f ms\n", root->Count(),
              empty, cached);
  if (showEach) {
    QElapsedTimer timer;
    timer.start();
    for (size_t i = 0; i < root->Count(); ++i) {
      TreeNode* node = root->Item(i);
      pane.ShowImage(node, node->Data());
      stack.repaint();
    }
    std::printf("single-image view, %zu photos: %.0f ms\n", root->Count(),
                static_cast<double>(timer.nsecsElapsed()) / 1e6);
  }
  pane.Reset();
  return 0;
}
