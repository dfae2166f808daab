#include "ftpdialogs/window/RemoteListPane.h"

#include <QApplication>
#include <QToolButton>
#include <algorithm>
#include <optional>

#include "controls/ComboBox.h"
#include "controls/ListView.h"
#include "platform/AsciiCase.h"
#include "platform/MessageHost.h"

namespace glx::ftp {

namespace {

constexpr char kNameTakenText[] = "A file or folder of that name already exists.";
// A refusal names this many moves at most, and counts the rest.
constexpr size_t kMostNamedMoves = 10;

std::string UnreadListingText(const std::string& folder) {
  return "The listing of " + folder + " could not be read, so it is not known which names are free there.";
}

bool Holds(const std::vector<FTPFile>& entries, const std::string& name) {
  return std::any_of(entries.begin(), entries.end(), [&name](const FTPFile& entry) { return entry.name == name; });
}

std::string MoveRefusalText(const std::string& from, const std::string& to, const std::vector<std::string>& names,
                            bool listed, bool othersMoved) {
  std::string text;
  for (size_t i = 0; i < names.size() && i < kMostNamedMoves; ++i)
    text += "Cannot rename " + InFolder(from, names[i]) + " to " + InFolder(to, names[i]) + ".\n";
  if (names.size() > kMostNamedMoves)
    text += "... and " + std::to_string(names.size() - kMostNamedMoves) + " more.\n";
  text += "\n";
  if (!listed)
    text += UnreadListingText(to);
  else if (names.size() == 1)
    text += kNameTakenText;
  else
    text += "Files or folders of those names already exist.";
  if (othersMoved) text += "\n\nThe other items were moved.";
  return text;
}

}  // namespace

RemoteListPane::RemoteListPane(QWidget* parent, QObject* filter, const KindIcons& icons, FtpPaneHost& host,
                               FtpSession& session, FtpConnection& client)
    : FtpListPane(Side::Remote, parent, filter, icons, host), session_(session), client_(client) {
  // A listing enables it where there is a parent to go up to.
  UpButton()->setEnabled(false);
}

void RemoteListPane::ListFolder() {
  listing_waits_ = false;
  if (session_.RemoteFolder().empty()) return;
  UpButton()->setEnabled(false);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  List()->clear();
  bool listed = false;
  std::vector<FtpRow> rows;
  const bool ran = Host().RunBlocking([&, filter = Filter(), order = Order()] {
    const std::optional<std::vector<FTPFile>> entries = session_.ListCurrentFolder();
    if (!entries) return;
    listed = true;
    for (const FTPFile& entry : *entries) {
      if (entry.name.empty() || entry.name == "." || entry.name == "..") continue;
      if (!filter(entry.name)) continue;
      FtpItemData data(entry.directory, entry.size, entry.permissions, entry.date);
      if (!entry.directory && entry.link) data.Kind = FtpItemKind::RemoteLink;
      data.ListedBy = entry.type;
      rows.push_back({entry.name, data});
    }
    SortRows(rows, order);
  });
  if (listed) {
    UpButton()->setEnabled(session_.RemoteFolder() != "/");
    Fill(rows);
  } else if (!ran) {
    listing_waits_ = true;
  } else if (session_.LastError() == FtpError::kNone) {
    Host().Box("The file name mask is invalid.        ", MsgBox::kIconExclamation);
  }
  QApplication::restoreOverrideCursor();
  Host().ListChanged();
}

void RemoteListPane::Open(bool up) {
  if (!session_.IsConnected()) return;
  bool changed = false;
  if (up) {
    Host().RunBlocking([&] { changed = session_.ChangeRemoteFolder("..", FolderChange::Parent, true); });
  } else {
    auto* item = static_cast<FtpListItem*>(List()->currentItem());
    if (item == nullptr || item->Data().Kind != FtpItemKind::Folder) return;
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
  if (!changed) {
    Host().RunBlocking([&] { changed = session_.ChangeRemoteFolder("/", FolderChange::Absolute, true); });
    if (!changed) return;
    const int bad = box->findText(QString::fromStdString(path));
    if (bad >= 0 && path != "/") box->removeItem(bad);
    AddPath("/", 0);
  }
  ListFolder();
}

// A rename on the server replaces a file already at the new name without a
// word, so the name is checked against the folder as the server lists it
// now, not as the list shows it.
void RemoteListPane::Rename(const std::string& oldName, const std::string& newName) {
  const std::string folder = session_.RemoteFolder();
  bool done = false;
  std::string why;
  if (oldName.empty()) {
    client_.Properties().hostFileName = InFolder(folder, newName);
    Host().RunBlocking([&] { done = client_.Mkd(); });
  } else if (newName.find('/') != std::string::npos) {
    // A path would move the item into another folder, past the check.
    why = "A name cannot hold \"/\".";
  } else if (const std::optional<std::vector<FTPFile>> there = ListingOf(folder); !there) {
    why = UnreadListingText(folder);
  } else if (Holds(*there, newName)) {
    why = kNameTakenText;
  } else {
    client_.Properties().hostFileName = InFolder(folder, oldName);
    client_.Properties().localFileName = InFolder(folder, newName);
    Host().RunBlocking([&] { done = client_.Rename(); });
  }
  if (FtpListItem* item = FindItem(*List(), oldName)) {
    if (done)
      item->SetName(newName);
    else if (oldName.empty())
      delete item;
    else
      item->SetName(oldName);
  }
  if (!why.empty()) Host().Box("Cannot rename " + oldName + " to " + newName + ".\n\n" + why, MsgBox::kIconExclamation);
}

std::optional<std::vector<FTPFile>> RemoteListPane::ListingOf(const std::string& folder) {
  std::optional<std::vector<FTPFile>> entries;
  const std::string here = session_.RemoteFolder();
  if (folder == here) {
    Host().RunBlocking([&] { entries = session_.ListCurrentFolder(); });
    return entries;
  }
  Host().RunBlocking([&] {
    if (!session_.ChangeRemoteFolder(folder, FolderChange::Absolute, false)) return;
    entries = session_.ListCurrentFolder();
    session_.ChangeRemoteFolder(here, FolderChange::Absolute, false);
  });
  return entries;
}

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
  if (!cut_names_.empty()) cut_folder_ = session_.RemoteFolder();
}

void RemoteListPane::Paste() {
  const std::vector<FtpListItem*> selected = Selected();
  if (cut_names_.empty() || selected.size() > 1) return;
  std::string target = session_.RemoteFolder();
  QString reselect;
  if (selected.size() == 1) {
    reselect = selected.front()->text(0);
    if (selected.front()->Data().Kind == FtpItemKind::Folder) target = InFolder(target, selected.front()->Name());
  }
  for (const std::string& name : cut_names_) {
    if (EqualIgnoringAtoZ(target, InFolder(cut_folder_, name))) {
      Host().Box("Folder cannot be moved into itself.        \r\n\r\n" + target, MsgBox::kIconInformation);
      cut_names_.clear();
      return;
    }
  }
  QApplication::setOverrideCursor(Qt::WaitCursor);
  Host().LogMessage("Moving Files", 1);
  // Moves within one folder do nothing; others never land on a name the
  // target folder holds, which the server would replace.
  std::vector<std::string> refused;
  std::optional<std::vector<FTPFile>> there;
  const bool moving = !EqualIgnoringAtoZ(cut_folder_, target);
  if (moving) there = ListingOf(target);
  for (const std::string& name : cut_names_) {
    if (!moving) break;
    if (!there || Holds(*there, name)) {
      Host().LogMessage(".  " + name + " not moved", 0);
      refused.push_back(name);
      continue;
    }
    Host().LogMessage(".  " + name, 0);
    client_.Properties().hostFileName = InFolder(cut_folder_, name);
    client_.Properties().localFileName = InFolder(target, name);
    Host().RunBlocking([this] { client_.Rename(); });
  }
  const size_t cut = cut_names_.size();
  cut_names_.clear();
  QApplication::restoreOverrideCursor();
  ListFolder();
  const QList<QTreeWidgetItem*> again = List()->findItems(reselect, Qt::MatchExactly);
  if (!again.isEmpty()) again.front()->setSelected(true);
  if (!refused.empty())
    Host().Box(MoveRefusalText(cut_folder_, target, refused, there.has_value(), refused.size() < cut),
               MsgBox::kIconExclamation);
}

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
