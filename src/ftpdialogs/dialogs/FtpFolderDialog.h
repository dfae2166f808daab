#pragma once
// The FTP library's folder chooser ("Select Folder"): the gallery builder's
// folder selection dialog without its preview, placed by the library's own
// record 8 of the profile file.

#include <QIcon>
#include <string>

#include "ftp/profiles/FtpDialogRecords.h"

class QWidget;

namespace glx::ftp {

// Shows the chooser at folder; true when the user chose one, which is then
// in folder. The placement applies when its left and top lie on the
// primary screen, and receives the dialog's at closing either way. The
// Help button shows when helpFile exists.
bool RunSelectFolderDialog(QWidget* owner, const QIcon& icon, std::string& folder,
                           TWinPos& placement, const std::string& helpFile,
                           const std::string& topic, const std::string& window);

// The chooser for a local folder of the FTP dialogs, its placement kept in
// product's profile file.
bool BrowseLocalFolder(QWidget* owner, const std::string& product, const std::string& helpFile,
                       std::string& path);

}  // namespace glx::ftp
