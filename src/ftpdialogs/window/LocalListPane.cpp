/*
 * Lists a folder on this machine into the pane, or the drives above the roots. Folder entries are
 * read and sorted on the worker when the host allows it, and the list is filled on the GUI thread.
 * OpenCurrent and GoUp list first and then call AddPath with folder_, which ListFolder sets only
 * when its rows fill the list. Renames, new folders and deletes act on disk through LocalFiles
 * relative to folder_; listings end with Host().ListChanged().
 */
#include "ftpdialogs/window/LocalListPane.h"

#include <QApplication>
#include <QToolButton>

#include "controls/ComboBox.h"
#include "controls/ListView.h"
#include "ftp/listing/FilterMask.h"
#include "ftp/local/FtpPaths.h"
#include "ftp/local/LocalFiles.h"
#include "ftp/local/Volumes.h"
#include "platform/MessageHost.h"

namespace glx::ftp {

LocalListPane::LocalListPane(QWidget* parent, QObject* filter, const KindIcons& icons, FtpPaneHost& host)
    : FtpListPane(Side::Local, parent, filter, icons, host) {}

void LocalListPane::ListFolder(std::string folder) {
  // An empty folder returns before the cursor changes and leaves the list as it is.
  if (folder.empty()) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  List()->clear();
  NormalizePath(folder);
  UpButton()->setEnabled(true);
  // Every invalid mask is reported, but the listing still goes on.
  for (const std::string& mask : ParseFilterMasks(FilterBox()->currentText().toStdString()))
    if (!IsValidFilterMask(mask)) Host().Box(InvalidFilterMaskText(mask), MsgBox::kIconStop);
  const unsigned listing = ++listings_;
  std::vector<FtpRow> rows;
  // The filter and the order are copied into the lambda, so a header click while the worker reads
  // cannot change this sort; rows and folder are captured by reference, which holds because both
  // run paths wait for the read to end.
  const auto read = [&rows, &folder, filter = Filter(), order = Order()] {
    for (LocalEntry& entry : LocalFiles::List(folder, filter))
      rows.push_back({std::move(entry.name), FtpItemData(entry.folder, entry.size, {}, entry.modified)});
    SortRows(rows, order);
  };
  // A folder of many thousand files takes a stat each: it is read on the
  // worker, so every window keeps painting; while the worker serves the
  // server, here.
  if (!Host().RunLocalWork(read)) read();
  // A listing begun while this one waited has filled the list already.
  if (listing == listings_) {
    Fill(rows);
    folder_ = folder;
  }
  QApplication::restoreOverrideCursor();
  Host().ListChanged();
}

void LocalListPane::ListDrives() {
  List()->clear();
  UpButton()->setEnabled(false);
  for (const std::string& root : ListLogicalDrives())
    if (std::optional<FtpItemKind> kind = GetDriveKind(root))
      List()->addTopLevelItem(MakeItem(root, FtpItemData(*kind)));
  Host().ListChanged();
}

void LocalListPane::OpenCurrent() {
  QTreeWidgetItem* current = List()->currentItem();
  if (current == nullptr) return;
  auto* item = static_cast<FtpListItem*>(current);
  if (item->Data().Kind == FtpItemKind::Folder) {
    ListFolder(InFolder(folder_, item->Name()));
    AddPath(folder_, 0);
  } else if (item->Data().Kind == FtpItemKind::FixedDrive) {
    ListFolder(item->Name());
    AddPath(folder_, 0);
  }
}

void LocalListPane::GoUp() {
  // Example: "C:/a/b" lists "C:/a/"; with no slash, or only a leading one, the drives are listed.
  const size_t slash = folder_.find_last_of('/');
  if (slash == std::string::npos || slash == 0) {
    ListDrives();
    return;
  }
  ListFolder(folder_.substr(0, slash + 1));
  AddPath(folder_, 0);
}

void LocalListPane::Refresh() { ListFolder(folder_); }

void LocalListPane::PathChosen() {
  PathBox()->setToolTip(PathBox()->currentText());
  ListFolder(PathBox()->currentText().toStdString());
}

void LocalListPane::Rename(const std::string& oldName, const std::string& newName) {
  // For a new folder oldName is empty, so this finds the unnamed item that AddNewFolder put at the
  // end.
  FtpListItem* item = FindItem(*List(), oldName);
  if (item == nullptr) return;
  if (oldName.empty()) {
    if (LocalFailure failure = LocalFiles::MakeFolder(folder_, newName)) {
      Host().Box(*failure, MsgBox::kIconStop);
      // If the folder cannot be made, its unnamed item is removed from the list.
      delete item;
      return;
    }
    item->SetName(newName);
    return;
  }
  if (LocalFailure failure = LocalFiles::Rename(folder_, oldName, newName)) {
    // On failure the item is given its old name again.
    item->SetName(oldName);
    Host().Box("Cannot rename " + oldName + " to " + newName + ".\n\n" + *failure, MsgBox::kIconExclamation);
    return;
  }
  item->SetName(newName);
}

void LocalListPane::DeleteSelected() {
  // An empty list asks nothing.
  if (List()->topLevelItemCount() == 0) return;
  if (Host().Box("Delete selected local files?", MsgBox::kYesNo | MsgBox::kIconQuestion) != MsgBox::kIdYes)
    return;
  std::vector<std::string> names;
  for (FtpListItem* item : Selected()) names.push_back(item->Name());
  const LocalFailure failure = LocalFiles::MoveToTrash(folder_, names);
  // The folder is listed again even on failure, so items that did move are gone from the list.
  ListFolder(folder_);
  if (failure) Host().Box(*failure, MsgBox::kIconStop);
}

std::vector<LocalItem> LocalListPane::SelectedEntries() const {
  std::vector<LocalItem> items;
  for (FtpListItem* item : Selected()) items.push_back({item->Name(), item->Data().Kind == FtpItemKind::Folder});
  return items;
}

}  // namespace glx::ftp
