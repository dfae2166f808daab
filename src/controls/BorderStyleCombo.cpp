/*
 * Builds the border-style list as a combo box in a margin-free layout. Its items come from kStyles
 * in that order, and the first is selected.
 */
#include "controls/BorderStyleCombo.h"

#include <QHBoxLayout>

namespace glx {

TComboBdrStyle::TComboBdrStyle(QWidget* parent) : QWidget(parent), styles_(new QComboBox(this)) {
  styles_->setObjectName(QStringLiteral("cbxStyles"));
  for (std::string_view style : kStyles)
    styles_->addItem(QString::fromLatin1(style.data(), static_cast<qsizetype>(style.size())));
  styles_->setCurrentIndex(0);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(styles_);
  // Focus given to the widget passes on to the list.
  setFocusProxy(styles_);
  resize(96, 21);
}

}  // namespace glx
