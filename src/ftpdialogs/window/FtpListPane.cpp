/*
 * Builds and runs one side of the FTP dialog, local or remote, from tables. kSides gives each
 * side's object names and starting sort bits; kTools gives each tool button's name, hint and icon
 * per side. The constructor builds the widgets, then binds the header, path, filter and refresh
 * signals. Selection changes and the date format go through the FtpPaneHost. Listings arrive as
 * FtpRow values, become FtpListItems with cached kind icons, and are placed in sort_ order.
 * Renames end in EndEdit, which leaves the work to a later event-loop turn.
 */
#include "ftpdialogs/window/FtpListPane.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "controls/ComboBox.h"
#include "controls/GroupBox.h"
#include "controls/ListView.h"
#include "ftp/listing/FilterMask.h"
#include "ftpdialogs/window/ListDateText.h"
#include "ftpdialogs/window/PathHistory.h"
#include "platform/Blanks.h"

namespace glx::ftp {

namespace {

// However narrow a view gets, its path and filter boxes show this much.
constexpr int kMinPathChars = 16;
constexpr int kMinFilterChars = 8;

struct SideNames {
  const char* group;
  const char* title;
  const char* path;
  const char* up;
  const char* upHint;
  const char* filter;
  const char* list;
  // Where the header clicks start from.
  int sortBits;
};

// Index 0 is the local side and index 1 the remote side, as NamesOf picks them.
const SideNames kSides[] = {
    {"gbxLocalView", "Local", "cboLocalPath", "btnLocalUp", "Local directory up", "cboLocalFilter", "lvLocal",
     0},
    {"gbxRemoteView", "Remote", "cboRemotePath", "btnRemoteUp", "Remote directory up", "cboRemoteFilter",
     "lvRemote", ListSortState::kInitialState},
};

struct ToolText {
  const char* name;
  const char* hint;
  QStyle::StandardPixmap icon;
};

struct ToolRow {
  PaneTool tool;
  ToolText local;
  ToolText remote;
};

// Row order is the buttons' top-to-bottom order. Browse has an empty remote entry, whose null name
// makes Build skip it for the remote side.
const ToolRow kTools[] = {
    {PaneTool::Browse, {"btnSelLocalFolder", "Browse for local folder", QStyle::SP_DirOpenIcon}, {}},
    {PaneTool::Transfer,
     {"btnXfrUp", "Upload selected files and folders", QStyle::SP_ArrowRight},
     {"btnXfrDown", "Download selected files and folders", QStyle::SP_ArrowLeft}},
    {PaneTool::NewFolder,
     {"btnLclMkDir", "Create new local folder", QStyle::SP_FileDialogNewFolder},
     {"btnRmtMkDir", "Create new remote folder", QStyle::SP_FileDialogNewFolder}},
    {PaneTool::Rename,
     {"btnLclRen", "Rename selected local file or folder", QStyle::SP_FileDialogDetailedView},
     {"btnRmtRen", "Rename selected remote file or folder", QStyle::SP_FileDialogDetailedView}},
    {PaneTool::Delete,
     {"btnLclDel", "Delete selected local files and folders", QStyle::SP_TrashIcon},
     {"btnRmtDel", "Delete selected remote files and folders", QStyle::SP_TrashIcon}},
    {PaneTool::Refresh,
     {"btnLclRef", "Refresh local folder view", QStyle::SP_BrowserReload},
     {"btnRmtRef", "Refresh remote folder view", QStyle::SP_BrowserReload}},
};

// Local maps to the first table entry; any other side maps to the second.
const SideNames& NamesOf(FtpListPane::Side side) { return kSides[side == FtpListPane::Side::Local ? 0 : 1]; }

YwComboBox* MakeCombo(QWidget* parent, const char* name, int minChars) {
  auto* combo = new YwComboBox(parent);
  combo->setObjectName(name);
  combo->WriteAddAtTop(true);
  combo->setMaxVisibleItems(kMaxPathItems);
  combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  combo->setMinimumContentsLength(minChars);
  return combo;
}

}  // namespace

// Adds a slash unless the folder already ends in one. "/pub" and "/pub/" both give "/pub/a.txt",
// and an empty folder gives "/a.txt".
std::string InFolder(std::string folder, std::string_view name) {
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder.append(name);
}

// sort_ starts from the side's table bits. Build must precede BindBoxes, which connects to the
// widgets Build makes and looks up the Refresh tool.
FtpListPane::FtpListPane(Side side, QWidget* parent, QObject* filter, const KindIcons& icons,
                         FtpPaneHost& host)
    : side_(side), icons_(icons), host_(host), sort_(NamesOf(side).sortBits) {
  Build(parent, filter);
  BindBoxes();
}

FtpListPane::~FtpListPane() = default;

void FtpListPane::Build(QWidget* parent, QObject* filter) {
  const SideNames& names = NamesOf(side_);
  group_ = new YwGroupBox(parent);
  group_->setObjectName(names.group);
  group_->setTitle(names.title);
  // filter receives events from the box, the list and the list's viewport.
  group_->installEventFilter(filter);
  auto* grid = new QGridLayout(group_);
  path_ = MakeCombo(group_, names.path, kMinPathChars);
  grid->addWidget(path_, 0, 0, 1, 3);
  up_ = new QToolButton(group_);
  up_->setObjectName(names.up);
  up_->setToolTip(names.upHint);
  up_->setIcon(group_->style()->standardIcon(QStyle::SP_FileDialogToParent));
  grid->addWidget(up_, 1, 0);
  grid->addWidget(new QLabel("Filter:", group_), 1, 1);
  filter_ = MakeCombo(group_, names.filter, kMinFilterChars);
  grid->addWidget(filter_, 1, 2);
  list_ = new YwListView(group_);
  list_->setObjectName(names.list);
  list_->setHeaderLabels({"Name", "Modified", "Size"});
  list_->headerItem()->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
  list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  list_->setSortingEnabled(false);
  list_->header()->setSectionsClickable(true);
  list_->setContextMenuPolicy(Qt::CustomContextMenu);
  list_->setColumnWidth(0, 140);
  list_->setColumnWidth(1, 140);
  list_->installEventFilter(filter);
  // Drags move between the lists only; a drop never moves the items of the
  // list itself.
  list_->setDragDropMode(QAbstractItemView::DragDrop);
  list_->setDefaultDropAction(Qt::CopyAction);
  list_->setDragEnabled(false);
  list_->viewport()->installEventFilter(filter);
  grid->addWidget(list_, 2, 0, 1, 3);
  grid->setColumnStretch(2, 1);
  grid->setRowStretch(2, 1);

  auto* buttons = new QVBoxLayout;
  grid->addLayout(buttons, 0, 3, 3, 1);
  for (const ToolRow& row : kTools) {
    const ToolText& text = side_ == Side::Local ? row.local : row.remote;
    if (text.name == nullptr) continue;
    auto* button = new QToolButton(group_);
    button->setObjectName(text.name);
    button->setToolTip(text.hint);
    button->setIcon(group_->style()->standardIcon(text.icon));
    buttons->addWidget(button);
    // Only tools named for this side are stored, so Tool(PaneTool::Browse) returns nullptr on the
    // remote pane.
    tools_[row.tool] = button;
  }
  buttons->addStretch();
}

// Adding (beyond the last of ten items), deleting or editing a path acts as
// choosing it; any change of the filter lists the folder again.
void FtpListPane::BindBoxes() {
  connect(list_, &QTreeWidget::itemSelectionChanged, this, [this] { host_.ListChanged(); });
  // A header click updates sort_, then reorders the existing items without rebuilding them.
  connect(list_->header(), &QHeaderView::sectionClicked, this, [this](int column) {
    sort_.ColumnClick(column);
    SortList(*list_, sort_);
  });
  connect(path_, &QComboBox::activated, this, [this] { PathChosen(); });
  connect(path_, &YwComboBox::addItem, this, [this] {
    while (path_->count() > kMaxPathItems) path_->removeItem(path_->count() - 1);
    PathChosen();
  });
  connect(path_, &YwComboBox::delItem, this, [this] { PathChosen(); });
  connect(path_, &YwComboBox::endEdit, this, [this] { PathChosen(); });
  connect(filter_, &QComboBox::activated, this, [this] { Refresh(); });
  connect(filter_, &YwComboBox::addItem, this, [this] { Refresh(); });
  connect(filter_, &YwComboBox::changeItem, this, [this] { Refresh(); });
  connect(filter_, &YwComboBox::delItem, this, [this] { Refresh(); });
  connect(Tool(PaneTool::Refresh), &QToolButton::clicked, this, [this] { Refresh(); });
}

// nullptr for a tool this side does not have.
QToolButton* FtpListPane::Tool(PaneTool tool) const {
  const auto found = tools_.find(tool);
  return found == tools_.end() ? nullptr : found->second;
}

std::vector<FtpListItem*> FtpListPane::Selected() const { return SelectedItems(*list_); }

// The masks are parsed once, when Filter is called. Later edits to the filter box do not change a
// function already returned.
NameFilter FtpListPane::Filter() const {
  return [masks = ParseFilterMasks(filter_->currentText().toStdString())](const std::string& name) {
    return MatchesAnyMask(name, masks);
  };
}

void FtpListPane::AddPath(std::string path, int position) {
  InsertPath(path_, std::move(path), position, side_ == Side::Local);
}

FtpListItem* FtpListPane::MakeItem(const std::string& name, const FtpItemData& data) const {
  // The shown date is the modified time plus time_shift_, in the host's list date format.
  const QString date = QString::fromStdString(FormatListDate(host_.ListDateFormat(), data.Modified + time_shift_));
  return new FtpListItem(name, data, date, icons_.Of(data.Kind));
}

void FtpListPane::Fill(const std::vector<FtpRow>& rows) {
  std::vector<FtpListItem*> items;
  items.reserve(rows.size());
  for (const FtpRow& row : rows) items.push_back(MakeItem(row.name, row.data));
  FillList(*list_, std::move(items), sort_);
}

// The empty name marks the new item. EndEdit deletes the item named "" if the edit gives no new
// name.
void FtpListPane::AddNewFolder() {
  auto* item = MakeItem({}, FtpItemData(FtpItemKind::Folder));
  item->setText(1, {});
  item->setText(2, {});
  list_->addTopLevelItem(item);
  list_->clearSelection();
  list_->setCurrentItem(item);
  list_->scrollToItem(item);
  list_->editItem(item, 0);
}

bool FtpListPane::EditSelected() {
  const std::vector<FtpListItem*> selected = Selected();
  // Returns false when nothing is selected. The local side also refuses a multiple selection; the
  // remote side edits the first selected item.
  if (selected.empty() || (side_ == Side::Local && selected.size() != 1)) return false;
  list_->scrollToItem(selected.front());
  list_->editItem(selected.front(), 0);
  return true;
}

void FtpListPane::EndEdit(LabelEdit& edit) {
  const std::string oldName = static_cast<FtpListItem*>(edit.item)->Name();
  const std::string newName(TrimBlanks(edit.text.toStdString()));
  // A name left as it was is no rename: compared as shown too, so a name
  // that is not UTF-8, or that has blanks at its ends, is not renamed by an
  // edit that changed nothing.
  const bool unchanged = !oldName.empty() && (newName == oldName || edit.text == ShowName(oldName));
  if (edit.cancelled || newName.empty() || unchanged) {
    edit.text = ShowName(oldName);
    // Runs on the next event-loop turn. The item is found again by its empty name rather than by
    // pointer, since the list may have been refilled before then.
    if (oldName.empty()) QTimer::singleShot(0, this, [this] { delete FindItem(*list_, {}); });
    return;
  }
  edit.text = ShowName(newName);
  // Both names are captured by value and the rename runs on a later event-loop turn; the host then
  // rechecks the buttons.
  QTimer::singleShot(0, this, [this, oldName, newName] {
    Rename(oldName, newName);
    host_.ListChanged();
  });
}

// Transfer always needs a connection, even for an upload from the local pane. For example, a local
// pane that is free but not connected, with two items selected, turns Transfer and Rename off and
// Delete and the other tools on.
void FtpListPane::EnableTools(bool free, bool connected) {
  const size_t selected = Selected().size();
  const bool usable = free && (side_ == Side::Local || connected);
  for (const auto& [tool, button] : tools_) {
    switch (tool) {
      case PaneTool::Transfer: button->setEnabled(connected && free && selected > 0); break;
      case PaneTool::Rename: button->setEnabled(usable && selected == 1); break;
      case PaneTool::Delete: button->setEnabled(usable && selected > 0); break;
      default: button->setEnabled(usable);
    }
  }
}

QMenu* FtpListPane::AddMenu(const char* name, const std::vector<PaneMenuEntry>& entries) {
  // The menu is parented to the dialog window and pops up at the right-click point, mapped from
  // viewport coordinates.
  auto* menu = new QMenu(group_->window());
  menu->setObjectName(name);
  for (const PaneMenuEntry& entry : entries) {
    QAction* action = menu->addAction(entry.caption);
    action->setObjectName(entry.name);
    connect(action, &QAction::triggered, this, entry.run);
  }
  connect(list_, &QWidget::customContextMenuRequested, this,
          [this, menu](const QPoint& at) { menu->popup(list_->viewport()->mapToGlobal(at)); });
  return menu;
}

std::array<int32_t, 3> FtpListPane::ColumnWidths() const {
  std::array<int32_t, 3> widths{};
  for (int i = 0; i < 3; ++i) widths[i] = list_->columnWidth(i);
  return widths;
}

void FtpListPane::RestoreColumnWidths(const std::array<int32_t, 3>& widths) {
  // A width of 0 or below keeps that column's current width.
  for (int i = 0; i < 3; ++i)
    if (widths[i] > 0) list_->setColumnWidth(i, widths[i]);
}

}  // namespace glx::ftp
