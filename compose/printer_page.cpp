#include "compose/printer_page.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

#include "compose/page_composer.h"
#include "compose/pdf_drawing.h"
#include "engine/worker_pool.h"
#include "text/word_reader.h"

namespace {

// The printer page: the printable area, in printer pixels from its top left,
// at 100 %; a band image's screen pixels scaled to printer pixels.
PPPageFrame printerFrame(const PPEngineState& engine, const PPComposeState& draw, int32_t page) {
  const PPSettings& s = engine.settings;
  const QSize printable = draw.printer->printableRect().size();
  PPPageFrame f = PPStartFrame(engine, page);
  PPPageOnTarget& p = f.page;
  p.w = printable.width();
  p.h = printable.height();
  p.ppiX = engine.printerMetrics.PPPrinterPPIx;
  p.ppiY = engine.printerMetrics.PPPrinterPPIy;

  const QRectF paper(0, 0, printable.width() - 1, printable.height() - 1);
  if (s.PPShowBGImage && draw.PPBackgroundBitmap) f.background = {draw.PPBackgroundBitmap.get(), paper};
  f.headerFont = draw.PPHeaderFont.get();
  f.footerFont = draw.PPFooterFont.get();
  f.bodyFont = draw.PPBodyFont.get();
  f.kind.naturalX = p.ppiX / std::max(1, draw.PPScreenPPIx);
  f.kind.naturalY = p.ppiY / std::max(1, draw.PPScreenPPIy);
  f.kind.fitInSingle = f.kind.headerImageShort = f.kind.guidePen = f.kind.guidesBeforeBody = true;
  PPFinishFrame(f, engine, draw);
  return f;
}

// The frame of page `page` at the moment read now, noted as the printer
// frame.
PPPageFrame frameNow(PPEngineState& engine, PPComposeState& draw, int32_t page) {
  draw.clock = draw.clockSource ? draw.clockSource() : PPClockTextsNow();
  PPPageFrame f = printerFrame(engine, draw, page);
  auto& pf = draw.printerFrame;
  pf.W = static_cast<int32_t>(f.page.w);
  pf.H = static_cast<int32_t>(f.page.h);
  pf.PPTextLeft = f.edges.PPTextLeft;
  pf.PPTextTop = f.edges.PPTextTop;
  pf.PPTextRight = f.edges.PPTextRight;
  pf.PPTextBottom = f.edges.PPTextBottom;
  pf.PPLineStep = f.lineStep;
  return f;
}

bool sameState(const PPDrawState& a, const PPDrawState& b) {
  return a.foreground == b.foreground && a.background == b.background &&
         a.penWidth == b.penWidth && a.penStyle == b.penStyle && a.font == b.font &&
         a.position == b.position;
}

// Consecutive pages one task composes, and tasks per batch for each worker.
constexpr std::size_t kPagesPerTask = 4;
constexpr std::size_t kTasksPerWorker = 32;

// One page composed apart from the printer, and the drawing state it began
// and ended with.
struct ComposedPage {
  PPDrawState start, end;
  PPPdfPage page;
  bool missedPicture = false;
};

// The word readers of one worker, one for each font the pages use.
struct WorkerFonts {
  std::vector<std::unique_ptr<PPWordReader>> readers;
};

class PageBatches {
 public:
  PageBatches(PPComposeState& draw, PPPdfCanvas& canvas) : draw_(draw), canvas_(canvas) {
    for (const PPFontSlot* slot : {&draw.PPHeaderFont, &draw.PPFooterFont, &draw.PPBodyFont}) {
      // Made here, since fonts make their text fonts on first use.
      if (*slot) fonts_.push_back(&(*slot)->text());
    }
    std::sort(fonts_.begin(), fonts_.end());
    fonts_.erase(std::unique(fonts_.begin(), fonts_.end()), fonts_.end());
  }
  // The workers' word readers hold many small blocks each: they are given
  // back on the workers at once.
  ~PageBatches() {
    try {
      PPRunTasks(workers_.size(), [this](std::size_t i, std::size_t) { workers_[i] = {}; });
    } catch (...) {
      // Freeing throws nothing; the rest go with the vector.
    }
  }
  PageBatches(const PageBatches&) = delete;
  PageBatches& operator=(const PageBatches&) = delete;

  // Composes the frames' pages starting from `carried`, adds them in order
  // and leaves `carried` as the last one leaves it. Pages are added while
  // later ones are still being composed: whichever thread finds the next
  // pages done adds them.
  void run(const std::vector<PPPageFrame>& frames, PPDrawState& carried) {
    composed_.assign(frames.size(), ComposedPage{});
    done_ = std::make_unique<std::atomic<bool>[]>(frames.size());
    for (std::size_t i = 0; i < frames.size(); ++i) done_[i].store(false);
    added_ = 0;
    const std::size_t tasks = (frames.size() + kPagesPerTask - 1) / kPagesPerTask;
    if (workers_.size() < PPWorkerCount()) workers_.resize(PPWorkerCount());
    const PPDrawState start = carried;
    PPRunTasks(tasks, [&](std::size_t task, std::size_t worker) {
      WorkerFonts& own = workers_.at(worker);
      if (own.readers.empty())
        for (const PPTextFont* font : fonts_)
          own.readers.push_back(std::make_unique<PPWordReader>(*font));
      std::vector<std::unique_ptr<PPReadingThrough>> reading;
      for (auto& reader : own.readers)
        reading.push_back(std::make_unique<PPReadingThrough>(*reader));
      // Each task's first page begins as the page before this batch left
      // the state; the pages after it as the page before them.
      PPDrawState state = start;
      const std::size_t end = std::min(frames.size(), (task + 1) * kPagesPerTask);
      for (std::size_t i = task * kPagesPerTask; i < end; ++i) {
        compose(frames[i], state, false, composed_[i]);
        done_[i].store(true, std::memory_order_release);
      }
      std::unique_lock<std::mutex> adding(adding_, std::try_to_lock);
      if (adding.owns_lock()) addDone(frames, carried);
    });
    addDone(frames, carried);
    composed_.clear();
    done_.reset();
  }

