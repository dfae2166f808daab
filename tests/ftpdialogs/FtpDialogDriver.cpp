/*
 * Helpers that drive the FTP dialog through its named child widgets, as a user would. Each returns
 * a bool or an AssertionResult, so a failing test reports which widget was missing or which step
 * did not happen. EditInList waits up to kDeadline for its button to enable before clicking it.
 */
#include "FtpDialogDriver.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <QWidget>

#include "ActiveWindow.h"
#include "ftpdialogs/window/FtpDialog.h"
#include "support/QtWaitUntil.h"

namespace glx::test {

QWidget* FindTopLevel(const QString& name) {
  // Hidden windows with the same name are skipped, and the first visible match in topLevelWidgets
  // order wins.
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (widget->objectName() == name && widget->isVisible()) return widget;
  return nullptr;
}

QStringList ItemNames(const QTreeWidget& list) {
  QStringList names;
  // Only top-level items are read, and only their column-0 captions.
  for (int i = 0; i < list.topLevelItemCount(); ++i) names << list.topLevelItem(i)->text(0);
  return names;
}

bool SelectOnly(QTreeWidget& list, const QString& name) {
  // The selection is cleared first, so a failed search leaves nothing selected. With duplicate
  // captions, only the first match is used.
  list.clearSelection();
  const QList<QTreeWidgetItem*> found = list.findItems(name, Qt::MatchExactly);
  if (found.isEmpty()) return false;
  list.setCurrentItem(found.front());
  found.front()->setSelected(true);
  return true;
}

::testing::AssertionResult ShowConnected(ftp::TfrmFtp& dialog) {
  if (::testing::AssertionResult shown = ShowActive(dialog); !shown) return shown;
  auto* connect = dialog.findChild<QPushButton*>("btnConnect");
  if (connect == nullptr) return ::testing::AssertionFailure() << "no button btnConnect";
  connect->click();
  // There is no wait here: the session must already be up when click() returns.
  if (!dialog.IsConnected()) return ::testing::AssertionFailure() << "the dialog did not connect";
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult EditInList(QWidget& dialog, QTreeWidget& list, const char* button, const QString& text) {
  auto* command = dialog.findChild<QToolButton*>(button);
  if (command == nullptr) return ::testing::AssertionFailure() << "no button " << button;
  // On timeout, QtWaitUntil's failure is returned, labelled with the button name.
  if (::testing::AssertionResult enabled = QtWaitUntil([&] { return command->isEnabled(); }, kDeadline, button);
      !enabled)
    return enabled;
  command->click();
  // The in-place editor that the click opened is found as the list's QLineEdit child.
  auto* editor = list.findChild<QLineEdit*>();
  if (editor == nullptr) return ::testing::AssertionFailure() << button << " opened no editor";
  editor->setText(text);
  // Return ends the edit with the new text, and the dialog acts only after the editor closes.
  QTest::keyClick(editor, Qt::Key_Return);
  return ::testing::AssertionSuccess();
}

}  // namespace glx::test
