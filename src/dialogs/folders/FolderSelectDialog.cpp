/*
 * A folder picker built on a QFileSystemModel tree of directories, with a drive list and a box for
 * the name of a new subfolder. The label above shows the listed folder joined with that name,
 * which is what OK accepts. OK offers to create the folder when it does not exist. With Init's
 * Preview set, a FolderPreviewWorker loads the listed folder's thumbnails, and ThumbnailView
 * paints them beside the tree. Init must be called before showing: the tree can list a folder
 * before then, but thumbnails start only once initialised_ is set. done stops the worker and
 * writes the geometry, the folder pane width and the chosen folder back into the caller's init
 * record.
 */
#include "dialogs/folders/FolderSelectDialog.h"

#include <QComboBox>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QSplitter>
#include <QStorageInfo>
#include <QTreeView>
#include <QVBoxLayout>

#include "dialogs/NamedButton.h"
#include "dialogs/folders/FolderPreviewWorker.h"
#include "gui/services/ModalRunner.h"
#include "gui/services/WindowHandle.h"
#include "model/system/desktop/Help.h"
#include "model/system/files/Folders.h"
#include "model/system/files/UserFolders.h"

namespace glx {
namespace {

const QString kCaption = QStringLiteral("Select Folder");
constexpr int kDesignWidth = 406;
constexpr int kDesignHeight = 336;

// An empty path is refused without touching the file system.
bool IsFolder(const QString& path) { return !path.isEmpty() && QFileInfo(path).isDir(); }

// The mount root holding the folder; it keys drive_folders_ and the drive list's item data.
QString VolumeOf(const QString& folder) { return QStorageInfo(folder).rootPath(); }

// Volumes a user keeps folders on: the system's own pseudo file systems are
// left out.
bool IsUserVolume(const QStorageInfo& volume) {
  // Roots equal to or below /proc, /sys, /dev or /run are dropped, except those under /run/media/,
  // which pass without the ready check; "/runx" does not match because the prefix needs the slash.
  const QString root = volume.rootPath();
  for (const char* hidden : {"/proc", "/sys", "/dev", "/run"})
    if (root == QLatin1String(hidden) || root.startsWith(QLatin1String(hidden) + QLatin1Char('/')))
      return root.startsWith(QLatin1String("/run/media/"));
  return volume.isValid() && volume.isReady();
}

// The preview: thumbnails in cells of 120 x 130 pixels, standing on a common
// base line, with their file names below.
class ThumbnailView : public QWidget {
 public:
  ThumbnailView(const FolderPreviewWorker& worker, QScrollBar& scroll)
      : worker_(worker), scroll_(scroll) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(8);
    painter.setFont(font);
    const auto thumbnails = worker_.Thumbnails();
    // Adding 60 to the width lets a last column count when its cell is cut short by up to 60
    // pixels; there is always at least one column.
    const int columns = std::max(1, (width() + 60) / TdlgSelectFolderEx::kCellWidth);
    int y = 10 - scroll_.value();
    int rows = 0;
    // Off-screen rows still run the inner loop, so i keeps pace with the layout while nothing is
    // drawn.
    for (size_t i = 0; i < thumbnails.size(); y += TdlgSelectFolderEx::kCellHeight, ++rows) {
      const bool visible = y + TdlgSelectFolderEx::kCellHeight > 0 && y < height();
      for (int column = 0, x = 10; column < columns && i < thumbnails.size();
           ++column, ++i, x += TdlgSelectFolderEx::kCellWidth) {
        if (!visible) continue;
        const QImage& image = thumbnails[i].image;
        painter.drawImage(x, y + 100 - image.height(), image);
        painter.drawText(QRect(x, y + 100, 100, 20), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                         thumbnails[i].name);
      }
    }
    // With 10 rows and a view 3 cells high, the range is 7 cells plus one more so the last row can
    // scroll fully into view; a list that fits gives 0.
    int maximum = rows * TdlgSelectFolderEx::kCellHeight - height();
    maximum = maximum < 0 ? 0 : maximum + TdlgSelectFolderEx::kCellHeight;
    if (scroll_.maximum() != maximum) scroll_.setMaximum(maximum);
  }

