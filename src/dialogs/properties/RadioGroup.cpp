/*
 * Builds the titled box's radio buttons in a grid and tracks the checked one through a button
 * group whose ids are the items' positions, so the id doubles as the item index; the first button
 * starts checked.
 */
#include "dialogs/properties/RadioGroup.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>

namespace glx {

TRadioGroup::TRadioGroup(const QString& title, const QStringList& items, int columns, QWidget* parent)
    : QGroupBox(title, parent), buttons_(new QButtonGroup(this)) {
  auto* grid = new QGridLayout(this);
  for (int i = 0; i < items.size(); ++i) {
    auto* button = new QRadioButton(items[i], this);
    buttons_->addButton(button, i);
    // Rows fill left to right: with 3 columns, item 4 sits at row 1, column 1.
    grid->addWidget(button, i / columns, i % columns);
  }
  SetItemIndex(0);
}

int TRadioGroup::ItemIndex() const { return buttons_->checkedId(); }

void TRadioGroup::SetItemIndex(int index) {
  QAbstractButton* button = buttons_->button(index);
  if (button == nullptr) button = buttons_->button(0);
  if (button != nullptr) button->setChecked(true);
}

}  // namespace glx
