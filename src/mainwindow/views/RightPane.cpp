/*
 * Builds the right-hand pane: it creates the thumbnail grid and the single-image view, adds both
 * to the window's stack, and creates the FMImageView controller that drives them. The controller
 * calls back into the window only through Host, which maps each ImagePaneHost call onto the
 * window's tree view, status labels, actions and commands. Wire then connects the window's
 * signals, the sort actions and the tree's current-item changes to the controller and views. Every
 * connection uses the controller as its context object, so each one is dropped when the controller
 * is destroyed.
 */
#include "mainwindow/views/RightPane.h"

#include <QAction>
#include <QLabel>
#include <QStackedWidget>
#include <QTreeView>

#include "gui/services/AppEvent.h"
#include "mainwindow/app/MainWindow.h"
#include "mainwindow/tree/NodeTreeModel.h"
#include "mainwindow/views/ImageCell.h"
#include "mainwindow/views/ImagePane.h"
#include "mainwindow/views/SingleImageView.h"
#include "mainwindow/views/ThumbnailView.h"
#include "model/project/tree/BuildImages.h"

namespace glx {

class RightPane::Host : public ImagePaneHost {
 public:
  explicit Host(TfrmMain& window) : window_(window) {}

  TreeNode* CurrentNode() override { return window_.TreeView().GetCurrentNode(); }
  TreeNode* SelectedFolder() override { return window_.TreeView().GetSelectedFolder(); }
  // Three cases: the node is already both the window's current node and the tree's current index,
  // so nothing happens; it is the tree's current index only, so the window is told again and its
  // row is re-selected; otherwise the tree view selects it.
  void SelectTreeNode(TreeNode* node) override {
    FMTreeView& tree = window_.TreeView();
    if (tree.GetCurrentNode() == node && Tree().currentIndex() == tree.Model().IndexOf(node)) return;
    if (Tree().currentIndex() == tree.Model().IndexOf(node)) {
      // Already the tree's current item: make it the window's again.
      window_.NodeSelectedInTree(node);
      // The current index can be left unselected, for instance after ClearTreeSelection, so the
      // row is selected again to make it show.
      Tree().selectionModel()->select(Tree().currentIndex(), QItemSelectionModel::Select);
      window_.LoadTextEditors(false);
      return;
    }
    tree.SelectNode(node);
  }
  void ClearTreeSelection() override { Tree().selectionModel()->clearSelection(); }
  void ShowTreeNode(TreeNode* node) override {
    Tree().scrollTo(window_.TreeView().Model().IndexOf(node), QAbstractItemView::EnsureVisible);
  }
  void SaveTexts(TreeNode* node) override { window_.ProjectCommands().SaveTexts(node); }
  void LoadTextEditors(bool force) override { window_.LoadTextEditors(force); }
  void UpdateCommands() override { window_.UpdateCommands(); }
  void UpdateStatusBar() override { window_.UpdateStatusBar(); }
  void SetStatusPanel(int panel, const QString& text) override {
    // Panel 0 gives StatusPanel0 and any other value gives StatusPanel1; a label that is not found
    // leaves the text unset.
    QLabel* label = window_.findChild<QLabel*>(panel == 0 ? "StatusPanel0" : "StatusPanel1");
    if (label) label->setText(text);
  }
  bool SourceImagePriority() const override {
    // The action's checked state is read on each call, so the controller always sees the current
    // menu setting.
    return window_.Named("mnuSourceImagePriority")->isChecked();
  }
  void ViewsChanged(bool thumbnailShown, bool singleImageShown, int selected) override {
    window_.ThumbnailViewShown = thumbnailShown;
    window_.SingleImageViewShown = singleImageShown;
    window_.ThumbnailSelectionCount = selected;
    // The crop button follows the view shown.
    window_.UpdateCommands();
  }

