/*
 * Collects drawn pages and pictures into one PDF written to the caller's file descriptor. Drawn
 * pages wait until a batch is full, are compressed in parallel and then go in order to the
 * document, directly or by way of the sheets. Pictures bypass that wait and go to the document at
 * once, their ids kept in maps under a lock. The first failure is kept: pages after it are
 * dropped, and finish() returns it.
 */
#include "printing/pdf_job.h"

#include <ctime>

#include "engine/version.h"
#include "pdf/page_pool.h"

namespace {

// Pages compressed together: enough to keep every core busy.
std::size_t batchSize() { return 4 * static_cast<std::size_t>(PPWorkerThreads()); }

}  // namespace

PPPdfJob::PPPdfJob(int fd, double widthPoints, double heightPoints, const std::string& title,
                   int pagesPerSheet)
    : sink_(fd),
      document_(sink_, PPPdfInfo{title, std::string("Folioscope ") + kPPVersion, std::time(nullptr)}),
      width_(widthPoints),
      height_(heightPoints) {
  // The sheets write through document_, which writes through sink_, so the order in which the
  // members are declared matters.
  if (pagesPerSheet > 1) sheets_ = std::make_unique<PPPdfSheets>(document_, pagesPerSheet);
}

PPStatus PPPdfJob::place(PPPdfPage page) {
  return sheets_ ? sheets_->addPage(std::move(page)) : document_.addPage(std::move(page));
}

PPPdfJob::~PPPdfJob() = default;

PPPageContent& PPPdfJob::page() {
  if (!current_) current_ = std::make_unique<PPPageContent>(width_, height_);
  return *current_;
}

// Moving current_ out leaves it null, so the next page() starts a fresh one. Pages are counted
// here, before they are written. With 8 worker threads a batch is 32 pages.
void PPPdfJob::endPage() {
  if (!current_) return;
  pending_.push_back(std::move(current_));
  ++pages_;
  if (pending_.size() >= batchSize()) flushPending();
}

void PPPdfJob::flushPending() {
  if (pending_.empty()) return;
  std::vector<PPPdfPage> done(pending_.size());
  // Each task fills only its own slot, so the page order holds whichever finishes first.
  PPRunOnPool(pending_.size(), [&](std::size_t i) { done[i] = pending_[i]->finish(); });
  pending_.clear();
  for (PPPdfPage& p : done)
    if (!failure_.ok() || !remember(place(std::move(p))).ok()) break;
}

// The drawn pages are flushed first, since place() goes straight to the document and this page
// would overtake them.
PPStatus PPPdfJob::addPage(PPPdfPage page) {
  endPage();
  flushPending();
  if (!failure_.ok()) return failure_;
  ++pages_;
  return remember(place(std::move(page)));
}

PPStatus PPPdfJob::finish() {
  endPage();
  flushPending();
  if (!failure_.ok()) return failure_;
  // The sheets write into the document, so they must be finished before it.
  if (sheets_ && !remember(sheets_->finish()).ok()) return failure_;
  return remember(document_.finish());
}

PPStatus PPPdfJob::remember(PPStatus status) {
  if (!status.ok() && failure_.ok()) failure_ = status;
  return status;
}

// Splits the picture into packed RGB and, where there is an alpha channel, a mask of one byte per
// pixel; an opaque picture passes an empty mask. RGBA8888 is not premultiplied, so the colours are
// not scaled by the alpha.
bool PPPdfJob::addImage(const QImage& image, PPPdfImageId& id) {
  const bool alpha = image.hasAlphaChannel();
  const QImage pixels = image.convertToFormat(alpha ? QImage::Format_RGBA8888
                                                    : QImage::Format_RGB888);
  const int w = pixels.width(), h = pixels.height();
  std::string rgb, mask;
  rgb.reserve(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 3);
  if (alpha) mask.reserve(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  for (int y = 0; y < h; ++y) {
    const auto* row = reinterpret_cast<const char*>(pixels.constScanLine(y));
    if (!alpha) {
      // Rows are taken one by one because QImage pads them to 4 bytes: at width 5, 15 bytes of
      // pixels lie in a row of 16.
      rgb.append(row, static_cast<std::size_t>(w) * 3);
      continue;
    }
    for (int x = 0; x < w; ++x) {
      rgb.append(row + 4 * x, 3);
      mask.push_back(row[4 * x + 3]);
    }
  }
  return remember(document_.addRgbImage(static_cast<uint32_t>(w), static_cast<uint32_t>(h), rgb,
                                        mask, id))
      .ok();
}

// cacheKey() changes when an image is modified, so an altered picture gets an entry of its own,
// while unmodified copies share one.
PPPdfJob::ImageKey PPPdfJob::imageKey(const QImage& source, const QRect& from) {
  return std::make_tuple(source.cacheKey(), from.x(), from.y(), from.width(), from.height());
}

bool PPPdfJob::registeredImage(const QImage& source, const QRect& from, PPPdfImageId& id) const {
  std::lock_guard<std::mutex> hold(pictures_);
  auto found = images_.find(imageKey(source, from));
  if (found == images_.end()) return false;
  id = found->second;
  return true;
}

bool PPPdfJob::imageOf(const QImage& source, const QRect& from, PPPdfImageId& id) {
  if (registeredImage(source, from, id)) return true;
  const QRect area = from.intersected(source.rect());
  if (area.isEmpty()) return false;
  if (!addImage(area == source.rect() ? source : source.copy(area), id)) return false;
  std::lock_guard<std::mutex> hold(pictures_);
  // The key holds the rectangle as asked for, not as clipped, so the same request is found next
  // time. Lookup and insertion lock separately, which relies on a single registering thread.
  images_.emplace(imageKey(source, from), id);
  return true;
}

// Null means the glyph was not registered yet; a blank glyph gives an entry with picture 0. The
// pixel size must match exactly.
const PPPdfJob::GlyphImage* PPPdfJob::cachedGlyph(const void* face, uint32_t glyph,
                                                  double pixelSize) const {
  // A map's entries stay where they are while others are added.
  std::lock_guard<std::mutex> hold(pictures_);
  auto found = glyphs_.find(std::make_tuple(face, glyph, pixelSize));
  return found == glyphs_.end() ? nullptr : &found->second;
}

// Writes the picture without looking for an earlier entry, so ask cachedGlyph() first.
bool PPPdfJob::glyphImageOf(const void* face, uint32_t glyph, double pixelSize,
                            const QImage& image, const QRect& box, GlyphImage& out) {
  if (!addImage(image, out.id)) return false;
  out.box = box;
  std::lock_guard<std::mutex> hold(pictures_);
  glyphs_.emplace(std::make_tuple(face, glyph, pixelSize), out);
  return true;
}

void PPPdfJob::blankGlyph(const void* face, uint32_t glyph, double pixelSize) {
  std::lock_guard<std::mutex> hold(pictures_);
  glyphs_.emplace(std::make_tuple(face, glyph, pixelSize), GlyphImage{});
}
