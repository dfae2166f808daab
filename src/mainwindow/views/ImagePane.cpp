/*
 * Drives the right-hand pane. Refresh picks a node and either fills the thumbnail grid through
 * LoadFolder, which queues one ThumbnailJob per child on loader_, or shows one image through
 * ShowImage, which starts pictureLoader_. Results come back through the loaders' Loaded signals to
 * OnLoaded and OnPictureLoaded, which fill cells or the view and update the status bar.
 * shownFolder_ names the folder the grid holds, so a refresh reloads only on a change or when
 * forced; FolderChanged clears it so the next refresh reloads. The views' messages pass through
 * OnViewMessage to the click handlers.
 */
#include "mainwindow/views/ImagePane.h"

#include <sys/stat.h>

#include <chrono>
#include <map>
#include <set>
#include <string>

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QStackedWidget>

#include "gui/pictures/Colours.h"
#include "gui/pictures/PictureCatalogue.h"
#include "gui/pictures/Pictures.h"
#include "gui/WindowEscape.h"
#include "gui/services/AppEvent.h"
#include "mainwindow/views/ImageCell.h"
#include "mainwindow/views/SingleImageView.h"
#include "mainwindow/views/ThumbnailCaches.h"
#include "mainwindow/views/ThumbnailView.h"
#include "model/imaging/DecodeBudget.h"
#include "model/project/Project.h"
#include "model/project/tree/BuildImages.h"
#include "model/project/tree/NodeTree.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

