/*
 * Base scroll area for the right-hand pane's views: a content widget that the area does not
 * resize, a hidden centred label on the viewport, and a timer that auto-scrolls during drags.
 * SetScrolling chooses a direction from a content point near the viewport's edges, StartScrolling
 * starts or stops the timer, and OnTimer moves one scroll bar by kScrollStep every
 * kScrollMilliseconds. Application messages that arrive as AppEvents are dispatched to the derived
 * views' virtual handlers. A left-button release goes to the owner through SendToOwner, which
 * stamps the view as sender.
 */
#include "mainwindow/views/ScrollView.h"

#include <QLabel>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>

namespace glx {
namespace {

constexpr int kScrollStep = 4;
constexpr int kScrollMilliseconds = 10;

}  // namespace

TScrollViewBase::TScrollViewBase(QObject* owner, CProject* project, QWidget* parent)
    : QScrollArea(parent), project_(project), owner_(owner) {
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Content is not resized by the area, so the derived views size it themselves.
  setWidgetResizable(false);
  auto* content = new QWidget;
  content->setObjectName("Content");
  setWidget(content);
  // The scroll bar extent becomes the width of the edge band that triggers auto-scrolling.
  scrollMargin_ = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  // As a child of the viewport, the label stays in place while the content scrolls.
  text_ = new QLabel(viewport());
  QFont font = text_->font();
  font.setPointSize(12);
  text_->setFont(font);
  text_->hide();
  timer_ = new QTimer(this);
  timer_->setInterval(kScrollMilliseconds);
  connect(timer_, &QTimer::timeout, this, &TScrollViewBase::OnTimer);
}

TScrollViewBase::~TScrollViewBase() = default;

void TScrollViewBase::resetScrollPos() {
  horizontalScrollBar()->setValue(0);
  verticalScrollBar()->setValue(0);
}

void TScrollViewBase::SetText(const QString& text) {
  text_->setText(text);
  text_->adjustSize();
  text_->show();
  text_->raise();
  const QSize client = viewport()->size();
  // The label is centred horizontally, with its top at the vertical middle: a 400x300 viewport and
  // a 100-pixel label give (150, 150).
  text_->move(client.width() / 2 - text_->width() / 2, client.height() / 2);
  // Painted at once rather than on the next pass of the event loop.
  text_->repaint();
}

QColor TScrollViewBase::BackgroundColour() const {
  // A role the content does not set is its parents', as it paints.
  return Content()->palette().color(Content()->backgroundRole());
}

bool TScrollViewBase::IsScrollable() const {
  // A range above zero means the content is larger than the viewport on that axis; QScrollArea
  // keeps these ranges even while the bars are hidden.
  return horizontalScrollBar()->maximum() > 0 || verticalScrollBar()->maximum() > 0;
}

void TScrollViewBase::StopScrolling() {
  timer_->stop();
  direction_ = 0;
}

void TScrollViewBase::StartScrolling(uint8_t direction) {
  direction_ = direction;
  // Zero stops the timer; any other direction keeps it repeating until it is stopped.
  if (direction == 0)
    timer_->stop();
  else
    timer_->start();
}

void TScrollViewBase::OnTimer() {
  QScrollBar* h = horizontalScrollBar();
  QScrollBar* v = verticalScrollBar();
  switch (direction_) {
    // Scroll bars clamp setValue to their range, so a step past an end does nothing.
    case 1: h->setValue(h->value() - kScrollStep); break;
    case 2: v->setValue(v->value() - kScrollStep); break;
    case 3: h->setValue(h->value() + kScrollStep); break;
    case 4: v->setValue(v->value() + kScrollStep); break;
    default: break;
  }
}

// The point is in content coordinates.
void TScrollViewBase::SetScrolling(int x, int y) {
  // Horizontal tests come first, so in a corner only sideways scrolling happens. Left needs an
  // existing offset and a point left of the viewport; right needs a point within scrollMargin_ of
  // the right edge. With width 400, margin 16 and hpos 100, x = 490 gives dx 390 > 384, so the
  // view scrolls right.
  const int hpos = horizontalScrollBar()->value();
  const int vpos = verticalScrollBar()->value();
  const QSize client = viewport()->size();
  const int dx = x - hpos;
  if (hpos != 0 && dx < 0) return StartScrolling(1);
  if (dx > client.width() - scrollMargin_) return StartScrolling(3);
  const int dy = y - vpos;
  if (vpos != 0 && dy < 0) return StartScrolling(2);
  // Otherwise, a point within the margin of the bottom scrolls down; anything else stops.
  StartScrolling(dy > client.height() - scrollMargin_ ? 4 : 0);
}

void TScrollViewBase::OnLBtnUp() {
  TMessage message{wm::view::kViewLButtonUp, 0, 0, 0};
  SendToOwner(message);
}

void TScrollViewBase::SendToOwner(TMessage& message) {
  // The Result field carries this view's address, so the owner can tell which view sent it; the
  // owner's reply replaces the message. Without an owner, the message keeps only the stamp.
  message.Result = reinterpret_cast<intptr_t>(static_cast<const QObject*>(this));
  if (owner_) message = SendAppMessage(owner_, message);
}

bool TScrollViewBase::event(QEvent* event) {
  AppEvent* app = AppEvent::From(event);
  // Events that are not app messages, and app messages with no handler here, go to QScrollArea
  // unchanged.
  if (!app) return QScrollArea::event(event);
  TMessage& message = app->Message();
  switch (message.Msg) {
    case wm::view::kImageLeftClick: OnImageLeftClick(message); break;
    case wm::view::kImageRightClick: OnImageRightClick(message); break;
    case wm::view::kImageDblClick: OnImageLeftDblClick(message); break;
    case wm::view::kImageLButtonDown: OnImageLBtnDown(message); break;
    default: return QScrollArea::event(event);
  }
  return true;
}

// Taking the press makes the release come here too.
void TScrollViewBase::mousePressEvent(QMouseEvent* event) { event->accept(); }

void TScrollViewBase::mouseReleaseEvent(QMouseEvent* event) {
  // The owner hears of a left release before the base class handles it.
  if (event->button() == Qt::LeftButton) OnLBtnUp();
  QScrollArea::mouseReleaseEvent(event);
}

}  // namespace glx
