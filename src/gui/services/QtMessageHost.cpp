/*
 * Builds a QMessageBox from a Win32 box style: BoxIcon and BoxButtons decode its icon and button
 * bits, the default-button bits pick one of those buttons, and BoxResult turns the clicked button
 * back into a Win32 result code. ShowMessageBox runs the box through MainThreadQueue::RunOnMain
 * and returns its answer.
 */
#include "gui/services/QtMessageHost.h"

#include <QAbstractButton>

#include "gui/services/ModalRunner.h"
#include "gui/services/WindowHandle.h"
#include "platform/threads/MainThreadQueue.h"

namespace glx {
namespace {

int ShowOnGuiThread(WindowHandle owner, const std::string& text, const std::string& caption,
                    unsigned style) {
  QMessageBox box(BoxIcon(style), QString::fromStdString(caption), QString::fromStdString(text),
                  QMessageBox::NoButton, ToWidget(owner));
  const QList<QMessageBox::StandardButton> buttons = BoxButtons(style);
  for (QMessageBox::StandardButton button : buttons) box.addButton(button);
  // The default-button bits, shifted down, index the buttons: 1 picks the second; an index the
  // list does not have falls back to the first.
  const auto chosen = static_cast<qsizetype>((style & MsgBox::kDefButtonMask) >> 8);
  box.setDefaultButton(buttons.value(chosen, buttons.front()));
  RunModal(box);
  // A box closed without a button has no clicked button, which reads as NoButton and so answers
  // Cancel.
  return BoxResult(box.standardButton(box.clickedButton()));
}

}  // namespace

int QtMessageHost::ShowMessageBox(WindowHandle owner, const std::string& text,
                                  const std::string& caption, unsigned style) {
  int result = 0;
  // result is captured by reference, so the lambda must have run before RunOnMain returns.
  MainThreadQueue::RunOnMain([&] { result = ShowOnGuiThread(owner, text, caption, style); });
  return result;
}

QList<QMessageBox::StandardButton> BoxButtons(unsigned style) {
  using B = QMessageBox;
  switch (style & MsgBox::kButtonMask) {
    case MsgBox::kOkCancel:
      return {B::Ok, B::Cancel};
    case MsgBox::kAbortRetryIgnore:
      return {B::Abort, B::Retry, B::Ignore};
    case MsgBox::kYesNoCancel:
      return {B::Yes, B::No, B::Cancel};
    case MsgBox::kYesNo:
      return {B::Yes, B::No};
    case MsgBox::kRetryCancel:
      return {B::Retry, B::Cancel};
    default:
      return {B::Ok};
  }
}

QMessageBox::Icon BoxIcon(unsigned style) {
  switch (style & MsgBox::kIconMask) {
    case MsgBox::kIconStop:
      return QMessageBox::Critical;
    case MsgBox::kIconQuestion:
      return QMessageBox::Question;
    case MsgBox::kIconExclamation:
      return QMessageBox::Warning;
    case MsgBox::kIconInformation:
      return QMessageBox::Information;
    default:
      return QMessageBox::NoIcon;
  }
}

int BoxResult(QMessageBox::StandardButton button) {
  switch (button) {
    case QMessageBox::Ok:
      return MsgBox::kIdOk;
    case QMessageBox::Abort:
      return MsgBox::kIdAbort;
    case QMessageBox::Retry:
      return MsgBox::kIdRetry;
    case QMessageBox::Ignore:
      return MsgBox::kIdIgnore;
    case QMessageBox::Yes:
      return MsgBox::kIdYes;
    case QMessageBox::No:
      return MsgBox::kIdNo;
    default:
      return MsgBox::kIdCancel;
  }
}

}  // namespace glx