 private:
  // The tree is looked up by object name on each call and the result is dereferenced, so the
  // window must hold a QTreeView named tvImages.
  QTreeView& Tree() const { return *window_.findChild<QTreeView*>("tvImages"); }
  TfrmMain& window_;
};

// host_ is declared before controller_, so it exists when the controller receives *host_; both
// views get the window as the owner of their messages.
RightPane::RightPane(TfrmMain& window, QStackedWidget& stack, DecodeBudget& budget)
    : thumbnails_(new ThumbnailScrollView(&window, &window.Project(), &stack)),
      image_(new ImageScrollView(&window, &window.Project(), &stack)),
      host_(std::make_unique<Host>(window)),
      controller_(std::make_unique<FMImageView>(*host_, window.Project(), stack, *thumbnails_, *image_, budget)) {
  stack.addWidget(thumbnails_);
  stack.addWidget(image_);
  // Wire runs last, because its lambdas capture the controller and the views.
  Wire(window);
}

// Defined here, where Host and FMImageView are complete types, so the unique_ptr members can
// delete them.
RightPane::~RightPane() = default;

void RightPane::Wire(TfrmMain& window) {
  // The lambdas capture raw pointers; with the controller as context, no lambda runs after the
  // controller is gone.
  FMImageView* controller = controller_.get();
  ThumbnailScrollView* grid = thumbnails_;
  ImageScrollView* image = image_;
  QObject::connect(&window, &TfrmMain::ViewMessage, controller, &FMImageView::OnViewMessage);
  QObject::connect(&window, &TfrmMain::TreeBuilt, controller, [&window, grid, controller] {
    // The grid's array is sized for the largest child count, so any folder fits; a tree with no
    // children leaves the array as it is.
    const auto most = static_cast<int>(window.TreeView().GetMaxChildCount());
    if (most > 0) grid->AllocateImageArray(most);
    controller->Refresh(true, false);
  });
  // Scale is set before the mode and SetImagePos is called anyway, because SetScaleMode returns
  // early when the mode is unchanged and would otherwise leave a new percent unapplied.
  QObject::connect(&window, &TfrmMain::ImageScaleChanged, controller, [image](bool fixed, int percent) {
    image->Scale = percent;
    image->SetScaleMode(fixed ? e_ScaleMode::Fixed : e_ScaleMode::Fit);
    image->SetImagePos();
  });
  // The view is refreshed and then scrolled back to its origin, so the other picture does not open
  // at the old scroll position.
  QObject::connect(&window, &TfrmMain::SourceImageToggled, controller, [controller, image](bool) {
    controller->Refresh(false, false);
    image->resetScrollPos();
  });
  QObject::connect(&window, &TfrmMain::EditorFontSizeChanged, controller, [grid](int points) {
    // A new font size can change the captions, so the thumbnails are arranged again, keeping the
    // current auto-sort setting.
    grid->SetCaptionFontSize(points);
    grid->ArrangeThumbnails(grid->AutoSort, nullptr);
  });
  image->ShowCropStatus = [&window](const QString& text) {
    // The label is looked up on each call; without it, the crop text is dropped.
    if (auto* panel = window.findChild<QLabel*>("StatusPanel0")) panel->setText(text);
  };
  auto* autoSort = window.Named("actAutoSort");
  auto* manualSort = window.Named("actManualSort");
  // The grid starts from the actions' current state and then follows each toggle.
  grid->AutoSort = autoSort->isChecked();
  grid->ManualSort = manualSort->isChecked();
  QObject::connect(autoSort, &QAction::toggled, controller, [grid](bool on) { grid->AutoSort = on; });
  QObject::connect(manualSort, &QAction::toggled, controller, [grid](bool on) { grid->ManualSort = on; });
  // Another tree node: the thumbnails selected so far lose their mark.
  auto* tree = window.findChild<QTreeView*>("tvImages");
  // When the tree moves to another item, the node marked in the grid is unmarked and the grid's
  // selection is cleared before the refresh, so no mark carries over to the new folder.
  QObject::connect(tree->selectionModel(), &QItemSelectionModel::currentChanged, controller,
                   [&window, grid, controller](const QModelIndex& current) {
                     // A tree being built is shown once it is whole.
                     if (!current.isValid() || window.TreeView().Busy()) return;
                     if (TreeNode* selected = grid->SelectedTreeNode()) SetNodeImage(selected, false);
                     grid->ClearSelection();
                     controller->Refresh(false, false);
                   });
}

}  // namespace glx
