// The page view: a scrollable canvas image shown in a scroll area. Drawing
// goes to the image; the view shows it on a redraw request only. The canvas
// is measured and drawn on in logical pixels and holds the screen's device
// pixels: a logical pixel is pixelRatio() of them across and down.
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

  // The canvas, drawn buffered: changes show with the next redraw(). Its
  // pixels are device pixels; a painter on it draws in logical pixels.
  QImage& canvas() { return canvas_; }
  const QImage& canvas() const { return canvas_; }
  // The canvas's size in logical pixels.
  QSize canvasSize() const { return size_; }
  // Resizes the canvas, in logical pixels, and draws it at the pixel ratio
  // wanted now; what it held is kept where it still fits, and the area it
  // gains is filled with the fill colour. Scroll bars appear where the
  // canvas exceeds the visible area.
  void setCanvasSize(QSize size);
  // Device pixels per logical pixel of the canvas as it is now.
  qreal pixelRatio() const { return canvas_.devicePixelRatio(); }
  // The ratio a canvas of `size` logical pixels is drawn at: the screen's
  // (or the fixed one), less where its device pixels would pass kMaxSide.
  qreal pixelRatioFor(QSize size) const;
  // Draws the canvas at `ratio` whatever the screen's, from its next resize
  // on; 0 follows the screen (the default). A view that never shows, whose
  // canvas is only read back, draws at 1.
  void setFixedPixelRatio(qreal ratio) { fixedRatio_ = ratio; }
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
  Bars barsShown() const { return barsFor(size_); }
  QPoint scrollOrigin() const;
  void setScrollOrigin(QPoint origin);
  void redraw();
  // Pixels per inch of the canvas (the screen's logical dots per inch).
  int dpiX() const { return dpiX_; }
  int dpiY() const { return dpiY_; }

  PPDrawState drawState;

  // Called when a left button press reports a click.
  std::function<void()> onClick;
  // Called, from the event loop, when the view shows on a screen of
  // another pixel ratio than its canvas's: the canvas wants drawing anew.
  std::function<void()> onPixelRatioChange;

  // Largest canvas side; larger requests are cut to it, so that a huge zoom
  // or client size never asks for more memory than a screen can show. Its
  // device pixels keep to it too: the ratio is lowered where they would not.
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
  // Asks onPixelRatioChange, once, from the event loop.
  void askForNewRatio();
  Surface* surface_;
  QImage canvas_;
  QSize size_;
  qreal fixedRatio_ = 0;
  bool ratioAsked_ = false;
  QColor fill_ = Qt::white;
  int dpiX_ = 96;
  int dpiY_ = 96;
};
