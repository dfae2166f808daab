#pragma once
// A dialog button with its given control name. Buttons never become the
// default by taking the focus: each dialog names its one default button,
// which is what Enter presses.

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>

namespace glx {

inline QPushButton* NamedButton(const char* name, const char* caption) {
  auto* button = new QPushButton(QString::fromLatin1(caption));
  button->setObjectName(QString::fromLatin1(name));
  button->setAutoDefault(false);
  return button;
}

inline QCheckBox* NamedCheckBox(const char* name, const char* caption) {
  auto* box = new QCheckBox(QString::fromLatin1(caption));
  box->setObjectName(QString::fromLatin1(name));
  return box;
}

// The closing buttons of a dialog, at the right of one row: OK (named
// okName, the default button), Cancel and Help.
struct ClosingButtons {
  QPushButton* ok;
  QPushButton* cancel;
  QPushButton* help;
  QHBoxLayout* row;
};

inline ClosingButtons OkCancelHelpRow(const char* okName) {
  ClosingButtons buttons{NamedButton(okName, "OK"), NamedButton("btnCancel", "Cancel"),
                         NamedButton("btnHelp", "Help"), new QHBoxLayout};
  buttons.ok->setDefault(true);
  buttons.row->addStretch();
  buttons.row->addWidget(buttons.ok);
  buttons.row->addWidget(buttons.cancel);
  buttons.row->addWidget(buttons.help);
  return buttons;
}

}  // namespace glx
