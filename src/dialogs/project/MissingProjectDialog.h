#pragma once
// TdlgLameProject: tells the user what is wrong with a project just opened
// and lets them open it anyway (1), delete the project file (3) or cancel
// (2, also Enter and the close box).

#include "gui/Dialog.h"

class QLabel;

namespace glx {

class TdlgLameProject : public GDialog {
 public:
  explicit TdlgLameProject(QWidget* parent = nullptr);

  void SetMessage(const QString& message) { message_ = message; }

 protected:
  void FillControls() override;

 private:
  QString message_;
  QLabel* lblMessage_;
};

}  // namespace glx
