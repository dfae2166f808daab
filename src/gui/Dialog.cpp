#include "gui/Dialog.h"

#include <QApplication>
#include <QShortcut>
#include <QVariant>

#include "gui/services/WindowHandle.h"
#include "model/system/desktop/Help.h"

namespace glx {
namespace {
constexpr const char* kHelpContextProperty = "glxHelpContext";
}

GDialog::GDialog(QWidget* parent, const PlacementSpec& placement, int32_t helpContext)
    : QDialog(parent), placement_(placement), help_context_(helpContext) {
  auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
  help->setContext(Qt::WidgetWithChildrenShortcut);
  connect(help, &QShortcut::activated, this, &GDialog::ShowContextHelp);
}

GDialog::~GDialog() {
  if (isVisible()) StorePlacement();
}

void GDialog::reject() { done(kResultCancel); }

void GDialog::done(int result) {
  if (shown_before_) StorePlacement();
  QDialog::done(result);
}

void GDialog::SetHelpContext(QWidget* widget, int32_t context) {
  widget->setProperty(kHelpContextProperty, context);
}

int32_t GDialog::HelpContextOf(const QWidget* widget) {
  return widget != nullptr ? widget->property(kHelpContextProperty).toInt() : 0;
}

int32_t GDialog::CurrentHelpContext() const {
  QWidget* focused = QApplication::focusWidget();
  const int32_t context = isAncestorOf(focused) ? HelpContextOf(focused) : 0;
  return context > 0 ? context : help_context_;
}

void GDialog::ShowContextHelp() {
  const int32_t context = CurrentHelpContext();
  if (context > 0) ShowHelpContext(ToWindowHandle(this), context);
}

void GDialog::showEvent(QShowEvent* event) {
  if (!shown_before_) {
    shown_before_ = true;
    RestorePlacement();
    FillControls();
  }
  QDialog::showEvent(event);
}

void GDialog::StorePlacement() {
  WritePlacement(placement_, PlacementOf(QRect(pos(), size()), placement_.stored), this);
}

void GDialog::RestorePlacement() {
  const TWinPos pos = ReadPlacement(placement_, size(), this);
  const QRect placed = PlacedGeometry(pos, placement_.restored, QRect(this->pos(), size()));
  move(placed.topLeft());
  resize(placed.size());
}

}  // namespace glx
