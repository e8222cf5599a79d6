// A page's content stream built from drawing calls in points, with the
// origin at the page's top left and y growing downward. One builder per
// page; builders of different pages may run on different threads.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "pdf/face_widths.h"
#include "pdf/pdf_page.h"
#include "text/line_layout.h"

struct PPPdfColour {
  uint8_t red = 0, green = 0, blue = 0;
  bool operator==(const PPPdfColour& o) const {
    return red == o.red && green == o.green && blue == o.blue;
  }
  bool operator!=(const PPPdfColour& o) const { return !(*this == o); }
};

struct PPPdfRect {
  double x = 0, y = 0, width = 0, height = 0;
};

// Line patterns, their lengths in multiples of the line width.
enum class PPDashStyle { Solid, Dash, Dot, DashDot, DashDotDot };

enum class PPPaint { Stroke, Fill, FillAndStroke };

class PPPageContent {
 public:
  PPPageContent(double width, double height);

  void setFillColour(PPPdfColour colour) { wanted_.fill = colour; }
  void setStrokeColour(PPPdfColour colour) { wanted_.stroke = colour; }
  void setLineWidth(double points) { wanted_.lineWidth = points < 0 ? 0 : points; }
  void setDash(PPDashStyle style) { wanted_.dash = style; }

  void line(double x1, double y1, double x2, double y2);
  void rectangle(const PPPdfRect& r, PPPaint paint);
  // Corners rounded with the radius, at most half the shorter side.
  void roundedRectangle(const PPPdfRect& r, double radius, PPPaint paint);
  // One laid-out line, its start at x and its baseline at baselineY. Lines
  // drawn one after another share a text object, each placed from the one
  // before. Blanks between two words of a face are its blank glyph where that
  // fills the gap, so that the page's text has its spaces. `line` is the
  // text the layout was made from.
  // Runs in a face the page cannot embed are left out, and the page fails.
  void text(const PPLineLayout& layout, std::string_view line, double x, double baselineY,
            PPPdfColour colour);
  // Whether text in the face can be written on the page: decided when the
  // page first meets the face, and kept with it.
  bool embeds(const PPFace& face);
  // A registered image scaled into the rectangle.
  void image(PPPdfImageId image, const PPPdfRect& destination);

  // The content so far, uncompressed (a text object may still be open).
  const std::string& content() const { return out_; }
  // The page, its content compressed; the builder is spent.
  PPPdfPage finish();

 private:
  struct State {
    PPPdfColour fill, stroke;
    double lineWidth = 1;
    PPDashStyle dash = PPDashStyle::Solid;
    double dashWidth = 1;  // the width the dash pattern was scaled to
    int font = -1;         // page font index of the text font, -1 unset
    double fontSize = 0, rise = 0;
  };

  // A face the page has met, whether it can be embedded, and its font on
  // the page (an index into fonts_) once text was written in it, else -1.
  struct Face {
    const PPFace* face;
    bool embeds;
    int font;
  };
  // A font of the page, the content's /F<index + 1>.
  struct Font {
    PPPdfFaceUse use;
    const PPPdfFaceWidths* widths;  // looked up once a page
    // Each glyph's place in use.glyphs plus one (0: not shown yet), kNamed
    // added once its characters are recorded; above 32 bits, those
    // characters packed where they are short (PackedChars).
    std::vector<uint64_t> entries;
    // Of each byte, the glyph plus one last found recorded with that byte
    // alone as its characters; 0 for none.
    uint32_t byteGlyph[256] = {};
  };
  static constexpr uint32_t kNamed = 0x80000000u;
  // The line text() is writing: where its pen is and what it wrote last.
  struct TextLine;

  double py(double y) const { return height_ - y; }
  void number(double v, int decimals = 3);
  void syncFill(PPPdfColour colour);
  void syncStroke();
  void paintPath(PPPaint paint);
  // Closes the open text object, if any, before other drawing.
  void endText();
  Face& met(const PPFace& face);
  // The face's font on the page, made on first use; -1 when it cannot be
  // embedded.
  int fontIndex(const PPFace& face);
  // Makes the face's font on the page.
  void addFont(Face& face);
  // Notes that text in the face was left out.
  void refuse(const PPFace& face);

  // text() for a layout of plain words (PPLineLayout::plain), all its runs
  // at once; false, with the text object begun and some glyphs recorded,
  // where the steps for each run are to write it.
  bool plainText(TextLine& t, PPPdfColour colour);

