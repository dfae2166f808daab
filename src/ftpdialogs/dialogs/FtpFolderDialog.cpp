/*
 * Shows the shared folder chooser for the FTP dialogs and passes back the chosen folder and the
 * chooser's final placement. BrowseLocalFolder wraps it with the profile file: it reads the
 * placement record before the chooser opens and writes it back afterwards, whatever the user
 * chose.
 */
#include "ftpdialogs/dialogs/FtpFolderDialog.h"

#include <QGuiApplication>
#include <QScreen>

#include "dialogs/folders/FolderSelectDialog.h"
#include "ftp/profiles/FtpDataFile.h"
#include "platform/MessageHost.h"

namespace glx::ftp {
namespace {

constexpr char kFolderHelpTopic[] = "select_folder_dialog.htm";
constexpr char kFolderHelpWindow[] = "main";

// This is true only when left is below the primary screen's width and top is below its height.
// With no primary screen, the saved placement is ignored.
bool OnPrimaryScreen(const TWinPos& pos) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return false;
  return pos.Left < screen->geometry().width() && pos.Top < screen->geometry().height();
}

}  // namespace

bool RunSelectFolderDialog(QWidget* owner, const QIcon& icon, std::string& folder,
                           TWinPos& placement, const std::string& helpFile,
                           const std::string& topic, const std::string& window) {
  TDlgSelectFolderExInit init;
  init.Owner = owner;
  init.Icon = icon;
  init.Folder = QString::fromStdString(folder);
  init.Preview = false;
  // When the test fails, init keeps its own default placement.
  if (OnPrimaryScreen(placement)) {
    init.WinPos.Left = placement.Left;
    init.WinPos.Top = placement.Top;
    init.WinPos.Width = placement.Width;
    init.WinPos.Height = placement.Height;
  }
  init.HelpFile = QString::fromStdString(helpFile);
  init.HelpTopic = QString::fromStdString(topic);
  init.HelpWindow = QString::fromStdString(window);
  const bool chosen = ShowSelectFolderDialog(init);
  // The placement is copied back even on cancel, so a moved or resized chooser is remembered.
  placement.Left = init.WinPos.Left;
  placement.Top = init.WinPos.Top;
  placement.Width = init.WinPos.Width;
  placement.Height = init.WinPos.Height;
  if (chosen) folder = init.Folder.toStdString();
  return chosen;
}

bool BrowseLocalFolder(QWidget* owner, const std::string& product, const std::string& helpFile,
                       std::string& path) {
  TWinPos placement;
  {
    // The first file object ends with its block, before the chooser runs. A second one writes the
    // placement afterwards.
    FtpDataFile file(product, nullptr);
    if (!file.IsOpen()) {
      ShowMessageBox(nullptr, file.GetError(), product, MsgBox::kIconStop);
      return false;
    }
    file.ReadWinPos(FtpRecord::FolderPlacement, placement);
  }
  const QIcon icon = owner != nullptr ? owner->windowIcon() : QIcon();
  const bool chosen = RunSelectFolderDialog(owner, icon, path, placement, helpFile,
                                            kFolderHelpTopic, kFolderHelpWindow);
  FtpDataFile file(product, nullptr);
  file.WriteWinPos(FtpRecord::FolderPlacement, placement);
  return chosen;
}

}  // namespace glx::ftp
