#pragma once
// Every modal dialog and message box of the GUI runs through RunModal, so a
// test can answer it without a nested event loop: it installs a runner that
// sets the dialog's result (or clicks one of its buttons) and returns.

#include <QDialog>

namespace glx {

class IModalRunner {
 public:
  virtual ~IModalRunner() = default;
  // Runs dialog modally; returns its result code.
  virtual int Run(QDialog& dialog) = 0;
};

// The program-wide runner; nullptr (the default) runs QDialog::exec.
void SetModalRunner(IModalRunner* runner);

// Runs dialog through the installed runner; GUI thread only.
int RunModal(QDialog& dialog);

}  // namespace glx
