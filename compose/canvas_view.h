// The page view: a scrollable canvas image shown in a scroll area. Drawing
// goes to the image; the view shows it on a redraw request only.
#pragma once

#include <QColor>
#include <QImage>
#include <QScrollArea>
#include <functional>

#include "compose/draw_state.h"

class PPCanvasView : public QScrollArea {
  Q_OBJECT
 public:
  explicit PPCanvasView(QWidget* parent = nullptr);

  // The canvas, drawn buffered: changes show with the next redraw().
  QImage& canvas() { return canvas_; }
  const QImage& canvas() const { return canvas_; }
  QSize canvasSize() const { return canvas_.size(); }
  // Resizes the canvas; what it held is kept where it still fits, and the
  // area it gains is filled with the fill colour. Scroll bars appear where
  // the canvas exceeds the visible area.
  void setCanvasSize(QSize size);
  // The colour of the canvas's new area and of the view around a canvas
  // smaller than it (white until set).
  void setFillColour(QColor colour);
  QColor fillColour() const { return fill_; }
  QSize visibleSize() const;
  // The scroll bars the view shows for a canvas of `size`, and for the
  // canvas it has: a canvas as large as the whole control shows none.
  struct Bars {
    bool horizontal = false, vertical = false;
  };
  Bars barsFor(QSize size) const;
  Bars barsShown() const { return barsFor(canvas_.size()); }
  QPoint scrollOrigin() const;
  void setScrollOrigin(QPoint origin);
  void redraw();
  // Pixels per inch of the canvas (the screen's logical dots per inch).
  int dpiX() const { return dpiX_; }
  int dpiY() const { return dpiY_; }

  PPDrawState drawState;

  // Called when a left button press reports a click.
  std::function<void()> onClick;

  // Largest canvas side; larger requests are cut to it, so that a huge zoom
  // or client size never asks for more memory than a screen can show.
  static constexpr int kMaxSide = 16384;

 protected:
  void wheelEvent(QWheelEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  class Surface;
  QSize fitted(QSize size) const;
  void fitSurface();
  Surface* surface_;
  QImage canvas_;
  QColor fill_ = Qt::white;
  int dpiX_ = 96;
  int dpiY_ = 96;
};
