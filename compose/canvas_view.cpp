#include "compose/canvas_view.h"

#include <QMetaObject>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "images/resolution.h"

// The widget inside the scroll area that shows the canvas. All drawing of a
// composition happens between two turns of the event loop, and the widget
// is only told to repaint by a redraw, so it never shows a half-drawn page.
class PPCanvasView::Surface : public QWidget {
 public:
  explicit Surface(PPCanvasView* view) : QWidget(view), view_(view) {
    setAttribute(Qt::WA_OpaquePaintEvent);
  }

 protected:
  // The canvas at its own ratio: on a screen of that ratio its pixels are
  // the screen's, one for one.
  void paintEvent(QPaintEvent* event) override {
    QPainter p(this);
    const QImage& canvas = view_->canvas_;
    if (canvas.devicePixelRatio() == 1) {
      p.drawImage(event->rect().topLeft(), canvas, event->rect());
    } else {
      p.setClipRect(event->rect());
      p.drawImage(QPointF(0, 0), canvas);
    }
    if (view_->pixelRatioFor(view_->size_) != canvas.devicePixelRatio()) view_->askForNewRatio();
  }
  void mousePressEvent(QMouseEvent* event) override {
    view_->mousePressEvent(event);
  }
  // Moves and releases over the page stay with the view.
  void mouseMoveEvent(QMouseEvent* event) override { event->accept(); }
  void mouseReleaseEvent(QMouseEvent* event) override { event->accept(); }

 private:
  PPCanvasView* view_;
};

PPCanvasView::PPCanvasView(QWidget* parent) : QScrollArea(parent) {
  setFrameShape(QFrame::Box);
  setFrameShadow(QFrame::Plain);
  setLineWidth(1);
  setFocusPolicy(Qt::StrongFocus);
  setWidgetResizable(false);
  dpiX_ = std::max(1, logicalDpiX());
  dpiY_ = std::max(1, logicalDpiY());
  surface_ = new Surface(this);
  setWidget(surface_);
  setCanvasSize(QSize(1, 1));
}

qreal PPCanvasView::pixelRatioFor(QSize size) const {
  const qreal screen = fixedRatio_ > 0 ? fixedRatio_ : devicePixelRatioF();
  const int side = std::max({1, size.width(), size.height()});
  return std::max(0.25, std::min(screen, static_cast<qreal>(kMaxSide) / side));
}

void PPCanvasView::setCanvasSize(QSize size) {
  size = size.boundedTo(QSize(kMaxSide, kMaxSide)).expandedTo(QSize(1, 1));
  const qreal ratio = pixelRatioFor(size);
  if (size == size_ && ratio == canvas_.devicePixelRatio()) return;
  QImage next(static_cast<int>(std::ceil(size.width() * ratio)),
              static_cast<int>(std::ceil(size.height() * ratio)), QImage::Format_RGB32);
  next.setDevicePixelRatio(ratio);
  next.fill(fill_);
  if (!canvas_.isNull()) {
    QPainter p(&next);
    p.drawImage(QPointF(0, 0), canvas_);
  }
  // Keep the image's resolution the view's, so text drawn on it is sized
  // as on the screen.
  PPSetImageResolution(next, dpiX_, dpiY_);
  canvas_ = std::move(next);
  size_ = size;
  fitSurface();
}

void PPCanvasView::askForNewRatio() {
  if (!onPixelRatioChange || ratioAsked_) return;
  ratioAsked_ = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        ratioAsked_ = false;
        if (onPixelRatioChange && pixelRatioFor(size_) != canvas_.devicePixelRatio())
          onPixelRatioChange();
      },
      Qt::QueuedConnection);
}

// A canvas as large as the whole control (its frame included) is shown
// without scroll bars: what the frame covers is the canvas's grey edge.
// The area is the one without bars, whichever show now.
QSize PPCanvasView::fitted(QSize size) const {
  const QSize view = maximumViewportSize();
  const int frame = 2 * frameWidth();
  if (size.width() > view.width() && size.width() <= view.width() + frame &&
      size.height() <= view.height() + frame)
    size.setWidth(view.width());
  if (size.height() > view.height() && size.height() <= view.height() + frame &&
      size.width() <= view.width())
    size.setHeight(view.height());
  return size;
}

void PPCanvasView::fitSurface() { surface_->resize(fitted(size_)); }

// A bar shows where the canvas exceeds the area, also where the other bar
// takes that much of it away.
PPCanvasView::Bars PPCanvasView::barsFor(QSize size) const {
  const QSize shown = fitted(size.boundedTo(QSize(kMaxSide, kMaxSide)).expandedTo(QSize(1, 1)));
  const QSize area = maximumViewportSize();
  const int extent = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
  Bars bars;
  bars.horizontal = shown.width() > area.width();
  bars.vertical = shown.height() > area.height();
  if (bars.vertical && !bars.horizontal) bars.horizontal = shown.width() > area.width() - extent;
  if (bars.horizontal && !bars.vertical) bars.vertical = shown.height() > area.height() - extent;
  if (horizontalScrollBarPolicy() != Qt::ScrollBarAsNeeded)
    bars.horizontal = horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOn;
  if (verticalScrollBarPolicy() != Qt::ScrollBarAsNeeded)
    bars.vertical = verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn;
  return bars;
}

void PPCanvasView::resizeEvent(QResizeEvent* event) {
  QScrollArea::resizeEvent(event);
  fitSurface();
}

void PPCanvasView::setFillColour(QColor colour) {
  fill_ = colour;
  QPalette pal = viewport()->palette();
  pal.setColor(QPalette::Window, colour);
  pal.setColor(QPalette::Base, colour);
  viewport()->setPalette(pal);
  viewport()->setAutoFillBackground(true);
}

QSize PPCanvasView::visibleSize() const { return viewport()->size(); }

QPoint PPCanvasView::scrollOrigin() const {
  return QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

void PPCanvasView::setScrollOrigin(QPoint origin) {
  horizontalScrollBar()->setValue(origin.x());
  verticalScrollBar()->setValue(origin.y());
}

void PPCanvasView::redraw() { surface_->update(); }

void PPCanvasView::wheelEvent(QWheelEvent* event) {
  // Ctrl turns the wheel sideways.
  QScrollBar* bar = (event->modifiers() & Qt::ControlModifier) ? horizontalScrollBar()
                                                               : verticalScrollBar();
  int delta = event->angleDelta().y();
  if (delta == 0) delta = event->angleDelta().x();
  bar->setValue(bar->value() - delta * bar->singleStep() * 3 / 120);
  event->accept();
}

void PPCanvasView::mouseMoveEvent(QMouseEvent* event) { event->accept(); }

void PPCanvasView::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    setFocus(Qt::MouseFocusReason);
    if (onClick) onClick();
  }
  event->accept();
}
