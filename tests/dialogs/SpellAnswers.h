#pragma once
// Answers for the spelling window run through a FakeModalRunner: each
// presses one button, optionally after typing the replacement, and notes
// the word it was asked about.

#include <QLineEdit>
#include <QPushButton>
#include <string>
#include <vector>

#include "FakeModalRunner.h"
#include "dialogs/text/SpellDialog.h"

namespace glx::test {

class SpellAnswers {
 public:
  explicit SpellAnswers(FakeModalRunner& runner) : runner_(runner) {}

  // Presses button ("btnChange", "btnIgnoreAll", ...); a non-empty
  // changeTo is typed as the replacement first.
  void Press(const char* button, const QString& changeTo = {}) {
    runner_.Queue([this, button, changeTo](QDialog& dialog) {
      asked.push_back(dialog.findChild<QLineEdit*>(QStringLiteral("ebxWord"))->text().toStdString());
      if (!changeTo.isEmpty()) dialog.findChild<QLineEdit*>(QStringLiteral("ebxChangeTo"))->setText(changeTo);
      dialog.findChild<QPushButton*>(QString::fromLatin1(button))->click();
      return dialog.result();
    });
  }

  std::vector<std::string> asked;

 private:
  FakeModalRunner& runner_;
};

}  // namespace glx::test
