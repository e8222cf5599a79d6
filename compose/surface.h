// The drawing layer: every screen, bitmap and printer drawing goes through
// one surface that acts on its current target with its drawing state.
#pragma once

#include <QImage>
#include <QPointF>
#include <QRectF>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "compose/bitmap.h"
#include "compose/canvas_view.h"
#include "compose/draw_state.h"
#include "compose/font.h"
#include "compose/glyph_runs.h"
#include "printing/printer.h"

class PPPdfCanvas;
struct PPPdfPen;
class QPainter;
class QPaintDevice;

// Colours are 0x00BBGGRR; in drawing calls -1 stands for the current
// foreground (or, when clearing, the background) and -2 for none.
constexpr int32_t kPPCurrentColour = -1;
constexpr int32_t kPPNoColour = -2;
// A colour read from the record: the top byte is no part of it, so a value
// with high bits set never reads as -1 or -2.
constexpr int32_t PPRecordColour(int32_t bgr) { return bgr & 0xFFFFFF; }

enum PPPenStyle { PPPenSolid = 0, PPPenDash = 1, PPPenDot = 2, PPPenDashDot = 3, PPPenDashDotDot = 4 };
enum PPFillStyle { PPFillSolid = 0, PPFillNone = 1 };

// One drawing call as a recorder sees it: for text the position and the
// text with the selected font's size; for lines, boxes and stretches the
// rectangle (a line runs from its top left to its bottom right).
struct PPDrawCall {
  enum Kind { Text, Line, Box, Stretch } kind;
  QRectF rect;
  std::string text;
  double points = 0;
  int32_t colour = 0;
  int penWidth = 1;
  int penStyle = 0;
};

class PPSurface {
 public:
  PPSurface();
  ~PPSurface();

  // Every drawing call is also appended to `log` while one is set.
  void setRecorder(std::vector<PPDrawCall>* log) { recorder_ = log; }
  std::vector<PPDrawCall>* recorder() const { return recorder_; }

  // Targets. The canvas of a page view is drawn buffered: what is drawn
  // shows with redraw().
  void attachCanvas(PPCanvasView* view);
  void attachBitmap(PPBitmap* bitmap);
  // A printer keeps its drawing state and the canvas of its document here
  // while it is the printer last attached.
  void attachPrinter(PPPrinter* printer);
  // A page of `printer` composed apart from it: drawn onto `canvas` with
  // `state` as the drawing state, the printer's measures only read, and a
  // form feed left to the page's owner.
  void attachPrinterPage(PPPrinter& printer, PPPdfCanvas& canvas, PPDrawState& state);
  void detach();
  PPCanvasView* canvasView() const { return kind_ == Kind::Canvas ? view_ : nullptr; }
  PPBitmap* bitmap() const { return kind_ == Kind::Bitmap ? bitmap_ : nullptr; }
  PPPrinter* printer() const { return kind_ == Kind::Printer ? printer_ : nullptr; }
  void redraw();
  // The canvas or bitmap as a paint device, or null (printers have none).
  QPaintDevice* device() const;

  // The drawing state of the printer last attached.
  PPDrawState& printerState() { return printerTarget_.state; }
  // The printer's canvas when the printer is the target and its document
  // could be begun, else null.
  PPPdfCanvas* printerCanvas();

  // Drawing state of the current target.
  PPDrawState& state() { return *state_; }
  const PPDrawState& state() const { return *state_; }
  void setForeground(int32_t colour) { state_->foreground = colour; }
  void setBackground(int32_t colour) { state_->background = colour; }
  int32_t foreground() const { return state_->foreground; }
  int32_t background() const { return state_->background; }
  void setPenWidth(int width) { state_->penWidth = width; }
  void setPenStyle(int style) { state_->penStyle = style; }
  int penWidth() const { return state_->penWidth; }
  int penStyle() const { return state_->penStyle; }
  void selectFont(const PPFont* font) { state_->font = font; }
  const PPFont* font() const { return state_->font; }
  void moveTo(double x, double y) { state_->position = QPointF(x, y); }
  QPointF position() const { return state_->position; }

  // Text: printed with its top left at the current position, which then
  // moves to the start of the next line.
  void print(std::string_view text);
  // The same for a line of a paragraph of the direction given.
  void print(std::string_view text, bool rightToLeft);
  double textWidth(std::string_view text) const;
  double textHeight(std::string_view text) const;
  // Character height plus the face's line gap in the selected font, whole
  // pixels, at least 1.
  int lineHeight() const;

  // A line from the current position to (x, y), which becomes the position.
  void lineTo(double x, double y, int32_t colour = kPPCurrentColour);
  // A box with corners (x1, y1) and (x2, y2); radius in per cent of the
  // box's size rounds its corners.
  void box(double x1, double y1, double x2, double y2, int radiusPercent, int32_t lineColour,
           int32_t fillColour, int fillStyle = PPFillSolid);
  void clear(int32_t colour = kPPCurrentColour);
  // Source copy of a rectangle of `source` to (x, y), in logical pixels:
  // between images of one pixel ratio pixel for pixel, else resampled.
  void copyFrom(const QImage& source, const QRect& from, QPoint to);
  // Stretches a rectangle of `source` into `to`; half-tone smooths it.
  void stretch(const QImage& source, const QRectF& from, const QRectF& to, bool halftone);

  // The target's image (canvas or bitmap), or null.
  QImage* image();
  void formFeed();

 private:
  enum class Kind { None, Canvas, Bitmap, Printer };
  // Without a direction, the line's own first strong character's.
  void printLine(std::string_view text, std::optional<bool> rightToLeft);
  template <class Draw>
  void paint(Draw&& draw);
  // The selected font's layout and the target's pixels per point, or null
  // without a font or a target.
  struct TextOnTarget {
    const PPTextFont* font;
    PPTextScale scale;
  };
  std::optional<TextOnTarget> textOnTarget() const;
  PPPdfPen pen(int32_t colour) const;

  Kind kind_ = Kind::None;
  PPCanvasView* view_ = nullptr;
  PPBitmap* bitmap_ = nullptr;
  PPPrinter* printer_ = nullptr;
  PPPdfCanvas* pageCanvas_ = nullptr;  // a printer page's own canvas, else null
  struct PrinterTarget {
    uint64_t printer = 0;   // the printer's instance
    uint64_t document = 0;  // the document `canvas` draws on
    PPDrawState state;
    std::unique_ptr<PPPdfCanvas> canvas;
  } printerTarget_;

  void record(PPDrawCall::Kind kind, const QRectF& rect, std::string_view text = {},
              int32_t colour = 0);

  std::vector<PPDrawCall>* recorder_ = nullptr;
  PPDrawState none_;  // state while no target is attached
  PPDrawState* state_ = &none_;
};

QColor PPQColor(int32_t bgr);
int32_t PPBgrColour(const QColor& colour);