 private:
  const FolderPreviewWorker& worker_;
  QScrollBar& scroll_;
};

QLabel* BuddyLabel(const char* name, const char* text, QWidget* buddy) {
  auto* label = new QLabel(QString::fromLatin1(text));
  label->setObjectName(QString::fromLatin1(name));
  label->setBuddy(buddy);
  return label;
}

}  // namespace

TdlgSelectFolderEx::TdlgSelectFolderEx(QWidget* parent)
    : GDialog(parent, PlacementSpec{}, 0),
      lblSelectedFolder_(new QLabel),
      cboDrives_(new QComboBox),
      lbxFolders_(new QTreeView),
      folders_(new QFileSystemModel(this)),
      ebxNewFolder_(new QLineEdit),
      splitter_(new QSplitter(Qt::Horizontal)),
      pnlFolders_(new QWidget),
      sbThumbnails_(new QScrollBar(Qt::Vertical)),
      worker_(new FolderPreviewWorker(this)) {
  setWindowTitle(kCaption);
  setSizeGripEnabled(true);
  lblSelectedFolder_->setObjectName(QStringLiteral("lblSelectedFolder"));
  lblSelectedFolder_->setFixedHeight(42);
  lblSelectedFolder_->setWordWrap(true);
  lblSelectedFolder_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  cboDrives_->setObjectName(QStringLiteral("cboDrives"));
  lbxFolders_->setObjectName(QStringLiteral("lbxFolders"));
  ebxNewFolder_->setObjectName(QStringLiteral("ebxNewFolder"));
  splitter_->setObjectName(QStringLiteral("Splitter"));
  pnlFolders_->setObjectName(QStringLiteral("pnlFolders"));
  sbThumbnails_->setObjectName(QStringLiteral("sbThumbnails"));
  sbThumbnails_->setPageStep(110);
  sbThumbnails_->setSingleStep(4);
  sbThumbnails_->setFocusPolicy(Qt::NoFocus);
  sbThumbnails_->setMaximum(0);
  // Created after the scroll bar and the worker, because the view holds references to both.
  pbThumbnails_ = new ThumbnailView(*worker_, *sbThumbnails_);
  pbThumbnails_->setObjectName(QStringLiteral("pbThumbnails"));

  // Directories only, with drives, listed from the root "/".
  folders_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
  folders_->setReadOnly(true);
  folders_->setRootPath(QStringLiteral("/"));
  lbxFolders_->setModel(folders_);
  // Only the name column stays visible.
  for (int column = 1; column < folders_->columnCount(); ++column) lbxFolders_->hideColumn(column);
  lbxFolders_->header()->hide();
  lbxFolders_->setSortingEnabled(true);
  lbxFolders_->sortByColumn(0, Qt::AscendingOrder);
  FillDrives();

  auto* folderPane = new QVBoxLayout(pnlFolders_);
  folderPane->setContentsMargins(0, 0, 0, 0);
  folderPane->addWidget(BuddyLabel("lblDrives", "&Drives:", cboDrives_));
  folderPane->addWidget(cboDrives_);
  folderPane->addWidget(BuddyLabel("lblFolders", "&Folders:", lbxFolders_));
  folderPane->addWidget(lbxFolders_, 1);
  folderPane->addWidget(BuddyLabel("lblNewFolder", "&New folder:", ebxNewFolder_));
  folderPane->addWidget(ebxNewFolder_);
  pnlFolders_->setMinimumWidth(kFolderPaneMinWidth);

  auto* previewPane = new QWidget;
  auto* preview = new QHBoxLayout(previewPane);
  preview->setContentsMargins(0, 0, 0, 0);
  preview->setSpacing(0);
  preview->addWidget(pbThumbnails_, 1);
  preview->addWidget(sbThumbnails_);
  splitter_->addWidget(pnlFolders_);
  splitter_->addWidget(previewPane);
  splitter_->setStretchFactor(1, 1);
  splitter_->setChildrenCollapsible(false);

  auto* group = new QGroupBox;
  group->setObjectName(QStringLiteral("gbxSelectFolder"));
  auto* groupLayout = new QVBoxLayout(group);
  groupLayout->addWidget(splitter_);

  const ClosingButtons buttons = OkCancelHelpRow("btnOk");
  btnHelp_ = buttons.help;
  // Hidden until SetHelp finds the help file.
  btnHelp_->hide();

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(8, 4, 8, 8);
  layout->addWidget(lblSelectedFolder_);
  layout->addWidget(group, 1);
  layout->addLayout(buttons.row);
  setMinimumSize(244, 293);
  resize(kDesignWidth, kDesignHeight);

  connect(buttons.ok, &QPushButton::clicked, this, &TdlgSelectFolderEx::btnOkClick);
  // reject reaches done, so Cancel also stops the worker and saves the geometry.
  connect(buttons.cancel, &QPushButton::clicked, this, &TdlgSelectFolderEx::reject);
  connect(btnHelp_, &QPushButton::clicked, this, &TdlgSelectFolderEx::OnHelp);
  connect(cboDrives_, &QComboBox::activated, this, &TdlgSelectFolderEx::cboDrivesActivated);
  connect(lbxFolders_->selectionModel(), &QItemSelectionModel::currentChanged, this,
          &TdlgSelectFolderEx::lbxFoldersChange);
  // The tree reads folders in the background; rows arriving above the
  // listed folder would push it out of view.
  connect(folders_, &QFileSystemModel::directoryLoaded, this, [this](const QString& path) {
    // Any loaded directory whose path starts the listed one brings the current row back to the
    // centre.
    if (listed_.startsWith(path)) RevealListedFolder();
  });
  connect(ebxNewFolder_, &QLineEdit::textChanged, this, &TdlgSelectFolderEx::UpdateSelectedFolder);
  connect(sbThumbnails_, &QScrollBar::valueChanged, pbThumbnails_, qOverload<>(&QWidget::update));
  connect(worker_, &FolderPreviewWorker::ThumbnailAdded, pbThumbnails_, qOverload<>(&QWidget::update));
  connect(worker_, &FolderPreviewWorker::FolderLoaded, this, &TdlgSelectFolderEx::UpdateScrollRange);
  connect(worker_, &FolderPreviewWorker::LoadFailed, this, &TdlgSelectFolderEx::ShowLoadFailure);
}

