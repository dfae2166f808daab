/*
 * Shows the help page for the window's focused control, or the main page when the control has no
 * positive context, and runs the About box modally.
 */
#include "mainwindow/commands/HelpCommands.h"

#include <QWidget>

#include "dialogs/AboutBox.h"
#include "gui/Dialog.h"
#include "gui/services/ModalRunner.h"
#include "gui/services/WindowHandle.h"
#include "model/system/desktop/Help.h"

namespace glx {

namespace {

constexpr int kMainHelpContext = 29;

}  // namespace

void ShowWindowHelp(QWidget& window) {
  // A context of 0 or below falls back to kMainHelpContext.
  const int32_t context = GDialog::HelpContextOf(window.focusWidget());
  ShowHelpContext(ToWindowHandle(&window), context > 0 ? context : kMainHelpContext);
}

void ShowAboutBox(QWidget& window) {
  TfrmAbout dialog(&window);
  RunModal(dialog);
}

}  // namespace glx
