#include "FtpDialogDriver.h"

#include <QApplication>
#include <QTreeWidget>
#include <QWidget>

namespace glx::test {

QWidget* FindTopLevel(const QString& name) {
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (widget->objectName() == name && widget->isVisible()) return widget;
  return nullptr;
}

QStringList ItemNames(const QTreeWidget& list) {
  QStringList names;
  for (int i = 0; i < list.topLevelItemCount(); ++i) names << list.topLevelItem(i)->text(0);
  return names;
}

bool SelectOnly(QTreeWidget& list, const QString& name) {
  list.clearSelection();
  const QList<QTreeWidgetItem*> found = list.findItems(name, Qt::MatchExactly);
  if (found.isEmpty()) return false;
  list.setCurrentItem(found.front());
  found.front()->setSelected(true);
  return true;
}

}  // namespace glx::test