// Covers a dialog that ends without done; Stop joins only a thread that is still running.
TdlgSelectFolderEx::~TdlgSelectFolderEx() { worker_->Stop(); }

void TdlgSelectFolderEx::Init(TDlgSelectFolderExInit& init) {
  // The record must outlive the dialog, because btnOkClick and done write into it.
  init_ = &init;
  if (!init.Icon.isNull()) setWindowIcon(init.Icon);
  // ShowThumbnails returns early during SetFolder, because initialised_ is still false;
  // FillControls starts the preview later.
  SetFolder(init.Folder);
  SetHelp(init.HelpFile, init.HelpTopic, init.HelpWindow);
  preview_ = init.Preview;
  const TWinPos& pos = init.WinPos;
  // A saved size is used only when both sides are positive.
  const bool kept = pos.Width > 0 && pos.Height > 0;
  if (preview_) {
    // The folder pane gets its saved width, but never less than the minimum; the splitter shares
    // out the rest.
    splitter_->setSizes({std::max(pos.Further[0], kFolderPaneMinWidth), kDesignWidth});
  } else {
    splitter_->widget(1)->hide();
    splitter_->handle(1)->hide();
  }
  if (kept) {
    // Pulled back when it would open beyond the right or bottom edge.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // Only the right and bottom are pulled in: a saved left of 3000 on a 1920-wide screen becomes
    // 1910.
    PlaceBeforeShowing(*this, QPoint(std::min(pos.Left, screen.width() - 10), std::min(pos.Top, screen.height() - 40)),
                       QSize(pos.Width, pos.Height));
  }
  if (!init.Caption.isEmpty()) setWindowTitle(init.Caption);
  initialised_ = true;
}

void TdlgSelectFolderEx::FillControls() {
  // The first preview load starts here, after Init, for a folder that still exists.
  if (IsFolder(listed_)) ShowThumbnails(listed_);
  ebxNewFolder_->setFocus();
}

