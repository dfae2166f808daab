// The FTP dialog's controls and menus, as the form lays them out; the
// dialog binds their signals (FtpDialog.cpp).

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "controls/ComboBox.h"
#include "controls/GroupBox.h"
#include "controls/ListView.h"
#include "ftpdialogs/window/FtpDialog.h"
#include "ftpdialogs/window/PathHistory.h"

namespace glx::ftp {

namespace {

// Lower bounds for the dialog's minimum size; FitMinimumSize grows the layout's own minimum to at
// least these.
constexpr int kMinWidth = 475;
constexpr int kMinHeight = 350;
// However narrow a view gets, its path and filter boxes show this much.
constexpr int kMinPathChars = 16;
// Passed as the minimum contents length of the filter combo, so the box never shrinks below about
// eight characters.
constexpr int kMinFilterChars = 8;
// The log panel never shrinks below this height, however far the splitter handle is dragged.
constexpr int kLogPanelMinHeight = 50;

}  // namespace

// Must run before FitMinimumSize and BuildListMenus, which read the controls made here. The group
// box takes every spare pixel of height above the status bar. Inside it a top row holds the
// profile box, buttons and mode radios, and a splitter holds the two views side by side above the
// log panel.
void TfrmFtp::BuildControls() {
  setSizeGripEnabled(true);
  auto* root = new QVBoxLayout(this);
  // No bottom margin, so the status bar sits flush with the dialog's bottom edge.
  root->setContentsMargins(6, 6, 6, 0);
  auto* gbxFtp = new QGroupBox("File Transfer", this);
  gbxFtp->setObjectName("gbxFtp");
  // Stretch 1 hands all extra height to the group box; the status bar keeps its hinted height.
  root->addWidget(gbxFtp, 1);
  FtpStatusBar = new QStatusBar(this);
  FtpStatusBar->setObjectName("FtpStatusBar");
  // The dialog's own size grip is on (41), so the bar's grip is turned off to avoid showing two.
  FtpStatusBar->setSizeGripEnabled(false);
  root->addWidget(FtpStatusBar);

  auto* frame = new QVBoxLayout(gbxFtp);
  auto* top = new QHBoxLayout;
  frame->addLayout(top);
  ebxProfile = new QLineEdit(gbxFtp);
  ebxProfile->setObjectName("ebxProfile");
  // Read-only: the profile is never typed here; the button beside it sets it.
  ebxProfile->setReadOnly(true);
  ebxProfile->setToolTip("Remote host profile");
  ebxProfile->setMinimumWidth(90);
  top->addWidget(ebxProfile, 1);
  // Each button made here is appended to the top row, so the call order below is the row's
  // left-to-right order. autoDefault is off so a focused button does not become the dialog's
  // default and catch Enter.
  auto makeButton = [&](const char* name, const char* caption, const char* hint) {
    auto* button = new QPushButton(caption, gbxFtp);
    button->setObjectName(name);
    button->setToolTip(hint);
    button->setAutoDefault(false);
    top->addWidget(button);
    return button;
  };
  btnProfile = makeButton("btnProfile", "...", "Remote host profiles dialog");
  btnProfile->setStatusTip("Create, edit or select a remote host profile");
  // Caps the width at four dots' text width plus 16 pixels; if a dot is 3 pixels wide, the limit
  // is 12 + 16 = 28.
  btnProfile->setMaximumWidth(btnProfile->fontMetrics().horizontalAdvance("....") + 16);
  btnConnect = makeButton("btnConnect", "Connect", "Connect to remote host");
  // Radios are appended to the top row after Connect. Sharing gbxFtp as parent makes the three
  // mutually exclusive.
  auto makeRadio = [&](const char* name, const char* caption, const char* hint) {
    auto* radio = new QRadioButton(caption, gbxFtp);
    radio->setObjectName(name);
    radio->setToolTip(hint);
    top->addWidget(radio);
    return radio;
  };
  rdoAuto = makeRadio("rdoAuto", "Auto", "Auto detect file type");
  rdoBinary = makeRadio("rdoBinary", "Binary", "Binary files");
  rdoAscii = makeRadio("rdoAscii", "ASCII", "ASCII text files");
  // Auto is the starting transfer mode.
  rdoAuto->setChecked(true);
  pumAsciiList = new QMenu(this);
  pumAsciiList->setObjectName("pumAsciiList");
  pumAsciiList->addAction("Edit ASCII type list")->setObjectName("pumEditAsciiList");
  // With CustomContextMenu, a right-click on a radio emits customContextMenuRequested instead of
  // showing Qt's default menu.
  for (QRadioButton* radio : {rdoAuto, rdoBinary, rdoAscii}) radio->setContextMenuPolicy(Qt::CustomContextMenu);
  // The stretch pushes Help and Close to the row's right end.
  top->addStretch();
  btnHelp = makeButton("btnHelp", "Help", "Get help for this dialog");
  btnClose = makeButton("btnClose", "Close", "Close FTP client");

  // Qt::Vertical stacks this splitter's children top to bottom. The handle is 14 pixels wide, and
  // since no child may collapse, neither the views nor the log can be dragged out of sight.
  spltHorizontal = new AnimatedSplitter(Qt::Vertical, gbxFtp);
  spltHorizontal->setObjectName("spltHorizontal");
  spltHorizontal->setHandleWidth(14);
  spltHorizontal->setChildrenCollapsible(false);
  // The lambda captures this, so each call reads the current animation_ and operation_ rather than
  // their values at build time.
  spltHorizontal->SetFrameSource(
      [this] { return std::pair{animation_, static_cast<int>(operation_)}; });
  frame->addWidget(spltHorizontal, 1);
  // Lays the two views out left to right. Its 120-pixel minimum height keeps the lists usable when
  // the log is dragged upward.
  spltVertical = new QSplitter(Qt::Horizontal, spltHorizontal);
  spltVertical->setObjectName("spltVertical");
  spltVertical->setChildrenCollapsible(false);
  spltVertical->setMinimumHeight(120);
  // BuildView parents its box to spltVertical, so spltVertical must be assigned first. Local is
  // built first and sits on the left.
  spltVertical->addWidget(BuildView(true));
  spltVertical->addWidget(BuildView(false));
  // Holds the message label above the read-only log, with no margins.
  auto* logPanel = new QWidget(spltHorizontal);
  logPanel->setMinimumHeight(kLogPanelMinHeight);
  auto* logLayout = new QVBoxLayout(logPanel);
  logLayout->setContentsMargins(0, 0, 0, 0);
  pnlMsg = new QLabel(logPanel);
  pnlMsg->setObjectName("pnlMsg");
  pnlMsg->setFont(QFont("Courier New"));
  pnlMsg->setFrameShape(QFrame::Panel);
  pnlMsg->setFrameShadow(QFrame::Sunken);
  logLayout->addWidget(pnlMsg);
  mmoFtp = new QPlainTextEdit(logPanel);
  mmoFtp->setObjectName("mmoFtp");
  mmoFtp->setReadOnly(true);
  mmoFtp->setContextMenuPolicy(Qt::CustomContextMenu);
  logLayout->addWidget(mmoFtp);
  // addWidget on a widget that is already in the splitter moves it to the end, so this order fixes
  // the views on top and the log below.
  spltHorizontal->addWidget(spltVertical);
  spltHorizontal->addWidget(logPanel);

  PopupDisplay = new QMenu(this);
  PopupDisplay->setObjectName("PopupDisplay");
  // IdleTimer ticks every second and ProgressTimer every 200 ms. Neither is started here; both
  // repeat once started.
  IdleTimer = new QTimer(this);
  IdleTimer->setObjectName("IdleTimer");
  IdleTimer->setInterval(1000);
  ProgressTimer = new QTimer(this);
  ProgressTimer->setObjectName("ProgressTimer");
  ProgressTimer->setInterval(200);
}

// spltVertical must exist, since it parents the box. Builds one view on a grid: the path combo
// across the top, then the up button, the filter label and the filter combo, then the list in the
// stretching row, with tool buttons in a column at the right. The widgets are stored in the local
// or remote members and the box is returned.
QWidget* TfrmFtp::BuildView(bool local) {
  auto* box = new YwGroupBox(spltVertical);
  box->setObjectName(local ? "gbxLocalView" : "gbxRemoteView");
  box->setTitle(local ? "Local" : "Remote");
  // The dialog filters events on the box, the list and the list's viewport. The viewport is where
  // a scroll area receives mouse and drop events.
  box->installEventFilter(this);
  (local ? gbxLocalView : gbxRemoteView) = box;
  auto* grid = new QGridLayout(box);
  // Both combos get these settings. With AdjustToMinimumContentsLengthWithIcon, the box may shrink
  // to minChars characters instead of staying as wide as its longest entry.
  auto makeCombo = [&](const char* name, int maxItems, int minChars) {
    auto* combo = new YwComboBox(box);
    combo->setObjectName(name);
    combo->WriteAddAtTop(true);
    combo->setMaxVisibleItems(maxItems);
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo->setMinimumContentsLength(minChars);
    return combo;
  };
  YwComboBox* path = makeCombo(local ? "cboLocalPath" : "cboRemotePath", kMaxPathItems, kMinPathChars);
  // Row 0, spanning the up button, the label and the filter columns.
  grid->addWidget(path, 0, 0, 1, 3);
  auto* up = new QToolButton(box);
  up->setObjectName(local ? "btnLocalUp" : "btnRemoteUp");
  up->setToolTip(local ? "Local directory up" : "Remote directory up");
  up->setIcon(style()->standardIcon(QStyle::SP_FileDialogToParent));
  grid->addWidget(up, 1, 0);
  grid->addWidget(new QLabel("Filter:", box), 1, 1);
  YwComboBox* filter = makeCombo(local ? "cboLocalFilter" : "cboRemoteFilter", kMaxPathItems, kMinFilterChars);
  grid->addWidget(filter, 1, 2);
  auto* list = new YwListView(box);
  list->setObjectName(local ? "lvLocal" : "lvRemote");
  // The size header is right-aligned to match the size cells, which FtpListItem::data also aligns
  // right.
  list->setHeaderLabels({"Name", "Modified", "Size"});
  list->headerItem()->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
  list->setSelectionMode(QAbstractItemView::ExtendedSelection);
  // Qt's own sorting is off. The header is made clickable on its own line so its clicks still emit
  // sectionClicked for sorting done elsewhere.
  list->setSortingEnabled(false);
  list->header()->setSectionsClickable(true);
  list->setContextMenuPolicy(Qt::CustomContextMenu);
  // Only the name and date widths are set; the size column is last and takes what remains.
  list->setColumnWidth(0, 140);
  list->setColumnWidth(1, 140);
  list->installEventFilter(this);
  // Drags move between the lists only; a drop never moves the items of the
  // list itself.
  list->setDragDropMode(QAbstractItemView::DragDrop);
  list->setDefaultDropAction(Qt::CopyAction);
  // setDragDropMode(DragDrop) turned dragging on, and this line turns it back off while drops stay
  // accepted. Swapping the two lines would leave built-in drags enabled.
  list->setDragEnabled(false);
  list->viewport()->installEventFilter(this);
  grid->addWidget(list, 2, 0, 1, 3);
  // The filter column and the list row take all spare space, so the up button and the label keep
  // their hinted sizes.
  grid->setColumnStretch(2, 1);
  grid->setRowStretch(2, 1);

  auto* buttons = new QVBoxLayout;
  // The tool column sits in column 3 and spans rows 0 to 2, alongside both combos and the list.
  grid->addLayout(buttons, 0, 3, 3, 1);
  // Tool buttons stack top to bottom in call order.
  auto makeTool = [&](const char* name, const char* hint, QStyle::StandardPixmap icon) {
    auto* button = new QToolButton(box);
    button->setObjectName(name);
    button->setToolTip(hint);
    button->setIcon(style()->standardIcon(icon));
    buttons->addWidget(button);
    return button;
  };
  // The local side gets six tools, including folder browsing; the remote side has no browse
  // button.
  if (local) {
    cboLocalPath = path;
    cboLocalFilter = filter;
    btnLocalUp = up;
    lvLocal = list;
    btnSelLocalFolder = makeTool("btnSelLocalFolder", "Browse for local folder", QStyle::SP_DirOpenIcon);
    btnXfrUp = makeTool("btnXfrUp", "Upload selected files and folders", QStyle::SP_ArrowRight);
    btnLclMkDir = makeTool("btnLclMkDir", "Create new local folder", QStyle::SP_FileDialogNewFolder);
    btnLclRen = makeTool("btnLclRen", "Rename selected local file or folder", QStyle::SP_FileDialogDetailedView);
    btnLclDel = makeTool("btnLclDel", "Delete selected local files and folders", QStyle::SP_TrashIcon);
    btnLclRef = makeTool("btnLclRef", "Refresh local folder view", QStyle::SP_BrowserReload);
  } else {
    cboRemotePath = path;
    cboRemoteFilter = filter;
    btnRemoteUp = up;
    lvRemote = list;
    btnXfrDown = makeTool("btnXfrDown", "Download selected files and folders", QStyle::SP_ArrowLeft);
    btnRmtMkDir = makeTool("btnRmtMkDir", "Create new remote folder", QStyle::SP_FileDialogNewFolder);
    btnRmtRen = makeTool("btnRmtRen", "Rename selected remote file or folder", QStyle::SP_FileDialogDetailedView);
    btnRmtDel = makeTool("btnRmtDel", "Delete selected remote files and folders", QStyle::SP_TrashIcon);
    btnRmtRef = makeTool("btnRmtRef", "Refresh remote folder view", QStyle::SP_BrowserReload);
  }
  // The stretch keeps the tools packed at the top of the column.
  buttons->addStretch();
  return box;
}

// lvLocal and lvRemote must already exist. Each menu pops up where the list was right-clicked and
// is tailored by its popup handler just before it shows. The Options action is shared by both
// menus.
void TfrmFtp::BuildListMenus() {
  struct Entry {
    const char* name;
    const char* caption;
    std::function<void()> run;
  };
  // customContextMenuRequested reports a scroll area's position in viewport coordinates, so the
  // point is mapped from the viewport. Using this as the context object drops every connection
  // when the dialog goes.
  auto build = [this](YwListView* list, const char* name, const std::vector<Entry>& entries) {
    auto* menu = new QMenu(this);
    menu->setObjectName(name);
    for (const Entry& entry : entries) {
      QAction* action = menu->addAction(entry.caption);
      action->setObjectName(entry.name);
      connect(action, &QAction::triggered, this, entry.run);
    }
    connect(list, &QWidget::customContextMenuRequested, this, [list, menu](const QPoint& at) {
      menu->popup(list->viewport()->mapToGlobal(at));
    });
    return menu;
  };
  QMenu* local = build(lvLocal, "popupLvLocal",
                       {{"pulNewFolder", "New Folder", [this] { NewFolder(lvLocal); }},
                        {"pulRename", "Rename", [this] { StartRename(lvLocal); }},
                        {"pulDelete", "Delete", [this] { actDeleteLocalExecute(); }},
                        {"pulRefresh", "Refresh", [this] { ListLocalFolder(local_folder_); }}});
  QMenu* remote = build(lvRemote, "popupLvRemote",
                        {{"purNewFolder", "New Folder", [this] { NewFolder(lvRemote); }},
                         {"purRename", "Rename", [this] { StartRename(lvRemote); }},
                         {"purCut", "Cut", [this] { purCutClick(); }},
                         {"purPaste", "Paste", [this] { purPasteClick(); }},
                         {"purDelete", "Delete", [this] { actDeleteRemoteExecute(); }},
                         {"purChmod", "chmod (UNIX)", [this] { purChmodClick(); }},
                         {"purRefresh", "Refresh", [this] {
                            // Disconnected, Refresh does nothing, even if the menu item is
                            // enabled.
                            if (IsConnected()) ListRemoteFolder();
                          }}});
  // One action parented to the dialog appears in both menus. A click in either menu runs the same
  // handler.
  actOptionsDialog = new QAction("Options", this);
  actOptionsDialog->setObjectName("actOptionsDialog");
  connect(actOptionsDialog, &QAction::triggered, this, [this] { actOptionsDialogExecute(); });
  // addAction parents each entry to its menu, so findChild finds Refresh by name. Options is
  // inserted just before it, as the second-to-last item.
  local->insertAction(local->findChild<QAction*>("pulRefresh"), actOptionsDialog);
  remote->insertAction(remote->findChild<QAction*>("purRefresh"), actOptionsDialog);
  // aboutToShow runs just before each display, so enabling reflects the selection at that moment.
  connect(local, &QMenu::aboutToShow, this, [this, local] { popupLvLocalPopup(local); });
  connect(remote, &QMenu::aboutToShow, this, [this, remote] { popupLvRemotePopup(remote); });
}

// Rename needs exactly one selected item and Delete at least one; the other local entries stay
// enabled. For example, two selected items leave Rename off and Delete on.
void TfrmFtp::popupLvLocalPopup(QMenu* menu) {
  const size_t selected = SelectedItems(*lvLocal).size();
  menu->findChild<QAction*>("pulRename")->setEnabled(selected == 1);
  menu->findChild<QAction*>("pulDelete")->setEnabled(selected >= 1);
}

// Every remote entry needs a connection. Paste depends only on there being cut names, never on the
// selection. Options is left untouched.
void TfrmFtp::popupLvRemotePopup(QMenu* menu) {
  const bool connected = IsConnected();
  const size_t selected = SelectedItems(*lvRemote).size();
  auto set = [menu](const char* name, bool on) { menu->findChild<QAction*>(name)->setEnabled(on); };
  set("purNewFolder", connected);
  set("purRefresh", connected);
  set("purRename", connected && selected == 1);
  set("purDelete", connected && selected >= 1);
  set("purCut", connected && selected >= 1);
  set("purChmod", connected && selected >= 1);
  set("purPaste", connected && !cut_names_.empty());
}

// Must run after BuildControls. For example, a layout minimum of 420×380 becomes 475×380.
void TfrmFtp::FitMinimumSize() {
  // The button shows "Disconnect" while connected: it is as wide as that
  // from the start, so the row need not grow when the session opens.
  const QString caption = btnConnect->text();
  // The width hint is taken with the longer caption, then the original caption is put back.
  btnConnect->setText("Disconnect");
  btnConnect->setMinimumWidth(btnConnect->sizeHint().width());
  btnConnect->setText(caption);
  setMinimumSize(layout()->minimumSize().expandedTo(QSize(kMinWidth, kMinHeight)));
}

}  // namespace glx::ftp
