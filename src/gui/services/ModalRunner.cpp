#include "gui/services/ModalRunner.h"

namespace glx {
namespace {
IModalRunner* g_runner = nullptr;  // set and used on the GUI thread only
}

void SetModalRunner(IModalRunner* runner) { g_runner = runner; }

int RunModal(QDialog& dialog) { return g_runner != nullptr ? g_runner->Run(dialog) : dialog.exec(); }

}  // namespace glx
