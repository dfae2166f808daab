#pragma once
// A dialog button with its given control name. Buttons never become the
// default by taking the focus: each dialog names its one default button,
// which is what Enter presses.

#include <QPushButton>

namespace glx {

inline QPushButton* NamedButton(const char* name, const char* caption) {
  auto* button = new QPushButton(QString::fromLatin1(caption));
  button->setObjectName(QString::fromLatin1(name));
  button->setAutoDefault(false);
  return button;
}

}  // namespace glx