 private:
  // Adds the composed pages that follow the last one added, up to the first
  // not done yet; the caller holds the adding lock or is the only thread.
  void addDone(const std::vector<PPPageFrame>& frames, PPDrawState& carried) {
    for (; added_ < frames.size() && done_[added_].load(std::memory_order_acquire); ++added_) {
      ComposedPage& page = composed_[added_];
      // A page that began other than the page before left it, or that needs
      // a picture not registered yet, is composed again here, in order.
      if (page.missedPicture || !sameState(page.start, carried))
        compose(frames[added_], carried, true, page);
      carried = page.end;
      (void)canvas_.job().addPage(std::move(page.page));  // a failure ends the document
      page = ComposedPage{};
    }
  }

  void compose(const PPPageFrame& frame, PPDrawState state, bool registers, ComposedPage& out) {
    PPPrinter& printer = *draw_.printer;
    out.start = state;
    PPPageContent content(printer.paperWidthPoints(), printer.paperHeightPoints());
    PPPdfCanvas canvas(canvas_, content, registers);
    PPSurface surface;
    surface.attachPrinterPage(printer, canvas, state);
    PPComposeFramedPage(surface, frame);
    out.end = state;
    out.missedPicture = canvas.missedPicture();
    if (!out.missedPicture) out.page = content.finish();
  }

  PPComposeState& draw_;
  PPPdfCanvas& canvas_;
  std::vector<const PPTextFont*> fonts_;
  std::vector<WorkerFonts> workers_;
  std::vector<ComposedPage> composed_;
  std::unique_ptr<std::atomic<bool>[]> done_;
  std::size_t added_ = 0;  // pages of the batch added so far
  std::mutex adding_;
};

}  // namespace

void PPComposePrinterPage(PPEngineState& engine, PPComposeState& draw, int32_t page) {
  if (!draw.printer) return;
  draw.surface.attachPrinter(draw.printer.get());
  PPComposeFramedPage(draw.surface, frameNow(engine, draw, page));
}

void PPComposePrinterPages(PPEngineState& engine, PPComposeState& draw, int32_t first,
                           int32_t last, const std::function<void(int32_t)>& before) {
  auto oneByOne = [&](int32_t from, int32_t to) {
    for (int32_t p = from; p <= to; ++p) {
      if (before) before(p);
      PPComposePrinterPage(engine, draw, p);
      if (draw.printer) draw.printer->formFeed();
    }
  };
  if (first > last) return;
  // The first page as ever: it begins the document and registers the
  // pictures the pages share.
  oneByOne(first, first);
  // Pages drawn on the shared surface are what its recorder sees.
  const bool apart = draw.printer && first < last && !draw.surface.recorder();
  PPPdfCanvas* canvas = apart ? draw.surface.printerCanvas() : nullptr;
  if (!canvas) {
    oneByOne(first + 1, last);
    return;
  }
  // The words of the pages' lines shaped for drawing at once, on every
  // core, so that no worker shapes a word another has shaped.
  const PPComposeState::LearntWords& learnt = draw.learntWords;
  const bool allLearnt = draw.PPBodyFont && learnt.glyphs && learnt.everyLine &&
                         learnt.of(&draw.PPBodyFont->text(), engine.PPDocText.shared());
  if (draw.PPBodyFont && !allLearnt) {
    const long long perPage = PPEffectiveLinesPerPage(engine.metrics.PPLinesPerPage);
    const std::size_t from = static_cast<std::size_t>(perPage * first);
    const std::size_t to = std::min(engine.PPLines.size(), static_cast<std::size_t>(perPage * last));
    // Word wrap may have shaped the words of the lines with a blank already.
    const bool blankLinesShaped = draw.bodyMeasure && draw.bodyMeasure->preparedGlyphs() &&
                                  draw.bodyTextFont.get() == &draw.PPBodyFont->text();
    std::vector<std::string_view> lines;
    for (std::size_t i = from; i < to; ++i) {
      const std::string_view line = engine.PPLines[i];
      if (!blankLinesShaped || line.find(' ') == std::string_view::npos) lines.push_back(line);
    }
    draw.PPBodyFont->text().learnWords(lines, true);
  }
  PageBatches batches(draw, *canvas);
  PPDrawState carried = draw.surface.printerState();
  const std::size_t batch = kPagesPerTask * kTasksPerWorker * PPWorkerCount();
  std::vector<PPPageFrame> frames;
  frames.reserve(batch);
  for (int32_t p = first + 1; p <= last;) {
    frames.clear();
    for (; p <= last && frames.size() < batch; ++p) {
      if (before) before(p);
      frames.push_back(frameNow(engine, draw, p));
    }
    batches.run(frames, carried);
  }
  draw.surface.printerState() = carried;
}