void TdlgSelectFolderEx::resizeEvent(QResizeEvent* event) {
  GDialog::resizeEvent(event);
  // The elision depends on the label width, so the path is elided again.
  ShowSelectedFolder();
}

void TdlgSelectFolderEx::SetFolder(const QString& folder) {
  // An empty folder leaves the tree as it was; a missing one falls back to the documents folder,
  // then to the current directory.
  if (folder.isEmpty()) return;
  QString start = folder;
  if (!IsFolder(start)) start = QString::fromStdString(GetMyDocumentsFolder());
  if (!IsFolder(start)) start = QDir::currentPath();
  ListFolder(start);
}

void TdlgSelectFolderEx::SetHelp(const QString& file, const QString& topic, const QString& window) {
  // The help button stays hidden when the file is missing or InitHtmlHelp throws.
  if (!QFileInfo(file).isFile()) return;
  try {
    InitHtmlHelp(file.toStdString());
  } catch (const HtmlError&) {
    return;
  }
  btnHelp_->show();
  if (topic.isEmpty()) return;
  // The topic is written as file::/topic, with >window added when a window is named; without a
  // topic the button shows but does nothing.
  help_topic_ = file + QStringLiteral("::/") + topic;
  if (!window.isEmpty()) help_topic_ += QLatin1Char('>') + window;
}

void TdlgSelectFolderEx::OnHelp() {
  if (!help_topic_.isEmpty()) ShowHelpTopic(ToWindowHandle(this), help_topic_.toStdString());
}

void TdlgSelectFolderEx::ListFolder(const QString& folder) {
  const QModelIndex index = folders_->index(QDir::cleanPath(folder));
  // A path the model cannot index changes nothing.
  if (!index.isValid()) return;
  lbxFolders_->setCurrentIndex(index);
  lbxFolders_->expand(index);
  RevealListedFolder();
  // Called directly because setCurrentIndex emits currentChanged only when the row changes.
  lbxFoldersChange();
}

void TdlgSelectFolderEx::RevealListedFolder() {
  const QModelIndex index = lbxFolders_->currentIndex();
  // Each ancestor is expanded before scrolling, so the row exists in the view to be centred.
  for (QModelIndex parent = index.parent(); parent.isValid(); parent = parent.parent()) lbxFolders_->expand(parent);
  lbxFolders_->scrollTo(index, QAbstractItemView::PositionAtCenter);
}

void TdlgSelectFolderEx::FillDrives() {
  for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
    if (!IsUserVolume(volume)) continue;
    QString text = volume.rootPath();
    // The display name is added in brackets only when it differs from the root; item data keeps
    // the bare root for findData.
    if (!volume.displayName().isEmpty() && volume.displayName() != text)
      text += QStringLiteral("  [") + volume.displayName() + QLatin1Char(']');
    cboDrives_->addItem(text, volume.rootPath());
  }
}

void TdlgSelectFolderEx::SelectDriveOf(const QString& folder) {
  const QString volume = VolumeOf(folder);
  int index = cboDrives_->findData(volume);
  // A volume left out of the list, such as a filtered one, is added when a folder on it is listed.
  if (index < 0) {
    cboDrives_->addItem(volume, volume);
    index = cboDrives_->count() - 1;
  }
  cboDrives_->setCurrentIndex(index);
  // The last accepted index, restored when a later drive turns out not ready.
  accepted_drive_ = index;
}

void TdlgSelectFolderEx::cboDrivesActivated(int index) {
  const QString volume = cboDrives_->itemData(index).toString();
  if (!IsFolder(volume) || !QStorageInfo(volume).isReady()) {
    cboDrives_->setCurrentIndex(accepted_drive_);  // not ready: stay where we are
    return;
  }
  // Remembers the folder left on the old volume, so coming back resumes there; a remembered folder
  // that is gone falls back to the volume root.
  if (!listed_.isEmpty()) drive_folders_[VolumeOf(listed_)] = listed_;
  const auto remembered = drive_folders_.find(volume);
  ListFolder(remembered != drive_folders_.end() && IsFolder(remembered->second) ? remembered->second : volume);
}

