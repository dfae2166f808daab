/*
 * Loads the FTP library by absolute path on first use, fills a host record and calls its entry,
 * which returns only when the dialog has closed. While the entry runs, record_ points at that
 * record, so CanClose and CloseDialog can reach the dialog's callbacks through it. The library
 * sets dialog_open_ through the DialogOpened callback. A failed load is reported, and the next
 * Launch tries again.
 */
#include "mainwindow/app/FtpLauncher.h"

#include <dlfcn.h>

#include "ftp/profiles/FtpDialogInit.h"
#include "gui/services/WindowHandle.h"
#include "model/message/Message.h"
#include "platform/MessageHost.h"

namespace glx {

using ftp::FtpDialogInit;
using ftp::FtpDialogInitView;

namespace {

// The loader's reason without the file name it starts with: the box names
// the file on a line of its own.
std::string LoaderReason(const std::string& path) {
  // dlerror is read straight after the failing dlopen or dlsym, before another dl call can replace
  // its text.
  const char* error = dlerror();
  std::string reason = error ? error : "unknown error";
  // The loader's text "/lib/x.so: cannot open" loses its first path.size()+2 characters, leaving
  // "cannot open".
  if (reason.starts_with(path + ": ")) reason.erase(0, path.size() + 2);
  return reason;
}

}  // namespace

std::string FtpLauncher::LoadEntry() {
  // An entry already found means the library is loaded; it is neither loaded again nor closed.
  if (entry_ != nullptr) return {};
  const std::string folder = host_.LibraryFolder();
  // Never the system's library search: only the program's own copy.
  if (folder.empty() || folder.front() != '/')
    return std::string(kLibraryFileName) + "\nThe program's folder is unknown.";
  // The folder must end in '/', as the path is formed by plain concatenation.
  const std::string path = folder + kLibraryFileName;
  // RTLD_NOW resolves every symbol now, so a library with unresolved ones fails here rather than
  // inside the dialog. RTLD_LOCAL keeps its symbols out of later lookups.
  void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) return path + "\n" + LoaderReason(path);
  auto entry = reinterpret_cast<ShowFtpDialogFn>(dlsym(library, kEntryName));
  if (entry == nullptr) {
    const std::string reason = LoaderReason(path);
    // Nothing of it ran, so nothing of it can remain.
    dlclose(library);
    return path + "\n" + reason;
  }
  // Kept for the rest of the run; nothing in this file closes it once the entry is found.
  library_ = library;
  entry_ = entry;
  return {};
}

// Static so its address can go into the record; it is handed the kHostContext value, which
// FillRecord sets to this launcher.
void FtpLauncher::DialogOpened(void* launcher) { static_cast<FtpLauncher*>(launcher)->dialog_open_ = true; }

namespace {

void SetPath(FtpDialogInitView& init, FtpDialogInit::TextField field, const std::string& path) {
  // A path must be strictly shorter than its field; one as long as the field or longer is sent
  // empty.
  init.SetText(field, path.size() < field.width ? path : std::string());
}

}  // namespace

void FtpLauncher::FillRecord(unsigned char* record) {
  FtpDialogInitView init(record);
  init.SetText(FtpDialogInit::kCaption, kCaption);
  init.SetText(FtpDialogInit::kProductName, kProductName);
  SetPath(init, FtpDialogInit::kProgramFolder, host_.ProgramFolder());
  SetPath(init, FtpDialogInit::kLogFolder, host_.ProjectSourceFolder());
  SetPath(init, FtpDialogInit::kHelpFile, host_.HelpFilePath());
  init.SetText(FtpDialogInit::kHelpWindow, kHelpWindow);
  init.SetSlot<void*>(FtpDialogInit::kHostContext, this);
  init.SetSlot<ftp::FtpDialogOpenedFn>(FtpDialogInit::kDialogOpened, &FtpLauncher::DialogOpened);
}

void FtpLauncher::Launch() {
  // A second command while the entry runs returns at once.
  if (running_) return;
  if (const std::string failure = LoadEntry(); !failure.empty()) {
    CMessage::Box(ToWindowHandle(host_.Window()), kLoadFailureText + failure, MsgBox::kIconStop);
    return;
  }
  FtpDialogInit record;
  FillRecord(record.Data());
  running_ = true;
  // record lives in this stack frame, so record_ is valid only during entry_. Clearing it
  // afterwards keeps CanClose and CloseDialog from using a gone record.
  record_ = record.Data();
  entry_(record.Data());
  record_ = nullptr;
  running_ = false;
  // The dialog has closed when the entry returns, so the flag set by DialogOpened is cleared here.
  dialog_open_ = false;
}

bool FtpLauncher::CanClose() {
  if (!dialog_open_ || record_ == nullptr) return true;
  FtpDialogInitView init(record_);
  auto canClose = init.Slot<ftp::FtpCanCloseFn>(FtpDialogInit::kCanClose);
  // A missing callback or a nonzero answer allows closing; only an answer of 0 keeps the main
  // window open.
  if (canClose == nullptr || canClose(init.Slot<void*>(FtpDialogInit::kDialogContext)) != 0) return true;
  CMessage::Box(ToWindowHandle(host_.Window()), kBusyText, MsgBox::kIconInformation);
  return false;
}

void FtpLauncher::CloseDialog() {
  if (!dialog_open_ || record_ == nullptr) return;
  FtpDialogInitView init(record_);
  auto close = init.Slot<ftp::FtpCloseFn>(FtpDialogInit::kClose);
  if (close != nullptr) close(init.Slot<void*>(FtpDialogInit::kDialogContext));
}

}  // namespace glx
