#pragma once
// YwGroupBox: a group box holding a list view that reports the end of an
// in-place label edit in that list view as a signal (the beginning of an
// edit raises nothing).

#include <QGroupBox>

#include "controls/ListView.h"

namespace glx {

class YwGroupBox : public QGroupBox {
  Q_OBJECT

 public:
  explicit YwGroupBox(QWidget* parent = nullptr) : QGroupBox(parent) {}

 Q_SIGNALS:
  void lvEndEdit(glx::LabelEdit& edit);

 protected:
  bool event(QEvent* event) override;
};

}  // namespace glx
