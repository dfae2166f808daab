#pragma once
// The FTP dialog's list of the server's current folder: listing, moving
// between folders, renames and new folders, and moves on the server by cut
// and paste, which RemoteRename makes and refuses; the list shows what it
// answers. Every call to the server runs through the host's RunBlocking.

#include <string>
#include <vector>

#include "ftp/protocol/FtpConnection.h"
#include "ftp/protocol/FtpSession.h"
#include "ftpdialogs/window/FtpListPane.h"

namespace glx::ftp {

class RemoteListPane final : public FtpListPane {
 public:
  RemoteListPane(QWidget* parent, QObject* filter, const KindIcons& icons, FtpPaneHost& host,
                 FtpSession& session, FtpConnection& client);

  // The server's clock against this one's, in days.
  void SetTimeShift(double days) { time_shift_ = days; }
  // Lists the server's current folder. Asked for while the worker is busy
  // (a filter chosen while the local folder is read), it waits: the host
  // lists again once the worker is free.
  void ListFolder();
  bool ListingWaits() const { return listing_waits_; }
  // Into the current item's folder, or up one; nothing while not connected.
  void Open(bool up);
  void Refresh() override;
  void PathChosen() override;
  void Rename(const std::string& oldName, const std::string& newName) override;
  std::vector<FTPFile> SelectedFiles() const;

  // Remembers the selected items to be moved by Paste.
  void Cut();
  bool HasCut() const { return !cut_names_.empty(); }
  // Moves what was cut into the selected folder, or the current folder
  // when the selection is not a folder; one message names what was not
  // moved.
  void Paste();
  // Cut, then Paste into the folder named folder of this list.
  void MoveSelectionInto(const std::string& folder);

 private:
  FtpSession& session_;
  FtpConnection& client_;
  std::vector<std::string> cut_names_;
  std::string cut_folder_;
  bool listing_waits_ = false;
};

}  // namespace glx::ftp
