// Text lines of a page: one text object per line, glyphs as 2-byte CIDs,
// positions adjusted only where the layout departs from the advances.

#include <algorithm>
#include <cmath>

#include "pdf/face_widths.h"
#include "pdf/page_content.h"
#include "pdf/pdf_syntax.h"

namespace {

// A TJ operand being built: its strings and adjustments, so that an array
// of one string can be written as a plain Tj.
class ShowText {
 public:
  explicit ShowText(std::string& out) : out_(out) {}

  void adjust(double thousandths) {
    closeString();
    if (!items_.empty() && items_.back() != ')') items_ += ' ';
    PPAppendNumber(items_, thousandths, 1);
    ++numbers_;
  }
  void glyph(uint32_t id) {
    if (!inString_) {
      items_ += '(';
      inString_ = true;
      ++strings_;
    }
    put(static_cast<char>(id >> 8));
    put(static_cast<char>(id & 0xFF));
  }
  void flush() {
    closeString();
    if (items_.empty()) return;
    if (numbers_ == 0 && strings_ == 1) {
      out_ += items_;
      out_ += "Tj\n";
    } else {
      out_ += '[';
      out_ += items_;
      out_ += "]TJ\n";
    }
    items_.clear();
    numbers_ = strings_ = 0;
  }

 private:
  void put(char c) {
    if (c == '(' || c == ')' || c == '\\') {
      items_ += '\\';
      items_ += c;
    } else if (c == '\r') {
      items_ += "\\r";
    } else {
      items_ += c;
    }
  }
  void closeString() {
    if (!inString_) return;
    items_ += ')';
    inString_ = false;
  }

  std::string& out_;
  std::string items_;
  int numbers_ = 0, strings_ = 0;
  bool inString_ = false;
};

}  // namespace

int PPPageContent::fontIndex(const PPFace* face) {
  for (std::size_t i = 0; i < faces_.size(); ++i) {
    if (faces_[i].face == face) return static_cast<int>(i);
  }
  faces_.push_back(PPPdfFaceUse{face, {}});
  widths_.push_back(&PPPdfWidthsOf(*face));
  return static_cast<int>(faces_.size() - 1);
}

void PPPageContent::recordText(PPPdfFaceUse& use, const PPGlyphRun& run, std::string_view line) {
  // A glyph shows the bytes from its cluster to the next cluster of the
  // run, so that a ligature stands for all of its characters.
  std::vector<uint32_t> starts(run.clusters);
  std::sort(starts.begin(), starts.end());
  starts.erase(std::unique(starts.begin(), starts.end()), starts.end());
  std::vector<bool> given(starts.size(), false);
  const std::size_t runEnd = std::min(std::max(run.end, run.begin), line.size());
  for (std::size_t i = 0; i < run.glyphs.size(); ++i) {
    const uint32_t cluster = i < run.clusters.size() ? run.clusters[i] : 0;
    const auto at = static_cast<std::size_t>(
        std::lower_bound(starts.begin(), starts.end(), cluster) - starts.begin());
    std::string_view chars;
    if (at < starts.size() && !given[at]) {
      given[at] = true;
      const std::size_t end = at + 1 < starts.size() ? starts[at + 1] : runEnd;
      if (cluster < end && end <= line.size()) chars = line.substr(cluster, end - cluster);
    }
    auto [slot, added] = use.text.try_emplace(run.glyphs[i]);
    if ((added || slot->second.empty()) && !chars.empty()) slot->second.assign(chars);
  }
}

void PPPageContent::text(const PPLineLayout& layout, std::string_view line, double x,
                         double baselineY, PPPdfColour colour) {
  bool begun = false, placed = false;
  double pen = 0;  // where the next glyph goes without an adjustment
  ShowText show(out_);
  for (const PPGlyphRun& run : layout.runs) {
    const double size = PPRoundTo(run.points, 3);
    if (run.glyphs.empty() || run.face == nullptr || !(size > 0)) continue;
    const int font = fontIndex(run.face);
    const PPPdfFaceWidths& widths = *widths_[static_cast<std::size_t>(font)];
    if (!widths.embeddable) {
      // Only just added, as such a face is never kept.
      faces_.pop_back();
      widths_.pop_back();
      if (error_.empty()) {
        error_ = "the face " + run.face->where().file +
                 " has no TrueType outlines and cannot be embedded";
      }
      continue;
    }
    if (!begun) {
      syncFill(colour);
      out_ += "BT\n";
      begun = true;
    }
    recordText(faces_[static_cast<std::size_t>(font)], run, line);
    if (font != emitted_.font || size != emitted_.fontSize) {
      show.flush();
      out_ += "/F";
      PPAppendInteger(out_, font + 1);
      out_ += ' ';
      number(size);
      out_ += "Tf\n";
      emitted_.font = font;
      emitted_.fontSize = size;
    }
    for (std::size_t i = 0; i < run.glyphs.size(); ++i) {
      const uint32_t glyph = run.glyphs[i];
      if (glyph > 0xFFFF) continue;  // not a TrueType glyph id
      const double target = x + (i < run.x.size() ? run.x[i] : 0);
      const double rise = PPRoundTo(i < run.y.size() ? run.y[i] : 0, 3);
      if (rise != emitted_.rise) {
        show.flush();
        number(rise);
        out_ += "Ts\n";
        emitted_.rise = rise;
      }
      if (!placed) {
        placed = true;
        pen = PPRoundTo(target, 3);
        out_ += "1 0 0 1 ";
        number(pen);
        number(py(baselineY));
        out_ += "Tm\n";
      }
      const double adjustment = PPRoundTo((pen - target) * 1000 / size, 1);
      if (adjustment != 0) {
        show.adjust(adjustment);
        pen -= adjustment * size / 1000;
      }
      show.glyph(glyph);
      pen += widths.of(glyph) * size / 1000;
    }
  }
  if (!begun) return;
  show.flush();
  out_ += "ET\n";
}
