#pragma once
// FMImageView: the main window's companion for the right-hand pane. It
// picks the view for the current tree node, fills the thumbnail grid from
// the folder's thumbnail cache (making missing thumbnails from their
// sources), loads one image into the single-image view, shows the progress
// in the status bar, and answers the views' messages. Every decode runs off
// the GUI thread, which never waits for one: the pictures arrive later.

#include <QObject>
#include <QString>
#include <QTimer>
#include <memory>
#include <vector>

#include "dialogs/files/RotateDialog.h"
#include "mainwindow/views/ImageViewLoader.h"
#include "mainwindow/views/ThumbnailLoader.h"

class QStackedWidget;

namespace glx {

class CNodeData;
class CProject;
class DecodeBudget;
class ImageScrollView;
class ThumbnailScrollView;
class TreeNode;
struct TMessage;

// What the pane asks of the main window.
class ImagePaneHost {
 public:
  virtual ~ImagePaneHost() = default;
  virtual TreeNode* CurrentNode() = 0;
  // The tree's selected node when it is a folder (or has no record).
  virtual TreeNode* SelectedFolder() = 0;
  // Makes node the tree's selection and the current node.
  virtual void SelectTreeNode(TreeNode* node) = 0;
  virtual void ClearTreeSelection() = 0;
  // Scrolls the tree to node, opening the folders above it.
  virtual void ShowTreeNode(TreeNode* node) = 0;
  virtual void SaveTexts(TreeNode* node) = 0;
  virtual void LoadTextEditors(bool force) = 0;
  virtual void UpdateCommands() = 0;
  virtual void UpdateStatusBar() = 0;
  // Panel 0 texts, panel 1 the counter.
  virtual void SetStatusPanel(int panel, const QString& text) = 0;
  virtual bool SourceImagePriority() const = 0;
  // Which view shows and how many thumbnails are selected.
  virtual void ViewsChanged(bool thumbnailShown, bool singleImageShown, int selected) = 0;
};

class FMImageView : public QObject, public ThumbnailRefresher {
  Q_OBJECT

 public:
  FMImageView(ImagePaneHost& host, CProject& project, QStackedWidget& pane,
              ThumbnailScrollView& thumbnails, ImageScrollView& image);
  // Decoding under the given budget rather than the process's.
  FMImageView(ImagePaneHost& host, CProject& project, QStackedWidget& pane,
              ThumbnailScrollView& thumbnails, ImageScrollView& image, DecodeBudget& budget);
  ~FMImageView() override;

  // Forgets the last node and the shown folder, stops the loads and
  // empties both views (the tree is about to go).
  void Reset();
  // Shows the right view for the current node; force reloads a folder
  // already shown; useParent takes the current node's folder.
  void Refresh(bool force, bool useParent);
  // Starts loading node's image into the single-image view, which stands
  // for node at once and shows the picture when it comes.
  void ShowImage(TreeNode* node, CNodeData* data);
  // Deletes the current folder's cache and loads its thumbnails anew.
  void RebuildThumbnailFile();

  // The commands that change photos change their thumbnails here. Each
  // call stops the load and has the loader change the caches once no load
  // holds them, so no closing load writes back a thumbnail of a photo as
  // it stood; and the grid's folder loads anew the next time it shows,
  // whichever view shows now. Returns at once.
  // After images were turned: the caches of their folders go; the next
  // load of a folder makes them anew.
  void RefreshThumbnails(const std::vector<TreeNode*>& turned) override;
  // After files were renamed: the caches of node's folder and of every
  // folder below it go.
  void DropThumbnailCaches(const TreeNode* node);
  // After these images' files were deleted: their thumbnails leave their
  // folders' caches. Called while the nodes are still in the tree: once
  // the load is stopped, none of its results names them.
  void ForgetThumbnails(const std::vector<TreeNode*>& deleted);

  // Makes the anchor cell's thumbnail again from its source.
  void RefreshSelectedThumbnail();
  // node leaves the tree: no view or load may reach it after (a load that
  // could hand it a thumbnail is stopped).
  void ForgetNode(TreeNode* node);
  // Stops a thumbnail load; the cells loaded so far stay.
  void CancelLoad();
  bool Loading() const { return loader_.Busy(); }
  // The single-image view's picture is on its way.
  bool PictureLoading() const { return pictureLoader_.Pending() != nullptr; }

  // The views' messages the window passes on.
  void OnViewMessage(TMessage& message);
  // Thumbnail double click: the tree selects the one selected cell's node.
  void OnFullView();
  // Back to the grid with the current node's cell selected.
  void OnThumbnailView();
  // Selects node's cell as a click would; a cell still loading is selected
  // when it arrives.
  void SelectCell(TreeNode* node);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void RefreshWholeFolder(TreeNode* node, bool force);
  void RefreshSelectedImages(TreeNode* node, bool force);
  TreeNode* ChooseNode(bool useParent);
  void ShowSingleImage(TreeNode* node, CNodeData* data);
  void LoadFolder(TreeNode* folder, bool wholeFolder);
  void OnLoaded(const ThumbnailJob& job, const QImage& image, bool fromCache);
  void OnPictureLoaded(TreeNode* node, const QImage& picture, QSize size);
  void OnImageLeftClick(TMessage& message);
  void OnImageDblClick(const TMessage& message);
  void ShowView(bool thumbnails);
  void ReportViews();
  // The grid's folder no longer shows what its files hold.
  void FolderChanged() { shownFolder_ = nullptr; }

  ImagePaneHost& host_;
  CProject& project_;
  QStackedWidget& pane_;
  ThumbnailScrollView& thumbnails_;
  ImageScrollView& image_;
  ThumbnailLoader loader_;
  ImageViewLoader pictureLoader_;
  // Says in the view that its picture is on the way, once that takes long
  // enough to be seen: a picture that comes at once never flashes the text.
  QTimer loadingNotice_;
  QString loadingText_;
  TreeNode* lastNode_ = nullptr;
  TreeNode* shownFolder_ = nullptr;
  // The cell to select once the loading folder delivers it.
  TreeNode* pendingSelect_ = nullptr;
  int statusId_ = 0;
  int loaded_ = 0;
  int total_ = 0;
};

}  // namespace glx
