/*
 * Builds the folder tree's context menu once, then sets which of its items are visible, enabled
 * and ticked each time it opens. PopupLayoutFor turns a PopupContext snapshot into name-to-value
 * maps and changes nothing else; Apply writes those maps to the actions found by name. An action
 * that no map names keeps its earlier state. Most items trigger the window's named actions, and
 * the crop and delete items are the window's own actions added to this menu. The Rotation submenu
 * is a radio group that rotates through the window's rotate commands.
 */
#include "mainwindow/tree/TreePopup.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

#include "mainwindow/app/MainWindow.h"
#include "mainwindow/commands/CropCommands.h"
#include "mainwindow/commands/RotateCommands.h"
#include "mainwindow/views/ImagePane.h"
#include "mainwindow/views/ThumbnailView.h"
#include "model/imaging/pixels/Transform.h"
#include "model/project/tree/NodeTree.h"

namespace glx {

namespace {

using Case = PopupContext::Case;

// Hidden again at every opening, so items shown for one case do not linger into the next; items
// not listed here keep their state unless the case sets them.
constexpr const char* kHiddenFirst[] = {
    "pumTreeRefresh", "pumDivRoot",       "pumFullView",      "pumThumbnailView",
    "pumDivFullView", "pumTreeBuildAll",  "pumTreeBuildFolder", "pumTreeImage",
    "pumTreeHtml",    "pumDivSection",    "pumAddSection",    "pumRenameSection",
    "pumRemoveSection", "pumDivDelete",   "pumDelete",        "pumDivRefreshBrowser",
    "pumRebuildThumbnails", "pumRefreshThumbnail", "pumDivRotate", "pumRotation",
    "pumNoRotate",    "pumRotateL90",     "pumRotateR90",     "pumRotate180"};

// Shows by default; passing false hides the items instead.
void Show(PopupLayout& layout, std::initializer_list<const char*> names, bool visible = true) {
  for (const char* name : names) layout.Visible[name] = visible;
}

void Enable(PopupLayout& layout, std::initializer_list<const char*> names, bool enabled) {
  for (const char* name : names) layout.Enabled[name] = enabled;
}

// The Rotation submenu's radio items in menu order.
struct RotationItem {
  const char* Name;
  const char* Caption;
  int32_t Rotation;
};
constexpr RotationItem kRotationItems[] = {
    {"pumNoRotate", "No Rotation", kNotRotated},
    {"pumRotateL90", "Rotate L 90", kRotateCounterClockwise},
    {"pumRotateR90", "Rotate R 90", kRotateClockwise},
    {"pumRotate180", "Rotate 180", kRotateHalf},
};

void ShowRotation(PopupLayout& layout) {
  Show(layout, {"pumRotation"});
  for (const RotationItem& item : kRotationItems) layout.Visible[item.Name] = true;
}

// Any value but the three turns counts as no rotation.
void TickRotation(PopupLayout& layout, int32_t rotation) {
  const int32_t ticked = IsRotation(rotation) ? rotation : kNotRotated;
  // Exactly one radio item is set to true and the other three to false.
  for (const RotationItem& item : kRotationItems) layout.Checked[item.Name] = item.Rotation == ticked;
}

void ExcludeAndRemove(PopupLayout& layout, const PopupContext& c) {
  // True only for an image, not for a section.
  const bool image = c.What == Case::ImageOrSection && c.Kind == kImageNode;
  if (c.Source == ImageSourceKind::SelectedImages) {
    Show(layout, {"pumDivExclude", "pumExclude"}, false);
  } else {
    // Exclude is never offered in a selected-images project; otherwise it is offered for a folder,
    // for several images, or for an image.
    Show(layout, {"pumDivExclude", "pumExclude"}, c.What != Case::ImageOrSection || image);
  }
  if (c.Source == ImageSourceKind::WholeFolder) {
    Show(layout, {"pumDivExclude", "pumRemove"}, false);
  } else {
    // Remove is never offered in a whole-folder project; otherwise it is offered for a folder
    // other than the root, for an image, or for several images.
    const bool remove = (c.What == Case::Folder && !c.Root) || image || c.What == Case::Several;
    Show(layout, {"pumDivExclude", "pumRemove"}, remove);
  }
}

}  // namespace

PopupLayout PopupLayoutFor(const PopupContext& c) {
  PopupLayout layout;
  for (const char* name : kHiddenFirst) layout.Visible[name] = false;
  switch (c.What) {
    case Case::Folder:
      // The root offers Refresh and Build All; any other folder offers Build Folder.
      Show(layout, {"pumTreeRefresh", "pumDivRoot", "pumTreeBuildAll"}, c.Root);
      Show(layout, {"pumTreeBuildFolder"}, !c.Root);
      Show(layout, {"pumTreeHtml", "pumDivCrop", "pumCropping", "pumDivDelete", "pumRebuildThumbnails"});
      // For a folder, Crop and the crop dialog are off and Clear Cropping is on.
      Enable(layout, {"pumCrop", "pumCropDialog"}, false);
      Enable(layout, {"pumClearCropping"}, true);
      Show(layout, {"pumDivRotate"});
      ShowRotation(layout);
      break;
    case Case::ImageOrSection: {
      const bool image = c.Kind == kImageNode;
      Show(layout, {"pumTreeImage", "pumTreeHtml", "pumDivCrop", "pumCropping", "pumDivSection"});
      // Switching views is offered only for an image, and only toward the view that is not
      // showing.
      Show(layout, {"pumThumbnailView"}, image && c.SingleImageViewShown);
      Show(layout, {"pumFullView"}, image && c.ThumbnailViewShown);
      Show(layout, {"pumDivFullView"}, image && (c.SingleImageViewShown || c.ThumbnailViewShown));
      Enable(layout, {"pumCrop"}, !c.ThumbnailViewShown);
      Enable(layout, {"pumClearCropping"}, true);
      // Crop is enabled outside the thumbnail view, and the dialog also needs crop mode.
      Enable(layout, {"pumCropDialog"}, !c.ThumbnailViewShown && c.CropMode);
      Show(layout, {"pumDivDelete", "pumDelete"}, image);
      Show(layout, {"pumDivRefreshBrowser", "pumRefreshThumbnail"}, c.ThumbnailViewShown);
      Show(layout, {"pumAddSection"}, image);
      Show(layout, {"pumRenameSection", "pumRemoveSection"}, !image);
      Show(layout, {"pumDivRotate"});
      ShowRotation(layout);
      TickRotation(layout, c.Rotation);
      break;
    }
    case Case::Several:
      // For several images, Rotation shows without its divider, and no radio tick is set.
      Show(layout, {"pumDivCrop"}, false);
      Show(layout, {"pumCropping", "pumDivDelete", "pumDelete"});
      Enable(layout, {"pumCrop", "pumClearCropping"}, true);
      ShowRotation(layout);
      break;
    case Case::None:
      // This case returns before ExcludeAndRemove, so the Exclude and Remove items keep their
      // earlier visibility; Cropping is hidden only when the tree is empty.
      if (c.TreeEmpty) {
        Show(layout, {"pumCropping"}, false);
        if (c.ProjectOpen) Show(layout, {"pumTreeRefresh"});
      }
      return layout;
  }
  ExcludeAndRemove(layout, c);
  return layout;
}

// The menu is a child of the window and is built once, here.
FMPopup::FMPopup(TfrmMain& window) : QObject(&window), window_(window), menu_(new QMenu(&window)) {
  menu_->setObjectName("pumTree");
  Build();
  // The layout is worked out anew each time the menu is about to show.
  connect(menu_, &QMenu::aboutToShow, this, &FMPopup::OnPopup);
}

FMPopup::~FMPopup() = default;

void FMPopup::Build() {
  auto item = [this](const char* name, const QString& caption, auto command) {
    QAction* action = menu_->addAction(caption);
    // Each item is given a name so that Named and the layout maps can find it.
    action->setObjectName(name);
    connect(action, &QAction::triggered, this, command);
    return action;
  };
  auto separator = [this](const char* name) { menu_->addSeparator()->setObjectName(name); };
  auto command = [this](const char* name) {
    // Triggering the window's action runs whatever is connected to it, so the pop-up item behaves
    // like the menu item.
    return [this, name] { window_.Named(name)->trigger(); };
  };
  // The caption is copied once, at build time.
  auto caption = [this](const char* name) { return window_.Named(name)->text(); };

  item("pumTreeRefresh", "Refresh", [this] { window_.OnTreeRefresh(); });
  separator("pumDivRoot");
  item("pumThumbnailView", "Thumbnail View", [this] { window_.ShowThumbnailView(); });
  item("pumFullView", "Full View", [this] { window_.ShowFullView(); });
  separator("pumDivFullView");
  item("pumTreeBuildAll", "Build All", command("mnuBuildAll"));
  item("pumTreeBuildFolder", "Build Folder", command("mnuBuildFolder"));
  item("pumTreeImage", "Make Image", command("mnuMakeImage"));
  // The current node's pages, as the Build menu's Update HTML.
  item("pumTreeHtml", "HTML Only", [this] { window_.BuildCommands().OnUpdateHtml(false); });
  separator("pumDivSection");
  item("pumAddSection", caption("actAddSection"), command("actAddSection"));
  item("pumRenameSection", caption("actRenameSection"), command("actRenameSection"));
  item("pumRemoveSection", caption("actRemoveSection"), command("actRemoveSection"));
  separator("pumDivCrop");
  QMenu* cropping = menu_->addMenu("Cropping");
  cropping->setObjectName("pumCroppingMenu");
  cropping->menuAction()->setObjectName("pumCropping");
  // The window's own crop actions are added, so their check and enabled states are shared with the
  // window.
  cropping->addAction(window_.Named("pumCrop"));
  cropping->addAction(window_.Named("pumClearCropping"));
  cropping->addSeparator();
  cropping->addAction(window_.Named("pumCropDialog"));
  connect(cropping, &QMenu::aboutToShow, this, [this] {
    // Clear Cropping is worked out again each time the submenu opens, replacing the value the
    // layout set.
    window_.Named("pumClearCropping")->setEnabled(window_.Crop().CanClearCropping());
  });
  separator("pumDivRotate");
  BuildRotation();
  separator("pumDivExclude");
  item("pumExclude", caption("actExclude"), command("actExclude"));
  item("pumRemove", "Remove", command("actRemoveImages"));
  separator("pumDivDelete");
  menu_->addAction(window_.Named("pumDelete"));
  separator("pumDivRefreshBrowser");
  item("pumRebuildThumbnails", "Refresh Browser View",
       [this] { window_.Pane().Controller().RebuildThumbnailFile(); });
  item("pumRefreshThumbnail", "Refresh Browser Image",
       [this] { window_.Pane().Controller().RefreshSelectedThumbnail(); });
}

void FMPopup::BuildRotation() {
  QMenu* rotation = menu_->addMenu("Rotation");
  rotation->setObjectName("pumRotationMenu");
  rotation->menuAction()->setObjectName("pumRotation");
  // The group is a child of the submenu; as a radio group, it keeps only one item ticked.
  auto* radio = new QActionGroup(rotation);
  for (const RotationItem& item : kRotationItems) {
    QAction* action = rotation->addAction(item.Caption);
    action->setObjectName(item.Name);
    action->setCheckable(true);
    radio->addAction(action);
    connect(action, &QAction::triggered, this,
            [this, value = item.Rotation] { window_.Rotate().Rotate(value); });
  }
}

void FMPopup::OnPopup() {
  PopupContext c;
  c.ProjectOpen = window_.Project().IsDataFileOpen();
  c.Source = window_.Project().ImageSource;
  c.TreeEmpty = window_.ProjectTree().Count() == 0;
  c.ThumbnailViewShown = window_.ThumbnailViewShown;
  c.SingleImageViewShown = window_.SingleImageViewShown;
  // Crop mode is read from the tick of pumCrop.
  c.CropMode = window_.Named("pumCrop")->isChecked();
  const TreeNode* node = window_.TreeView().GetCurrentNode();
  if (node && node->Data()) {
    c.What = node->Data()->IsFolder() ? Case::Folder : Case::ImageOrSection;
    // A node with no parent is the root.
    c.Root = node->Parent() == nullptr;
    c.Kind = static_cast<NodeKind>(node->Data()->Kind);
    c.Rotation = node->Data()->Rotation;
  } else if (!node && c.ThumbnailViewShown && window_.ThumbnailSelectionCount > 1) {
    c.What = Case::Several;
  }
  Apply(PopupLayoutFor(c));
  // The exclusion state is updated after the layout is applied.
  window_.UpdateExclusionState();
}

void FMPopup::Popup(const QPoint& globalPos, bool fromCell) {
  // Stored before the menu opens, because aboutToShow and the item commands run afterwards.
  window_.ClearCroppingFromCell = fromCell;
  menu_->popup(globalPos);
}

void FMPopup::Apply(const PopupLayout& layout) {
  // For each named action, visibility is set first, then enabled, then checked.
  for (const auto& [name, visible] : layout.Visible) window_.Named(name)->setVisible(visible);
  for (const auto& [name, enabled] : layout.Enabled) window_.Named(name)->setEnabled(enabled);
  for (const auto& [name, checked] : layout.Checked) window_.Named(name)->setChecked(checked);
}

}  // namespace glx
