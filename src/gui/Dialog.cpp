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

void GDialog::setVisible(bool visible) {
  // Placed before the window exists: Qt then takes the position as the
  // frame's corner, and the window manager puts the frame there. Moved any
  // later, before the frame is known, the same point becomes the inner
  // corner, and every opening would sit a title bar lower than it was.
  if (visible && !placed_) {
    placed_ = true;
    RestorePlacement();
  }
  QDialog::setVisible(visible);
}

void GDialog::PlaceAt(QPoint corner) {
  placed_ = true;
  move(corner);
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

void GDialog::RestorePlacement() {
  // The size the showing would give it, taken now: to centre it, and
  // because a window the showing sizes once it exists takes its place as
  // the inner corner.
  if (!testAttribute(Qt::WA_Resized)) adjustSize();
  if (placement_.record == 0 && testAttribute(Qt::WA_Moved)) return;
  const TWinPos pos = ReadPlacement(placement_, size(), this);
  const QRect placed = PlacedGeometry(pos, placement_.restored, QRect(this->pos(), size()));
  move(placed.topLeft());
  resize(placed.size());
}

}  // namespace glx
