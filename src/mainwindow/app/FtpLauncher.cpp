#include "mainwindow/app/FtpLauncher.h"

#include <dlfcn.h>

#include "ftp/profiles/FtpDialogInit.h"
#include "gui/services/WindowHandle.h"
#include "model/message/Message.h"
#include "platform/MessageHost.h"

namespace glx {

using ftp::FtpDialogInit;
using ftp::FtpDialogInitView;

bool FtpLauncher::LoadEntry() {
  if (entry_ != nullptr) return true;
  const std::string folder = host_.LibraryFolder();
  // Never the system's library search: only the program's own copy.
  if (folder.empty() || folder.front() != '/') return false;
  void* library = dlopen((folder + kLibraryFileName).c_str(), RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) return false;
  auto entry = reinterpret_cast<ShowFtpDialogFn>(dlsym(library, kEntryName));
  if (entry == nullptr) {
    // Nothing of it ran, so nothing of it can remain.
    dlclose(library);
    return false;
  }
  library_ = library;
  entry_ = entry;
  return true;
}

void FtpLauncher::DialogOpened(void* launcher) { static_cast<FtpLauncher*>(launcher)->dialog_open_ = true; }

namespace {

void SetPath(FtpDialogInitView& init, FtpDialogInit::TextField field, const std::string& path) {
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
  if (running_ || !LoadEntry()) return;
  FtpDialogInit record;
  FillRecord(record.Data());
  running_ = true;
  record_ = record.Data();
  entry_(record.Data());
  record_ = nullptr;
  running_ = false;
  dialog_open_ = false;
}

bool FtpLauncher::CanClose() {
  if (!dialog_open_ || record_ == nullptr) return true;
  FtpDialogInitView init(record_);
  auto canClose = init.Slot<ftp::FtpCanCloseFn>(FtpDialogInit::kCanClose);
  if (canClose == nullptr || canClose(init.Slot<void*>(FtpDialogInit::kDialogContext)) != 0) return true;
  CMessage::Box(ToWindowHandle(host_.Window()), kBusyText, MsgBox::kIconInformation);
  return false;
}

}  // namespace glx
