// The library's one entry. The host (the gallery builder) loads the library
// by absolute path and calls it on its GUI thread; the dialog shows without
// blocking the host's windows and the call returns once it has closed.

#include <QApplication>
#include <QEventLoop>

#include "ftp/FtpDialogInit.h"
#include "ftpdialogs/FtpDialog.h"
#include "ftpdialogs/QtPasswordKeyring.h"
#include "gui/GuiServices.h"

namespace {

using glx::ftp::FtpDialogInit;
using glx::ftp::TfrmFtp;

extern "C" int CanCloseDialog(void* dialog) {
  return static_cast<TfrmFtp*>(dialog)->CanClose() ? 1 : 0;
}

extern "C" void CloseDialog(void* dialog) { static_cast<TfrmFtp*>(dialog)->CloseWhenIdle(); }

// Publishes the dialog's callbacks in the record while it lives.
class DialogSlots {
 public:
  DialogSlots(glx::ftp::FtpDialogInitView& init, TfrmFtp& dialog) : init_(init) {
    init_.SetSlot<void*>(FtpDialogInit::kDialogContext, &dialog);
    init_.SetSlot<glx::ftp::FtpCanCloseFn>(FtpDialogInit::kCanClose, &CanCloseDialog);
    init_.SetSlot<glx::ftp::FtpCloseFn>(FtpDialogInit::kClose, &CloseDialog);
  }
  ~DialogSlots() {
    init_.SetSlot<void*>(FtpDialogInit::kDialogContext, nullptr);
    init_.SetSlot<glx::ftp::FtpCanCloseFn>(FtpDialogInit::kCanClose, nullptr);
    init_.SetSlot<glx::ftp::FtpCloseFn>(FtpDialogInit::kClose, nullptr);
  }
  DialogSlots(const DialogSlots&) = delete;
  DialogSlots& operator=(const DialogSlots&) = delete;

 private:
  glx::ftp::FtpDialogInitView& init_;
};

}  // namespace

extern "C" __attribute__((visibility("default"))) void _ShowFtpDialog(unsigned char* record) {
  if (record == nullptr || QApplication::instance() == nullptr) return;
  // Exceptions never cross into the host.
  try {
    glx::ftp::FtpDialogInitView init(record);
    init.AddProgramFolderSeparator();
    glx::GuiServices services;
    glx::ftp::QtPasswordKeyring keyring(init.Text(FtpDialogInit::kProductName));
    TfrmFtp dialog(record, &keyring);
    DialogSlots slots(init, dialog);
    QEventLoop loop;
    QObject::connect(&dialog, &QDialog::finished, &loop, &QEventLoop::quit);
    dialog.show();
    loop.exec();
  } catch (...) {
  }
}
