/*
 * Raises lvEndEdit for end-of-label-edit notices sent to the box; every event still reaches
 * QGroupBox afterwards.
 */
#include "controls/GroupBox.h"

namespace glx {

bool YwGroupBox::event(QEvent* event) {
  if (event->type() == ListViewNotice::EventType()) {
    const auto* notice = static_cast<ListViewNotice*>(event);
    if (notice->NoticeKind() == ListViewNotice::Kind::EndLabelEdit) Q_EMIT lvEndEdit(notice->Edit());
  }
  return QGroupBox::event(event);
}

}  // namespace glx
