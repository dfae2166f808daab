// The FTP dialog's two lists: filling, sorting and navigating them, new
// folders and renames in place, and the commands on the selected items
// (transfers, deletes, moves by cut and paste or by dragging).

#include <QApplication>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <string_view>

#include "controls/ComboBox.h"
#include "controls/GroupBox.h"
#include "controls/ListView.h"
#include "ftp/listing/FilterMask.h"
#include "ftp/local/FtpPaths.h"
#include "ftp/local/LocalFiles.h"
#include "ftp/local/Volumes.h"
#include "ftpdialogs/window/FtpDialog.h"
#include "ftpdialogs/window/ListDateText.h"
#include "ftpdialogs/window/PathHistory.h"
#include "platform/AsciiCase.h"
#include "platform/Blanks.h"
#include "platform/MessageHost.h"

namespace glx::ftp {

namespace {

// fromStdString and toStdString both convert through UTF-8.
QString Q(const std::string& text) { return QString::fromStdString(text); }
std::string S(const QString& text) { return text.toStdString(); }

// The path of name in folder, local or remote: an empty folder stands for
// the root.
std::string InFolder(std::string folder, std::string_view name) {
  // "/pub" with "a" and "/pub/" with "a" both give "/pub/a"; an empty folder with "a" gives "/a".
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder.append(name);
}

}  // namespace

// ---------------------------------------------------------------------------
// The lists

FtpListItem* TfrmFtp::MakeItem(bool remote, const std::string& name, const FtpItemData& data) const {
  // Only remote dates are shifted by time_offset_ before formatting; local dates are shown as they
  // are read.
  const double shift = remote ? time_offset_ : 0;
  return new FtpListItem(name, data, Q(FormatListDate(date_time_format_, data.Modified + shift)),
                         icons_.Of(data.Kind));
}

void TfrmFtp::lvColumnClick(QTreeWidget* list, int column) {
  // Each list keeps its own sort state: the click updates that state, then the list is reordered
  // by it.
  ListSortState& sort = list == lvLocal ? local_sort_ : remote_sort_;
  sort.ColumnClick(column);
  SortList(*list, sort);
}

void TfrmFtp::ListLocalFolder(std::string folder) {
  // An empty folder leaves the list and local_folder_ as they were.
  if (folder.empty()) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  lvLocal->clear();
  NormalizePath(folder);
  // A folder is being shown, so Up is possible. ListDrives, the level above every folder, turns it
  // off.
  btnLocalUp->setEnabled(true);
  const std::vector<std::string> masks = ParseFilterMasks(S(cboLocalFilter->currentText()));
  // Each invalid mask is reported, but the listing still goes on with the filter made from the
  // same text.
  for (const std::string& mask : masks)
    if (!IsValidFilterMask(mask)) Box(InvalidFilterMaskText(mask), MsgBox::kIconStop);
  std::vector<FtpListItem*> items;
  for (const LocalEntry& entry : LocalFiles::List(folder, FilterOf(cboLocalFilter)))
    items.push_back(MakeItem(false, entry.name, FtpItemData(entry.folder, entry.size, {}, entry.modified)));
  FillList(*lvLocal, std::move(items), local_sort_);
  // Set only after listing, and in normalized form, which is what callers then add to the path
  // history.
  local_folder_ = folder;
  QApplication::restoreOverrideCursor();
  UpdateButtons();
}

void TfrmFtp::ListDrives() {
  lvLocal->clear();
  btnLocalUp->setEnabled(false);
  // Only drives whose kind is known are listed. Items are added directly, without FillList's
  // sorting.
  for (const std::string& root : ListLogicalDrives())
    if (std::optional<FtpItemKind> kind = GetDriveKind(root))
      lvLocal->addTopLevelItem(MakeItem(false, root, FtpItemData(*kind)));
  UpdateButtons();
}

void TfrmFtp::ListRemoteFolder() {
  if (session_->RemoteFolder().empty()) return;
  // Up stays off during the listing and is re-enabled only when there is a folder above, that is,
  // when the folder is not "/".
  btnRemoteUp->setEnabled(false);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  lvRemote->clear();
  std::optional<std::vector<FTPFile>> entries;
  RunBlocking([&] { entries = session_->ListCurrentFolder(); });
  if (entries) {
    btnRemoteUp->setEnabled(session_->RemoteFolder() != "/");
    const NameFilter filter = FilterOf(cboRemoteFilter);
    std::vector<FtpListItem*> items;
    for (const FTPFile& entry : *entries) {
      // Empty names and the "." and ".." entries never become items.
      if (entry.name.empty() || entry.name == "." || entry.name == "..") continue;
      if (!filter(entry.name)) continue;
      FtpItemData data(entry.directory, entry.size, entry.permissions, entry.date);
      // A link that is not a folder gets its own kind; its other data stays as listed.
      if (!entry.directory && entry.link) data.Kind = FtpItemKind::RemoteLink;
      items.push_back(MakeItem(true, entry.name, data));
    }
    FillList(*lvRemote, std::move(items), remote_sort_);
  } else if (session_->LastError() == FtpError::kNone) {
    Box("The file name mask is invalid.        ", MsgBox::kIconExclamation);
  }
  QApplication::restoreOverrideCursor();
  UpdateButtons();
}

void TfrmFtp::lvLocalDblClick() {
  QTreeWidgetItem* current = lvLocal->currentItem();
  if (current == nullptr) return;
  auto* item = static_cast<FtpListItem*>(current);
  // Folders open as a subfolder of the current one and drives open at their root; other kinds are
  // ignored. The history gets local_folder_ after listing, in its normalized form.
  if (item->Data().Kind == FtpItemKind::Folder) {
    ListLocalFolder(InFolder(local_folder_, item->Name()));
    AddPathToCombo(cboLocalPath, local_folder_, 0);
  } else if (item->Data().Kind == FtpItemKind::FixedDrive) {
    ListLocalFolder(item->Name());
    AddPathToCombo(cboLocalPath, local_folder_, 0);
  }
}

void TfrmFtp::actLocalUpDirExecute() {
  if (operation_ != FtpOperation::None) return;
  const size_t slash = local_folder_.find_last_of('/');
  // For "/home/u" the last slash is at 5, so "/home/" is listed. "/home" (slash at 0) or a path
  // with no slash goes up to the drive list.
  if (slash == std::string::npos || slash == 0) {
    ListDrives();
    return;
  }
  ListLocalFolder(local_folder_.substr(0, slash + 1));
  AddPathToCombo(cboLocalPath, local_folder_, 0);
}

void TfrmFtp::OpenRemoteItem(bool up) {
  if (operation_ != FtpOperation::None || !IsConnected()) return;
  bool changed = false;
  if (up) {
    // Only a successful change of folder relists the remote view.
    RunBlocking([&] { changed = session_->ChangeRemoteFolder("..", FolderChange::Parent, true); });
  } else {
    auto* item = static_cast<FtpListItem*>(lvRemote->currentItem());
    if (item == nullptr || item->Data().Kind != FtpItemKind::Folder) return;
    const std::string name = item->Name();
    RunBlocking([&] { changed = session_->ChangeRemoteFolder(name, FolderChange::Child, true); });
  }
  if (changed) ListRemoteFolder();
}

void TfrmFtp::LocalPathClick() {
  cboLocalPath->setToolTip(cboLocalPath->currentText());
  ListLocalFolder(S(cboLocalPath->currentText()));
}

void TfrmFtp::RemotePathClick() {
  if (!IsConnected()) return;
  const std::string path = S(cboRemotePath->currentText());
  cboRemotePath->setToolTip(Q(path));
  bool changed = false;
  RunBlocking([&] { changed = session_->ChangeRemoteFolder(path, FolderChange::Absolute, true); });
  // When the typed path fails, the code falls back to the root. The failed path is dropped from
  // the history unless it is "/" itself, and "/" goes to the top. If the root also fails, the list
  // stays as it was.
  if (!changed) {
    RunBlocking([&] { changed = session_->ChangeRemoteFolder("/", FolderChange::Absolute, true); });
    if (!changed) return;
    const int bad = cboRemotePath->findText(Q(path));
    if (bad >= 0 && path != "/") cboRemotePath->removeItem(bad);
    AddPathToCombo(cboRemotePath, "/", 0);
  }
  ListRemoteFolder();
}

void TfrmFtp::AddPathToCombo(YwComboBox* combo, std::string path, int position) {
  InsertPath(combo, std::move(path), position, combo == cboLocalPath);
}

void TfrmFtp::NewFolder(YwListView* list) {
  edit_mode_ = ListEditMode::NewFolder;
  // A nameless folder item marks a new folder: OnLvEndEdit reads the empty old name as "create"
  // rather than "rename". edit_mode_ keeps the buttons off while the editor is open.
  auto* item = MakeItem(list == lvRemote, {}, FtpItemData(FtpItemKind::Folder));
  item->setText(1, {});
  item->setText(2, {});
  list->addTopLevelItem(item);
  list->clearSelection();
  list->setCurrentItem(item);
  list->scrollToItem(item);
  list->editItem(item, 0);
}

void TfrmFtp::StartRename(YwListView* list) {
  edit_mode_ = ListEditMode::Rename;
  const std::vector<FtpListItem*> selected = SelectedItems(*list);
  // The local list renames exactly one selected item; the remote list edits the first one
  // selected.
  if (selected.empty() || (list == lvLocal && selected.size() != 1)) return;
  list->scrollToItem(selected.front());
  list->editItem(selected.front(), 0);
  UpdateConnectState();
}

// The rename or the new folder runs once the editor is gone, and may wait
// on the network: the item is looked up again by its name afterwards.
void TfrmFtp::OnLvEndEdit(YwListView* list, LabelEdit& edit) {
  const std::string oldName = static_cast<FtpListItem*>(edit.item)->Name();
  const std::string newName(TrimBlanks(S(edit.text)));
  if (edit.cancelled || newName.empty()) {
    edit.text = ShowName(oldName);
    // A new folder that is cancelled or left blank loses its nameless item on the next event-loop
    // turn, once the editor has finished with it.
    if (oldName.empty()) QTimer::singleShot(0, this, [list] { delete FindItem(*list, {}); });
  } else {
    edit.text = ShowName(newName);
    // Names are captured by value because the lambda runs after this edit ends.
    QTimer::singleShot(0, this, [this, list, oldName, newName] {
      if (list == lvLocal)
        RenameLocalItem(oldName, newName);
      else
        RenameRemoteItem(oldName, newName);
      UpdateButtons();
    });
  }
  edit_mode_ = ListEditMode::None;
  UpdateButtons();
}

// A rename never replaces an entry already at the new name.
void TfrmFtp::RenameLocalItem(const std::string& oldName, const std::string& newName) {
  FtpListItem* item = FindItem(*lvLocal, oldName);
  if (item == nullptr) return;
  // Empty old name: the folder is created on disk, and on failure the placeholder item is removed.
  if (oldName.empty()) {
    if (LocalFailure failure = LocalFiles::MakeFolder(local_folder_, newName)) {
      Box(*failure, MsgBox::kIconStop);
      delete item;
      return;
    }
    item->SetName(newName);
    return;
  }
  if (LocalFailure failure = LocalFiles::Rename(local_folder_, oldName, newName)) {
    // On failure, the item gets its old name back, undoing the edited text.
    item->SetName(oldName);
    Box("Cannot rename " + oldName + " to " + newName + ".\n\n" + *failure, MsgBox::kIconExclamation);
    return;
  }
  item->SetName(newName);
}

void TfrmFtp::RenameRemoteItem(const std::string& oldName, const std::string& newName) {
  const std::string folder = session_->RemoteFolder();
  bool done = false;
  if (oldName.empty()) {
    // The folder is created at the path in hostFileName. A rename moves hostFileName to
    // localFileName, both being remote paths in the current folder.
    client_.Properties().hostFileName = InFolder(folder, newName);
    RunBlocking([&] { done = client_.Mkd(); });
  } else {
    client_.Properties().hostFileName = InFolder(folder, oldName);
    client_.Properties().localFileName = InFolder(folder, newName);
    RunBlocking([&] { done = client_.Rename(); });
  }
  // Looked up by name only after the network call, since the list may have changed while it
  // waited.
  FtpListItem* item = FindItem(*lvRemote, oldName);
  if (item == nullptr) return;
  if (done)
    item->SetName(newName);
  else if (oldName.empty())
    delete item;
  else
    item->SetName(oldName);
}

void TfrmFtp::actDeleteLocalExecute() {
  if (operation_ != FtpOperation::None || edit_mode_ != ListEditMode::None) return;
  if (lvLocal->topLevelItemCount() == 0) return;
  if (Box("Delete selected local files?", MsgBox::kYesNo | MsgBox::kIconQuestion) != MsgBox::kIdYes)
    return;
  std::vector<std::string> names;
  for (FtpListItem* item : SelectedItems(*lvLocal)) names.push_back(item->Name());
  // All selected names go to the trash in one call.
  const LocalFailure failure = LocalFiles::MoveToTrash(local_folder_, names);
  // Relisted before any failure is shown, so the list already reflects what was moved.
  ListLocalFolder(local_folder_);
  if (failure) Box(*failure, MsgBox::kIconStop);
}

void TfrmFtp::UpdateButtons() {
  const bool connected = IsConnected();
  // When disconnected, idle is true whatever operation_ holds. free also needs no editor open and
  // the worker not busy. Example: connected, no operation, one local item selected and no remote
  // one: upload, local delete and local rename are on; download and the remote delete and rename
  // are off.
  const bool idle = !connected || operation_ == FtpOperation::None;
  const bool free = idle && edit_mode_ == ListEditMode::None && !worker_.Busy();
  gbxLocalView->setEnabled(idle);
  gbxRemoteView->setEnabled(idle);
  const size_t local = SelectedItems(*lvLocal).size();
  const size_t remote = SelectedItems(*lvRemote).size();
  btnXfrUp->setEnabled(connected && free && local > 0);
  btnXfrDown->setEnabled(connected && free && remote > 0);
  for (QWidget* w : std::initializer_list<QWidget*>{btnLclMkDir, btnLclRef, btnSelLocalFolder})
    w->setEnabled(free);
  btnLclDel->setEnabled(free && local > 0);
  btnLclRen->setEnabled(free && local == 1);
  for (QWidget* w : std::initializer_list<QWidget*>{btnRmtMkDir, btnRmtRef}) w->setEnabled(connected && free);
  btnRmtDel->setEnabled(connected && free && remote > 0);
  btnRmtRen->setEnabled(connected && free && remote == 1);
}

// ---------------------------------------------------------------------------
// Commands on the selection

NameFilter TfrmFtp::FilterOf(const YwComboBox* combo) const {
  // Masks are parsed once, from the combo's text at this moment, so later edits do not change a
  // filter already given to a job.
  return [masks = ParseFilterMasks(S(combo->currentText()))](const std::string& name) {
    return MatchesAnyMask(name, masks);
  };
}

std::vector<FTPFile> TfrmFtp::SelectedRemoteFiles() const {
  std::vector<FTPFile> files;
  for (FtpListItem* item : SelectedItems(*lvRemote)) {
    FTPFile file;
    file.name = item->Name();
    // The item's kind maps back to the directory and link flags; permissions and date are not
    // carried over.
    file.directory = item->Data().Kind == FtpItemKind::Folder;
    file.link = item->Data().Kind == FtpItemKind::RemoteLink;
    file.size = item->Data().Size;
    files.push_back(file);
  }
  return files;
}

void TfrmFtp::StartOperation(FtpOperation operation, const std::string& status) {
  operation_ = operation;
  // Cancel and error flags from the last operation are cleared, so they cannot stop this one. Only
  // transfers reset the splitter animation and start ProgressTimer.
  session_->ClearCancel();
  session_->ClearErrorSeen();
  if (operation == FtpOperation::Upload || operation == FtpOperation::Download) {
    spltHorizontal->Animation().Reset(static_cast<FlowDirection>(operation), spltHorizontal->width());
    ProgressTimer->start();
  }
  UpdateConnectState();
  ShowStatus(status);
}

void TfrmFtp::EndOperation() {
  FtpStatusBar->clearMessage();
  operation_ = FtpOperation::None;
  session_->ClearCancel();
  ProgressTimer->stop();
  // Handle 1 lies between the lists and the log; it is repainted once ProgressTimer has stopped.
  if (QSplitterHandle* handle = spltHorizontal->handle(1)) handle->update();
  UpdateConnectState();
}

void TfrmFtp::CloseIfAsked() {
  if (close_after_operation_) close();
}

void TfrmFtp::Upload() {
  // Pressing again while any operation runs cancels it instead of starting a new one.
  if (operation_ != FtpOperation::None) {
    session_->Cancel();
    return;
  }
  std::vector<LocalItem> items;
  for (FtpListItem* item : SelectedItems(*lvLocal))
    items.push_back({item->Name(), item->Data().Kind == FtpItemKind::Folder});
  if (items.empty()) return;
  StartOperation(FtpOperation::Upload, "Uploading files, press the ESC key to cancel");
  FtpUpload job(*session_, FilterOf(cboLocalFilter));
  // The folder is copied, so the job works with the path as it was when the upload started.
  const std::string folder = local_folder_;
  RunBlocking([&] { job.Run(folder, items); });
  EndOperation();
  // The remote list is relisted so it shows what was uploaded; a close asked for during the upload
  // happens only after that.
  ListRemoteFolder();
  CloseIfAsked();
}

void TfrmFtp::Download() {
  if (operation_ != FtpOperation::None) {
    session_->Cancel();
    return;
  }
  const std::vector<FTPFile> selected = SelectedRemoteFiles();
  if (selected.empty()) return;
  StartOperation(FtpOperation::Download, "Downloading files, press the ESC key to cancel.");
  FtpDownload job(*session_, FilterOf(cboRemoteFilter));
  const std::string folder = local_folder_;
  RunBlocking([&] { job.Run(folder, selected); });
  EndOperation();
  // The local list is relisted so the downloaded files appear.
  ListLocalFolder(local_folder_);
  CloseIfAsked();
}

void TfrmFtp::actDeleteRemoteExecute() {
  if (operation_ != FtpOperation::None || edit_mode_ != ListEditMode::None) return;
  const std::vector<FTPFile> selected = SelectedRemoteFiles();
  if (selected.empty()) return;
  if (Box(DeleteQuestion(selected), MsgBox::kYesNo | MsgBox::kIconExclamation) != MsgBox::kIdYes)
    return;
  StartOperation(FtpOperation::Delete, "Deleting remote Files, press the ESC key to cancel");
  FtpDelete job(*session_, FilterOf(cboRemoteFilter));
  JobResult result;
  RunBlocking([&] { result = job.Run(selected); });
  // result.items holds indexes into selected, and any out of range are skipped. Only the reported
  // items are removed; the list is not fetched again.
  for (size_t index : result.items)
    if (index < selected.size()) delete FindItem(*lvRemote, selected[index].name);
  EndOperation();
  CloseIfAsked();
}

bool TfrmFtp::lvDragOver(QTreeWidget* source, QTreeWidget* over, QPoint at) {
  // Local items may go only onto the remote list. Remote items may go onto a remote folder, which
  // is remembered as the drop target, or anywhere else outside the remote list.
  if (source == lvLocal) {
    drop_target_.clear();
    return over == lvRemote;
  }
  if (source != lvRemote) return false;
  auto* item = static_cast<FtpListItem*>(lvRemote->itemAt(at));
  if (over == lvRemote) {
    const bool folder = item != nullptr && item->Data().Kind == FtpItemKind::Folder;
    drop_target_ = folder ? item->Name() : std::string();
    return folder;
  }
  drop_target_.clear();
  return true;
}

void TfrmFtp::lvDragDrop(QTreeWidget* over) {
  if (operation_ != FtpOperation::None || !IsConnected()) return;
  if (over == lvLocal) {
    // Remote items dropped on the local list are downloaded into the current local folder.
    if (!SelectedItems(*lvRemote).empty()) Download();
    return;
  }
  // A drop on a remote folder is a move: the selection is cut, only the target folder is selected,
  // and the paste goes into it.
  if (!drop_target_.empty()) {
    purCutClick();
    lvRemote->clearSelection();
    for (int i = 0; i < lvRemote->topLevelItemCount(); ++i) {
      auto* item = static_cast<FtpListItem*>(lvRemote->topLevelItem(i));
      if (item->Name() == drop_target_) item->setSelected(true);
    }
    drop_target_.clear();
    purPasteClick();
    return;
  }
  // Reached only with an empty drop target, that is, a drag from the local list onto the remote
  // one.
  if (!SelectedItems(*lvLocal).empty()) Upload();
}

void TfrmFtp::purCutClick() {
  cut_names_.clear();
  for (FtpListItem* item : SelectedItems(*lvRemote)) cut_names_.push_back(item->Name());
  // An empty selection clears the cut list but keeps the last cut folder.
  if (!cut_names_.empty()) cut_folder_ = session_->RemoteFolder();
}

void TfrmFtp::purPasteClick() {
  const std::vector<FtpListItem*> selected = SelectedItems(*lvRemote);
  // The paste needs cut names and at most one selected item. One selected folder becomes the
  // target; otherwise the target is the current folder.
  if (cut_names_.empty() || selected.size() > 1) return;
  std::string target = session_->RemoteFolder();
  QString reselect;
  if (selected.size() == 1) {
    reselect = selected.front()->text(0);
    if (selected.front()->Data().Kind == FtpItemKind::Folder)
      target = InFolder(target, selected.front()->Name());
  }
  for (const std::string& name : cut_names_) {
    // Letters A to Z compare without case: cutting "/pub/A" and pasting into "/pub/a" is refused,
    // and the cut is dropped.
    if (EqualIgnoringAtoZ(target, InFolder(cut_folder_, name))) {
      Box("Folder cannot be moved into itself.        \r\n\r\n" + target, MsgBox::kIconInformation);
      cut_names_.clear();
      return;
    }
  }
  QApplication::setOverrideCursor(Qt::WaitCursor);
  LogMessage("Moving Files", 1);
  for (const std::string& name : cut_names_) {
    // Names whose folder already is the target are skipped. Rename results are not checked here;
    // the relisting below shows what moved.
    if (EqualIgnoringAtoZ(cut_folder_, target)) continue;
    LogMessage(".  " + name, 0);
    client_.Properties().hostFileName = InFolder(cut_folder_, name);
    client_.Properties().localFileName = InFolder(target, name);
    RunBlocking([this] { client_.Rename(); });
  }
  cut_names_.clear();
  QApplication::restoreOverrideCursor();
  ListRemoteFolder();
  // The item that was selected before is selected again by its shown text, if it is still listed.
  const QList<QTreeWidgetItem*> again = lvRemote->findItems(reselect, Qt::MatchExactly);
  if (!again.isEmpty()) again.front()->setSelected(true);
}

}  // namespace glx::ftp
