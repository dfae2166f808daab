#pragma once
// Driving the main window in offscreen tests.

#include <QCoreApplication>
#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <chrono>
#include <string>

#include "dialogs/ProgressDialog.h"
#include "mainwindow/app/MainWindow.h"
#include "mainwindow/views/ImagePane.h"
#include "mainwindow/views/RightPane.h"
#include "mainwindow/tree/TreeView.h"
#include "model/project/tree/NodeTree.h"
#include "platform/threads/MainThreadQueue.h"
#include "support/QtWaitUntil.h"

namespace glx::test {

// Shows the window and lets its first activation run.
inline void Start(TfrmMain& window) {
  window.show();
  QCoreApplication::processEvents();
  QCoreApplication::processEvents();
}

// Start, then waits until the pane has loaded the shown folder; false when
// it has not within 20 s.
inline bool StartAndWaitForPane(TfrmMain& window) {
  Start(window);
  const bool loaded = QTest::qWaitFor([&] { return !window.Pane().Controller().Loading(); }, 20000);
  QCoreApplication::processEvents();
  return loaded;
}

// Processes events until the single-image view's picture, which is decoded
// off the GUI thread, has come (or the view has said it could not be read).
[[nodiscard]] inline ::testing::AssertionResult WaitForPicture(FMImageView& pane) {
  return QtWaitUntil([&] { return !pane.PictureLoading(); }, std::chrono::seconds(20),
                     "the single-image view's picture");
}
[[nodiscard]] inline ::testing::AssertionResult WaitForPicture(TfrmMain& window) {
  return WaitForPicture(window.Pane().Controller());
}

// The texts of the tree's nodes in tree order, joined by '|'.
inline std::string TreeTexts(TfrmMain& window) {
  std::string texts;
  for (TreeNode* node = window.TreeView().NextNode(nullptr, true); node;
       node = window.TreeView().NextNode(node, false))
    texts += (texts.empty() ? "" : "|") + node->Text();
  return texts;
}

// The first node in tree order whose text is text; null when none.
inline TreeNode* NodeNamed(TfrmMain& window, const std::string& text) {
  for (TreeNode* node = window.TreeView().NextNode(nullptr, true); node;
       node = window.TreeView().NextNode(node, false))
    if (node->Text() == text) return node;
  return nullptr;
}

// A build's progress dialog (shown by the fake modal runner) once the build
// has ended and its button reads OK, or after about 100 s of waiting: the
// button, for the caller to press.
inline QPushButton& WaitForBuildEnd(QDialog& dialog) {
  QPushButton* button = static_cast<TdlgProgress&>(dialog).OkCancelButton();
  for (int i = 0; i < 20000 && button->text() != "OK"; ++i) {
    QCoreApplication::processEvents();
    MainThreadQueue::WaitAndDrain(std::chrono::milliseconds(5));
  }
  return *button;
}

// The fake modal runner's answer to a build's progress dialog: the build's
// end, then OK.
inline int PressOkWhenBuilt(QDialog& dialog) {
  WaitForBuildEnd(dialog).click();
  return dialog.result();
}

}  // namespace glx::test
