#pragma once
// TRadioGroup: a titled group of radio buttons laid out in columns, one
// always checked; its item index is the checked button's position.

#include <QGroupBox>
#include <QStringList>

class QButtonGroup;

namespace glx {

class TRadioGroup : public QGroupBox {
 public:
  TRadioGroup(const QString& title, const QStringList& items, int columns, QWidget* parent = nullptr);

  int ItemIndex() const;
  // An index with no button checks the first.
  void SetItemIndex(int index);
  // Fires idClicked(int) as the user clicks a button.
  QButtonGroup* Buttons() const { return buttons_; }

 private:
  QButtonGroup* buttons_;
};

}  // namespace glx
