// The library's one entry. The host (the gallery builder) loads the library
// by absolute path and calls it on its GUI thread; the dialog shows without
// blocking the host's windows and the call returns once it has closed.

#include <QApplication>
#include <QEventLoop>
#include <exception>
#include <string>

#include "ftp/profiles/FtpDialogInit.h"
#include "ftpdialogs/QtPasswordKeyring.h"
#include "ftpdialogs/window/FtpDialog.h"
#include "gui/services/GuiServices.h"
#include "platform/MessageHost.h"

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

void ReportFailure(const std::string& product, const std::string& what) {
  glx::ShowMessageBox(nullptr, "The FTP client stopped on an error:\n\n" + what, product,
                      glx::MsgBox::kIconStop);
}

}  // namespace

extern "C" __attribute__((visibility("default"))) void _ShowFtpDialog(unsigned char* record) {
  if (record == nullptr || QApplication::instance() == nullptr) return;
  glx::GuiServices services;
  glx::ftp::FtpDialogInitView init(record);
  init.AddProgramFolderSeparator();
  const std::string product = init.Text(FtpDialogInit::kProductName);
  // Exceptions never cross into the host; the user learns what stopped the
  // dialog.
  try {
    glx::ftp::QtPasswordKeyring keyring(product);
    TfrmFtp dialog(record, &keyring);
    DialogSlots slots(init, dialog);
    QEventLoop loop;
    QObject::connect(&dialog, &QDialog::finished, &loop, &QEventLoop::quit);
    dialog.show();
    loop.exec();
  } catch (const std::exception& error) {
    ReportFailure(product, error.what());
  } catch (...) {
    ReportFailure(product, "an unknown error");
  }
}
