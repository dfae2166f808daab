#pragma once
// TdlgDefaultText: resets the chosen kinds of rich text of the whole
// project to the default format of their fonts (ResetDefaultText). Before
// a reset Cancel closes with 2; after one it reads "Done" and closing gives
// 1, which tells the caller to mark the project modified. Further resets
// are possible after changing the boxes.

#include <QObject>

#include "gui/Dialog.h"
#include "model/project/properties/DefaultText.h"

class QCheckBox;
class QPushButton;

namespace glx {

class CProject;
class NodeTree;

class TdlgDefaultText : public GDialog {
  Q_OBJECT

 public:
  static constexpr int32_t kHelpContext = 9;

  // tree: the main window's project tree, walked from its first node.
  TdlgDefaultText(QWidget* parent, CProject& project, const NodeTree& tree);

  void reject() override;

 Q_SIGNALS:
  // The stored texts changed: the caption editors should load them again.
  void TextsReset();

 protected:
  void FillControls() override;

 private:
  void ckbAllClick(bool checked);
  void ckbClick();
  void btnResetClick();
  DefaultTextKinds Kinds() const;

  CProject& project_;
  const NodeTree& tree_;
  QCheckBox* ckbAll_;
  QCheckBox* ckbBanner_;
  QCheckBox* ckbFooter_;
  QCheckBox* ckbCaption_;
  QCheckBox* ckbAnnotation_;
  QCheckBox* ckbFolderCaption_;
  QCheckBox* ckbFolderAnnotation_;
  QPushButton* btnReset_;
  QPushButton* btnCancel_;
  int close_result_ = kResultCancel;  // btnCancel's Tag
};

}  // namespace glx