namespace glx {
namespace {

// Long enough that a picture coming at once never flashes the loading
// text, short enough that a wait is never left unexplained.
constexpr std::chrono::milliseconds kLoadingNoticeDelay{250};

// True only when stat succeeds and the path is a directory, so a folder removed from the disk
// gives false.
bool IsFolderOnDisk(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// True only for a regular file; ShowImage falls back to the source path whenever the display image
// path fails this.
bool IsFile(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

const QImage& UnreadableThumbnail() {
  // A function-local static, loaded on first use and then shared by every cell whose file could
  // not be read.
  static const QImage picture = LoadBitmapResource(picture::kUnreadableImage).toImage();
  return picture;
}

// Built from the view's pointer and length, so the table text need not end in a null.
QString Text(int32_t id) {
  const std::string_view text = LoadStr(id);
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

FMImageView::FMImageView(ImagePaneHost& host, CProject& project, QStackedWidget& pane,
                         ThumbnailScrollView& thumbnails, ImageScrollView& image)
    : FMImageView(host, project, pane, thumbnails, image, DecodeBudget::Process()) {}

// Both loaders are built with no parent and draw on the one budget, so grid and single-image
// decodes share it.
FMImageView::FMImageView(ImagePaneHost& host, CProject& project, QStackedWidget& pane,
                         ThumbnailScrollView& thumbnails, ImageScrollView& image, DecodeBudget& budget)
    : host_(host),
      project_(project),
      pane_(pane),
      thumbnails_(thumbnails),
      image_(image),
      loader_(nullptr, budget),
      pictureLoader_(nullptr, budget) {
  connect(&loader_, &ThumbnailLoader::Loaded, this, &FMImageView::OnLoaded);
  connect(&loader_, &ThumbnailLoader::Finished, this, [this] { host_.UpdateStatusBar(); });
  connect(&pictureLoader_, &ImageViewLoader::Loaded, this, &FMImageView::OnPictureLoaded);
  // Single shot: ShowImage starts it and OnPictureLoaded stops it. On timeout the text appears
  // only if a picture is still pending, so a load cancelled in the meantime leaves the view as it
  // is.
  loadingNotice_.setSingleShot(true);
  loadingNotice_.setInterval(kLoadingNoticeDelay);
  connect(&loadingNotice_, &QTimer::timeout, this, [this] {
    if (PictureLoading()) image_.SetText(loadingText_);
  });
  // Escape stops a load from whichever of the main window's widgets has
  // the focus.
  qApp->installEventFilter(this);
}

FMImageView::~FMImageView() {
  // The filter is application-wide, so it is removed before the thumbnail load is stopped.
  qApp->removeEventFilter(this);
  loader_.Cancel();
}

bool FMImageView::eventFilter(QObject* watched, QEvent* event) {
  // Escape is consumed only while a thumbnail load runs; every other event, and Escape when idle,
  // passes on.
  if (loader_.Busy() && IsEscapeInWindow(*pane_.window(), watched, event)) {
    CancelLoad();
    return true;
  }
  return QObject::eventFilter(watched, event);
}

void FMImageView::Reset() {
  // The loads are stopped first, so no result for the nodes about to go arrives after the pointers
  // are cleared.
  loader_.Cancel();
  pictureLoader_.Cancel();
  lastNode_ = nullptr;
  shownFolder_ = nullptr;
  pendingSelect_ = nullptr;
  thumbnails_.FolderNode = nullptr;
  thumbnails_.ClearThumbnails(0);
  thumbnails_.ForgetPlaces();
  image_.ClearImage();
}

void FMImageView::CancelLoad() {
  loader_.Cancel();
  host_.UpdateStatusBar();
}

TreeNode* FMImageView::ChooseNode(bool useParent) {
  // A selected thumbnail wins whatever useParent says, giving the grid's folder. Otherwise the
  // current node is used, or its parent when useParent is set; the tree's selected folder comes
  // last. For example, an image in folder F that is current with useParent set gives F.
  if (TreeNode* selected = thumbnails_.SelectedTreeNode()) return selected->Parent();
  TreeNode* node = host_.CurrentNode();
  if (node && useParent) node = node->Parent();
  return node ? node : host_.SelectedFolder();
}

void FMImageView::Refresh(bool force, bool useParent) {
  const bool wholeFolder = project_.ImageSource == ImageSourceKind::WholeFolder;
  // In whole-folder mode useParent is ignored, so the current node itself decides the view.
  TreeNode* node = ChooseNode(wholeFolder ? false : useParent);
  if (!node) return;
  if (wholeFolder)
    RefreshWholeFolder(node, force);
  else
    RefreshSelectedImages(node, force);
  ReportViews();
}

void FMImageView::RefreshWholeFolder(TreeNode* node, bool force) {
  CNodeData* data = node->Data();
  if (!data) return;
  // A folder removed from the disk is shown as an image that fails to load.
  if (!data->IsFolder() || !IsFolderOnDisk(data->GetDiskFolder(false))) {
    ShowSingleImage(node, data);
    thumbnails_.FolderNode = nullptr;
    return;
  }
  ShowView(true);
  // The grid reloads only when it holds another folder or force is set; otherwise its cells stay
  // as they are.
  if (node != shownFolder_ || force) LoadFolder(node, true);
}

void FMImageView::RefreshSelectedImages(TreeNode* node, bool force) {
  CNodeData* data = node->Data();
  if (!data) return;
  if (!data->IsFolder()) {
    ShowSingleImage(node, data);
    return;
  }
  ShowView(true);
  if (node != shownFolder_ || force) LoadFolder(node, false);
}

void FMImageView::ShowSingleImage(TreeNode* node, CNodeData* data) {
  ShowView(false);
  ShowImage(node, data);
}

// Cancels any running load and any pending selection first. The cell array only grows, never
// shrinks, and is cleared before the jobs are built.
void FMImageView::LoadFolder(TreeNode* folder, bool wholeFolder) {
  loader_.Cancel();
  pendingSelect_ = nullptr;
  shownFolder_ = folder;
  thumbnails_.resetScrollPos();
  const int children = static_cast<int>(folder->Count());
  if (thumbnails_.Count() < children) thumbnails_.AllocateImageArray(children);
  thumbnails_.ClearThumbnails(0);
  thumbnails_.FolderNode = folder;
  statusId_ = 0;
  std::vector<ThumbnailJob> jobs;
  for (size_t i = 0; i < folder->Count(); ++i) {
    TreeNode* child = folder->Item(i);
    const CNodeData* data = child->Data();
    if (!data || (wholeFolder && data->IsFolder())) continue;
    ThumbnailJob job;
    // Indexes are compact: a skipped child takes none. In whole-folder mode, children [image,
    // subfolder, image] give jobs 0 and 1, which are the cells the thumbnails fill.
    job.Index = static_cast<int>(jobs.size());
    job.Node = child;
    job.Key = data->GetKey();
    job.SourcePath = data->GetSourcePath();
    job.Folder = data->GetDiskFolder(true);
    job.Caption = QString::fromStdString(data->GetFileName(1));
    job.Matte = ToWinColour(thumbnails_.BackgroundColour());
    jobs.push_back(std::move(job));
  }
  loaded_ = 0;
  // The folder record's image count is preferred for the status counter; with no record, the
  // number of jobs stands in for it.
  total_ = folder->Data() ? folder->Data()->CountImageChildren() : static_cast<int>(jobs.size());
  thumbnails_.SetExtents();
  // A thumbnail chosen in this folder still stands for the current node:
  // the tree shows no choice of its own beside it.
  if (thumbnails_.RemembersPlace(folder)) host_.ClearTreeSelection();
  if (!jobs.empty()) loader_.Start(std::move(jobs));
}

void FMImageView::OnLoaded(const ThumbnailJob& job, const QImage& image, bool fromCache) {
  // Counts every delivered thumbnail, read or not, against total_ for the " n of m" panel.
  ++loaded_;
  host_.SetStatusPanel(1, QString::asprintf(" %3d of %d", loaded_, total_));
  const int id = fromCache ? kLoadingThumbnails : kBuildingThumbnails;
  // Panel 0 is rewritten only when the kind of result changes. Because LoadFolder resets statusId_
  // to 0, the first result of a load always sets it.
  if (statusId_ != id) {
    statusId_ = id;
    host_.SetStatusPanel(0, Text(id));
  }
  // A file that cannot be read still shows, by its name and a torn photo.
  thumbnails_.SetHBitmap(job.Node, image.isNull() ? UnreadableThumbnail() : image, job.Index, job.Caption);
  // pendingSelect_ is set by SelectCell when the cell had not yet arrived; it is cleared once
  // matched, so it selects at most once.
  if (job.Node == pendingSelect_) {
    pendingSelect_ = nullptr;
    thumbnails_.SetSelectedChild(job.Node);
  }
}

void FMImageView::ShowImage(TreeNode* node, CNodeData* data) {
  if (!node || !data) return;
  std::string path = data->GetDisplayImagePath();
  int32_t status = kLoadingExhibitImage;
  // The display image is preferred. The source file is used when the display path is not a regular
  // file or the host gives sources priority, and the status text follows the choice.
  if (!IsFile(path) || host_.SourceImagePriority()) {
    path = data->GetSourcePath();
    status = kLoadingSourceImage;
  }
  loadingText_ = Text(status);
  host_.SetStatusPanel(0, loadingText_);
  // Until its picture comes the view stands for node, so the commands on
  // the shown image find it, and shows no picture.
  image_.ShowLoading(node);
  // QTimer::start restarts a running timer, so a new image gets the full delay again.
  loadingNotice_.start();
  pictureLoader_.Start(node, std::move(path), ToWinColour(image_.BackgroundColour()));
}

void FMImageView::OnPictureLoaded(TreeNode* node, const QImage& picture, QSize size) {
  loadingNotice_.stop();
  // A null picture, whether from an unreadable file, a refused budget or a decode error, clears
  // the view and shows the problem text instead.
  if (picture.isNull()) {
    image_.ClearImage();
    image_.SetText(Text(kImageLoadProblem));
  } else {
    image_.SetHBitmap(node, picture, size);
    image_.SetImagePos();
  }
  host_.UpdateStatusBar();
}

// Acts only when the current node is a folder: its cache is dropped, then a forced refresh in the
// project's image-source mode reloads the thumbnails.
void FMImageView::RebuildThumbnailFile() {
  TreeNode* node = host_.CurrentNode();
  const CNodeData* data = node ? node->Data() : nullptr;
  if (!data || !data->IsFolder()) return;
  loader_.DropCaches({data->GetDiskFolder(true)});
  if (project_.ImageSource == ImageSourceKind::WholeFolder)
    RefreshWholeFolder(node, true);
  else
    RefreshSelectedImages(node, true);
}

void FMImageView::RefreshThumbnails(const std::vector<TreeNode*>& turned) {
  // The set removes duplicates, so three turned images in one folder drop that folder's cache
  // once.
  std::set<std::string> folders;
  for (const TreeNode* node : turned)
    if (const CNodeData* data = node->Data()) folders.insert(data->GetDiskFolder(true));
  loader_.DropCaches({folders.begin(), folders.end()});
  FolderChanged();
  host_.UpdateStatusBar();
}

void FMImageView::DropThumbnailCaches(const TreeNode* node) {
  loader_.DropCaches(ThumbnailCacheFolders(node));
  FolderChanged();
  host_.UpdateStatusBar();
}

void FMImageView::ForgetThumbnails(const std::vector<TreeNode*>& deleted) {
  // Keys are grouped by folder, so each folder's cache gets one DropThumbnails call with all of
  // its deleted keys.
  std::map<std::string, std::vector<std::string>> keys;  // by folder
  for (const TreeNode* node : deleted)
    if (const CNodeData* data = node->Data()) keys[data->GetDiskFolder(true)].push_back(data->GetKey());
  for (auto& [folder, folderKeys] : keys) loader_.DropThumbnails(folder, std::move(folderKeys));
  FolderChanged();
  host_.UpdateStatusBar();
}

void FMImageView::RefreshSelectedThumbnail() {
  TImageCtrl* cell = thumbnails_.Anchor();
  TreeNode* node = cell ? cell->Node() : nullptr;
  const CNodeData* data = node ? node->Data() : nullptr;
  if (!data) return;
  ThumbnailJob job;
  // FromSource makes this single job remake the thumbnail from the source at the cell's own index,
  // rather than taking it from the cache.
  job.FromSource = true;
  job.Index = thumbnails_.index(cell);
  job.Node = node;
  job.Key = data->GetKey();
  job.SourcePath = data->GetSourcePath();
  job.Folder = data->GetDiskFolder(true);
  job.Caption = QString::fromStdString(data->GetFileName(1));
  job.Matte = ToWinColour(thumbnails_.BackgroundColour());
  loader_.Start({job});
}

void FMImageView::ForgetNode(TreeNode* node) {
  if (lastNode_ == node) lastNode_ = nullptr;
  if (pictureLoader_.Pending() == node) pictureLoader_.Cancel();
  // The grid's load of the node's folder, running on behind the
  // single-image view too, would hand the node's thumbnail to a cell once
  // the node is gone: stopped, it hands over nothing more, and the folder
  // loads anew when it shows next.
  if (loader_.Busy() && node->Parent() == thumbnails_.FolderNode) {
    CancelLoad();
    FolderChanged();
  }
  // The cell lets go of the node but keeps its picture on screen.
  if (TImageCtrl* cell = thumbnails_.FindChild(node)) cell->ForgetNode();
}

void FMImageView::ShowView(bool thumbnails) {
  // The single image is not looked at any more.
  if (thumbnails) pictureLoader_.Cancel();
  QWidget* shown = thumbnails ? static_cast<QWidget*>(&thumbnails_) : &image_;
  // Switches only when the widget is one of the pane's pages.
  if (pane_.indexOf(shown) >= 0) pane_.setCurrentWidget(shown);
}

void FMImageView::ReportViews() {
  const bool grid = pane_.currentWidget() == &thumbnails_;
  host_.ViewsChanged(grid, pane_.currentWidget() == &image_, thumbnails_.SelectionCount());
}

// ---- The views' messages ----

void FMImageView::OnViewMessage(TMessage& message) {
  // The status bar the handlers refresh counts the selection.
  ReportViews();
  switch (message.Msg) {
    case wm::view::kImageLeftClick:
      OnImageLeftClick(message);
      break;
    case wm::view::kImageRightClick:
      // The click selects as a left click does.
      if (message.Result) OnImageLeftClick(message);
      break;
    case wm::view::kImageDblClick:
      OnImageDblClick(message);
      break;
    default:
      break;
  }
  ReportViews();
}

void FMImageView::OnImageLeftClick(TMessage& message) {
  // Clicks count only while the grid is the shown page.
  if (pane_.currentWidget() != &thumbnails_) return;
  const auto* cell = reinterpret_cast<const TImageCtrl*>(message.Result);
  TreeNode* node = cell ? cell->Node() : nullptr;
  // Only a change of cell saves the editors and moves the marking. SetNodeImage is called with
  // false for the previous node and true for the new one, and the tree scrolls to it.
  if (node != lastNode_) {
    // The editors' texts are their own node's: the thumbnail clicked last
    // may have been left for another node in the tree since.
    host_.SaveTexts(nullptr);
    if (lastNode_) SetNodeImage(lastNode_, false);
    if (node && node->Data()) {
      host_.ClearTreeSelection();
      SetNodeImage(node, true);
      host_.ShowTreeNode(node);
      lastNode_ = node;
      host_.LoadTextEditors(false);
    }
  }
  // A click that leaves no cell selected gives the selection back to the grid's folder in the
  // tree. lastNode_ is cleared so the next click counts as a change.
  if (thumbnails_.FolderNode && thumbnails_.SelectionCount() == 0) {
    host_.SelectTreeNode(thumbnails_.FolderNode);
    lastNode_ = nullptr;
  }
  host_.UpdateCommands();
  host_.UpdateStatusBar();
}

void FMImageView::OnImageDblClick(const TMessage& message) {
  // With bit 64 of WParam set, the double click goes to the single image; otherwise it goes back
  // to the grid.
  if (message.WParam & 64)
    OnFullView();
  else
    OnThumbnailView();
  host_.UpdateStatusBar();
}

void FMImageView::OnFullView() {
  if (TreeNode* node = thumbnails_.SelectedTreeNode()) host_.SelectTreeNode(node);
}

void FMImageView::OnThumbnailView() {
  TreeNode* node = host_.CurrentNode();
  if (!node) return;
  // The parent folder is selected first, so the grid shows that folder before its cell is marked.
  if (node->Parent()) host_.SelectTreeNode(node->Parent());
  SelectCell(node);
}

void FMImageView::SelectCell(TreeNode* node) {
  // A folder still loading marks the cell when it arrives.
  if (!thumbnails_.FindChild(node) && loader_.Busy())
    pendingSelect_ = node;
  else
    thumbnails_.SetSelectedChild(node);
}

}  // namespace glx
