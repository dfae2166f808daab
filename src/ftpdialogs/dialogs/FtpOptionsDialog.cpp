/*
 * Builds the Options dialog: a fixed list of date and time formats and an editable animation list.
 * SetValues fills them before showing, and the getters read them after the dialog closes. OK
 * closes with result 1 and Cancel with 2; the position is set and read as left and top only.
 */
#include "ftpdialogs/dialogs/FtpOptionsDialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace glx::ftp {

TdlgOptions::TdlgOptions(QWidget* parent) : QDialog(parent) {
  setObjectName("dlgOptions");
  setWindowTitle("Options");
  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(4, 4, 4, 4);
  auto* gbxOptions = new QGroupBox(this);
  gbxOptions->setObjectName("gbxOptions");
  root->addWidget(gbxOptions);
  auto* grid = new QGridLayout(gbxOptions);
  auto* lblDateTime = new QLabel("Date / Time Format:", gbxOptions);
  lblDateTime->setObjectName("lblDateTime");
  cbxDateTimeFormat = new QComboBox(gbxOptions);
  cbxDateTimeFormat->setObjectName("cbxDateTimeFormat");
  cbxDateTimeFormat->setMaxVisibleItems(4);
  // The entries follow kDateTimeFormats in order, so an entry's index is also its place in that
  // array.
  for (const char* format : kDateTimeFormats) cbxDateTimeFormat->addItem(format);
  cbxDateTimeFormat->setCurrentIndex(0);
  auto* lblAnimation = new QLabel("Animation:", gbxOptions);
  lblAnimation->setObjectName("lblAnimation");
  cbxAnimation = new QComboBox(gbxOptions);
  cbxAnimation->setObjectName("cbxAnimation");
  cbxAnimation->setEditable(true);
  // NoInsert keeps typed text out of the list, so the items and their indexes stay fixed and
  // GetAnimation can return -1.
  cbxAnimation->setInsertPolicy(QComboBox::NoInsert);
  cbxAnimation->addItems({"None", "Expanding Bar", "Traveling Square", "Flashing Bars", "Pile Driver"});
  cbxAnimation->setCurrentIndex(0);
  grid->addWidget(lblDateTime, 0, 0);
  grid->addWidget(cbxDateTimeFormat, 0, 1);
  grid->addWidget(lblAnimation, 1, 0);
  grid->addWidget(cbxAnimation, 1, 1);
  grid->setColumnStretch(1, 1);

  auto* buttons = new QHBoxLayout;
  root->addLayout(buttons);
  buttons->addStretch();
  auto* btnfOk = new QPushButton("OK", this);
  btnfOk->setObjectName("btnfOk");
  btnfOk->setDefault(true);
  auto* btnCancel = new QPushButton("Cancel", this);
  btnCancel->setObjectName("btnCancel");
  buttons->addWidget(btnfOk);
  buttons->addWidget(btnCancel);
  connect(btnfOk, &QPushButton::clicked, this, [this] { done(1); });
  connect(btnCancel, &QPushButton::clicked, this, [this] { done(2); });
  resize(473, 174);
}

void TdlgOptions::SetValues(const std::string& format, int animation) {
  // findText matches exactly and case-sensitively by default; an unknown format leaves the current
  // entry as it was.
  const int index = cbxDateTimeFormat->findText(QString::fromStdString(format));
  if (index >= 0) cbxDateTimeFormat->setCurrentIndex(index);
  if (animation >= 0 && animation < cbxAnimation->count()) cbxAnimation->setCurrentIndex(animation);
}

void TdlgOptions::SetPosition(const TWinPos& pos) { move(pos.Left, pos.Top); }

TWinPos TdlgOptions::GetPosition() const {
  // Width and Height stay as a fresh TWinPos holds them.
  TWinPos pos;
  pos.Left = x();
  pos.Top = y();
  return pos;
}

std::string TdlgOptions::GetDateTimeFormat() const {
  return cbxDateTimeFormat->currentText().toStdString();
}

int TdlgOptions::GetAnimation() const {
  // This looks the text up instead of using currentIndex, so typing an item's exact name counts as
  // choosing it.
  return cbxAnimation->findText(cbxAnimation->currentText(), Qt::MatchExactly);
}

}  // namespace glx::ftp