  // The steps of text(), in the order a run takes them.
  void beginText(TextLine& t, PPPdfColour colour);
  // Sets the run's font and size where they change; true when they did.
  bool selectFont(TextLine& t, int font);
  // The blanks before the run to write as the font's blank glyph.
  std::size_t blanksBefore(const TextLine& t, std::size_t font, const PPGlyphRun& run) const;
  // The run's glyphs, after the blanks before it where they fit.
  void writeGlyphs(TextLine& t, std::size_t font, const PPGlyphRun& run, std::size_t blanks);
  // writeGlyphs() for a run recordPlainText() took: every glyph shown at the
  // baseline.
  void writePlainGlyphs(TextLine& t, std::size_t font, const PPGlyphRun& run,
                        std::size_t blanks);
  void setRise(TextLine& t, double rise);
  // The line's start at its first glyph, from the start of the line before.
  void placeLine(TextLine& t, double target);
  // The blanks as blank glyphs where they bring the pen to `target`.
  void writeBlanks(TextLine& t, std::size_t font, std::size_t blanks, double target);

  // Records the run's glyphs and their characters, and lists in spans_ the
  // clusters whose glyphs do not read back as their characters: more than
  // one glyph (reordered, marks), a glyph recorded with other characters, a
  // glyph of several characters right to left (a reader reverses them).
  void recordText(std::size_t font, const PPLineLayout& layout, const PPGlyphRun& run,
                  std::string_view line);
  // recordText() for a left-to-right run of glyphs of one byte each, at the
  // baseline, none the blank glyph, each reading back as its byte; false,
  // with some of them recorded, for any other run.
  bool recordPlainText(std::size_t font, const PPLineLayout& layout, const PPGlyphRun& run,
                       std::string_view line);
  // Its records of glyphs known to be of one byte each, in order: of a run,
  // or of a whole layout of plain words.
  bool recordPlainGlyphs(std::size_t font, PPSpan<const uint32_t> glyphs,
                         PPSpan<const uint32_t> clusters, PPSpan<const double> ys,
                         std::string_view line);
  // The characters the page records for the glyph so far; empty when none.
  std::string_view recorded(std::size_t font, uint32_t glyph) const;
  // Notes the glyph as shown, with its characters unless empty; a glyph's
  // characters once recorded stay. False when it reads back as other
  // characters than `chars`.
  bool recordGlyph(std::size_t font, uint32_t glyph, std::string_view chars);
  // The same for a glyph whose characters are not recorded yet.
  void addGlyph(std::size_t font, uint32_t glyph, std::string_view chars);
  // A cluster written as marked content whose /ActualText is its characters:
  // the run's glyphs [first, first + count), the line's bytes [begin, end).
  struct ActualSpan {
    std::size_t first, count;
    std::size_t begin, end;
  };
  // Opens the span before the glyph `at` of the run, the first it shows.
  // A reader takes the span's place from the start of its first glyph to the
  // end of its last one, and reads a right-to-left span's characters from its
  // right: the characters are written in visual order, and an invisible copy
  // of the glyph at the cluster's left starts it where that glyph does not
  // come first, of the one reaching furthest right ends it.
  void beginActualText(TextLine& t, std::size_t font, const PPGlyphRun& run,
                       const ActualSpan& span, std::size_t at);
  void endActualText(TextLine& t, std::size_t font, const PPGlyphRun& run,
                     const ActualSpan& span);
  // The glyph at its place in the run, not painted.
  void invisibleGlyph(TextLine& t, std::size_t font, const PPGlyphRun& run, std::size_t at);

  double width_, height_;
  std::string out_;
  State wanted_, emitted_;
  bool inText_ = false;
  double lineX_ = 0, lineY_ = 0;  // where the text object's last line starts
  // The last move from line to line and its operator as written.
  double lastMove_[2] = {0, 0};
  std::string lastMoveText_;
  std::vector<Face> faces_;
  std::vector<Font> fonts_;
  std::vector<PPPdfImageId> images_;
  PPStatus status_;  // the first thing the page could not show, if any
  // Scratch storage of text(), kept from line to line.
  std::vector<uint32_t> clusterStarts_;
  std::vector<bool> clusterGiven_;
  std::vector<ActualSpan> spans_;  // the run's, in glyph order
};
