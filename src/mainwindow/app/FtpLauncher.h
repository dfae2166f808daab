#pragma once
// The main window's publishing command: opens the FTP library's dialog.
// The library (libferrylink.so in the library folder) is loaded by its
// absolute path on the first command and kept loaded for the rest of the
// run, since its Qt objects and types may outlive a dialog. The dialog runs
// on the GUI thread without blocking the main window; a second command
// while it shows does nothing. The main window asks the dialog before it
// closes and then closes it, so the program ends with its window.

#include <string>

class QWidget;

namespace glx {

// What the launcher needs of the main window.
class IFtpLauncherHost {
 public:
  virtual ~IFtpLauncherHost() = default;
  // The program folder, with its trailing "/"; empty when unknown.
  virtual std::string ProgramFolder() const = 0;
  // The folder of the library, with its trailing "/"; empty when unknown.
  virtual std::string LibraryFolder() const = 0;
  // The open project's source folder; empty without one.
  virtual std::string ProjectSourceFolder() const = 0;
  // The help file in the program folder; empty when unknown.
  virtual std::string HelpFilePath() const = 0;
  // The main window: owner of the launcher's message box.
  virtual QWidget* Window() = 0;
};

class FtpLauncher {
 public:
  static constexpr char kLibraryFileName[] = "libferrylink.so";
  static constexpr char kEntryName[] = "_ShowFtpDialog";
  static constexpr char kCaption[] = "Glimmerax FTP";
  static constexpr char kProductName[] = "Glimmerax";
  static constexpr char kHelpWindow[] = "main";
  static constexpr char kBusyText[] =
      "The FTP Client is connected or has a dialog open.     \r\n"
      "Close the FTP Client before closing Glimmerax.";
  // Followed by the library's path and the loader's reason.
  static constexpr char kLoadFailureText[] = "The FTP library could not be loaded:\n\n";

  explicit FtpLauncher(IFtpLauncherHost& host) : host_(host) {}
  FtpLauncher(const FtpLauncher&) = delete;
  FtpLauncher& operator=(const FtpLauncher&) = delete;

  // The transfer command: shows the FTP dialog and returns when it has
  // closed; nothing while one shows. A library that cannot be loaded, or
  // lacks its entry, is told in a box naming the file and the loader's
  // reason, and the next command tries again.
  void Launch();
  // The dialog has announced itself and not yet closed.
  bool IsFtpDialogOpen() const { return dialog_open_; }
  // The host record of one call: the texts of the host, a path too long for
  // its field left empty (a cut path would name another folder), the
  // launcher's callback for the dialog's announcement.
  void FillRecord(unsigned char* record);

  // The main window's close query: true when it may close. A dialog that is
  // connected or shows a dialog of its own refuses, and the user is told.
  bool CanClose();
  // The main window closes: an idle dialog closes with it.
  void CloseDialog();

 private:
  using ShowFtpDialogFn = void (*)(unsigned char* record);

  // Empty when the entry is ready, else why the library cannot serve.
  std::string LoadEntry();
  static void DialogOpened(void* launcher);

  IFtpLauncherHost& host_;
  void* library_ = nullptr;
  ShowFtpDialogFn entry_ = nullptr;
  bool running_ = false;
  bool dialog_open_ = false;
  unsigned char* record_ = nullptr;  // the running call's record
};

}  // namespace glx
