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

// Placed as it first shows, before its window exists (Placement.h says why).
void GDialog::setVisible(bool visible) {
  if (visible && !placed_) {
    placed_ = true;
    RestorePlacement();
  }
  QDialog::setVisible(visible);
}

void GDialog::PlaceAt(QPoint frameCorner) {
  placed_ = true;
  PlaceBeforeShowing(*this, frameCorner);
}

void GDialog::showEvent(QShowEvent* event) {
  if (!shown_before_) {
    shown_before_ = true;
    FillControls();
  }
  QDialog::showEvent(event);
}

// pos() is the frame's corner, as restored; the size is the inner one.
void GDialog::StorePlacement() {
  WritePlacement(placement_, PlacementOf(QRect(pos(), size()), placement_.stored), this);
}

// A dialog its own code placed is sized here all the same: sized by the
// showing, it would take that place as its inner corner.
void GDialog::RestorePlacement() {
  const QSize design = SizeBeforeShowing(*this);
  if (placement_.record == 0 && testAttribute(Qt::WA_Moved)) return;
  const TWinPos pos = ReadPlacement(placement_, design, this);
  const QRect placed = PlacedGeometry(pos, placement_.restored, QRect(this->pos(), design));
  PlaceBeforeShowing(*this, placed.topLeft(), placed.size());
}

}  // namespace glx
