// Opening a project in the window: the folder tree built over a folder of
// photos (each image's size read from its header) by the tree of the main
// window, as Open runs it. Prints how long the tree build held the GUI
// thread and the longest the event loop waited meanwhile, median of rounds.
//
//   open_bench [folder of photos] [rounds]
// Without a folder it generates 500 photo-like 1600 x 1200 JPEGs.

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "mainwindow/tree/TreeView.h"
#include "BenchPhotos.h"
#include "model/imaging/Image.h"
#include "model/project/tree/NodeTree.h"
#include "model/project/Project.h"
#include "model/project/tree/ProjectTree.h"
#include "platform/threads/MainThreadQueue.h"

using namespace glx;

namespace {

constexpr int kGeneratedPhotos = 500;

class QuietHost : public TreeViewHost {
 public:
  void ResetTextState() override {}
  void UpdateCommands() override {}
  void LoadTextEditors(bool) override {}
  TreeNode* CurrentTextNode() const override { return nullptr; }
  void NodeSelectedInTree(TreeNode*) override {}
  void SaveCurrentTexts() override {}
  void BeginBusy(std::string_view) override {}
  void EndBusy() override {}
  void SetImagePaneCaption(const QString&) override {}
  void CloseAfterLoad() override {}
  void ForgetTextNode() override {}
};

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  MainThreadQueue::SetMainThread();
  QTemporaryDir generated;
  const std::string folder = argc > 1 ? argv[1] : generated.path().toStdString();
  const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 9;
  if (argc <= 1) {
    std::printf("generating %d photos ...\n", kGeneratedPhotos);
    for (int i = 0; i < kGeneratedPhotos; ++i)
      bench::GeneratePhoto(folder + "/photo_" + std::to_string(1000 + i) + ".jpg", i);
  }
  CProject project;
  if (!project.Open("")) return 1;
  project.ImageSource = ImageSourceKind::WholeFolder;
  project.SourceFolder = folder;
  NodeTree tree;
  QTreeView view;
  view.resize(300, 700);
  view.show();
  QuietHost host;
  FMTreeView companion(host, project, tree, view);

  // The event loop's turns show as this timer's ticks: the longest gap
  // between two is the longest the window could not answer.
  QElapsedTimer clock;
  clock.start();
  qint64 lastTick = 0, longest = 0;
  QTimer ticker;
  ticker.setInterval(0);
  QObject::connect(&ticker, &QTimer::timeout, [&] {
    const qint64 now = clock.nsecsElapsed();
    longest = std::max(longest, now - lastTick);
    lastTick = now;
  });
  ticker.start();
  std::vector<double> builds, stalls, scans;
  for (int r = 0; r < rounds; ++r) {
    QCoreApplication::processEvents();
    lastTick = clock.nsecsElapsed();
    longest = 0;
    const qint64 start = clock.nsecsElapsed();
    companion.BuildTree();
    const qint64 end = clock.nsecsElapsed();
    longest = std::max(longest, end - lastTick);
    builds.push_back(double(end - start) / 1e6);
    stalls.push_back(double(longest) / 1e6);
    // The scan alone, into a tree no view shows.
    NodeTree bare;
    const qint64 scanStart = clock.nsecsElapsed();
    BuildProjectTree(bare, project, &project);
    scans.push_back(double(clock.nsecsElapsed() - scanStart) / 1e6);
  }
  const TreeNode* top = tree.GetFirstNode();
  std::printf("project open, %zu images: tree build %.1f ms on the GUI thread (the scan alone %.1f "
              "ms), longest wait of the event loop %.1f ms (median of %d)\n",
              top ? top->Count() : 0, Median(builds), Median(scans), Median(stalls), rounds);
  return 0;
}
