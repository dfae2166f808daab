/*
 * Carries out the Exhibit menu over the project, the node tree and the thumbnail grid. SortTree
 * reads the tick of actAutoSort, so SetSortMode ticks it before sorting; ChooseSort also stores
 * the choice in the project. Each change of order ends with TSorter sorting the project tree and
 * the grid being arranged to match. ChooseSort, ResetManualOrder and MoveNodeToPosition mark the
 * project with kPagesChanged.
 */
#include "mainwindow/commands/ExhibitCommands.h"

#include <QAction>
#include <QTreeView>

#include "mainwindow/app/MainWindow.h"
#include "mainwindow/commands/PropertiesCommand.h"
#include "mainwindow/tree/Sorter.h"
#include "mainwindow/views/ImageCell.h"
#include "mainwindow/views/ThumbnailView.h"

namespace glx {

void FMExhibitCommands::Properties(bool fromMenu) {
  const MainSettings& settings = window_.Settings();
  FMBuildCommands& build = window_.BuildCommands();
  // The user said Yes to rebuilding already: Build All asks nothing more.
  // Folders chosen in Options this session count at once; one gone since
  // falls back as the settings do when read.
  const ChooserFolders folders{BackgroundImagesFolderOrDefault(settings.BackgroundImagesFolder),
                               BackgroundSoundsFolderOrDefault(settings.BackgroundSoundsFolder)};
  // The callback handles the command's rebuild request. true runs Build All without asking again;
  // false only updates the HTML. build is the window's own command object, captured by reference.
  FMProperties command(window_, window_, window_.ProjectCommands(), window_.Project(),
                       window_.TreeView(), window_.ProjectTree(), folders, [&build](bool all) {
                         // The build tells its own end in the progress dialog.
                         if (all)
                           (void)build.OnBuildAll(false);
                         else
                           (void)build.OnUpdateAllHtml();
                       });
  command.Run(fromMenu);
}

void FMExhibitCommands::ChooseSort(bool autoSort) {
  CProject& project = window_.Project();
  // The project stores the choice before SetSortMode ticks the actions and sorts, so the saved
  // mode and the shown order agree.
  project.AutoSort = autoSort;
  SetSortMode(autoSort);
  project.SetModified(kPagesChanged);
}

void FMExhibitCommands::ResetManualOrder() {
  // The reset starts from the first node; an empty tree has none and only gets the sort below.
  if (TreeNode* first = window_.ProjectTree().GetFirstNode()) TSorter::ResetManualOrder(*first);
  SortTree();
  window_.Project().SetModified(kPagesChanged);
}

void FMExhibitCommands::SetSortMode(bool autoSort) {
  // The two sort actions are ticked by hand as opposites.
  window_.Named("actAutoSort")->setChecked(autoSort);
  window_.Named("actManualSort")->setChecked(!autoSort);
  // Nodes are dragged only in manual order.
  window_.Ui().tvImages->setDragDropMode(autoSort ? QAbstractItemView::NoDragDrop
                                                  : QAbstractItemView::InternalMove);
  // Resetting the manual order is offered only in manual mode.
  window_.Named("actManualSortReset")->setEnabled(!autoSort);
  SortTree();
}

void FMExhibitCommands::SortTree() {
  const bool autoSort = AutoSortTicked();
  // Automatic order sorts by text; manual order sorts by each node's stored position.
  TSorter::SortTree(window_.ProjectTree(), autoSort ? TSorter::kByText : TSorter::kByPosition);
  ThumbnailScrollView& grid = window_.Pane().Thumbnails();
  grid.ArrangeThumbnails(autoSort, nullptr);
  // The grid scrolls to its anchor cell only when it is the view shown and has an anchor.
  if (window_.ThumbnailViewShown && grid.Anchor()) grid.ensureWidgetVisible(grid.Anchor());
  window_.UpdateStatusBar();
}

void FMExhibitCommands::MoveNodeToPosition(TreeNode* node, int position) {
  // A null node or a negative position does nothing.
  if (!node || position < 0) return;
  TSorter::MoveTo(*node, position);
  // The tree is sorted by position directly, because nodes are dragged only in manual order; the
  // grid is still arranged in the ticked order.
  TSorter::SortTree(window_.ProjectTree(), TSorter::kByPosition);
  window_.Pane().Thumbnails().ArrangeThumbnails(AutoSortTicked(), nullptr);
  window_.Project().SetModified(kPagesChanged);
  // The tree's viewport is repainted so the moved node shows in its new place.
  window_.Ui().tvImages->viewport()->update();
}

bool FMExhibitCommands::AutoSortTicked() const { return window_.Named("actAutoSort")->isChecked(); }

}  // namespace glx
