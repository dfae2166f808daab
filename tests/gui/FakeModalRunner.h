#pragma once
// Answers modal dialogs and message boxes without a nested event loop: each
// RunModal takes the next queued answer, which may look at the dialog and
// returns its result. Dialogs are shown first, so a GDialog fills itself as
// it would on screen. Without a queued answer the dialog is cancelled.
// Made with Activation::Active, each dialog also becomes the active window
// while it runs and gives the activation back to the window below when it
// closes, as on a desktop (ActiveWindow.h).

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDialog>
#include <QMessageBox>
#include <QPointer>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "ActiveWindow.h"
#include "gui/services/ModalRunner.h"
#include "platform/threads/MainThreadQueue.h"

namespace glx::test {

struct ModalRecord {
  std::string title;
  std::string text;  // a message box's text
  bool on_main_thread;
};

class FakeModalRunner : public IModalRunner {
 public:
  using Answer = std::function<int(QDialog&)>;
  enum class Activation { Shown, Active };

  explicit FakeModalRunner(Activation activation = Activation::Shown) : activation_(activation) {
    SetModalRunner(this);
  }
  ~FakeModalRunner() override { SetModalRunner(nullptr); }
  FakeModalRunner(const FakeModalRunner&) = delete;
  FakeModalRunner& operator=(const FakeModalRunner&) = delete;

  void Queue(Answer answer) { answers_.push_back(std::move(answer)); }

  // A message box answer: presses the box's standard button.
  static Answer Press(QMessageBox::StandardButton button) {
    return [button](QDialog& dialog) {
      auto* box = qobject_cast<QMessageBox*>(&dialog);
      EXPECT_NE(box, nullptr) << "not a message box";
      if (box != nullptr && box->button(button) != nullptr) box->button(button)->click();
      return dialog.result();
    };
  }

  const std::vector<ModalRecord>& Runs() const { return runs_; }

  int Run(QDialog& dialog) override {
    auto* box = qobject_cast<QMessageBox*>(&dialog);
    runs_.push_back({dialog.windowTitle().toStdString(), box ? box->text().toStdString() : std::string(),
                     MainThreadQueue::IsMainThread()});
    const QPointer<QWidget> below = QApplication::activeWindow();
    if (activation_ == Activation::Active) {
      EXPECT_TRUE(ShowActive(dialog));
    } else {
      dialog.show();
    }
    int result = QDialog::Rejected;
    if (!answers_.empty()) {
      Answer answer = std::move(answers_.front());
      answers_.pop_front();
      result = answer(dialog);
    } else {
      dialog.reject();
      result = dialog.result();
    }
    dialog.hide();
    if (activation_ == Activation::Active && below && below != &dialog && below->isVisible()) {
      EXPECT_TRUE(ShowActive(*below));
    }
    return result;
  }

 private:
  Activation activation_;
  std::deque<Answer> answers_;
  std::vector<ModalRecord> runs_;
};

}  // namespace glx::test
