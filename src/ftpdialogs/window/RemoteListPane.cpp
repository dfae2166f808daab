/*
 * Shows the server's current folder in the pane and moves through it. ListFolder runs the
 * session's listing inside the host's RunBlocking, filters and sorts the rows inside that job, and
 * fills the list only after the job returns. Open and PathChosen ask the session to change folder
 * and list again only when it changed. Rename makes new folders with the connection's Mkd and
 * renames with RemoteRename, then sets the list item to match the result. Cut stores names and
 * their folder in cut_names_ and cut_folder_; Paste moves them with RemoteRename, then clears them
 * and lists again.
 */
#include "ftpdialogs/window/RemoteListPane.h"

#include <QApplication>
#include <QToolButton>
#include <optional>

#include "controls/ComboBox.h"
#include "controls/ListView.h"
#include "ftp/jobs/RemoteRename.h"
#include "platform/MessageHost.h"

namespace glx::ftp {

RemoteListPane::RemoteListPane(QWidget* parent, QObject* filter, const KindIcons& icons, FtpPaneHost& host,
                               FtpSession& session, FtpConnection& client)
    : FtpListPane(Side::Remote, parent, filter, icons, host), session_(session), client_(client) {
  // A listing enables it where there is a parent to go up to.
  UpButton()->setEnabled(false);
}

// listing_waits_ is cleared on every call and set again only when RunBlocking reports that the job
// did not run, so one later listing ends a wait.
void RemoteListPane::ListFolder() {
  listing_waits_ = false;
  // With no remote folder known yet, nothing is listed and the list keeps its rows.
  if (session_.RemoteFolder().empty()) return;
  UpButton()->setEnabled(false);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // The list is emptied before the job runs, so a failed listing leaves it empty.
  List()->clear();
  bool listed = false;
  std::vector<FtpRow> rows;
  // Filter and Order are copied into the job when it is made; rows and listed are written by the
  // job and read only after RunBlocking returns.
  const bool ran = Host().RunBlocking([&, filter = Filter(), order = Order()] {
    const std::optional<std::vector<FTPFile>> entries = session_.ListCurrentFolder();
    if (!entries) return;
    listed = true;
    for (const FTPFile& entry : *entries) {
      // Empty names and the . and .. entries are dropped; the Up button stands for the parent.
      if (entry.name.empty() || entry.name == "." || entry.name == "..") continue;
      if (!filter(entry.name)) continue;
      FtpItemData data(entry.directory, entry.size, entry.permissions, entry.date);
      // Only a link that is not a directory becomes RemoteLink; a directory link keeps the kind
      // FtpItemData gives it.
      if (!entry.directory && entry.link) data.Kind = FtpItemKind::RemoteLink;
      // ListedBy keeps the entry's type so SelectedFiles can hand it back.
      data.ListedBy = entry.type;
      rows.push_back({entry.name, data});
    }
    SortRows(rows, order);
  });
  // There are three outcomes. A listing enables Up everywhere but "/". A job that did not run
  // waits. A job that ran without a listing and without a session error shows the mask message. A
  // session error shows nothing here.
  if (listed) {
    UpButton()->setEnabled(session_.RemoteFolder() != "/");
    Fill(rows);
  } else if (!ran) {
    listing_waits_ = true;
  } else if (session_.LastError() == FtpError::kNone) {
    Host().Box("The file name mask is invalid.        ", MsgBox::kIconExclamation);
  }
  QApplication::restoreOverrideCursor();
  // Reached on every path past the early return, failures included.
  Host().ListChanged();
}

void RemoteListPane::Open(bool up) {
  if (!session_.IsConnected()) return;
  bool changed = false;
  if (up) {
    Host().RunBlocking([&] { changed = session_.ChangeRemoteFolder("..", FolderChange::Parent, true); });
  } else {
    auto* item = static_cast<FtpListItem*>(List()->currentItem());
    // Only a Folder item is entered; files and links are ignored.
    if (item == nullptr || item->Data().Kind != FtpItemKind::Folder) return;
    // The name is copied before the job, so the job does not read the list item.
    const std::string name = item->Name();
    Host().RunBlocking([&] { changed = session_.ChangeRemoteFolder(name, FolderChange::Child, true); });
  }
  if (changed) ListFolder();
}

void RemoteListPane::Refresh() {
  if (session_.IsConnected()) ListFolder();
}

void RemoteListPane::PathChosen() {
  if (!session_.IsConnected()) return;
  YwComboBox* box = PathBox();
  const std::string path = box->currentText().toStdString();
  box->setToolTip(QString::fromStdString(path));
  bool changed = false;
  Host().RunBlocking([&] { changed = session_.ChangeRemoteFolder(path, FolderChange::Absolute, true); });
  // When the chosen path fails, the pane falls back to "/". If that fails too, it returns with the
  // list untouched. Otherwise the failed path leaves the box and "/" is passed to AddPath.
  if (!changed) {
    Host().RunBlocking([&] { changed = session_.ChangeRemoteFolder("/", FolderChange::Absolute, true); });
    if (!changed) return;
    const int bad = box->findText(QString::fromStdString(path));
    if (bad >= 0 && path != "/") box->removeItem(bad);
    AddPath("/", 0);
  }
  ListFolder();
}

void RemoteListPane::Rename(const std::string& oldName, const std::string& newName) {
  const std::string folder = session_.RemoteFolder();
  RenameOutcome outcome;
  // An empty oldName means a new folder named newName. Its full path goes into the connection's
  // hostFileName for Mkd. Only done is set on this path.
  if (oldName.empty()) {
    client_.Properties().hostFileName = InFolder(folder, newName);
    Host().RunBlocking([&] { outcome.done = client_.Mkd(); });
  } else {
    Host().RunBlocking([&] { outcome = RemoteRename(session_).Rename(folder, oldName, newName); });
  }
  // On success the item takes newName. A failed new folder is deleted from the list, and a failed
  // rename gets its old name back.
  if (FtpListItem* item = FindItem(*List(), oldName)) {
    if (outcome.done)
      item->SetName(newName);
    else if (oldName.empty())
      delete item;
    else
      item->SetName(oldName);
  }
  if (!outcome.refusal.empty())
    Host().Box("Cannot rename " + oldName + " to " + newName + ".\n\n" + outcome.refusal, MsgBox::kIconExclamation);
}

// Turns each selected item back into the FTPFile fields the listing filled: the kind becomes the
// directory and link flags, and ListedBy becomes type. Permissions and date are not carried.
std::vector<FTPFile> RemoteListPane::SelectedFiles() const {
  std::vector<FTPFile> files;
  for (FtpListItem* item : Selected()) {
    FTPFile file;
    file.name = item->Name();
    file.directory = item->Data().Kind == FtpItemKind::Folder;
    file.link = item->Data().Kind == FtpItemKind::RemoteLink;
    file.size = item->Data().Size;
    file.type = item->Data().ListedBy;
    files.push_back(file);
  }
  return files;
}

void RemoteListPane::Cut() {
  cut_names_.clear();
  for (FtpListItem* item : Selected()) cut_names_.push_back(item->Name());
  // With nothing selected, the cut list ends empty and cut_folder_ keeps its earlier value.
  if (!cut_names_.empty()) cut_folder_ = session_.RemoteFolder();
}

void RemoteListPane::Paste() {
  const std::vector<FtpListItem*> selected = Selected();
  // Nothing happens with nothing cut or with more than one item selected; the cut names stay.
  if (cut_names_.empty() || selected.size() > 1) return;
  std::string target = session_.RemoteFolder();
  QString reselect;
  if (selected.size() == 1) {
    // The text is saved because ListFolder clears the list, which deletes the selected items.
    reselect = selected.front()->text(0);
    // Only a selected folder becomes the target; any other selected item leaves the current folder
    // as the target.
    if (selected.front()->Data().Kind == FtpItemKind::Folder) target = InFolder(target, selected.front()->Name());
  }
  // A folder moved into itself is refused before any server call, and the cut is dropped.
  if (RemoteRename::MovesIntoItself(cut_folder_, cut_names_, target)) {
    Host().Box("Folder cannot be moved into itself.        \r\n\r\n" + target, MsgBox::kIconInformation);
    cut_names_.clear();
    return;
  }
  QApplication::setOverrideCursor(Qt::WaitCursor);
  std::string refusal;
  Host().RunBlocking([&] { refusal = RemoteRename(session_).Move(cut_folder_, cut_names_, target); });
  cut_names_.clear();
  QApplication::restoreOverrideCursor();
  ListFolder();
  const QList<QTreeWidgetItem*> again = List()->findItems(reselect, Qt::MatchExactly);
  if (!again.isEmpty()) again.front()->setSelected(true);
  if (!refusal.empty()) Host().Box(refusal, MsgBox::kIconExclamation);
}

// Cut takes the current selection. The selection is then replaced by the items named folder, so
// Paste sees a single target. With no such item nothing is selected, and Paste uses the current
// folder.
void RemoteListPane::MoveSelectionInto(const std::string& folder) {
  Cut();
  List()->clearSelection();
  for (int i = 0; i < List()->topLevelItemCount(); ++i) {
    auto* item = static_cast<FtpListItem*>(List()->topLevelItem(i));
    if (item->Name() == folder) item->setSelected(true);
  }
  Paste();
}

}  // namespace glx::ftp
