/*
 * Makes PDF test documents and runs command-line tools on them. Lines laid out by LayOutTestLines
 * are drawn by BuildTestPage, WriteTestDocument joins such pages into the bytes of one document,
 * and SaveTestFile puts bytes on disk under a path that can go into a RunCommand line.
 * ShapeTestLine is a second way to a layout, shaping with one given face through HarfBuzz. Errors
 * of the document are reported as test failures without stopping the caller.
 */
#include "pdf_fixture.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <hb.h>

#include <algorithm>

#include "pdf/face_widths.h"
#include "support/scratch.h"
#include "text/hb_handles.h"

// Shapes each word as a run of its own; spaces only move the pen and leave no glyph. The runs
// point to `face`, which must outlive the layout.
PPLineLayout ShapeTestLine(const PPFace& face, std::string_view text, double points) {
  const PPHbFont font(hb_font_create(face.hbFace()));
  const PPHbBuffer buffer(hb_buffer_create());
  const PPPdfFaceWidths& widths = PPPdfWidthsOf(face);
  const double scale = points / face.unitsPerEm();
  PPLineLayout layout;
  double pen = 0;
  for (std::size_t at = 0; at < text.size();) {
    if (text[at] == ' ') {
      pen += widths.of(widths.blank) * points / 1000;
      ++at;
      continue;
    }
    // For the last word find returns npos, which min cuts to the end of the text.
    const std::size_t end = std::min(text.find(' ', at), text.size());
    hb_buffer_clear_contents(buffer.get());
    // The whole text is passed with the word's offset and length, so clusters count bytes from the
    // start of the line: in "ab cd" the second word has clusters 3 and 4.
    hb_buffer_add_utf8(buffer.get(), text.data(), static_cast<int>(text.size()),
                       static_cast<unsigned>(at), static_cast<int>(end - at));
    hb_buffer_guess_segment_properties(buffer.get());
    hb_shape(font.get(), buffer.get(), nullptr, 0);
    unsigned count = 0;
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer.get(), &count);
    const hb_glyph_position_t* place = hb_buffer_get_glyph_positions(buffer.get(), &count);
    std::vector<uint32_t> glyphs, clusters;
    std::vector<double> x, y;
    for (unsigned i = 0; i < count; ++i) {
      glyphs.push_back(info[i].codepoint);
      clusters.push_back(info[i].cluster);
      x.push_back(pen + place[i].x_offset * scale);
      y.push_back(place[i].y_offset * scale);
      // Only the advance moves the pen; the offsets shift a single glyph.
      pen += place[i].x_advance * scale;
    }
    PPGlyphRun run;
    run.face = &face;
    run.points = points;
    run.rightToLeft = HB_DIRECTION_IS_BACKWARD(hb_buffer_get_direction(buffer.get()));
    run.begin = at;
    run.end = end;
    layout.addRun(run, {glyphs.data(), glyphs.size()}, {x.data(), x.size()},
                  {y.data(), y.size()}, {clusters.data(), clusters.size()});
    at = end;
  }
  layout.advance = pen;
  return layout;
}

std::vector<TestLine> LayOutTestLines(const PPTextFont& font, const std::vector<std::string>& texts,
                                      double top, double step) {
  std::vector<TestLine> lines;
  double baseline = top;
  for (const std::string& text : texts) {
    lines.push_back(TestLine{text, PPLayOutLine(font, text), 72, baseline});
    baseline += step;
  }
  return lines;
}

std::string WriteTestDocument(std::vector<PPPdfPage> pages) {
  std::ostringstream out;
  PPPdfStreamSink sink(out);
  PPPdfDocument document(sink, PPPdfInfo{"Print Job", "Folioscope test", 1700000000});
  for (PPPdfPage& page : pages) {
    const PPStatus status = document.addPage(std::move(page));
    EXPECT_TRUE(status.ok()) << status.error;
  }
  const PPStatus status = document.finish();
  EXPECT_TRUE(status.ok()) << status.error;
  return out.str();
}

std::string SaveTestFile(const std::string& bytes, const std::string& suffix) {
  // Static, so the files of all calls share one folder that lasts until the program ends.
  static const support::ScratchFolder folder("pdf_test-");
  std::string pattern = (folder / "XXXXXX").string() + suffix;
  // mkstemps fills in the X's in place and creates the file, so each call gets a name of its own.
  // It needs the suffix length to find the X's.
  const int fd = mkstemps(pattern.data(), static_cast<int>(suffix.size()));
  EXPECT_GE(fd, 0);
  if (fd >= 0) close(fd);
  std::ofstream(pattern, std::ios::binary) << bytes;
  return pattern;
}

std::string RunCommand(const std::string& command, int* status) {
  std::string output;
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  // The status stays as the caller set it.
  if (pipe == nullptr) return output;
  char buffer[4096];
  std::size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
  const int rc = pclose(pipe);
  // This is the wait status from pclose, not the plain exit code: an exit with 2 usually reads as
  // 512, so compare it with 0 only.
  if (status != nullptr) *status = rc;
  return output;
}

PPPdfPage BuildTestPage(const std::vector<TestLine>& lines) {
  PPPageContent content(612, 792);
  for (const TestLine& line : lines) {
    content.text(line.layout, line.text, line.x, line.baseline, PPPdfColour{});
  }
  return content.finish();
}