void TdlgSelectFolderEx::lbxFoldersChange() {
  const QModelIndex current = lbxFolders_->currentIndex();
  if (!current.isValid()) return;
  listed_ = folders_->filePath(current);
  SelectDriveOf(listed_);
  // Clearing the text also fires textChanged, and the explicit call below covers text that was
  // already empty.
  ebxNewFolder_->clear();
  UpdateSelectedFolder();
  ShowThumbnails(listed_);
}

QString TdlgSelectFolderEx::ProposedFolder(const QString& listed, const QString& name) {
  // ("/home/u", "pics") gives "/home/u/pics"; ("/", "pics") gives "/pics"; an empty name gives the
  // listed folder alone.
  if (listed.isEmpty() || name.isEmpty()) return listed;
  const bool separated = listed.endsWith(QLatin1Char('/')) || name.startsWith(QLatin1Char('/'));
  return listed + (separated ? QString() : QStringLiteral("/")) + name;
}

void TdlgSelectFolderEx::UpdateSelectedFolder() {
  candidate_ = ProposedFolder(listed_, ebxNewFolder_->text());
  ShowSelectedFolder();
}

void TdlgSelectFolderEx::ShowSelectedFolder() {
  // The label keeps the whole path in view by leaving out its middle.
  const QFontMetrics metrics(lblSelectedFolder_->font());
  lblSelectedFolder_->setText(metrics.elidedText(candidate_, Qt::ElideMiddle, lblSelectedFolder_->width()));
  lblSelectedFolder_->setToolTip(candidate_);
}

void TdlgSelectFolderEx::ShowThumbnails(const QString& folder) {
  // Without a preview, or before Init has finished, nothing is loaded.
  if (!preview_ || !initialised_) return;
  worker_->ShowFolder(folder);
  pbThumbnails_->update();
}

void TdlgSelectFolderEx::UpdateScrollRange() {
  const int columns = std::max(1, pbThumbnails_->width() / 110);
  // Seven thumbnails at a width of 330 give 3 columns, 7 / 3 = 2 rows and a maximum of 220; the
  // synchronous repaint then resets the maximum from paintEvent's own cell sizes wherever the two
  // differ.
  sbThumbnails_->setMaximum(static_cast<int>(worker_->Thumbnails().size()) / columns * 110);
  pbThumbnails_->repaint();
}

void TdlgSelectFolderEx::ShowLoadFailure(const QString& text) {
  // Shows the worker's message modally over the dialog.
  QMessageBox box(QMessageBox::Question, kCaption, text, QMessageBox::Yes | QMessageBox::No, this);
  RunModal(box);
}

void TdlgSelectFolderEx::btnOkClick() {
  UpdateSelectedFolder();
  const QString candidate = candidate_;
  if (!IsFolder(candidate)) {
    QMessageBox box(QMessageBox::Question, kCaption,
                    candidate + QStringLiteral("\n\nThe selected folder does not exist. Create it?"),
                    QMessageBox::Yes | QMessageBox::No, this);
    // Answering No, or a failed creation, keeps the dialog open on the same candidate.
    if (RunModal(box) != QMessageBox::Yes || !CreateFolderTree(candidate.toStdString())) return;
  }
  selected_ = candidate;
  if (init_ != nullptr) init_->Folder = selected_;
  done(kResultOk);
}

void TdlgSelectFolderEx::done(int result) {
  // The loader stops at its next directory entry; join it before anything
  // it reports on goes.
  worker_->Stop();
  if (init_ != nullptr) {
    TWinPos& pos = init_->WinPos;
    pos.Left = x();
    pos.Top = y();
    pos.Width = width();
    pos.Height = height();
    // Position and size are written on every close; the pane width only with a preview, and the
    // folder only after OK.
    if (preview_) pos.Further[0] = pnlFolders_->width();
    if (!selected_.isEmpty()) init_->Folder = selected_;
  }
  GDialog::done(result);
}

bool ShowSelectFolderDialog(TDlgSelectFolderExInit& init) {
  TdlgSelectFolderEx dialog(init.Owner);
  dialog.Init(init);
  // True only for OK; the init record gets its position either way.
  return RunModal(dialog) == GDialog::kResultOk;
}

}  // namespace glx
